#pragma once

#include <cstdint>
#include <optional>

#include "astro/ports/preference_records.h"
#include "skyview/full_screen_palette_room.h"
#include "skyview/sky_document_window.h"

class LStream;
class LWindowToolbar;
class TSkyDocument;
class TSkyFrameView;
class TSkyView;

// The least size of both document windows.
inline constexpr std::int16_t kSkyWindowLeastWidth = 205;
inline constexpr std::int16_t kSkyWindowLeastHeight = 125;

// The window records of the two document windows.
SWindowInfo MakeSkyWindowInfo();
SWindowInfo MakeSpaceFlightWindowInfo();

// The window of a sky seen from a body: the frame view with the sky view,
// its scroll bars and status panes, a toolbar above it, and drops of times,
// locations, objects and files.
class TSkyWindow : public TSkyDocumentWindow {
public:
    // The window of a new document: the sky from the home gaze at the
    // standard scale, at the standard size.
    TSkyWindow(const SWindowInfo& info, TSkyState& state, TSkyDocument* document);
    // The window of an opened document: the stream stands at its first view
    // state; the placement is used when it lies on a screen.
    TSkyWindow(const SWindowInfo& info, TSkyState& state, TSkyDocument* document,
               const std::optional<WindowPlacement>& placement, LStream& viewState, std::int32_t version);
    ~TSkyWindow() override;

    TSkyFrameView* GetFrameView() const { return frameView_; }
    TSkyView* GetSkyView() const { return skyView_; }
    LWindowToolbar* GetToolbar() const { return toolbar_; }

    std::uint32_t KindCode() const override { return kSkyWindowKind; }
    // Refreshes the time pane first.
    void UpdatePort() override;
    // The frame view covers the whole content: nothing is erased.
    void EraseBackground(platform::RegionHandle region) override;
    // Minimising the only visible document window suspends the program
    // (floating palettes hide); restoring or maximising resumes it.
    void RestoreHook() override;
    void MaximizeHook() override;
    void MinimizeHook() override;
    // Lays the content out again once shown: the toolbar has its real
    // height only from then on.
    void ShowSelf() override;
    // The content goes below the toolbar when it is shown.
    void ResizeWindowTo(std::int16_t width, std::int16_t height) override;
    // The available area of the window's screen, less a Tools palette
    // docked at its left edge.
    bool CalcStandardBounds(platform::ToolboxRect& bounds) const override;

protected:
    void FullScreenEntered() override;
    void FullScreenLeft() override;
    // The Tools palette moves off the menu bar and the toolbar.
    void FullScreenModeSet() override;

private:
    // The frame view's place: one pixel beyond each edge of the content.
    SPaneInfo FramePaneInfo();
    // Takes the frame view and its sky view; drops on the window go to them.
    void AdoptFrameView(TSkyFrameView* frameView, TSkyDocument* document);
    void ZoomToStandardSize();
    void MakeToolbar();
    // Places the bars and the content between them in the host's client
    // area.
    void LayOutBetweenBars();
    // The menu bar and the toolbar across the top of the window's screen, as
    // they stand while the window is full screen.
    platform::DeviceRect FullScreenBarsOnScreen() const;

    TSkyFrameView* frameView_ = nullptr;
    TSkyView* skyView_ = nullptr;
    LWindowToolbar* toolbar_ = nullptr;
    bool frameGrown_ = false;
    TFullScreenPaletteRoom paletteRoom_;
};
