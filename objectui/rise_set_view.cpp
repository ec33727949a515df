#include "objectui/rise_set_view.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "astro/core/constants.h"
#include "astro/sky_messages.h"
#include "astro/time_flow.h"
#include "astro/viewing_location.h"
#include "framework/core/broadcaster.h"
#include "framework/core/pascal_string.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_state_savers.h"
#include "framework/drawing/drawing_attachments.h"
#include "framework/drawing/text_style.h"
#include "framework/drawing/text_traits.h"
#include "framework/widgets/colour_control.h"
#include "graphics/bevels.h"
#include "graphics/colour_constants.h"
#include "objectui/position_section_texts.h"
#include "objectui/position_view.h"
#include "objectui/rise_set_modes.h"
#include "objectui/rise_set_time_pane.h"
#include "palettes/dialog_support.h"
#include "platform/code_exception.h"
#include "platform/host_guard.h"
#include "skydata/layers/sky_object_selection.h"
#include "skyview/sky_state.h"
#include "skyview/sky_status_panes.h"
#include "skyview/sky_view.h"

namespace {

// Text traits of the section's captions.
constexpr std::int16_t kRiseSetHeadingTraits = 136;
constexpr std::int16_t kRiseSetLabelTraits = 133;
constexpr std::int16_t kRiseSetCaptionHeight = 16;
// The heading line: "As seen at:", the time box, "From:", the location box.
constexpr std::int16_t kRiseSetHeadingLeft = 10;
constexpr std::int16_t kRiseSetHeadingTop = 2;
constexpr std::int16_t kRiseSetHeadingBoxTop = 1;
constexpr std::int16_t kRiseSetClockBoxWidth = 167;
constexpr std::int16_t kRiseSetLocationGap = 6;
constexpr std::int16_t kRiseSetLocationBoxWidth = 102;
constexpr std::int16_t kRiseSetBoxHeight = 16;
// A status pane sits one pixel inside its box.
constexpr std::int16_t kRiseSetPaneInset = 1;
// The three time rows: labels, then boxes.
constexpr std::int16_t kRiseSetTimeLabelWidth = 93;
constexpr std::int16_t kRiseSetTimeBoxLeft = 95;
constexpr std::int16_t kRiseSetTimeBoxWidth = 144;
constexpr std::int16_t kRiseSetTimeLabelTops[3] = {29, 46, 63};
constexpr std::int16_t kRiseSetTimeBoxTops[3] = {27, 44, 61};
constexpr std::int16_t kRiseSetTimeItems[3] = {kRisesItem, kHighestPointItem, kSetsItem};
// Each row's tool tips, enabled and disabled.
constexpr std::int16_t kRiseSetTimeTipItems[3][2] = {{kRiseTipItem, kRiseDisabledTipItem},
                                                     {kHighestPointTipItem, kHighestPointDisabledTipItem},
                                                     {kSetTipItem, kSetDisabledTipItem}};
// The position values and their labels.
constexpr std::int16_t kRiseSetPositionLeft = 127;
constexpr std::int16_t kRiseSetPositionTop = 86;
constexpr std::int16_t kRiseSetPositionWidth = 107;
constexpr std::int16_t kRiseSetPositionHeight = 77;
constexpr std::int16_t kRiseSetPositionLabelLeft = 5;
constexpr std::int16_t kRiseSetPositionLabelWidth = 119;
constexpr std::int16_t kRiseSetPositionLabelTops[5] = {92, 105, 125, 138, 151};
constexpr std::int16_t kRiseSetPositionItems[5] = {kAltitudeItem, kAzimuthItem, kRightAscensionItem,
                                                    kDeclinationItem, kInConstellationItem};
// The small sky view.
constexpr std::int16_t kRiseSetViewportLeft = 245;
constexpr std::int16_t kRiseSetViewportTop = 25;
// The small view looks straight down the altitude of -pi at azimuth 0, at
// the standard scale, until it is brought to the object.
constexpr double kRiseSetViewportAltitude = -kPi;
constexpr double kRiseSetViewportAzimuth = 0.0;
constexpr double kRiseSetViewportScale = -1.0;
// The frame lines: the outline starts 30 pixels left of the right edge on
// the line 9 below the top and ends 6 in from the left; the values' frame
// runs 4 to 239 in from the left, 87 to 3 above the bottom.
constexpr std::int16_t kRiseSetOutlineTop = 9;
constexpr std::int16_t kRiseSetOutlineStart = 30;
constexpr std::int16_t kRiseSetOutlineEnd = 6;
constexpr std::int16_t kRiseSetValuesFrameLeft = 4;
constexpr std::int16_t kRiseSetValuesFrameRight = 239;
constexpr std::int16_t kRiseSetValuesFrameTop = 87;
constexpr std::int16_t kRiseSetValuesFrameBottom = 3;
constexpr std::int16_t kRiseSetFrameTextSize = 9;

// The frame of a status pane one pixel inside its box.
SPaneInfo RiseSetPaneInBox(LView& box, std::int32_t paneId)
{
    SDimension16 size;
    box.GetFrameSize(size);
    return DialogPaneInfo(paneId,
                          {kRiseSetPaneInset, kRiseSetPaneInset,
                           static_cast<std::int16_t>(size.width - 2 * kRiseSetPaneInset),
                           static_cast<std::int16_t>(size.height - 2 * kRiseSetPaneInset)},
                          &box);
}

// A heading caption's width: its text in the heading traits, plus one.
std::int16_t RiseSetHeadingWidth(std::int16_t textIndex)
{
    const LPascalString255 text(kInfoWindowTexts, textIndex);
    const TextStateSaver savedText;
    SetTextTraits(kRiseSetHeadingTraits);
    return static_cast<std::int16_t>(gDrawContext.StringWidth(text.RawString()) + 1);
}

// One line on standard error for a search that failed.
void ReportRiseSetFailure(TSkyObjectSelection& object, TSkyState& state, const std::exception_ptr& failure)
{
    std::string reason = "an unknown failure";
    try {
        std::rethrow_exception(failure);
    } catch (const platform::CodeException& error) {
        reason = "error " + platform::CodeText(error.Code());
    } catch (const std::exception& error) {
        reason = error.what();
    } catch (...) {
    }
    LPascalString255 name;
    try {
        object.GetName(name, state);
    } catch (...) {
        name = "";
    }
    const std::string nameText(reinterpret_cast<const char*>(name.RawString()) + 1, name.Length());
    std::fprintf(stderr, "orvanta: the rise and set search for \"%s\" failed: %s\n", nameText.c_str(),
                 reason.c_str());
}

} // namespace

