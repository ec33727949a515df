/*
 * Holds a sky pane's projection, gaze and redraw state, and keeps the single pointer to the view
 * that the palettes, menus and plug-ins follow. The view listens both to its sky state and to its
 * projection; their messages meet in ListenToMessage, which for most changes raises
 * needsFullRedraw_ and invalidates the pane. That flag also holds back the clock in SpendTime, so
 * the sky does not move on while a full drawing is still due. A new flip mode replaces the
 * projection object rather than altering it, so pointers from GetProjection must not be kept
 * across such a change.
 */
#include "skyview/sky_view.h"

#include <algorithm>

#include "astro/flipped_projection.h"
#include "astro/ports/sky_application.h"
#include "astro/ports/time_palette.h"
#include "astro/reference_frames.h"
#include "astro/sky_messages.h"
#include "astro/standard_projection.h"
#include "astro/time_flow.h"
#include "framework/application/application.h"
#include "framework/commands/menu.h"
#include "framework/commands/menu_bar_registry.h"
#include "framework/core/pascal_string.h"
#include "framework/ports/busy_cursor.h"
#include "framework/windows/window.h"
#include "framework/windows/window_layering.h"
#include "graphics/compression_settings.h"
#include "graphics/offscreen_image.h"
#include "platform/window_system.h"
#include "skydata/datafolder/data_subfolder.h"
#include "skydata/layers/sky_object_selection.h"
#include "skydata/ports/plug_ins.h"
#include "skydata/ports/toggler_palette.h"
#include "skyview/movie_media.h"
#include "skyview/ports/palettes.h"
#include "skyview/sky_state.h"

namespace {

// Items of STR# 10040 that name the Options and Magnitudes commands, with
// and without an active sky view.
constexpr std::int16_t kOptionsItem = 11;
constexpr std::int16_t kDefaultOptionsItem = 12;
constexpr std::int16_t kMagnitudesItem = 13;
constexpr std::int16_t kDefaultMagnitudesItem = 14;

// The idle sleep unit while a sky view is the active one.
constexpr std::int32_t kSkyViewSleepUnit = 6;

// Modal dialogs whose layout ids lie in this range watch a running sky (the
// time and location dialogs): the clock keeps ticking under them.
constexpr std::int32_t kFirstSkyWatchingDialog = 3025;
constexpr std::int32_t kLastSkyWatchingDialog = 3040;

// Not owned. The view's destructor clears it, so it is either null or a living view.
TSkyView* gActiveSkyView = nullptr;

// The recording buttons' messages.
constexpr std::int32_t kMsgPauseRecording = static_cast<std::int32_t>(platform::MakeFourCC("QTPa"));
constexpr std::int32_t kMsgResumeRecording = static_cast<std::int32_t>(platform::MakeFourCC("QTRe"));
constexpr std::int32_t kMsgFinishRecording = static_cast<std::int32_t>(platform::MakeFourCC("QTSt"));

// A button's message with value 1: the button was switched on.
bool RecordingButtonSwitchedOn(const void* param)
{
    // The parameter is read as a 32-bit integer. Null or a value other than 1, such as the 0 of a
    // button switched off, counts as no action.
    return param != nullptr && *static_cast<const std::int32_t*>(param) == 1;
}

// Finds the menu and item that hold the command, then sets the item's text from the string list.
// Without a registry, or when no menu holds the command, nothing happens.
void RetitleMenuItem(std::int32_t command, std::int16_t stringItem)
{
    if (gMenuBarRegistry == nullptr) {
        return;
    }
    std::int16_t menuID = 0;
    platform::Menu* model = nullptr;
    std::int16_t item = 0;
    if (!gMenuBarRegistry->FindCommand(command, menuID, model, item)) {
        return;
    }
    if (LMenu* menu = gMenuBarRegistry->FindMenu(menuID)) {
        menu->SetItemText(item, LPascalString255(kOptionsTextsList, stringItem));
    }
}

// The framework window of a window on the screen; null when none is ours.
LWindow* WindowOfHost(const platform::HostWindow* host)
{
    const LArray& windows = LWindow::GetWindowList();
    // LArray counts its items from 1, so the last valid index is Count() itself.
    for (std::int32_t index = 1; index <= windows.Count(); ++index) {
        LWindow* window = nullptr;
        if (windows.GetItem(index, &window) && window->GetHostWindow() == host) {
            return window;
        }
    }
    return nullptr;
}

// The calls do not carry the view, so gActiveSkyView must already hold the new one when this runs.
// Each palette is tested separately because any of them may be absent.
void TellPalettesOfActiveView()
{
    if (TTimePaletteInterface* palette = TimePalette()) {
        palette->ActiveSkyViewChanged();
    }
    if (TPlanetsPaletteInterface* planets = PlanetsPalette()) {
        planets->ActiveSkyViewChanged();
    }
    if (TToolsPaletteInterface* tools = ToolsPalette()) {
        tools->ActiveSkyViewChanged();
    }
    if (TTogglerPaletteInterface* toggler = TogglerPalette()) {
        toggler->ActiveSkyViewChanged();
    }
}

} // namespace

