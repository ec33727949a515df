/*
 * Connects the panes of the settings panel to a constellation option set and to the application's
 * selection style. SetUpFromOptions fills the panes and then starts listening; from then on each
 * control message is written straight into the set, with no separate apply step. Tables pair check
 * boxes with member pointers, so the same rows serve for filling and for storing. Messages that
 * this class does not handle go to the base panel. The chosen tab is kept outside the panel and so
 * outlives it.
 */
#include "skydata/constellations/constellation_options_view.h"

#include <array>

#include "astro/ports/selection_style.h"
#include "framework/panes/enable_pane.h"
#include "framework/panes/layout_reader.h"
#include "framework/widgets/colour_control.h"
#include "framework/widgets/index_tab.h"
#include "platform/screen_depth.h"
#include "skydata/constellations/constellation_options.h"
#include "skydata/ports/settings_panel_tabs.h"

namespace {

// STR# 3002, the panel's help texts, and STR# 3028, those of the selection
// elements it shares with the constellation tool window (read as list + 1000).
constexpr std::int16_t kConstellationHelpList = 2002;
constexpr std::int16_t kSelectionElementsHelpList = 2028;

constexpr std::int32_t kConstellationTabsPane = PaneIdOf("Taba");
constexpr std::int32_t kZodiacPane = PaneIdOf("Zodi");
constexpr std::int32_t kFiguresPane = PaneIdOf("Figu");
constexpr std::int32_t kFigureColourPane = PaneIdOf("SCol");
constexpr std::int32_t kTavFiguresPane = PaneIdOf("Tavs");
constexpr std::int32_t kAstronomicalFiguresPane = PaneIdOf("AsFg");
constexpr std::int32_t kConstellationPicturesPane = PaneIdOf("Pict");
constexpr std::int32_t kConstellationQualityPane = PaneIdOf("Qual");
constexpr std::int32_t kConstellationBrightnessPane = PaneIdOf("Brig");
constexpr std::int32_t kBoundariesPane = PaneIdOf("Boun");
constexpr std::int32_t kBoundaryColourPane = PaneIdOf("Col2");
constexpr std::int32_t kCommonNamePane = PaneIdOf("Comm");
constexpr std::int32_t kAstronomicalNamePane = PaneIdOf("Astr");
constexpr std::int32_t kBothNamesPane = PaneIdOf("Both");

// Screens of this depth or less cannot blend the pictures.
constexpr int kConstellationDeepestPaletteScreen = 8;

// A check box of the panel and the flag of the set it edits.
struct ConstellationCheckPane {
    std::int32_t pane;
    // A member pointer, not an address: it is applied to whichever set the panel edits, so the
    // table can be constant.
    bool TConstellationOptions::* field;
};

// A row added here is both shown by SetUpFromOptions and stored by HandleControl; it needs a help
// row of its own below.
constexpr std::array<ConstellationCheckPane, 4> kConstellationCheckPanes {{
    {kZodiacPane, &TConstellationOptions::zodiacOnly},
    {kFiguresPane, &TConstellationOptions::figures},
    {kBoundariesPane, &TConstellationOptions::boundaries},
    {kConstellationPicturesPane, &TConstellationOptions::pictures},
}};

// A check box of the Selections page and the part of a selected
// constellation it shows.
struct SelectionElementPane {
    std::int32_t pane;
    // Applied to the installed TSelectionStyle and not to the option set, so these boxes change
    // what every constellation set shares.
    bool SelectedConstellationParts::* part;
    std::int16_t helpItem;
};

constexpr std::array<SelectionElementPane, 4> kSelectionElementPanes {{
    {PaneIdOf("SeNa"), &SelectedConstellationParts::name, 4},
    {PaneIdOf("SeBo"), &SelectedConstellationParts::boundary, 5},
    {PaneIdOf("SeSt"), &SelectedConstellationParts::figure, 6},
    {PaneIdOf("SePi"), &SelectedConstellationParts::picture, 7},
}};

// A pane's help texts: the enabled item, and the disabled one (-1: none).
struct ConstellationHelpPair {
    std::int32_t pane;
    std::int16_t enabledItem;
    std::int16_t disabledItem;
};

constexpr std::array<ConstellationHelpPair, 13> kConstellationHelpPairs {{
    {kZodiacPane, 1, 2},
    {kFiguresPane, 3, -1},
    {kFigureColourPane, 4, 5},
    {kTavFiguresPane, 6, 7},
    {kAstronomicalFiguresPane, 8, 9},
    {kBoundariesPane, 10, -1},
    {kBoundaryColourPane, 11, 12},
    {kCommonNamePane, 13, 14},
    {kAstronomicalNamePane, 15, 16},
    {kBothNamesPane, 17, 18},
    {kConstellationPicturesPane, 19, 20},
    {kConstellationQualityPane, 21, 22},
    {kConstellationBrightnessPane, 23, 24},
}};

} // namespace

