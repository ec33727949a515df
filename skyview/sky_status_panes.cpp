/*
 * Draws the small status panes of a sky window, one with date and time and one with the place, and
 * handles clicks on them. The base pane clips to its frame, erases, draws the icon and sets the
 * text size; the derived DrawSelf methods call it first and then add their text. The clock pane
 * listens to the sky and its clock, copies the values it needs into the time pane's fields and
 * asks for a redraw. The location pane caches nothing and fetches the name at each draw. A double
 * click reaches the sky's palette or dialog, and a single click starts a drag where dragging is
 * supported.
 */
#include "skyview/sky_status_panes.h"

#include "astro/calendar.h"
#include "astro/sky_messages.h"
#include "astro/time_flow.h"
#include "astro/viewing_location.h"
#include "framework/core/pascal_string.h"
#include "framework/controls/graphic_button.h"
#include "framework/drawing/bitmap_cache.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_state_savers.h"
#include "framework/drawing/draw_helpers.h"
#include "framework/drawing/text_layout.h"
#include "platform/draw_device.h"
#include "platform/draw_port.h"
#include "platform/regions.h"
#include "skyview/ports/drag_support.h"
#include "skyview/ports/shell_dialogs.h"
#include "skyview/sky_state.h"

namespace {

constexpr std::int16_t kStatusTextSize = 10;
// The icon's place: 5 pixels in from the left, its top 8 above the baseline.
constexpr std::int16_t kIconIndent = 5;
constexpr std::int16_t kIconRise = 8;
// Added to the middle of the frame, so that the text looks centred although it is placed by its
// baseline.
constexpr std::int16_t kBaselineDrop = 3;
// The texts start right of the icon; the time leaves room for the flow icon
// when that is shown.
constexpr std::int16_t kTextIndent = 20;
constexpr std::int16_t kTimeIndent = 85;
// Added to kTimeIndent when the flow icon is shown, which puts the time 85 + 10 = 95 pixels in.
constexpr std::int16_t kTimeFlowShift = 10;
// The flow icon: 32 x 32, its top 12 above the baseline, 75 in (73 for real
// time); the pane's frame cuts it to the rows that show.
constexpr std::int16_t kFlowIconSide = 32;
constexpr std::int16_t kFlowIconRise = 12;
constexpr std::int16_t kFlowIconIndent = 75;
constexpr std::int16_t kRealTimeFlowIconIndent = 73;

// Narrows the clip to the pane's frame within the clip it found: a narrow
// pane shows only its icon, and the flow icon only the rows the pane holds.
void ClipInsideFrame(const platform::ToolboxRect& frame)
{
    const platform::RegionOwner inside(platform::NewRegion());
    const platform::RegionOwner found(platform::NewRegion());
    platform::CopyClipRegion(found.Get());
    platform::SetRectRegion(inside.Get(), frame);
    // Intersecting with the clip already in force means this can narrow it but not widen it. The
    // old clip is not put back here; that is left to the caller's ClipRegionSaver.
    platform::IntersectRegions(found.Get(), inside.Get(), inside.Get());
    platform::SetClipRegion(inside.Get());
}

// A flow icon: the 'ICN#' image of that id from the bitmap cache, scaled
// into rect; nothing when the resource is missing.
void DrawFlowIcon(std::int16_t id, const platform::ToolboxRect& rect)
{
    platform::DrawDevice* device = gDrawContext.GetDC();
    const platform::Bitmap icon = CachedResourceBitmap(kGraphicTypeIconList, id);
    if (device == nullptr || icon.IsNull()) {
        return;
    }
    // The rectangle is in the pane's local coordinates, while the device draws in those of the
    // port, so the origin is subtracted. With an origin of h = -10, a left edge of 75 lands at 85.
    platform::ToolboxPoint origin;
    GetPortOrigin(origin);
    device->DrawImageScaled(icon, {rect.left - origin.h, rect.top - origin.v, rect.right - origin.h,
                                   rect.bottom - origin.v});
}

// The text with its baseline starting at (h, v) of the focused pane's local
// coordinates, where the icons are drawn too (a window whose content lies
// below its toolbar has local coordinates apart from its port's).
void DrawTextAt(std::int16_t h, std::int16_t v, const LPascalString& text)
{
    gDrawContext.MoveTo(h, v);
    gDrawContext.DrawString(text.RawString());
}

} // namespace

