/*
 * Builds the window of a sky document and keeps its frame view fitted between the bars. Both
 * constructors hand a new frame view to AdoptFrameView, which wires up commands, key target and
 * drops, and then make the toolbar. From there layout runs through LayOutBetweenBars, which passes
 * the host's client size to ResizeWindowTo, where the visible bars are taken off. The standard
 * size comes from CalcStandardBounds, which leaves room for a docked Tools palette. The
 * full-screen hooks work as a pair through frameGrown_ and paletteRoom_: what entering changes,
 * leaving reverses.
 */
#include "skyview/sky_window.h"

#include <cstdlib>
#include <memory>

#include "framework/commands/commander.h"
#include "framework/core/array.h"
#include "framework/windows/window_layering.h"
#include "framework/windows/window_toolbar.h"
#include "platform/host_window.h"
#include "platform/screen_geometry.h"
#include "platform/window_minimized.h"
#include "skyview/ports/palettes.h"
#include "skyview/sky_drop_target.h"
#include "skyview/sky_frame_view.h"
#include "skyview/sky_view.h"
#include "skyview/sky_window_toolbar.h"

namespace {

// The window records' template ids, attributes and least size. Both windows
// are targetable: activated, they take the target back, so that keys and
// the document's commands reach the front sky.
constexpr std::int16_t kSkyWindowTemplate = 3000;
constexpr std::int16_t kSpaceFlightWindowTemplate = 3008;
constexpr std::uint32_t kSkyWindowAttributes = 0x3F440000 | LWindow::kAttrTargetable;
constexpr std::uint32_t kSpaceFlightWindowAttributes = 0x38440000 | LWindow::kAttrTargetable;

// A Tools palette this close to the screen's left edge is docked there.
constexpr std::int32_t kDockedPaletteReach = 5;

// The scale that asks for the standard field of view.
constexpr double kSkyWindowStandardScale = -1.0;

SWindowInfo MakeDocumentWindowInfo(std::int16_t templateID, std::uint32_t attributes)
{
    SWindowInfo info;
    info.templateID = templateID;
    info.layer = 2;
    info.attributes = attributes;
    info.minWidth = kSkyWindowLeastWidth;
    info.minHeight = kSkyWindowLeastHeight;
    return info;
}

// The two rectangle types order their fields differently: left, top, right, bottom for the device,
// and top, left, bottom, right here. The casts need coordinates that fit in 16 bits.
platform::ToolboxRect SkyWindowRect(const platform::DeviceRect& rect)
{
    return {static_cast<std::int16_t>(rect.top), static_cast<std::int16_t>(rect.left),
            static_cast<std::int16_t>(rect.bottom), static_cast<std::int16_t>(rect.right)};
}

platform::DeviceRect FrameOnScreen(const LWindow& window)
{
    // With a host window the result is the host's own frame; without one the content rectangle
    // stands in for it, so callers get a rectangle either way.
    if (const platform::HostWindow* host = window.GetHostWindow()) {
        return host->FrameRectOnScreen();
    }
    const platform::ToolboxRect content = window.GetContentRectOnScreen();
    return {content.left, content.top, content.right, content.bottom};
}

// Whether a saved placement may place the window: its top-left point on a
// screen and a positive size.
bool IsPlacementUsable(const WindowPlacement& placement)
{
    return platform::IsWindowOnScreen({placement.left, placement.top, placement.right, placement.bottom});
}

// Whether another window of the program is showing (not hidden, not
// minimised, not one that hides while the program is in the background).
bool IsAnotherWindowShowing(const LWindow& self)
{
    const LArray& windows = LWindow::GetWindowList();
    // LArray counts its items from 1, so the loop includes Count() itself.
    for (std::int32_t i = 1; i <= windows.Count(); ++i) {
        LWindow* window = nullptr;
        windows.GetItem(i, &window);
        if (window == &self || window->HasAttribute(LWindow::kAttrHideOnSuspend) || !window->IsVisible()) {
            continue;
        }
        platform::HostWindow* host = window->GetHostWindow();
        // A visible window that has no host cannot be asked whether it is minimised, and counts as
        // showing.
        if (host == nullptr || !platform::IsWindowMinimized(*host)) {
            return true;
        }
    }
    return false;
}

} // namespace

SWindowInfo MakeSkyWindowInfo()
{
    return MakeDocumentWindowInfo(kSkyWindowTemplate, kSkyWindowAttributes);
}