TSkyView* ActiveSkyView()
{
    return gActiveSkyView;
}

void SetActiveSkyView(TSkyView* view)
{
    // Activating the same view again stops here, so the palettes and plug-ins hear only of real
    // changes.
    if (SkyApplication() == nullptr || view == gActiveSkyView) {
        return;
    }
    // The titles depend only on whether there is an active view. Going from none to view A sets
    // items 11 and 13, from A to view B changes no title, and from B to none sets items 12 and 14.
    if (view == nullptr || gActiveSkyView == nullptr) {
        RetitleMenuItem(kCmdOptions, view != nullptr ? kOptionsItem : kDefaultOptionsItem);
        RetitleMenuItem(kCmdMagnitudes, view != nullptr ? kMagnitudesItem : kDefaultMagnitudesItem);
    }
    // Set before anyone is told, so that a listener asking ActiveSkyView() gets the new view.
    gActiveSkyView = view;
    TellPalettesOfActiveView();
    if (view != nullptr) {
        view->BecomeActiveSkyView();
    }
    if (TPlugInManagerInterface* plugIns = PlugInManager()) {
        plugIns->FrontSkyViewChanged(view);
    }
}

TSkyView::TSkyView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, TSkyState& state, double altitude,
                   double azimuth, double scale, bool tracksActivity)
    : LView(paneInfo, viewInfo), skyState_(state), tracksActivity_(tracksActivity)
{
    const TSkyApplicationInterface* application = SkyApplication();
    // Must come before InitSkyView, which chooses the projection kind from flipMode_.
    flipMode_ = application != nullptr ? application->defaultFlipMode : kDefaultFlipMode;
    InitSkyView(altitude, azimuth, scale);
}

TSkyView::TSkyView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, TSkyState& state, std::int32_t version,
                   LStream& stream, bool tracksActivity)
    : LView(paneInfo, viewInfo), skyState_(state), tracksActivity_(tracksActivity)
{
    // Makes a provisional projection, looking at 0, 0 at the standard scale, so that one exists
    // before the record is read. flipMode_ still has its initial kCmdFlipNone here, which gives
    // the standard kind.
    InitSkyView(0.0, 0.0, -1.0);
    ReadViewState(stream, version);
}

void TSkyView::InitSkyView(double altitude, double azimuth, double scale)
{
    StartIdling();
    offscreenImage_ = std::make_unique<TOffscreenImage>();
    SetProjectionKind(ProjectionKindForFlip(flipMode_), altitude, azimuth, scale);
    skyState_.AddListener(this);
    centreDirection_ = {};
    frameRect_ = {};
    // Taken from the projection and not from the argument, since -1.0 only asks for the standard
    // scale and is no scale itself.
    lastScale_ = projection_ != nullptr ? projection_->GetScale() : 0.0;
}

