/*
 * Surrounds a sky view with two scroll bars and a status strip, and turns scrolling into changes
 * of the view's gaze instead of shifting its contents. Arrow and page clicks go through StepGaze,
 * thumb positions through SetGazeFromBar; both change the projection, and AdjustScrollBars carries
 * the projection's gaze back to the bars. Scroll start and end messages bracket a sequence whose
 * first gaze and selection are kept for one undoable action. The strip's layout follows the
 * frame's width at each resize. The constructor for a new window can leave skyView_ null, so the
 * handlers test it first.
 */
#include "skyview/sky_frame_view.h"

#include <cmath>
#include <utility>

#include "astro/core/constants.h"
#include "astro/event_sound_ids.h"
#include "astro/ports/preference_records.h"
#include "astro/ports/event_sound_player.h"
#include "astro/reference_frames.h"
#include "astro/sky_messages.h"
#include "astro/sky_projection.h"
#include "framework/controls/scroll_bar.h"
#include "framework/drawing/draw_context.h"
#include "framework/windows/window.h"
#include "framework/windows/window_layering.h"
#include "graphics/colour_constants.h"
#include "skydata/layers/sky_object_selection.h"
#include "skyview/sky_document_window.h"
#include "skyview/sky_state.h"
#include "skyview/sky_status_panes.h"
#include "skyview/sky_view.h"

namespace {

// Where the bars sit: the horizontal bar leaves room for the two status
// panes at its left and for the vertical bar at its right.
constexpr std::int16_t kHorizontalBarLeft = 41;
constexpr std::int16_t kHorizontalBarRight = 15;
constexpr std::int16_t kVerticalBarTop = 0;
constexpr std::int16_t kVerticalBarBottom = 15;

// The sky view's place in the frame, and what the bars and strip leave of
// the frame's size.
constexpr std::int16_t kSkyViewInset = 3;
// The inset takes 3 of each margin, which leaves 18 at the right and 19 at the bottom: a frame of
// 400 by 300 gets a view of 379 by 278.
constexpr std::int16_t kSkyViewWidthMargin = 21;
constexpr std::int16_t kSkyViewHeightMargin = 22;

// The status strip: two panes of the strip's height at its left end.
constexpr std::int16_t kStatusPaneHeight = 17;
constexpr std::int16_t kStatusPaneNarrowWidth = 20;
constexpr std::int16_t kStatusPaneBottomMargin = 18;
constexpr std::int16_t kLocationPaneLeft = 1;
// Narrow panes abut: this one spans 21 to 41, and 41 is the horizontal bar's left indent. Change
// these numbers together.
constexpr std::int16_t kTimePaneLeft = 21;
// Widening the strip: the location pane grows by 80, the time pane by 145
// and moves along, and the horizontal bar gives up both.
constexpr std::int16_t kLocationPaneGrowth = 80;
constexpr std::int16_t kTimePaneGrowth = 145;
// When wide, the location pane spans 1 to 101 and the time pane 101 to 266, which is the bar's
// left indent of 41 plus this 225.
constexpr std::int16_t kStripGrowth = kLocationPaneGrowth + kTimePaneGrowth;

// The band drawn around the sky view and the square between the bars.
constexpr std::int16_t kFrameBandWidth = 2;
constexpr std::int16_t kSizeBoxSide = 16;

// An arrow turns the gaze by a fifteenth of the field, a page by all of it.
constexpr double kLineStepsPerField = 15.0;

// The angle brought into [0, 2 pi).
double NormalisedAzimuth(double azimuth)
{
    // fmod keeps the sign of its first argument, so a negative azimuth gives a result in (-2 pi,
    // 0] and needs one more turn added.
    double turned = std::fmod(azimuth, kTwoPi);
    if (turned < 0.0) {
        turned += kTwoPi;
    }
    // Adding a full turn to a tiny negative angle can round to exactly 2 pi, which would fall
    // outside the half-open range.
    return turned >= kTwoPi ? 0.0 : turned;
}

std::int32_t TruncatedDegrees(double radians)
{
    return static_cast<std::int32_t>(std::trunc(radians / kRadiansPerDegree));
}

bool DynamicScrolling()
{
    return LoadedPreferenceRecords().preferences.dynamicScrolling != 0;
}

SPaneInfo SkyViewPaneInfo(TSkyFrameView& frame, const SPaneInfo& frameInfo)
{
    SPaneInfo info;
    info.paneID = TSkyFrameView::kSkyViewID;
    info.width = static_cast<std::int16_t>(frameInfo.width - kSkyViewWidthMargin);
    info.height = static_cast<std::int16_t>(frameInfo.height - kSkyViewHeightMargin);
    info.visible = true;
    info.enabled = true;
    // Bound on all four sides, the view grows and shrinks with the frame, so the margins stay as
    // they were at construction.
    info.bindings = {true, true, true, true};
    info.left = kSkyViewInset;
    info.top = kSkyViewInset;
    info.superView = &frame;
    return info;
}

SViewInfo SkyViewViewInfo(const SPaneInfo& info)
{
    // The image is as large as the view's own frame, so the scroller has no hidden part to scroll
    // to; the bars turn the gaze instead.
    return SViewInfo {info.width, info.height, 0, 0, 1, 1, 0};
}

} // namespace