// -- TSkyStatusPane --

TSkyStatusPane::TSkyStatusPane(const SPaneInfo& paneInfo, std::int16_t iconId) : LPane(paneInfo), iconId_(iconId) {}

// The common reference for text and icons, in local coordinates. A frame from 0 to 16 gives 0 + 8
// + 3 = 11, which puts the top of the pane's icon at 11 - 8 = 3.
std::int16_t TSkyStatusPane::TextBaseline() const
{
    platform::ToolboxRect frame {};
    CalcLocalFrameRect(frame);
    return static_cast<std::int16_t>(frame.top + (frame.bottom - frame.top) / 2 + kBaselineDrop);
}

// The size comes from the cached bitmap. Without one the rectangle is empty, with right equal to
// left, and DrawSelf takes that as the sign to draw no icon.
platform::ToolboxRect TSkyStatusPane::IconRect() const
{
    platform::ToolboxRect frame {};
    CalcLocalFrameRect(frame);
    const platform::Bitmap icon = CachedResourceBitmap(platform::kColourIconResourceType, iconId_);
    const auto top = static_cast<std::int16_t>(TextBaseline() - kIconRise);
    const auto left = static_cast<std::int16_t>(frame.left + kIconIndent);
    if (icon.IsNull()) {
        return {top, left, top, left};
    }
    return {top, left, static_cast<std::int16_t>(top + icon.Height()), static_cast<std::int16_t>(left + icon.Width())};
}

void TSkyStatusPane::Draw(platform::RegionHandle region)
{
    platform::ToolboxRect frame {};
    if (!IsVisible() || !FocusDraw() || !CalcLocalFrameRect(frame)) {
        return;
    }
    // Made after FocusDraw, so it saves the clip of the focused pane, and before ClipInsideFrame
    // changes it. Its destructor restores the clip once LPane::Draw is done.
    const ClipRegionSaver savedClip;
    ClipInsideFrame(frame);
    LPane::Draw(region);
}

void TSkyStatusPane::DrawSelf()
{
    platform::ToolboxRect frame {};
    if (!CalcLocalFrameRect(frame)) {
        return;
    }
    // The colours must be set before the erase, which fills the frame with the background colour.
    ApplyForeAndBackColors();
    gDrawContext.EraseRect(frame);
    gDrawContext.ResetPen();
    const platform::ToolboxRect icon = IconRect();
    if (icon.right > icon.left) {
        gDrawContext.DrawIcon(iconId_, icon);
    }
    // Left in force for the derived panes, which draw their text right after this returns.
    gDrawContext.SetTextSize(kStatusTextSize);
}

// -- TTimeStatusPane --

TTimeStatusPane::TTimeStatusPane(const SPaneInfo& paneInfo, TSkyState* state, bool showFlow)
    : TSkyStatusPane(paneInfo, kTimeStatusIconID), skyState_(state), showFlow_(showFlow)
{
}

// Stores the values without a redraw; the caller does the Refresh. The clock pane also calls it to
// change one value, passing the current ones for the rest.
void TTimeStatusPane::SetTimes(double universalJulianDay, double localJulianDay, bool universalTime)
{
    universalJulianDay_ = universalJulianDay;
    localJulianDay_ = localJulianDay;
    universalTime_ = universalTime;
}

void TTimeStatusPane::SetFlow(std::int32_t flowMode, std::int32_t stepCount, std::uint8_t stepUnit)
{
    flowMode_ = flowMode;
    stepCount_ = stepCount;
    stepUnit_ = stepUnit;
}