TSkyView::~TSkyView()
{
    if (TBusyCursorInterface* cursor = BusyCursor()) {
        cursor->Stop();
    }
    // Done first among the steps that take the view apart, so that the palettes and plug-ins let
    // go of it while its members still exist.
    if (gActiveSkyView == this) {
        SetActiveSkyView(nullptr);
        // Without an application object the call above does nothing, but
        // the pointer must not outlive the view.
        gActiveSkyView = nullptr;
    }
    EndRecordingOnDestruction();
    if (offscreenImage_ != nullptr && offscreenImage_->IsOn()) {
        offscreenImage_->SetUp(TOffscreenImage::kModeRelease, {}, {}, nullptr);
    }
}

std::int32_t TSkyView::ProjectionKindForFlip(std::int32_t flipMode) const
{
    switch (flipMode) {
    case kCmdFlipHorizontal:
        return TFlippedProjection::kCommandHorizontal;
    case kCmdFlipVertical:
        return TFlippedProjection::kCommandVertical;
    case kCmdFlipBoth:
        return TFlippedProjection::kCommandBoth;
    // Covers kCmdFlipNone and any unknown value.
    default:
        return TStandardProjection::kCommand;
    }
}

void TSkyView::SetFlipMode(std::int32_t flipMode)
{
    // Relies on the four flip commands being consecutive, 5809 to 5812. A value such as 5808 or
    // 5813 becomes 5812, no flip.
    if (flipMode < kCmdFlipHorizontal || flipMode > kCmdFlipNone) {
        flipMode = kCmdFlipNone;
    }
    flipMode_ = flipMode;
    if (projection_ == nullptr) {
        SetProjectionKind(ProjectionKindForFlip(flipMode_), 0.0, 0.0, -1.0);
        return;
    }
    // The gaze is copied out first, because SetProjectionKind destroys the projection it comes
    // from.
    const SphericalPosition gaze = projection_->GetDirection();
    SetProjectionKind(ProjectionKindForFlip(flipMode_), gaze.latitude, gaze.longitude, projection_->GetScale());
}

void TSkyView::SetProjectionKind(std::int32_t kind, double altitude, double azimuth, double scale)
{
    // With the kind unchanged, the altitude, azimuth and scale passed in are dropped too. To turn
    // or zoom the present projection, work on the projection itself.
    if (projection_ != nullptr && projection_->GetProjectionCommand() == kind) {
        return;
    }
    SDimension16 size;
    GetFrameSize(size);
    // SkyViewSize takes the height first, then the width.
    const SkyViewSize viewSize {size.height, size.width};
    TReferenceFrames* frames = skyState_.GetReferenceFrames();
    std::unique_ptr<TSkyProjection> made;
    if (kind == TStandardProjection::kCommand) {
        made = std::make_unique<TStandardProjection>(viewSize, altitude, azimuth, scale, frames);
    } else if (kind >= TFlippedProjection::kCommandHorizontal && kind <= TFlippedProjection::kCommandBoth) {
        made = std::make_unique<TFlippedProjection>(viewSize, altitude, azimuth, scale, frames, kind);
    } else {
        return;
    }
    // The new projection is complete by now, so an unknown kind or a failed construction has left
    // the old one in place. The old one is detached before the assignment below destroys it.
    if (projection_ != nullptr) {
        projection_->RemoveListener(this);
    }
    made->AddListener(this);
    projection_ = std::move(made);
    // Sent after the exchange, so that listeners who ask for the projection get the new one.
    BroadcastMessage(kMsgProjectionReplaced, nullptr);
    Refresh();
}

void TSkyView::InvalidateSky()
{
    needsFullRedraw_ = true;
    Refresh();
}

void TSkyView::InvalidateUnlessDrawing()
{
    // A drawing may itself turn the gaze, and the projection's message then arrives here. Without
    // this test such a drawing would ask for another one.
    if (!inSkyDrawing_) {
        InvalidateSky();
    }
}

void TSkyView::Refresh()
{
    LView::Refresh();
}