std::int32_t TSkyFrameView::BarValueForAltitude(double altitude)
{
    // The sign is turned because a bar's value grows downwards while altitude grows upwards: an
    // altitude of 45.7 degrees gives -45. Altitudes within a degree of the horizon, above or below
    // it, give 0.
    return -TruncatedDegrees(altitude);
}

std::int32_t TSkyFrameView::BarValueForAzimuth(double azimuth)
{
    // An azimuth of 90.5 degrees gives 270 and one of 0 gives 360. SetGazeFromBar negates the
    // value, and -270 degrees is the same direction as 90, so the two conversions agree to within
    // the lost fraction.
    return 360 - TruncatedDegrees(NormalisedAzimuth(azimuth));
}

TSkyFrameView::TSkyFrameView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, TSkyState& state,
                             double gazeAltitude, double gazeAzimuth, double scale)
    : LAutoScroller(paneInfo, viewInfo, kHorizontalBarLeft, kHorizontalBarRight, kVerticalBarTop,
                    kVerticalBarBottom, nullptr),
      skyState_(state)
{
    const SPaneInfo info = SkyViewPaneInfo(*this, paneInfo);
    try {
        skyView_ = new TSkyView(info, SkyViewViewInfo(info), state, gazeAltitude, gazeAzimuth, scale, true);
    } catch (...) {
        // A view that cannot be made leaves the frame empty.
        skyView_ = nullptr;
        // Returning here skips the status strip and the listeners as well, so both pane pointers
        // stay null and LayOutStatusStrip does nothing.
        return;
    }
    FinishBuilding(true);
}

TSkyFrameView::TSkyFrameView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, TSkyState& state,
                             LStream& viewState, std::int32_t version)
    : LAutoScroller(paneInfo, viewInfo, kHorizontalBarLeft, kHorizontalBarRight, kVerticalBarTop,
                    kVerticalBarBottom, nullptr),
      skyState_(state)
{
    const SPaneInfo info = SkyViewPaneInfo(*this, paneInfo);
    // Unlike the constructor above, this one lets an exception from reading the view reach the
    // caller, so no frame comes into being.
    skyView_ = new TSkyView(info, SkyViewViewInfo(info), state, version, viewState, true);
    FinishBuilding(false);
}

// Defined here because savedSelection_ needs the complete TSkyObjectSelection to delete it, and
// the header only declares that class.
TSkyFrameView::~TSkyFrameView() = default;

void TSkyFrameView::FinishBuilding(bool newWindow)
{
    // The view must exist before this runs, and it must be installed before the strip is built,
    // since building the strip resizes the frame.
    skyView_->AddListener(this);
    InstallView(skyView_);
    BuildStatusStrip();
    if (newWindow) {
        // A resize by nothing still runs the scroller's own resize and the strip's layout at the
        // present size.
        ResizeFrameBy(0, 0, true);
    }
    ListenToProjection();
}