SWindowInfo MakeSpaceFlightWindowInfo()
{
    return MakeDocumentWindowInfo(kSpaceFlightWindowTemplate, kSpaceFlightWindowAttributes);
}

TSkyWindow::TSkyWindow(const SWindowInfo& info, TSkyState& state, TSkyDocument* document)
    : TSkyDocumentWindow(info, state)
{
    const SavedStateBlock& saved = LoadedPreferenceRecords().savedState;
    AdoptFrameView(new TSkyFrameView(FramePaneInfo(), SViewInfo {}, state, saved.homeGazeAltitude,
                                     saved.homeGazeAzimuth, kSkyWindowStandardScale), document);
    // The zoom comes before the field of view is applied, so the standard scale is worked out for
    // the view at its new size and not at the size it was created with.
    ZoomToStandardSize();
    skyView_->ApplyFieldOfView(kSkyWindowStandardScale, false);
    MakeToolbar();
}

TSkyWindow::TSkyWindow(const SWindowInfo& info, TSkyState& state, TSkyDocument* document,
                       const std::optional<WindowPlacement>& placement, LStream& viewState, std::int32_t version)
    : TSkyDocumentWindow(info, state)
{
    // The bounds are settled before the frame view is made, because FramePaneInfo measures the
    // window as it stands at that moment. An absent or unusable placement falls back to the
    // standard size.
    if (placement && IsPlacementUsable(*placement)) {
        DoSetBounds({placement->top, placement->left, placement->bottom, placement->right});
        // A non-zero state asks for the standard size, but the saved bounds are set first all the
        // same: CalcStandardBounds chooses the screen from where the window's frame lies, so the
        // zoom stays on the screen of the saved placement.
        if (placement->state != 0) {
            ZoomToStandardSize();
        }
    } else {
        ZoomToStandardSize();
    }
    AdoptFrameView(new TSkyFrameView(FramePaneInfo(), SViewInfo {}, state, viewState, version), document);
    MakeToolbar();
    Show();
}

TSkyWindow::~TSkyWindow() = default;

SPaneInfo TSkyWindow::FramePaneInfo()
{
    SDimension16 size;
    GetFrameSize(size);
    SPaneInfo info;
    info.paneID = TSkyFrameView::kPaneID;
    // The two extra pixels pair with the offset of -1 below. For a 640 by 480 window the pane is
    // 642 by 482 and spans -1 to 641 and -1 to 481, which puts its outermost pixels outside the
    // window. The four bindings make it follow later changes of the window's size.
    info.width = static_cast<std::int16_t>(size.width + 2);
    info.height = static_cast<std::int16_t>(size.height + 2);
    info.bindings = {true, true, true, true};
    info.left = -1;
    info.top = -1;
    info.superView = this;
    return info;
}

void TSkyWindow::AdoptFrameView(TSkyFrameView* frameView, TSkyDocument* document)
{
    frameView_ = frameView;
    frameView_->FinishCreate();
    frameView_->SetSuperCommander(this);
    skyView_ = frameView_->GetSkyView();
    // The sky view takes the target whenever the window is activated, so
    // that its keys and the frame view's commands are reached first.
    if (skyView_ != nullptr) {
        SetLatentSub(skyView_);
    }
    InstallDropTarget(std::make_unique<TSkyWindowDropTarget>(*this, GetSkyState(), skyView_, document));
}

void TSkyWindow::ZoomToStandardSize()
{
    if (HasAttribute(kAttrZoomable)) {
        DoZoom(true);
    }
}

void TSkyWindow::MakeToolbar()
{
    // The toolbar takes height from the content, so the layout is done again as soon as it exists.
    toolbar_ = &sky_toolbar::MakeSkyWindowToolbar(*this, GetSkyState());
    LayOutBetweenBars();
}

void TSkyWindow::LayOutBetweenBars()
{
    if (const platform::HostWindow* host = GetHostWindow()) {
        PlaceBars();
        // The full client size is passed on, bars included, since ResizeWindowTo subtracts them
        // itself; subtracting here as well would count them twice.
        ResizeWindowTo(static_cast<std::int16_t>(host->ClientWidth()), static_cast<std::int16_t>(host->ClientHeight()));
    }
}

void TSkyWindow::UpdatePort()
{
    // The pane is marked for redrawing before the base class updates the window, so the same
    // update can include it.
    if (LPane* timePane = FindPaneByID(TSkyFrameView::kTimePaneID)) {
        timePane->Refresh();
    }
    TSkyDocumentWindow::UpdatePort();
}

void TSkyWindow::EraseBackground(platform::RegionHandle) {}

