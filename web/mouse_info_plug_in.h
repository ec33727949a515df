#pragma once

#include <cstdint>
#include <memory>

#include "app/ports/mouse_info_palette.h"
#include "platform/installed.h"
#include "platform/toolbox_geometry.h"
#include "web/plug_in.h"

class TMouseInfoWindow;
struct WindowPlacement;

// The Mouse Info palette as a built-in plug-in: at start it asks for its
// floating window where the palette was last left (hidden at first), is
// told of the object under the mouse, and keeps the Tools palette's switch
// and its own Window-menu item in step with the window. It is the installed
// Mouse Info palette for its whole life.
class TMouseInfoPlugIn final : public TPlugIn, public TMouseInfoPalette {
public:
    static constexpr std::int16_t kWindowTemplate = 3004;
    // Where the palette goes when no placement on screen is stored: this far
    // above the bottom of the screen's available area and right of its left
    // edge.
    static constexpr std::int16_t kDefaultDistanceFromBottom = 121;
    static constexpr std::int16_t kDefaultLeft = 14;

    TMouseInfoPlugIn();
    // The window goes first, saving its placement.
    ~TMouseInfoPlugIn() override;

    // The palette's window, placed and shown as the initialise answer says;
    // then the Tools palette's switch shows its state.
    LWindow* MakeWindow(const PlugInInitBlock& block, std::uint32_t attributes) override;
    // The Window menu's "Mouse Info" item.
    void AddWindowItem(std::int16_t index, const LPascalString& text) override;
    // Shows or hides the window, then sets the switch to match.
    void ToggleWindow() override;
    // 0: the initialise answer; 12: the object under the mouse, or none.
    std::int32_t DoOperation(std::int32_t selector, void* block) override;

    LWindow* PaletteWindow() override;

    // The window was closed with its close box: the switch goes off.
    void WindowClosed();

private:
    void AnswerInitialise(PlugInInitBlock& block) const;
    void ShowStateOnSwitch() const;

    TMouseInfoWindow* window_ = nullptr;
    platform::ScopedInstall<TMouseInfoPalette> installed_ {this};
};

// The placement the palette takes without a stored one: hidden, at the
// default distances within the available area.
void DefaultMouseInfoPlacement(WindowPlacement& placement, const platform::DeviceRect& availableArea);

std::unique_ptr<TPlugIn> MakeMouseInfoPlugIn();