void TSkyFrameView::BuildStatusStrip()
{
    SDimension16 size;
    GetFrameSize(size);
    SPaneInfo info;
    info.width = kStatusPaneNarrowWidth;
    info.height = kStatusPaneHeight;
    info.visible = true;
    info.enabled = true;
    info.bindings = {true, false, false, true};
    // With a height of 17 and a top 18 above the frame's bottom, the panes end one pixel short of
    // it. The bindings hold them to the left and bottom edges.
    info.top = size.height - kStatusPaneBottomMargin;
    info.superView = this;

    info.paneID = kLocationPaneID;
    info.left = kLocationPaneLeft;
    locationPane_ = new TLocationStatusPane(info, skyState_, skyView_);
    locationPane_->SetHelpTextFromResource(kStatusPaneHelpList, kLocationStatusHelpIndex);

    info.paneID = kTimePaneID;
    info.left = kTimePaneLeft;
    timePane_ = new TClockStatusPane(info, skyState_, true);
    timePane_->SetHelpTextFromResource(kStatusPaneHelpList, kTimeStatusHelpIndex);

    // Both panes start narrow. Either branch below ends in ResizeFrameBy, which widens them if the
    // frame is wide enough, so both pointers must be set by now.
    barsShown_ = LoadedPreferenceRecords().savedState.scrollBars != 0;
    if (barsShown_) {
        ResizeFrameBy(0, 0, true);
    } else {
        // The flag is already false here while the frame still has its size with bars. ShowBars
        // therefore must not return early when the flag equals its argument, or the frame would
        // not grow.
        ShowBars(false);
    }
}

void TSkyFrameView::ListenToProjection()
{
    // Runs again when the projection is replaced, because the new one does not yet have this frame
    // as a listener.
    if (TSkyProjection* projection = skyView_->GetProjection()) {
        projection->AddListener(this);
    }
}

void TSkyFrameView::ResizeFrameBy(std::int16_t dw, std::int16_t dh, bool refresh)
{
    LAutoScroller::ResizeFrameBy(dw, dh, refresh);
    LayOutStatusStrip();
}

void TSkyFrameView::LayOutStatusStrip()
{
    if (locationPane_ == nullptr || timePane_ == nullptr) {
        return;
    }
    SDimension16 size;
    GetFrameSize(size);
    SDimension16 location;
    locationPane_->GetFrameSize(location);
    // The location pane's present width tells which layout is in force, so a repeated call on the
    // same side of the limit changes nothing. Without that test the growths would add up at each
    // resize.
    const bool narrow = size.width < kNarrowFrameWidth;
    LScrollBar* bar = GetHorizontalBar();
    if (narrow && location.width > kStatusPaneNarrowWidth) {
        locationPane_->ResizeFrameBy(-kLocationPaneGrowth, 0, true);
        timePane_->MoveBy(-kLocationPaneGrowth, 0, true);
        timePane_->ResizeFrameBy(-kTimePaneGrowth, 0, true);
        if (bar != nullptr) {
            // Moving left before growing keeps the bar's right edge from passing its old place;
            // the widening branch shrinks first and moves afterwards for the same reason.
            bar->MoveBy(-kStripGrowth, 0, true);
            bar->ResizeFrameBy(kStripGrowth, 0, true);
        }
    } else if (!narrow && location.width <= kStatusPaneNarrowWidth) {
        locationPane_->ResizeFrameBy(kLocationPaneGrowth, 0, true);
        timePane_->MoveBy(kLocationPaneGrowth, 0, true);
        timePane_->ResizeFrameBy(kTimePaneGrowth, 0, true);
        if (bar != nullptr) {
            bar->ResizeFrameBy(-kStripGrowth, 0, true);
            bar->MoveBy(kStripGrowth, 0, true);
        }
    }
}

void TSkyFrameView::DrawSelf()
{
    LAutoScroller::DrawSelf();
    if (skyView_ == nullptr) {
        return;
    }
    platform::ToolboxRect view;
    if (!skyView_->CalcPortFrameRect(view)) {
        return;
    }
    // The view's rectangle comes in port coordinates, while the painting below works in this
    // pane's local ones.
    PortToLocalRect(view);
    gDrawContext.SetForeColor(kSkyFrameColour);
    const auto band = static_cast<std::int16_t>(kFrameBandWidth);
    const auto top = static_cast<std::int16_t>(view.top - band);
    const auto left = static_cast<std::int16_t>(view.left - band);
    const auto bottom = static_cast<std::int16_t>(view.bottom + band);
    const auto right = static_cast<std::int16_t>(view.right + band);
    // The top and bottom strips run the full width and include the corners; the side strips cover
    // only the view's height, so no part is painted twice. A view at left 3 gets its band from 1
    // to 3.
    gDrawContext.PaintRect({top, left, view.top, right});
    gDrawContext.PaintRect({view.bottom, left, bottom, right});
    gDrawContext.PaintRect({view.top, left, view.bottom, view.left});
    gDrawContext.PaintRect({view.top, view.right, view.bottom, right});
    platform::ToolboxRect frame;
    if (CalcLocalFrameRect(frame) && barsShown_) {
        gDrawContext.EraseRect({static_cast<std::int16_t>(frame.bottom - kSizeBoxSide),
                                static_cast<std::int16_t>(frame.right - kSizeBoxSide), frame.bottom, frame.right});
    }
}

