/*
 * Ties the panes shared by the settings panels to a TOptionSet, in both directions. SetUp looks
 * each pane up by ID, copies the set's value into it and registers the panel as its listener;
 * HandleControl then receives the panel's messages and writes the one changed value back. The two
 * share fillingPanes_, which keeps values written by SetUp from being taken as the user's changes.
 * A panel may lack some of the panes, since each lookup tolerates a missing one.
 */
#include "app/common_option_panes.h"

#include <array>

#include "framework/core/broadcaster.h"
#include "framework/core/hsv_colour.h"
#include "framework/drawing/text_style.h"
#include "framework/widgets/colour_control.h"
#include "framework/widgets/font_popup.h"
#include "framework/widgets/size_popup.h"
#include "skydata/options/option_set.h"

namespace {

// The tool tips of the shared panes: the text while enabled, and the one
// while disabled (0: the same). The less-detail check box takes the item
// its panel names.
constexpr PaneHelpTexts kCommonShowHelp {TOptionsView::kShowPane, 6, 7};
constexpr PaneHelpTexts kCommonLabelsHelp {TOptionsView::kLabelsPane, 23, 0};
// The panes inside the labels cluster, which it enables and disables.
constexpr std::array<PaneHelpTexts, 3> kCommonLabelPaneHelp {{
    {TOptionsView::kFontPane, 17, 18},
    {TOptionsView::kSizePane, 19, 20},
    {TOptionsView::kColourPane, 21, 22},
}};

// The cast finds the broadcaster side of a pane, if it has one; a pane that broadcasts nothing is
// passed over.
void ListenToCommonPane(LPane& pane, TOptionsView& panel)
{
    if (auto* broadcaster = dynamic_cast<LBroadcaster*>(&pane)) {
        broadcaster->AddListener(&panel);
    }
}

void ShowCommonLabelPaneHelp(TOptionsView& panel)
{
    panel.ShowStateHelpTexts(TCommonOptionPaneEditor::kHelpList, kCommonLabelPaneHelp);
}

void TakeCommonColour(TOptionsView& panel, TOptionSet& set)
{
    const auto* control = dynamic_cast<const TColourControl*>(panel.FindPaneByID(TOptionsView::kColourPane));
    if (control == nullptr) {
        return;
    }
    TRGBColour chosen;
    control->GetColour(chosen);
    // The chosen colour goes to the field being edited and the other is worked out from it. In the
    // normal case set.colour must be stored before DeriveChartColour, which takes no argument and
    // works from the set.
    if (gEditChartColours) {
        set.chartColour = chosen;
        set.colour = WithInvertedValue(chosen);
    } else {
        set.colour = chosen;
        set.DeriveChartColour();
    }
}

void TakeCommonFont(TOptionsView& panel, TOptionSet& set)
{
    auto* fonts = dynamic_cast<TFontPopup*>(panel.FindPaneByID(TOptionsView::kFontPane));
    if (fonts == nullptr) {
        return;
    }
    LPascalString255 name;
    fonts->GetItemText(static_cast<std::int16_t>(fonts->GetValue()), name);
    std::int16_t number = 0;
    GetFontNumber(name, number);
    // Name and number are stored together so that the text style keeps both for the same family.
    set.textStyle->SetFontName(name);
    set.textStyle->SetFontNumber(number);
    // The size popup is told of the new font here, while the size stored in the set is left as it
    // was.
    if (auto* sizes = dynamic_cast<TSizePopup*>(panel.FindPaneByID(TOptionsView::kSizePane))) {
        sizes->SetFontNumber(number);
    }
}

void TakeCommonSize(TOptionsView& panel, TOptionSet& set)
{
    if (auto* sizes = dynamic_cast<TSizePopup*>(panel.FindPaneByID(TOptionsView::kSizePane))) {
        set.textStyle->SetSize(sizes->GetSize());
    }
}

} // namespace