void TSkyView::ListenToMessage(std::int32_t message, void* param)
{
    switch (message) {
    case kMsgFieldOfViewChanged:
        InvalidateUnlessDrawing();
        if (TToolsPaletteInterface* tools = ToolsPalette()) {
            tools->UpdateZoomControls();
        }
        skyState_.RaiseDrawingStamp();
        break;
    case kMsgGazeChanged:
        // Plug-ins hear of each gaze change, including one made during a drawing, which asks for
        // no redraw.
        if (TPlugInManagerInterface* plugIns = PlugInManager()) {
            plugIns->ViewChanged(*this);
        }
        InvalidateUnlessDrawing();
        break;
    case kMsgLocationChanged:
    case kMsgTimeChanged:
    case kMsgOrientationChanged:
    case kMsgSkyStateChanged:
    case kMsgMoonChanged:
        // Unlike the projection's messages, these mark the view even during a drawing, because the
        // sky itself has changed.
        InvalidateSky();
        break;
    case kMsgSelectionCleared:
        // A change of selection goes to DrawSelection alone and does not mark the whole sky for
        // redrawing.
        skyState_.DrawSelection(*this, false);
        break;
    case kMsgObjectSelected:
        skyState_.DrawSelection(*this, true);
        break;
    case kMsgPauseRecording:
        // Only switching on counts, so the Pause button going off does not resume the recording;
        // that takes the Resume button's own message.
        if (RecordingButtonSwitchedOn(param)) {
            recordingPaused_ = true;
        }
        break;
    case kMsgResumeRecording:
        if (RecordingButtonSwitchedOn(param)) {
            recordingPaused_ = false;
        }
        break;
    case kMsgFinishRecording:
        if (RecordingButtonSwitchedOn(param)) {
            FinishRecording();
        }
        break;
    default:
        break;
    }
}

void TSkyView::SpendTime(const platform::ToolboxEvent& /*event*/)
{
    if (const LWindow* modal = GetActiveModalWindow()) {
        const std::int32_t id = modal->GetPaneID();
        // A dialog with id 3030 lets the clock run on, while one with id 3041 stops both the clock
        // and the outline's animation.
        if (id < kFirstSkyWatchingDialog || id > kLastSkyWatchingDialog) {
            return;
        }
    }
    if (needsFullRedraw_) {
        return;
    }
    if (TTimeFlow* clock = skyState_.GetTimeFlow()) {
        clock->Tick(*this);
        // The flag was down before the tick, so if it is up now the tick has changed something
        // that needs a full drawing.
        if (needsFullRedraw_ && FocusDraw()) {
            Refresh();
        }
    }
    if (ShowsAreaOutline() && FocusDraw()) {
        areaOutline_.Animate(false);
    }
}

void TSkyView::BecomeActiveSkyView()
{
    if (auto* application = dynamic_cast<LApplication*>(gApplication)) {
        application->SetSleepTime(kSkyViewSleepUnit);
    }
}

void TSkyView::ActivateSelf()
{
    // A view made without tracksActivity can be activated without taking the palettes and menus
    // away from the present active view.
    if (tracksActivity_) {
        SetActiveSkyView(this);
    }
    LView::ActivateSelf();
}

void TSkyView::ResizeFrameBy(std::int16_t dw, std::int16_t dh, bool refresh)
{
    LView::ResizeFrameBy(dw, dh, refresh);
    EraseFeedbackOutline();
    if (projection_ == nullptr) {
        return;
    }
    SDimension16 size;
    GetFrameSize(size);
    // The projection keeps its own copy of the view size, so it must be told of each resize; the
    // altitude is passed back unchanged.
    projection_->SetViewSize({size.height, size.width}, projection_->GetAltitude());
    Refresh();
    BroadcastMessage(kMsgSkyViewResized, nullptr);
    // Applying the scale can send a field of view message that raises the flag. The earlier value
    // is put back, so this step alone does not leave a full redraw pending.
    const bool neededFullRedraw = needsFullRedraw_;
    ApplyFieldOfView(projection_->GetScale(), false);
    needsFullRedraw_ = neededFullRedraw;
}

