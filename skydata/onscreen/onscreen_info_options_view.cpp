/*
 * Ties the panes of a settings panel to the fields of one option set, which is edited in place.
 * SetUpFromOptions has to come first: it stores the pointer that the handlers and the destructor
 * work through, and fills the panes from tables pairing a pane with a field. Afterwards a
 * control's message number is its pane id, looked up in the same tables to find the field to
 * write. Messages that match nothing here go on to TOptionsView.
 */
#include "skydata/onscreen/onscreen_info_options_view.h"

#include <array>
#include <numbers>

#include "astro/core/constants.h"
#include "framework/drawing/draw_context.h"
#include "framework/panes/layout_reader.h"
#include "framework/widgets/float_field.h"
#include "skydata/onscreen/onscreen_info_options.h"

namespace {

// STR# 3018, the panel's help texts (read as list 2018 + 1000).
constexpr std::int16_t kHelpList = 2018;

constexpr std::int32_t kDiameterPane = PaneIdOf("TelR");
constexpr std::int32_t kIndicatorPane = PaneIdOf("STel");

// A check box of the panel: its pane, the field it edits and its help item.
struct CheckPane {
    std::int32_t pane;
    bool TOnscreenInfoOptions::* field;
    std::int16_t helpItem;
};

// One row drives both directions: a message from "STel" with value 1 sets showIndicator, and the
// same row fills that box at set-up. Help item 11 is missing because it belongs to the diameter
// field, which is no check box.
constexpr std::array<CheckPane, 11> kCheckPanes {{
    {PaneIdOf("LNam"), &TOnscreenInfoOptions::showLocationName, 1},
    {PaneIdOf("LPos"), &TOnscreenInfoOptions::showLocationPosition, 2},
    {PaneIdOf("SJul"), &TOnscreenInfoOptions::showJulianDate, 3},
    {PaneIdOf("LDaT"), &TOnscreenInfoOptions::showLocalDateTime, 4},
    {PaneIdOf("UDaT"), &TOnscreenInfoOptions::showUniversalDateTime, 5},
    {PaneIdOf("SAlA"), &TOnscreenInfoOptions::showGaze, 6},
    {PaneIdOf("RADe"), &TOnscreenInfoOptions::showChartCentre, 8},
    {PaneIdOf("FOV "), &TOnscreenInfoOptions::showFieldOfView, 9},
    {kIndicatorPane, &TOnscreenInfoOptions::showIndicator, 10},
    {PaneIdOf("SDia"), &TOnscreenInfoOptions::showIndicatorDiameter, 12},
    {PaneIdOf("Orie"), &TOnscreenInfoOptions::showOrientation, 13},
}};
constexpr std::int16_t kDiameterHelpItem = 11;

// The corner radio buttons in the order of the corner numbers.
constexpr std::array<std::int32_t, 4> kCornerPanes {PaneIdOf("upLe"), PaneIdOf("upRi"), PaneIdOf("lwLe"), PaneIdOf("lwRi")};

// The frame between the corner buttons, in panel coordinates (h, v).
struct FrameLine {
    std::int16_t fromH;
    std::int16_t fromV;
    std::int16_t toH;
    std::int16_t toV;
};
// The four lines stop short of meeting, which leaves the corners of the frame open.
constexpr std::array<FrameLine, 4> kCornerFrame {{
    {244, 55, 271, 55},
    {279, 64, 279, 76},
    {244, 89, 271, 89},
    {232, 64, 232, 76},
}};
constexpr TRGBColour kFrameColour {0, 0, 0};

} // namespace

TOnscreenInfoOptionsView::TOnscreenInfoOptionsView(LStream& stream) : TOptionsView(stream) {}

// The set must outlive the panel, since it may be written here. An entry of 200 degrees is about
// 3.49 radians, above pi, so the diameter from set-up returns.
TOnscreenInfoOptionsView::~TOnscreenInfoOptionsView()
{
    if (info_ != nullptr && (info_->indicatorDiameter == 0.0 || info_->indicatorDiameter > std::numbers::pi)) {
        info_->indicatorDiameter = setUpDiameter_;
    }
}

void TOnscreenInfoOptionsView::SetUpFromOptions(TOnscreenInfoOptions& set, std::int16_t helpItem)
{
    info_ = &set;
    setUpDiameter_ = set.indicatorDiameter;
    // A corner number above 3 selects no button instead of indexing past the table.
    if (set.corner < kCornerPanes.size()) {
        SetValueForPaneID(kCornerPanes.at(set.corner), 1);
    }
    for (const CheckPane& check : kCheckPanes) {
        if (LPane* pane = FindPaneByID(check.pane)) {
            pane->SetValue(set.*check.field ? 1 : 0);
            pane->SetHelpTextFromResource(kHelpList, check.helpItem);
        }
    }
    if (auto* diameter = dynamic_cast<TFloatField*>(FindPaneByID(kDiameterPane))) {
        // The field shows degrees while the set keeps radians: 0.12217 appears as 7.
        diameter->SetValue(set.indicatorDiameter * kDegreesPerRadian);
        diameter->SetHelpTextFromResource(kHelpList, kDiameterHelpItem);
    }
    SetUp(set, helpItem);
    // Linked last, after the panes have their values, so that filling them does not come back
    // through these links as edits.
    LinkListenersToControls(this, this, kLayoutId);
}

void TOnscreenInfoOptionsView::ListenToMessage(std::int32_t message, void* param)
{
    if (message == kDiameterPane && info_ != nullptr && param != nullptr) {
        // Stored as typed, without a range check, because the destructor judges the final value.
        info_->indicatorDiameter = ReadFieldAsDouble(*static_cast<TValidationField*>(param)) / kDegreesPerRadian;
        return;
    }
    TOptionsView::ListenToMessage(message, param);
}

void TOnscreenInfoOptionsView::HandleControl(std::int32_t message, std::int32_t value)
{
    if (info_ == nullptr) {
        return;
    }
    for (const CheckPane& check : kCheckPanes) {
        if (check.pane == message) {
            info_->*check.field = value != 0;
            return;
        }
    }
    for (std::size_t corner = 0; corner < kCornerPanes.size(); ++corner) {
        if (kCornerPanes.at(corner) == message) {
            // Only the button that is switched on names the new corner; another value changes
            // nothing but still counts as handled.
            if (value == 1) {
                info_->corner = static_cast<std::uint16_t>(corner);
            }
            return;
        }
    }
    TOptionsView::HandleControl(message, value);
}

void TOnscreenInfoOptionsView::DrawSelf()
{
    TOptionsView::DrawSelf();
    platform::ToolboxRect frame;
    if (!CalcLocalFrameRect(frame)) {
        return;
    }
    gDrawContext.SetForeColor(kFrameColour);
    // The table is relative to the panel, so the frame's origin is added: with left 10 and top 20
    // the first line runs from (254, 75) to (281, 75).
    for (const FrameLine& line : kCornerFrame) {
        gDrawContext.MoveTo(static_cast<std::int16_t>(frame.left + line.fromH),
                            static_cast<std::int16_t>(frame.top + line.fromV));
        gDrawContext.LineTo(static_cast<std::int16_t>(frame.left + line.toH),
                            static_cast<std::int16_t>(frame.top + line.toV));
    }
}
