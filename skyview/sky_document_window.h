#pragma once

#include <cstdint>

#include "framework/windows/window.h"

class TSkyState;

// The top-level window of a sky document: it keeps its Window-menu item in
// step with its title, names itself when untitled, and switches between the
// screen modes (0 a normal window, 1 full screen with the menu bar, 2 full
// screen without it).
class TSkyDocumentWindow : public LWindow {
public:
    // The kind codes of the two document windows.
    static constexpr std::uint32_t kSkyWindowKind = platform::MakeFourCC("Sky_");
    static constexpr std::uint32_t kSpaceFlightWindowKind = platform::MakeFourCC("Spac");

    // Screen modes. The marker is stored without effect, so that the next
    // call applies its mode in full.
    static constexpr std::int16_t kNormalScreen = 0;
    static constexpr std::int16_t kFullScreenWithMenuBar = 1;
    static constexpr std::int16_t kFullScreen = 2;
    static constexpr std::int16_t kScreenModeMarker = 3;

    // The untitled names' list.
    static constexpr std::int16_t kUntitledNamesID = 300;

    // A normal window showing the state (not owned); its Window-menu item is
    // added once the window has its title.
    TSkyDocumentWindow(const SWindowInfo& info, TSkyState& state);
    ~TSkyDocumentWindow() override;

    // Retitles the window and its Window-menu item.
    void SetDescriptor(const LPascalString& text) override;
    // Takes the window's item out of the Window menu for good (a window
    // being replaced); the menu hears of each window's leaving once.
    void LeaveWindowMenu();
    // Mark the menus for updating, then the framework's activation.
    void ActivateSelf() override;
    void DeactivateSelf() override;

    void SetScreenMode(std::int16_t mode);
    std::int16_t GetScreenMode() const { return screenMode_; }
    // The first "untitled" title no other document window has.
    void SetUntitledName();
    // The content rectangle on the screen (the document's placement).
    platform::ToolboxRect GetBounds() const;
    TSkyState& GetSkyState() const { return state_; }

protected:
    // Entering or leaving full screen: the content may reach past the
    // window's edges while full screen. Nothing here.
    virtual void FullScreenEntered() {}
    virtual void FullScreenLeft() {}
    // A full-screen mode was set, entered or changed from the other one: the
    // menu bar is shown or hidden as the mode says. Nothing here.
    virtual void FullScreenModeSet() {}

private:
    TSkyState& state_;
    platform::ToolboxRect normalBounds_;
    std::int16_t screenMode_ = kNormalScreen;
    bool fullScreenApplied_ = false;
    bool inWindowMenu_ = true;
};