TConstellationOptionsView::TConstellationOptionsView(LStream& stream) : TOptionsView(stream) {}

// Keeps a pointer to the set and edits it in place, so the set must outlive the panel's use of it.
// Panes are looked up by id, and a missing tab control or colour swatch is passed over.
void TConstellationOptionsView::SetUpFromOptions(TConstellationOptions& set, std::int16_t helpItem)
{
    constellations_ = &set;
    TSelectionStyle* selectionStyle = platform::Installed<TSelectionStyle>::Find();
    if (auto* tabs = dynamic_cast<LAGAIndexTab*>(FindPaneByID(kConstellationTabsPane))) {
        tabs->AddListener(this);
        if (const TSettingsPanelTabs* panelTabs = SettingsPanelTabs()) {
            tabs->SelectTab(panelTabs->constellationSettingsTab);
        }
    }
    for (const ConstellationCheckPane& check : kConstellationCheckPanes) {
        SetValueForPaneID(check.pane, set.*check.field ? 1 : 0);
    }
    // Two buttons show one byte. A style that is neither 0 nor 1 leaves both of them off.
    SetValueForPaneID(kTavFiguresPane, set.figureStyle == kTavFigureStyle ? 1 : 0);
    SetValueForPaneID(kAstronomicalFiguresPane, set.figureStyle == kAstronomicalFigureStyle ? 1 : 0);
    // Three buttons show two flags. With both flags set only the third is on; with just
    // commonNames set only the first is; with neither set all three stay off.
    SetValueForPaneID(kCommonNamePane, set.commonNames && !set.astronomicalNames ? 1 : 0);
    SetValueForPaneID(kAstronomicalNamePane, set.astronomicalNames && !set.commonNames ? 1 : 0);
    SetValueForPaneID(kBothNamesPane, set.commonNames && set.astronomicalNames ? 1 : 0);
    SetValueForPaneID(kConstellationQualityPane, set.quality);
    SetValueForPaneID(kConstellationBrightnessPane, set.brightness);
    ShowColour(kFigureColourPane, set.figureColour, set.chartFigureColour);
    ShowColour(kBoundaryColourPane, set.boundaryColour, set.chartBoundaryColour);
    // Without an installed selection style these boxes keep the values they already have.
    if (selectionStyle != nullptr) {
        for (const SelectionElementPane& element : kSelectionElementPanes) {
            SetValueForPaneID(element.pane, selectionStyle->selectedConstellationParts.*element.part ? 1 : 0);
        }
    }
    // Zodiac-only has a meaning only while constellations are shown; HandleControl repeats this
    // when the show box changes.
    EnablePane(FindPaneByID(kZodiacPane), set.shown);
    EnablePane(FindPaneByID(kConstellationPicturesPane), !gEditChartColours);
    EnablePane(FindPaneByID(kConstellationBrightnessPane), GetScreenDepth() > kConstellationDeepestPaletteScreen);
    SetUp(set, helpItem);
    SetUpHelpTexts();
    // Comes last, so that the values set above are not sent back through these links as if the
    // user had made them.
    LinkListenersToControls(this, this, kLayoutId);
}

// Sets texts only on panes that are found, so a layout without one of them still works. The
// selection boxes have a text for the enabled state only.
void TConstellationOptionsView::SetUpHelpTexts()
{
    for (const ConstellationHelpPair& help : kConstellationHelpPairs) {
        if (LPane* pane = FindPaneByID(help.pane)) {
            pane->SetHelpTextFromResource(kConstellationHelpList, help.enabledItem, help.disabledItem);
        }
    }
    for (const SelectionElementPane& element : kSelectionElementPanes) {
        if (LPane* pane = FindPaneByID(element.pane)) {
            pane->SetHelpTextFromResource(kSelectionElementsHelpList, element.helpItem);
        }
    }
}