TRiseSetView::TRiseSetView(const SPaneInfo& paneInfo, TSkyObjectSelection& object, TSkyState& state,
                           TSkyState& searchState, TSkyView* sourceView, bool showViewport)
    : TSkyStateView(paneInfo, SViewInfo {paneInfo.width, paneInfo.height, 0, 0, 1, 1, 0}, state),
      object_(object),
      searchState_(searchState)
{
    const std::int16_t asSeenWidth = RiseSetHeadingWidth(kAsSeenAtItem);
    MakeCaption(kAsSeenAtItem, kRiseSetHeadingTraits, kRiseSetHeadingLeft, kRiseSetHeadingTop, asSeenWidth);
    const auto clockBoxLeft = static_cast<std::int16_t>(kRiseSetHeadingLeft + asSeenWidth);
    LView* clockBox = MakeBox(clockBoxLeft, kRiseSetHeadingBoxTop, kRiseSetClockBoxWidth, kRiseSetBoxHeight);
    auto* clock = new TClockStatusPane(RiseSetPaneInBox(*clockBox, kClockPaneID), state, false);
    clock->AddAttachment(new TRaisedFrameAttachment(false));
    clock->SetHelpTextFromResource(kInfoWindowHelpList, kInformationTimeTipItem);

    BuildTimeRows();
    BuildPositionRows();
    BuildViewport(sourceView, showViewport);

    const auto fromLeft = static_cast<std::int16_t>(clockBoxLeft + kRiseSetClockBoxWidth + kRiseSetLocationGap);
    const std::int16_t fromWidth = RiseSetHeadingWidth(kFromItem);
    MakeCaption(kFromItem, kRiseSetHeadingTraits, fromLeft, kRiseSetHeadingTop, fromWidth);
    LView* locationBox = MakeBox(static_cast<std::int16_t>(fromLeft + fromWidth), kRiseSetHeadingBoxTop,
                                 kRiseSetLocationBoxWidth, kRiseSetBoxHeight);
    auto* location = new TLocationStatusPane(RiseSetPaneInBox(*locationBox, kLocationPaneID), state,
                                             showViewport ? viewport_ : nullptr);
    location->AddAttachment(new TRaisedFrameAttachment(false));
    location->SetHelpTextFromResource(kInfoWindowHelpList, kLocationTipItem);
}