// Answers 0 for a mode without an icon, and DrawTimeText then leaves the flow icon out.
std::int16_t TTimeStatusPane::FlowIconFor(std::int32_t flowMode)
{
    switch (flowMode) {
    case kFlowBackward: return kFlowIconRewind;
    case kFlowStopped: return kFlowIconStop;
    case kFlowForward: return kFlowIconPlay;
    case kFlowRealTime: return kFlowIconSystemPlay;
    default: return 0;
    }
}

// One flag chooses both the Julian day to convert and the form FormatDateTime gives the texts, so
// the two cannot disagree.
void TTimeStatusPane::GetTimeTexts(LPascalString& dateText, LPascalString& timeText) const
{
    CalendarDate date;
    DateFromJulianDay(universalTime_ ? universalJulianDay_ : localJulianDay_, date);
    FormatDateTime(date, dateText, timeText, false, universalTime_);
}

void TTimeStatusPane::DrawSelf()
{
    TSkyStatusPane::DrawSelf();
    DrawTimeText();
}

void TTimeStatusPane::DrawTimeText()
{
    platform::ToolboxRect frame {};
    if (!CalcLocalFrameRect(frame)) {
        return;
    }
    const std::int16_t baseline = TextBaseline();
    LPascalString255 dateText;
    LPascalString255 timeText;
    GetTimeTexts(dateText, timeText);
    DrawTextAt(static_cast<std::int16_t>(frame.left + kTextIndent), baseline, dateText);
    // The shift depends on showFlow_ alone, so the time keeps its place when the flow mode changes
    // to one without an icon.
    const std::int16_t timeIndent = showFlow_ ? kTimeIndent + kTimeFlowShift : kTimeIndent;
    DrawTextAt(static_cast<std::int16_t>(frame.left + timeIndent), baseline, timeText);
    const std::int16_t flowIcon = FlowIconFor(flowMode_);
    if (showFlow_ && flowIcon != 0) {
        const std::int16_t indent = flowMode_ == kFlowRealTime ? kRealTimeFlowIconIndent : kFlowIconIndent;
        const auto top = static_cast<std::int16_t>(baseline - kFlowIconRise);
        const auto left = static_cast<std::int16_t>(frame.left + indent);
        DrawFlowIcon(flowIcon, {top, left, static_cast<std::int16_t>(top + kFlowIconSide),
                                static_cast<std::int16_t>(left + kFlowIconSide)});
    }
}

// A double click returns before the drag code, so it cannot start a drag as well. The sky pointer
// may be null, and then a double click does nothing.
void TTimeStatusPane::ClickSelf(const MouseDownRecord& /*record*/)
{
    if (GetClickCount() >= 2) {
        if (skyState_ != nullptr) {
            skyState_->ProcessCommand(kCmdToggleTimePalette, nullptr);
        }
        return;
    }
    if (gDragSupported) {
        StartSourceDrag(*this, kTimeFlavour, *this);
    }
}

// -- TClockStatusPane --

TClockStatusPane::TClockStatusPane(const SPaneInfo& paneInfo, TSkyState& state, bool showFlow)
    : TTimeStatusPane(paneInfo, &state, showFlow), state_(state)
{
    // The reads below fill the pane before its first draw. UpdateLocalTime comes last, as it needs
    // the universal day from ReadTime and the zone flag from ReadLocation.
    state_.AddListener(this);
    ReadLocation();
    ReadTime();
    ReadFlow();
    ReadStep();
    UpdateLocalTime();
}

TClockStatusPane::~TClockStatusPane() = default;

// Each message rereads only the values it concerns. The local time is worked out again after a
// change of either place or time, since it depends on both.
void TClockStatusPane::ListenToMessage(std::int32_t message, void* /*param*/)
{
    switch (message) {
    case kMsgLocationChanged:
        ReadLocation();
        UpdateLocalTime();
        Refresh();
        break;
    case kMsgTimeChanged:
    case kMsgDaylightSavingChanged:
        ReadTime();
        UpdateLocalTime();
        Refresh();
        break;
    case kMsgFlowModeChanged:
        ReadFlow();
        Refresh();
        break;
    // No Refresh here, because the step count and unit are stored but do not appear in what the
    // pane draws.
    case kMsgTimeStepChanged: ReadStep(); break;
    default: break;
    }
}