void TConstellationOptionsView::ShowColour(std::int32_t pane, const TRGBColour& colour, const TRGBColour& chartColour)
{
    if (auto* swatch = dynamic_cast<TColourControl*>(FindPaneByID(pane))) {
        swatch->SetColour(gEditChartColours ? chartColour : colour);
    }
}

// Answers false, leaving picked untouched, when the pane is missing or is no colour control;
// callers must then not use the colour.
bool TConstellationOptionsView::PickedColour(std::int32_t pane, TRGBColour& picked)
{
    const auto* swatch = dynamic_cast<const TColourControl*>(FindPaneByID(pane));
    if (swatch == nullptr) {
        return false;
    }
    swatch->GetColour(picked);
    return true;
}

void TConstellationOptionsView::ListenToMessage(std::int32_t message, void* param)
{
    // For the tabs, param points to a 16-bit tab number, so the message is dealt with here and
    // never reaches the base. The number is stored for SetUpFromOptions to select next time.
    if (message == kConstellationTabsPane) {
        if (TSettingsPanelTabs* panelTabs = SettingsPanelTabs(); panelTabs != nullptr && param != nullptr) {
            panelTabs->constellationSettingsTab = *static_cast<const std::int16_t*>(param);
        }
        return;
    }
    TOptionsView::ListenToMessage(message, param);
}

// Tries the two check box tables first, then the switch, and leaves the rest to the base panel.
// Messages that come before SetUpFromOptions are ignored, as there is no set to edit yet.
void TConstellationOptionsView::HandleControl(std::int32_t message, std::int32_t value)
{
    if (constellations_ == nullptr) {
        return;
    }
    for (const ConstellationCheckPane& check : kConstellationCheckPanes) {
        if (check.pane == message) {
            constellations_->*check.field = value == 1;
            return;
        }
    }
    for (const SelectionElementPane& element : kSelectionElementPanes) {
        if (element.pane == message) {
            if (TSelectionStyle* selectionStyle = platform::Installed<TSelectionStyle>::Find()) {
                selectionStyle->selectedConstellationParts.*element.part = value != 0;
            }
            return;
        }
    }
    TRGBColour picked;
    switch (message) {
    case kShowPane:
        // The base still gets this message afterwards, since the show box belongs to the common
        // panes; only the zodiac box is looked after here.
        EnablePane(FindPaneByID(kZodiacPane), value == 1);
        TOptionsView::HandleControl(message, value);
        return;
    case kTavFiguresPane:
    case kAstronomicalFiguresPane:
        // Only a button going on is stored. A value of 0 from the button going off is ignored, so
        // the order in which the two report does not matter.
        if (value == 1) {
            constellations_->figureStyle = message == kTavFiguresPane ? kTavFigureStyle : kAstronomicalFigureStyle;
        }
        return;
    case kCommonNamePane:
    case kAstronomicalNamePane:
    case kBothNamesPane:
        if (value == 1) {
            // The first button gives common true and astronomical false, the second the reverse,
            // and the third true for both. No choice made here can switch both names off; that is
            // left to the labels flag.
            constellations_->commonNames = message != kAstronomicalNamePane;
            constellations_->astronomicalNames = message != kCommonNamePane;
        }
        return;
    case kConstellationQualityPane:
        constellations_->quality = value;
        return;
    case kConstellationBrightnessPane:
        if (const LPane* slider = FindPaneByID(kConstellationBrightnessPane)) {
            // Takes the strength from the pane itself and not from the message's value.
            constellations_->brightness = slider->GetValue();
        }
        return;
    case kFigureColourPane:
        // The picked colour goes to the twin now being edited, the same one that ShowColour put in
        // the swatch.
        if (PickedColour(message, picked)) {
            constellations_->SetFigureColour(picked, gEditChartColours);
        }
        return;
    case kBoundaryColourPane:
        if (PickedColour(message, picked)) {
            constellations_->SetBoundaryColour(picked, gEditChartColours);
        }
        return;
    default:
        TOptionsView::HandleControl(message, value);
        return;
    }
}
