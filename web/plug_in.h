#pragma once

#include <cstdint>
#include <string>

#include "framework/application/periodical.h"
#include "platform/file_access.h"
#include "platform/toolbox_event.h"
#include "platform/toolbox_geometry.h"
#include "skydata/ports/plug_in_interface.h"

class LPascalString;
class LWindow;
class TPlugInManager;

// The program's side of one plug-in: its index (the number its menu items
// carry), its window, and the calls into it. Subclasses answer DoOperation:
// a library through its entry point, a built-in plug-in by itself.
class TPlugIn : public LPeriodical {
public:
    static constexpr std::int16_t kNoIndex = -1;
    // The window attributes of a plug-in window: close box, title bar,
    // enabled, selecting clicks; a floating one also floats and hides with
    // the program.
    static constexpr std::uint32_t kWindowAttributes = 0x18500000;
    static constexpr std::uint32_t kFloatingWindowAttributes = 0x40080000;

    // The name says which plug-in a line on standard error is about.
    explicit TPlugIn(std::string name);
    // Deletes the window.
    ~TPlugIn() override;

    // Idle time: the idle call, unless a request of this plug-in is being
    // served.
    void SpendTime(const platform::ToolboxEvent& event) override;

    // Sends the initialise call and takes the answers: the marker, the
    // telescope role, the window, idle time, the menu items and the sky
    // layer. Throws when the plug-in fails ('asrt' for a cleared ok byte or
    // another interface's version, 9993 for a second telescope, or whatever
    // escaped the call).
    virtual void Initialise(std::int16_t index, TPlugInManager& manager);
    // Makes the plug-in's window from the initialise block's template, frame
    // and visibility, with the attributes.
    virtual LWindow* MakeWindow(const PlugInInitBlock& block, std::uint32_t attributes);
    // Makes the plug-in's sky layer with the drawing-order value and puts it
    // in the layer list.
    void AddSkyLayer(std::int32_t order);
    virtual void AddAboutItem(std::int16_t index, const LPascalString& text);
    virtual void AddSettingsItem(std::int16_t index, const LPascalString& text);
    virtual void AddWindowItem(std::int16_t index, const LPascalString& text);
    // Hides the window when it is visible, else shows it; nothing without
    // one.
    virtual void ToggleWindow();
    // One call with its block; the answer is not read.
    virtual std::int32_t DoOperation(std::int32_t selector, void* block) = 0;
    // Writes what the plug-in keeps between runs, at quit; a library plug-in
    // keeps nothing of its own here.
    virtual void SaveAtQuit() {}

    // DoOperation with the current resource file kept: false when an
    // exception escaped the call, which is then reported on standard error
    // and counts as answering nothing.
    bool Call(std::int32_t selector, void* block);
    // The idle (8) or click (9) call with the event, then the redraw and the
    // host service the plug-in asked for. localPoint is the click in the
    // window's content.
    void CallHost(std::int32_t selector, const platform::ToolboxEvent& event, platform::ToolboxPoint localPoint = {});

    std::int16_t GetIndex() const { return index_; }
    const std::string& GetName() const { return name_; }
    LWindow* GetWindow() const { return window_; }
    bool Floats() const { return floats_; }
    // Hiding and showing with the floating palettes.
    void HideWithPalettes();
    void ShowWithPalettes();

protected:
    void DeleteWindow();
    // The resource file current during the initialise call; the host's
    // current file for a plug-in without one of its own.
    virtual platform::FileRef OwnResourceFile() const;

private:
    void TakeWindowWish(const PlugInInitBlock& block);

    std::string name_;
    std::int16_t index_ = kNoIndex;
    LWindow* window_ = nullptr;
    bool shownBeforeHiding_ = false;
    bool floats_ = false;
    bool servingRequest_ = false;
};