void TSkyFrameView::ActivateSelf()
{
    if (barsShown_) {
        LAutoScroller::ActivateSelf();
    }
}

void TSkyFrameView::AdjustScrollBars()
{
    if (skyView_ == nullptr || skyView_->GetProjection() == nullptr) {
        return;
    }
    LScrollBar* vertical = GetVerticalBar();
    LScrollBar* horizontal = GetHorizontalBar();
    if (vertical == nullptr && horizontal == nullptr) {
        return;
    }
    const TSkyProjection& projection = *skyView_->GetProjection();
    if (vertical != nullptr) {
        // The range is set before the value, so that the value is never set against an old range.
        // The bar's -90 is the zenith, at the top.
        vertical->SetMinValue(-90);
        vertical->SetMaxValue(90);
        vertical->SetValue(BarValueForAltitude(projection.GetAltitude()));
    }
    if (horizontal != nullptr) {
        horizontal->SetMinValue(0);
        horizontal->SetMaxValue(360);
        horizontal->SetValue(BarValueForAzimuth(projection.GetAzimuth()));
    }
}

void TSkyFrameView::ListenToMessage(std::int32_t message, void* param)
{
    if (skyView_ == nullptr) {
        return;
    }
    switch (message) {
    case kMsgScrollingStarts:
        // The flag makes a repeated start harmless: a second one would otherwise replace the saved
        // gaze with one from the middle of the scroll. An end without a start likewise posts no
        // action.
        if (!sequenceRunning_) {
            BeginScrollSequence();
        }
        break;
    case kMsgScrollingEnds:
        if (sequenceRunning_) {
            EndScrollSequence();
        }
        break;
    case kMsgScrollBarMoved:
        // With dynamic scrolling on, ThumbTrack has already turned the gaze during the drag, so
        // the final position is applied only when it is off.
        if (!DynamicScrolling()) {
            auto* bar = static_cast<LScrollBar*>(param);
            SetGazeFromBar(bar, bar->GetValue());
        }
        break;
    case kMsgGazeRedraw: AdjustScrollBars(); break;
    case kMsgProjectionReplaced: ListenToProjection(); break;
    default: break;
    }
}

void TSkyFrameView::BeginScrollSequence()
{
    PlayApplicationSound(kSoundScrollingStarted);
    skyState_.SetChanged(true);
    // Gaze and selection are captured before the selection is cleared. The selection is copied, so
    // what undo needs does not depend on the view's own one.
    savedGaze_ = TakeGaze(*skyView_);
    const TSkyObjectSelection* selected = skyView_->GetViewSelection();
    savedSelection_ = CopyOfSelection(selected);
    skyView_->SetSelection(nullptr, false, false);
    sequenceRunning_ = true;
}

void TSkyFrameView::EndScrollSequence()
{
    // The sequence is closed before the action is posted, so a scroll start that arrives from here
    // on opens a new sequence with its own saved gaze.
    sequenceRunning_ = false;
    skyView_->InvalidateSky();
    // The saved selection moves into the action, which leaves savedSelection_ null until the next
    // sequence.
    skyState_.PostAction(std::make_unique<TScrollAction>(skyState_, *skyView_, savedGaze_,
                                                         std::move(savedSelection_), kScrollUndoTextIndex, true));
}

void TSkyFrameView::SetGazeFromBar(LScrollBar* bar, std::int32_t value)
{
    TSkyProjection* projection = skyView_->GetProjection();
    if (projection == nullptr || bar == nullptr) {
        return;
    }
    const std::int16_t code = projection->GetFrames()->GetFrameCode();
    // Undoes the negation in the BarValue functions: a vertical value of -45 becomes an altitude
    // of 45 degrees, in radians. The angle is applied in the projection's current reference frame.
    const double angle = -value * kRadiansPerDegree;
    if (bar == GetVerticalBar()) {
        projection->SetGazeLatitude(code, angle, false);
    } else if (bar == GetHorizontalBar()) {
        projection->SetGazeLongitude(code, angle, false);
    }
}