void TSkyWindow::ShowSelf()
{
    TSkyDocumentWindow::ShowSelf();
    LayOutBetweenBars();
}

void TSkyWindow::RestoreHook()
{
    ResumeWindows();
}

void TSkyWindow::MaximizeHook()
{
    ResumeWindows();
}

void TSkyWindow::MinimizeHook()
{
    // This window is left out of the search, so the answer does not depend on whether it already
    // counts as minimised when the hook runs.
    if (!IsAnotherWindowShowing(*this)) {
        SuspendWindows();
    }
}

void TSkyWindow::ResizeWindowTo(std::int16_t width, std::int16_t height)
{
    // The status bar costs height alone, while the toolbar also pushes the content down. With a
    // client area of 800 by 600, a status bar of 20 and a toolbar of 30, the height goes from 600
    // to 580 to 550 and the content starts at 30. Hidden bars take nothing.
    std::int16_t top = 0;
    if (const LWindowBar* bar = GetStatusBar(); bar != nullptr && bar->IsVisible()) {
        height = static_cast<std::int16_t>(height - bar->Height());
    }
    // The qualified call goes past this class's own GetToolbar, which returns toolbar_; that
    // member is still null while MakeSkyWindowToolbar is running.
    if (const LWindowBar* bar = LWindow::GetToolbar(); bar != nullptr && bar->IsVisible()) {
        top = bar->Height();
        height = static_cast<std::int16_t>(height - top);
    }
    PlaceInSuperFrameAt(0, top, false);
    TSkyDocumentWindow::ResizeWindowTo(width, height);
}

bool TSkyWindow::CalcStandardBounds(platform::ToolboxRect& bounds) const
{
    const platform::DeviceRect screen = platform::AvailableGeometryOfScreenAt(FrameOnScreen(*this));
    CalcStandardBoundsForScreen(SkyWindowRect(screen), bounds);
    if (TToolsPaletteInterface* tools = ToolsPalette()) {
        if (const LWindow* palette = tools->PaletteWindow()) {
            const platform::DeviceRect frame = FrameOnScreen(*palette);
            // The distance is measured from the left edge of this window's screen, so a screen
            // that does not start at 0 works too. With the screen at 0 and a palette from 3 to 83,
            // the distance is 3 and the left bound moves right by 80 + 1 = 81; the right bound
            // stays, so the window gets narrower.
            if (std::abs(frame.left - screen.left) <= kDockedPaletteReach) {
                bounds.left = static_cast<std::int16_t>(bounds.left + (frame.right - frame.left) + 1);
            }
        }
    }
    // True means that the window already has its standard bounds.
    return bounds == GetContentRectOnScreen();
}

void TSkyWindow::FullScreenEntered()
{
    if (frameView_ != nullptr && frameView_->AreBarsShown()) {
        frameView_->ResizeFrameBy(TSkyFrameView::kScrollBarAllowanceWidth, TSkyFrameView::kScrollBarAllowanceHeight,
                                  true);
        // Remembers that the frame was enlarged, so that FullScreenLeft takes off exactly this
        // growth even if the bars are shown or hidden in the meantime.
        frameGrown_ = true;
    }
}

void TSkyWindow::FullScreenModeSet()
{
    paletteRoom_.ClearBars(FullScreenBarsOnScreen());
}

platform::DeviceRect TSkyWindow::FullScreenBarsOnScreen() const
{
    const platform::DeviceRect screen = platform::GeometryOfScreenAt(FrameOnScreen(*this));
    std::int32_t height = 0;
    if (const platform::HostWindow* host = GetHostWindow()) {
        height += host->ShownMenuBarHeight();
    }
    if (const LWindowBar* bar = LWindow::GetToolbar(); bar != nullptr && bar->IsVisible()) {
        height += bar->Height();
    }
    // The strip runs the full width of the screen. A menu bar of 22 and a toolbar of 30 on a
    // screen whose top is 0 give a strip from 0 to 52; with neither shown its height is 0.
    return {screen.left, screen.top, screen.right, screen.top + height};
}

void TSkyWindow::FullScreenLeft()
{
    paletteRoom_.ReturnPalette();
    // The palette goes back in either case, but the frame shrinks just when it had grown. Clearing
    // the flag keeps a second call from shrinking it again.
    if (frameGrown_) {
        frameView_->ResizeFrameBy(-TSkyFrameView::kScrollBarAllowanceWidth,
                                  -TSkyFrameView::kScrollBarAllowanceHeight, true);
        frameGrown_ = false;
    }
}