TRiseSetView::~TRiseSetView() = default;

void TRiseSetView::BuildTimeRows()
{
    for (std::size_t row = 0; row < timePanes_.size(); ++row) {
        MakeCaption(kRiseSetTimeItems[row], kRiseSetLabelTraits, 0, kRiseSetTimeLabelTops[row], kRiseSetTimeLabelWidth);
        LView* box = MakeBox(kRiseSetTimeBoxLeft, kRiseSetTimeBoxTops[row], kRiseSetTimeBoxWidth, kRiseSetBoxHeight);
        auto* pane = new TRiseSetTimePane(RiseSetPaneInBox(*box, LPane::kNoPaneID), *this, object_);
        pane->AddAttachment(new TRaisedFrameAttachment(false));
        pane->SetHelpTextFromResource(kInfoWindowHelpList, kRiseSetTimeTipItems[row][0], kRiseSetTimeTipItems[row][1]);
        timePanes_[row] = pane;
    }
}

void TRiseSetView::BuildPositionRows()
{
    new TPositionView(DialogPaneInfo(TPositionView::kPaneID,
                                     {kRiseSetPositionLeft, kRiseSetPositionTop, kRiseSetPositionWidth,
                                      kRiseSetPositionHeight},
                                     this),
                      *GetSkyState(), object_);
    for (std::size_t row = 0; row < std::size(kRiseSetPositionItems); ++row) {
        MakeCaption(kRiseSetPositionItems[row], kRiseSetLabelTraits, kRiseSetPositionLabelLeft,
                    kRiseSetPositionLabelTops[row], kRiseSetPositionLabelWidth);
    }
}

void TRiseSetView::BuildViewport(TSkyView* sourceView, bool showViewport)
{
    const std::int16_t width = showViewport ? kViewportWidth : 0;
    const std::int16_t height = showViewport ? kViewportHeight : 0;
    const SPaneInfo info =
        DialogPaneInfo(kViewportID, {kRiseSetViewportLeft, kRiseSetViewportTop, width, height}, this);
    viewport_ = new TSkyView(info, SViewInfo {width, height, 0, 0, 1, 1, 0}, *GetSkyState(), kRiseSetViewportAltitude,
                             kRiseSetViewportAzimuth, kRiseSetViewportScale, true);
    viewport_->SetSuperCommander(GetSkyState());
    viewport_->SetHelpTextFromResource(kInfoWindowHelpList, kViewportTipItem);
    if (!showViewport) {
        return;
    }
    viewport_->BringObjectIntoView(object_, true, true, false);
    if (sourceView != nullptr && viewport_->GetFieldOfViewValue() > sourceView->GetFieldOfViewValue()) {
        viewport_->SetFieldOfView(sourceView->GetFieldOfViewValue());
    }
    viewport_->SetSelection(object_.Clone(), false, false);
}

void TRiseSetView::MakeCaption(std::int16_t textIndex, std::int16_t textTraits, std::int16_t left, std::int16_t top,
                               std::int16_t width)
{
    new TColourCaption(DialogPaneInfo(LPane::kNoPaneID, {left, top, width, kRiseSetCaptionHeight}, this),
                       LPascalString255(kInfoWindowTexts, textIndex), textTraits);
}

