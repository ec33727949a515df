#include "objectui/rise_set_time_pane.h"

#include "astro/sky_messages.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/text_style.h"
#include "objectui/position_section_texts.h"
#include "objectui/rise_set_view.h"

namespace {

// The time of a dragged event stays; the clock steps by one day.
constexpr std::int32_t kRiseSetDragStepCount = 1;
constexpr std::uint8_t kRiseSetDragStepUnitDays = 5;
// The panes write in the application font at this size.
constexpr std::int16_t kRiseSetTextSize = 9;
// A text in place of a time starts where a time pane's date starts.
constexpr std::int16_t kRiseSetTextIndent = 20;
constexpr char kRiseSetNotFoundText[] = "------";

} // namespace

TRiseSetTimePane::TRiseSetTimePane(const SPaneInfo& paneInfo, TRiseSetView& section, TSkyObjectSelection& object)
    : TTimeStatusPane(paneInfo, nullptr, false), section_(section)
{
    SetObject(&object);
    SetFlow(kFlowStopped, kRiseSetDragStepCount, kRiseSetDragStepUnitDays);
}

void TRiseSetTimePane::SetEvent(double universalJulianDay, double localJulianDay, bool universalTime,
                                RiseSetPaneState state)
{
    SetTimes(universalJulianDay, localJulianDay, universalTime);
    mode_ = state.mode;
    if (state.enabled) {
        Enable();
    } else {
        Disable();
    }
}

void TRiseSetTimePane::GetModeText(LPascalString& text) const
{
    switch (mode_) {
    case RiseSetPaneMode::kTime: text = ""; break;
    case RiseSetPaneMode::kNotApplicable: text.AssignIndexedString(kInfoWindowTexts, kNotApplicableItem); break;
    case RiseSetPaneMode::kCircumpolar: text.AssignIndexedString(kInfoWindowTexts, kCircumpolarItem); break;
    case RiseSetPaneMode::kUnknown: text.AssignIndexedString(kInfoWindowTexts, kUnknownTimeItem); break;
    case RiseSetPaneMode::kNotFound: text = kRiseSetNotFoundText; break;
    }
}

void TRiseSetTimePane::Draw(platform::RegionHandle region)
{
    if (IsVisible() && !section_.IsComputed()) {
        section_.RefreshRiseTransitSet();
        section_.RefreshTimePanes();
    }
    TTimeStatusPane::Draw(region);
}

void TRiseSetTimePane::DrawSelf()
{
    TSkyStatusPane::DrawSelf();
    gDrawContext.SetFontName(gApplicationFontName);
    gDrawContext.SetTextSize(kRiseSetTextSize);
    if (mode_ == RiseSetPaneMode::kTime) {
        gDrawContext.SetTextFace(0);
        DrawTimeText();
        return;
    }
    platform::ToolboxRect frame {};
    if (!CalcLocalFrameRect(frame)) {
        return;
    }
    LPascalString255 text;
    GetModeText(text);
    gDrawContext.SetTextFace(kFaceItalic);
    gDrawContext.MoveTo(static_cast<std::int16_t>(frame.left + kRiseSetTextIndent), TextBaseline());
    gDrawContext.DrawString(text.RawString());
    gDrawContext.SetTextFace(0);
}

void TRiseSetTimePane::ClickSelf(const MouseDownRecord& record)
{
    if (mode_ == RiseSetPaneMode::kTime) {
        TTimeStatusPane::ClickSelf(record);
    }
}