void TCommonOptionPaneEditor::SetUp(TOptionsView& panel, TOptionSet& set, std::int16_t helpItem)
{
    // The guard goes up before the first value is written: when a panel is set up again it may
    // already be listening, and its panes' broadcasts would come back through HandleControl.
    fillingPanes_ = true;
    try {
        if (LPane* show = panel.FindPaneByID(TOptionsView::kShowPane)) {
            show->SetValue(set.shown ? 1 : 0);
            ListenToCommonPane(*show, panel);
        }
        if (LPane* lessDetail = panel.FindPaneByID(TOptionsView::kLessDetailPane)) {
            lessDetail->SetValue(set.lessDetailWhileScrolling ? 1 : 0);
            ListenToCommonPane(*lessDetail, panel);
        }
        if (LPane* labels = panel.FindPaneByID(TOptionsView::kLabelsPane)) {
            labels->SetValue(set.labelsShown ? 1 : 0);
            ListenToCommonPane(*labels, panel);
        }
        if (auto* fonts = dynamic_cast<TFontPopup*>(panel.FindPaneByID(TOptionsView::kFontPane))) {
            LPascalString255 name;
            set.textStyle->GetFontName(name);
            fonts->SelectItemByName(name);
            ListenToCommonPane(*fonts, panel);
        }
        if (auto* sizes = dynamic_cast<TSizePopup*>(panel.FindPaneByID(TOptionsView::kSizePane))) {
            // The popup learns its font before a size is selected in it, the same order as when
            // the user picks a font and then a size.
            sizes->SetFontNumber(set.textStyle->GetFontNumber());
            sizes->SelectSize(static_cast<std::int16_t>(set.textStyle->GetSize()));
            ListenToCommonPane(*sizes, panel);
        }
        if (auto* colour = dynamic_cast<TColourControl*>(panel.FindPaneByID(TOptionsView::kColourPane))) {
            // The control must show the same field that TakeCommonColour will write, so both
            // choose by gEditChartColours.
            colour->SetColour(gEditChartColours ? set.chartColour : set.colour);
            colour->Refresh();
            ListenToCommonPane(*colour, panel);
        }
    } catch (...) {
        // Without this reset an exception would leave the guard up, and HandleControl would ignore
        // every later change.
        fillingPanes_ = false;
        throw;
    }
    fillingPanes_ = false;
    // Tips come after the values, because the label panes have one text for the enabled state and
    // another for the disabled one, and the labels value decides which applies.
    const std::array<PaneHelpTexts, 3> ownHelp {{kCommonShowHelp, {TOptionsView::kLessDetailPane, helpItem, 0}, kCommonLabelsHelp}};
    panel.ShowStateHelpTexts(kHelpList, ownHelp);
    ShowCommonLabelPaneHelp(panel);
}

void TCommonOptionPaneEditor::HandleControl(TOptionsView& panel, std::int32_t message, std::int32_t value)
{
    TOptionSet* set = panel.optionSet;
    if (set == nullptr || fillingPanes_) {
        return;
    }
    switch (message) {
    case TOptionsView::kShowPane:
        // Only 1 counts as on; any other value hides. The change goes through Show and Hide, while
        // the check boxes below write their fields directly.
        if (value == 1) {
            set->Show();
        } else {
            set->Hide();
        }
        break;
    case TOptionsView::kLessDetailPane:
        set->lessDetailWhileScrolling = value == 1;
        break;
    case TOptionsView::kLabelsPane:
        set->labelsShown = value == 1;
        // The cluster has just enabled or disabled the panes inside it.
        ShowCommonLabelPaneHelp(panel);
        break;
    case TOptionsView::kFontPane:
        // The popup broadcasts the family's name, not a number: the name
        // is read from its selected item.
        TakeCommonFont(panel, *set);
        break;
    case TOptionsView::kSizePane:
        TakeCommonSize(panel, *set);
        break;
    case TOptionsView::kColourPane:
        TakeCommonColour(panel, *set);
        break;
    default:
        break;
    }
}