LView* TRiseSetView::MakeBox(std::int16_t left, std::int16_t top, std::int16_t width, std::int16_t height)
{
    const SPaneInfo info = DialogPaneInfo(LPane::kNoPaneID, {left, top, width, height}, this);
    auto* box = new LView(info, SViewInfo {width, height, 0, 0, 1, 1, 0});
    box->AddAttachment(new LBorderAttachment(nullptr, nullptr, nullptr));
    return box;
}

void TRiseSetView::RefreshRiseTransitSet()
{
    computed_ = false;
    TSkyState* state = GetSkyState();
    if (state == nullptr) {
        return;
    }
    const TViewingLocation* location = state->GetViewingLocation();
    const bool universalTime = location == nullptr || !location->UsesTimeZone(nullptr);
    double times[3] = {0.0, 0.0, 0.0};
    RiseSetPaneStates states = UnknownRiseSetPaneStates();
    FixedVector3 direction {};
    if (location != nullptr && state->GetTimeFlow() != nullptr && FindObjectDirection(*state, object_, direction)) {
        try {
            searchState_.ReplaceViewingLocation(std::unique_ptr<TViewingLocation>(location->Clone(&searchState_)));
            searchState_.GetTimeFlow()->SetJulianDay(state->GetTimeFlow()->GetJulianDay(), false);
            states = RiseSetPaneStatesFor(object_.FindRiseTransitSet(searchState_, times[0], times[1], times[2]));
        } catch (...) {
            ReportRiseSetFailure(object_, *state, std::current_exception());
            states = UnknownRiseSetPaneStates();
        }
    }
    for (std::size_t row = 0; row < timePanes_.size(); ++row) {
        double local = times[row];
        if (location != nullptr) {
            location->AddZoneOffset(local);
        }
        timePanes_[row]->SetEvent(times[row], local, universalTime, states[row]);
    }
    computed_ = true;
}

void TRiseSetView::RefreshTimePanes()
{
    for (TRiseSetTimePane* pane : timePanes_) {
        pane->Refresh();
    }
}

void TRiseSetView::SkyStateChanged(std::int32_t message)
{
    if (message == kMsgLocationChanged || message == kMsgTimeChanged || message == kMsgDaylightSavingChanged) {
        computed_ = false;
        RefreshTimePanes();
    }
}

void TRiseSetView::DrawSelf()
{
    platform::ToolboxRect frame {};
    if (!CalcLocalFrameRect(frame)) {
        return;
    }
    const DrawStateSaver savedDrawing;
    const TextStateSaver savedText;
    gDrawContext.SetFontName(gApplicationFontName);
    gDrawContext.SetTextSize(kRiseSetFrameTextSize);
    gDrawContext.ResetPen();
    gDrawContext.SetForeColor(kSkyFrameColour);
    const auto right = static_cast<std::int16_t>(frame.right - 1);
    const auto bottom = static_cast<std::int16_t>(frame.bottom - 1);
    const auto lineTop = static_cast<std::int16_t>(frame.top + kRiseSetOutlineTop);
    gDrawContext.MoveTo(static_cast<std::int16_t>(right - kRiseSetOutlineStart), lineTop);
    gDrawContext.LineTo(right, lineTop);
    gDrawContext.LineTo(right, bottom);
    gDrawContext.LineTo(frame.left, bottom);
    gDrawContext.LineTo(frame.left, lineTop);
    gDrawContext.LineTo(static_cast<std::int16_t>(frame.left + kRiseSetOutlineEnd), lineTop);
    gDrawContext.FrameRect({static_cast<std::int16_t>(bottom - kRiseSetValuesFrameTop),
                            static_cast<std::int16_t>(frame.left + kRiseSetValuesFrameLeft),
                            static_cast<std::int16_t>(bottom - kRiseSetValuesFrameBottom),
                            static_cast<std::int16_t>(frame.left + kRiseSetValuesFrameRight)});
}