void TSkyFrameView::ThumbTrack(std::int32_t position, LScrollBar* bar)
{
    if (skyView_ == nullptr || !DynamicScrolling()) {
        return;
    }
    SetGazeFromBar(bar, position);
    DrawFast();
}

void TSkyFrameView::VertScrollAction(std::int16_t part)
{
    StepGaze(part, true);
}

void TSkyFrameView::HorizScrollAction(std::int16_t part)
{
    StepGaze(part, false);
}

void TSkyFrameView::StepGaze(std::int16_t part, bool vertical)
{
    if (skyView_ == nullptr || skyView_->GetProjection() == nullptr) {
        return;
    }
    double horizontalField = 0.0;
    double verticalField = 0.0;
    skyView_->GetFieldOfView(horizontalField, verticalField);
    // Steps scale with the field, so zooming in makes them finer: a field of 30 degrees gives 2
    // degrees for an arrow and 30 for a page.
    const double field = vertical ? verticalField : horizontalField;
    double step = 0.0;
    switch (part) {
    // Up and left parts add to the angle, which lowers the bar's value: from altitude 10 degrees a
    // step of 2 gives 12, and the bar goes from -10 to -12.
    case kScrollPartLineUp: step = field / kLineStepsPerField; break;
    case kScrollPartLineDown: step = -field / kLineStepsPerField; break;
    case kScrollPartPageUp: step = field; break;
    case kScrollPartPageDown: step = -field; break;
    default: return;
    }
    TSkyProjection& projection = *skyView_->GetProjection();
    const std::int16_t code = projection.GetFrames()->GetFrameCode();
    if (vertical) {
        projection.SetGazeLatitude(code, projection.GetAltitude() + step, false);
    } else {
        projection.SetGazeLongitude(code, projection.GetAzimuth() + step, false);
    }
    // The bars are set from the gaze the projection now reports, not from the step, so they match
    // what is drawn next.
    AdjustScrollBars();
    DrawFast();
}

void TSkyFrameView::DrawFast()
{
    skyView_->DrawThroughImage(kDrawFast);
}

bool TSkyFrameView::CanToggleBars()
{
    LWindow* window = GetContainingWindow();
    // A modal window in front also blocks the command, whatever kind of window holds this frame.
    if (window == nullptr || FindFrontModalWindow() != nullptr) {
        return false;
    }
    const std::uint32_t kind = window->KindCode();
    // The bars can be toggled only in the program's two kinds of sky window.
    return (kind == TSkyDocumentWindow::kSkyWindowKind || kind == TSkyDocumentWindow::kSpaceFlightWindowKind) &&
           !window->IsFullScreen();
}

void TSkyFrameView::FindCommandStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                                      LPascalString255& name)
{
    if (command != kCmdScrollBars) {
        LCommander::FindCommandStatus(command, enabled, usesMark, mark, name);
        return;
    }
    enabled = CanToggleBars();
    usesMark = true;
    mark = barsShown_ ? LWindow::kCheckMark : 0;
}

bool TSkyFrameView::ObeyCommand(std::int32_t command, void* param)
{
    if (command != kCmdScrollBars) {
        return LCommander::ObeyCommand(command, param);
    }
    ShowBars(!barsShown_);
    return true;
}

void TSkyFrameView::ShowBars(bool shown)
{
    // Any of these may be null, for instance both status panes when the sky view could not be
    // made.
    LPane* panes[] = {GetVerticalBar(), GetHorizontalBar(), locationPane_, timePane_};
    if (shown) {
        for (LPane* pane : panes) {
            if (pane != nullptr) {
                pane->Show();
            }
        }
        // The hidden bars lie in the extra 15 by 16 pixels, beyond the frame's visible part;
        // shrinking brings them back in. Each call resizes, so calls must alternate. The width
        // change can also cross the strip's limit: 375 without bars becomes 360 with them, and the
        // panes turn narrow.
        ResizeFrameBy(-kScrollBarAllowanceWidth, -kScrollBarAllowanceHeight, true);
    } else {
        ResizeFrameBy(kScrollBarAllowanceWidth, kScrollBarAllowanceHeight, true);
        for (LPane* pane : panes) {
            if (pane != nullptr) {
                pane->Hide();
            }
        }
    }
    barsShown_ = shown;
}