void TClockStatusPane::ReadLocation()
{
    const TViewingLocation* location = state_.GetViewingLocation();
    // Universal time is shown when there is no location or when the location uses no time zone.
    const bool universalTime = location == nullptr || !location->UsesTimeZone(nullptr);
    SetTimes(UniversalJulianDay(), LocalJulianDay(), universalTime);
    // The clock may have been replaced with the location (a document read
    // into the sky): listening twice to one clock does nothing.
    if (TTimeFlow* clock = state_.GetTimeFlow()) {
        clock->AddListener(this);
    }
}

void TClockStatusPane::ReadTime()
{
    // Without a clock the values read last stay in place; the flow and step readers do the same.
    if (const TTimeFlow* clock = state_.GetTimeFlow()) {
        SetTimes(clock->GetJulianDay(), LocalJulianDay(), ShowsUniversalTime());
    }
}

void TClockStatusPane::ReadFlow()
{
    if (const TTimeFlow* clock = state_.GetTimeFlow()) {
        SetFlow(clock->GetFlowMode(), StepCount(), StepUnit());
    }
}

void TClockStatusPane::ReadStep()
{
    if (const TTimeFlow* clock = state_.GetTimeFlow()) {
        double length = 0.0;
        std::int32_t count = 0;
        std::uint8_t unit = 0;
        clock->GetStep(length, count, unit);
        // The current flow mode is passed back in, so only the step count and unit change. The
        // step's length is not kept.
        SetFlow(FlowMode(), count, unit);
    }
}

// Starts from the universal day each time, so repeated calls do not add the offset twice. An
// offset of a quarter day turns 2451545.0 into 2451545.25; without a location the local day equals
// the universal one.
void TClockStatusPane::UpdateLocalTime()
{
    double local = UniversalJulianDay();
    if (const TViewingLocation* location = state_.GetViewingLocation()) {
        location->AddZoneOffset(local);
    }
    SetTimes(UniversalJulianDay(), local, ShowsUniversalTime());
}

// -- TLocationStatusPane --

TLocationStatusPane::TLocationStatusPane(const SPaneInfo& paneInfo, TSkyState& state, TSkyView* view)
    : TSkyStatusPane(paneInfo, kLocationStatusIconID), state_(state), view_(view)
{
    state_.AddListener(this);
}

TLocationStatusPane::~TLocationStatusPane() = default;

// Answers an empty name when the sky has no location, otherwise the name cut to
// kLocationNameWidth.
void TLocationStatusPane::GetShownName(LPascalString& name) const
{
    name = "";
    if (const TViewingLocation* location = state_.GetViewingLocation()) {
        location->GetName(name);
    }
    // Set before the cut, because the width of the text is measured in the drawing context's
    // current size. It also lets callers outside a draw get the same result.
    gDrawContext.SetTextSize(kStatusTextSize);
    TruncatePStringToWidth(kLocationNameWidth, name);
}

void TLocationStatusPane::ListenToMessage(std::int32_t message, void* /*param*/)
{
    if (message == kMsgLocationChanged) {
        // A redraw is enough, as DrawSelf asks the sky for the name again.
        Refresh();
    }
}

void TLocationStatusPane::DrawSelf()
{
    TSkyStatusPane::DrawSelf();
    platform::ToolboxRect frame {};
    if (!CalcLocalFrameRect(frame)) {
        return;
    }
    LPascalString255 name;
    GetShownName(name);
    DrawTextAt(static_cast<std::int16_t>(frame.left + kTextIndent), TextBaseline(), name);
}

// As in the time pane, a double click returns before a drag can start. When there is no dialog
// opener it does nothing.
void TLocationStatusPane::ClickSelf(const MouseDownRecord& /*record*/)
{
    if (GetClickCount() >= 2) {
        if (TLocationDialogOpener* opener = LocationDialogOpener()) {
            opener->OpenLocationDialog(state_);
        }
        return;
    }
    if (gDragSupported) {
        StartSourceDrag(*this, kLocationFlavour, *this);
    }
}