TSkyView* TSkyView::ViewAtScreenPoint(platform::ToolboxPoint screenPoint, platform::ToolboxPoint& localPoint)
{
    // The top-most of our windows whose content holds the point decides.
    for (platform::HostWindow* host : platform::CurrentWindowSystem().StackingList()) {
        LWindow* window = WindowOfHost(host);
        // Host windows that the framework does not know are passed over, even when they cover the
        // point.
        if (window == nullptr) {
            continue;
        }
        // A fresh copy for each window, because the conversion changes the point in place.
        platform::ToolboxPoint portPoint = screenPoint;
        window->GlobalToPortPoint(portPoint);
        if (!window->PointIsInFrame(portPoint.h, portPoint.v)) {
            continue;
        }
        for (TSkyViewLinkInterface* link : AllSkyViews()) {
            auto* view = dynamic_cast<TSkyView*>(link);
            if (view != nullptr && view->GetContainingWindow() == window
                && view->PointIsInFrame(portPoint.h, portPoint.v)) {
                // localPoint is written only when a view is found; otherwise the caller's value
                // stays as it was.
                view->PortToLocalPoint(portPoint);
                localPoint = portPoint;
                return view;
            }
        }
        // The top-most window under the point has no sky view there, so the search ends. Going on
        // would find a view that this window hides.
        return nullptr;
    }
    return nullptr;
}

bool TSkyView::IsChartView() const
{
    return skyState_.GetSkyOptions().chartView;
}

LWindow* TSkyView::GetSkyWindow() const
{
    return const_cast<TSkyView*>(this)->GetContainingWindow();
}

TSkyClock* TSkyView::GetClock() const
{
    return skyState_.GetTimeFlow();
}

TSkyStateLayersInterface& TSkyView::GetSkyState() const
{
    return skyState_;
}

void TSkyView::GetSkyRect(platform::ToolboxRect& rect)
{
    // A view without a superview uses its own frame. The result is in port coordinates, and empty
    // when the frame cannot be worked out.
    const LPane* pane = GetSuperView() != nullptr ? static_cast<const LPane*>(GetSuperView()) : this;
    if (!pane->CalcPortFrameRect(rect)) {
        rect = {};
    }
}

void TSkyView::GetFrameSize(SDimension16& size) const
{
    LPane::GetFrameSize(size);
}

void TSkyView::GetFrameRect32(LongRect& rect) const
{
    platform::ToolboxRect frame {};
    CalcLocalFrameRect(frame);
    rect = LongRect(frame.top, frame.left, frame.bottom, frame.right);
}

void TSkyView::GetFrameRect16(platform::ToolboxRect& rect) const
{
    rect = {};
    CalcLocalFrameRect(rect);
}

void TSkyView::GetLastFullDrawing(Rect16& frame, FixedVector3& centre, double& scale) const
{
    // The frame is kept in 32 bits, so it is clamped to the 16-bit range for the caller.
    frame = ClampRectTo16(frameRect_);
    centre = centreDirection_;
    scale = lastScale_;
}

void TSkyView::GetInfoRect(Rect16& rect) const
{
    // While a movie is recorded, the information area is the recording rectangle instead of the
    // whole frame.
    if (recording_) {
        rect = recordingRect_;
        return;
    }
    GetFrameRect16(rect);
}

void TSkyView::GetTopViewFrame(Rect16& rect) const
{
    const LPane* top = const_cast<TSkyView*>(this)->GetTopSuperView();
    platform::ToolboxRect frame {};
    if (top != nullptr && top->CalcPortFrameRect(frame)) {
        // The top pane's frame comes in port coordinates and is turned into this view's local
        // ones.
        PortToLocalRect(frame);
    }
    rect = frame;
}

void TSkyView::SetPrintScales(double printScale, double printPenSize, double labelScale)
{
    printScale_ = printScale;
    printPenSize_ = printPenSize;
    // Answers both GetLabelScale and GetMarginScale, so changing it affects the margins as well as
    // the labels.
    labelScale_ = labelScale;
}
