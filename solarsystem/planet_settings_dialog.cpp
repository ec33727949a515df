/*
 * Shows a planet option set in the settings panel and writes every edit straight into that set,
 * with no copy to confirm or discard here. SetUpFromOptions must run first: it stores the set in
 * planets_, fills the controls and then links the listeners. After that, ListenToMessage handles
 * the tabs and the mark step itself and passes other messages to the base, while HandleControl
 * turns a control's message and value into a field change. One table of panes and fields serves
 * both filling and editing, and gEditChartColours decides which form of the path colours is shown
 * and changed.
 */
#include "solarsystem/planet_settings_dialog.h"

#include <array>

#include "framework/panes/layout_reader.h"
#include "framework/widgets/colour_control.h"
#include "framework/widgets/index_tab.h"
#include "skydata/ports/settings_panel_tabs.h"
#include "solarsystem/planet_options.h"

namespace {

// STR# 3007, the panel's help texts (read as list 2007 + 1000).
constexpr std::int16_t kPlanetHelpList = 2007;

// These numbers do double duty: they find the panes and are compared with the message numbers that
// arrive from them.
constexpr std::int32_t kPlanetTabsPane = PaneIdOf("Taba");
constexpr std::int32_t kPhasePane = PaneIdOf("Phas");
constexpr std::int32_t kRenderedSurfacePane = PaneIdOf("Feat");
constexpr std::int32_t kNamesPane = PaneIdOf("Name");
constexpr std::int32_t kSymbolsPane = PaneIdOf("Symb");
constexpr std::int32_t kBothPane = PaneIdOf("Both");
constexpr std::int32_t kMarkStepPane = PaneIdOf("Step");
constexpr std::int32_t kOrbitBrightnessPane = PaneIdOf("Brig");
constexpr std::int32_t kCelestialPathPane = PaneIdOf("Cele");
constexpr std::int32_t kLocalPathPane = PaneIdOf("Loca");

// A check box or cluster of the panel and the field it edits. The last
// three have no pane in the layout; their messages still set the fields.
struct PlanetCheckPane {
    std::int32_t pane;
    // A pointer to member, applied to whichever set planets_ points to.
    bool TPlanetOptions::* field;
};

// Keep the array size equal to the number of rows. A size too large would add rows with a null
// member pointer, which SetUpFromOptions would then follow.
constexpr std::array<PlanetCheckPane, 20> kPlanetCheckPanes {{
    {kRenderedSurfacePane, &TPlanetOptions::renderedSurface},
    {PaneIdOf("Grid"), &TPlanetOptions::showGuides},
    {PaneIdOf("SurG"), &TPlanetOptions::surfaceGrid},
    {PaneIdOf("GrNu"), &TPlanetOptions::gridNumbers},
    {PaneIdOf("Meri"), &TPlanetOptions::showMeridian},
    {PaneIdOf("Equa"), &TPlanetOptions::showEquator},
    {PaneIdOf("Pole"), &TPlanetOptions::showPoleSticks},
    {PaneIdOf("Shad"), &TPlanetOptions::showCastShadows},
    {PaneIdOf("EMTa"), &TPlanetOptions::earthMoonTargets},
    {PaneIdOf("Atmo"), &TPlanetOptions::showAtmosphere},
    {PaneIdOf("HigO"), &TPlanetOptions::enhancedOrbits},
    {PaneIdOf("Asce"), &TPlanetOptions::showAscendingNodes},
    {PaneIdOf("DesN"), &TPlanetOptions::showDescendingNodes},
    {PaneIdOf("Peri"), &TPlanetOptions::showPericentre},
    {PaneIdOf("SPat"), &TPlanetOptions::hidePathsWhileScrolling},
    {PaneIdOf("Mark"), &TPlanetOptions::pathMarks},
    {PaneIdOf("Date"), &TPlanetOptions::pathDates},
    {PaneIdOf("ShSW"), &TPlanetOptions::shadowSwitch},
    {PaneIdOf("LowG"), &TPlanetOptions::lowGraphics},
    {PaneIdOf("Drop"), &TPlanetOptions::dropFlag},
}};

constexpr std::array<PaneHelpTexts, 25> kPlanetHelpPairs {{
    {kNamesPane, 19, 20},
    {kSymbolsPane, 21, 22},
    {kBothPane, 23, 24},
    {PaneIdOf("Shad"), 2, 0},
    {PaneIdOf("EMTa"), 3, 4},
    {kRenderedSurfacePane, 17, 0},
    {PaneIdOf("Atmo"), 18, 0},
    {kPhasePane, 5, 0},
    {PaneIdOf("Grid"), 6, 0},
    {PaneIdOf("SurG"), 7, 8},
    {PaneIdOf("Meri"), 9, 10},
    {PaneIdOf("Equa"), 11, 12},
    {PaneIdOf("Pole"), 13, 14},
    {PaneIdOf("GrNu"), 15, 16},
    {PaneIdOf("HigO"), 25, 0},
    {kOrbitBrightnessPane, 38, 0},
    {PaneIdOf("Asce"), 26, 27},
    {PaneIdOf("DesN"), 28, 29},
    {PaneIdOf("Peri"), 30, 31},
    {PaneIdOf("SPat"), 32, 0},
    {PaneIdOf("Mark"), 33, 0},
    {PaneIdOf("Date"), 34, 0},
    {kMarkStepPane, 35, 0},
    {kCelestialPathPane, 36, 0},
    {kLocalPathPane, 37, 0},
}};

// The phase popup's item for each style 1 to 6.
constexpr std::array<std::int32_t, 6> kPhaseItems {1, 4, 6, 7, 8, 2};
// The same item as style 5, the default style.
constexpr std::int32_t kPhaseItemOfUnknownStyle = 8;

void ShowColourIn(LPane* pane, const TRGBColour& colour)
{
    // The cast gives null both for a missing pane and for one of another type, so either is passed
    // over quietly.
    if (auto* control = dynamic_cast<TColourControl*>(pane)) {
        control->SetColour(colour);
        control->Refresh();
    }
}

} // namespace

TPlanetSettingsDialog::TPlanetSettingsDialog(LStream& stream) : TOptionsView(stream) {}

// Styles start at 1 and the table at 0: style 3 reads index 2 and gives item 6. An unknown style
// only affects what the popup shows; the stored value stays until the user picks an item.
std::int32_t TPlanetSettingsDialog::PhaseItemForStyle(std::int32_t style)
{
    if (style < kPhaseNoneGood || style > kPhaseNoneBest) {
        return kPhaseItemOfUnknownStyle;
    }
    return kPhaseItems[static_cast<std::size_t>(style - kPhaseNoneGood)];
}

// Searches the same table backwards: item 7 is found at index 3 and gives style 4. Items that
// stand for no style, such as 3 or 5, give 0, which is not a valid style and tells the caller to
// change nothing.
std::int16_t TPlanetSettingsDialog::PhaseStyleForItem(std::int32_t item)
{
    for (std::size_t index = 0; index < kPhaseItems.size(); ++index) {
        if (kPhaseItems[index] == item) {
            return static_cast<std::int16_t>(kPhaseNoneGood + static_cast<std::int16_t>(index));
        }
    }
    return 0;
}

void TPlanetSettingsDialog::SetUpFromOptions(TPlanetOptions& set, std::int16_t helpItem)
{
    // Stored before anything else because ShowPathColours below uses it without a null test. The
    // set is not owned and must outlive the panel's use of it.
    planets_ = &set;
    if (auto* tabs = dynamic_cast<LAGAIndexTab*>(FindPaneByID(kPlanetTabsPane))) {
        tabs->AddListener(this);
        if (const TSettingsPanelTabs* panelTabs = SettingsPanelTabs()) {
            // Returns to the tab that ListenToMessage last recorded.
            tabs->SelectTab(panelTabs->planetSettingsTab);
        }
    }
    // Alters the set itself, not just the display: with both off, none of the three label buttons
    // below would be on.
    if (!set.showNames && !set.showSymbols) {
        set.showNames = true;
    }
    // Exactly one of the three gets 1: names and symbols together select Both, and the other two
    // tests exclude that case.
    SetValueForPaneID(kBothPane, set.showNames && set.showSymbols ? 1 : 0);
    SetValueForPaneID(kSymbolsPane, set.showSymbols && !set.showNames ? 1 : 0);
    SetValueForPaneID(kNamesPane, set.showNames && !set.showSymbols ? 1 : 0);
    for (const PlanetCheckPane& check : kPlanetCheckPanes) {
        SetValueForPaneID(check.pane, set.*check.field ? 1 : 0);
    }
    SetValueForPaneID(kPhasePane, PhaseItemForStyle(set.phaseStyle));
    SetValueForPaneID(kOrbitBrightnessPane, set.orbitBrightness);
    SetValueForPaneID(kMarkStepPane, set.pathMarkStep);
    ShowPathColours();
    SetUp(set, helpItem);
    ShowStateHelpTexts(kPlanetHelpList, kPlanetHelpPairs);
    // Linked after the controls are filled, so that the starting values do not travel through
    // these links as if the user had entered them.
    LinkListenersToControls(this, this, kLayoutId);
}

void TPlanetSettingsDialog::ListenToMessage(std::int32_t message, void* param)
{
    if (message == kPlanetTabsPane) {
        // For a tab message, param points to the 16-bit number of the chosen tab.
        if (TSettingsPanelTabs* panelTabs = SettingsPanelTabs(); panelTabs != nullptr && param != nullptr) {
            panelTabs->planetSettingsTab = *static_cast<const std::int16_t*>(param);
        }
        return;
    }
    if (message == kMarkStepPane) {
        // The number is taken from the field itself rather than from param, then narrowed to the
        // 16 bits the record stores.
        if (const LPane* field = FindPaneByID(kMarkStepPane); field != nullptr && planets_ != nullptr) {
            planets_->pathMarkStep = static_cast<std::int16_t>(field->GetValue());
        }
        return;
    }
    TOptionsView::ListenToMessage(message, param);
}

void TPlanetSettingsDialog::HandleControl(std::int32_t message, std::int32_t value)
{
    // Messages that come before SetUpFromOptions have no set to change and are dropped.
    if (planets_ == nullptr) {
        return;
    }
    // The table is tried before the switch, so a pane listed there never reaches the cases below.
    for (const PlanetCheckPane& check : kPlanetCheckPanes) {
        if (check.pane == message) {
            planets_->*check.field = value != 0;
            // Only redraws the popup; the chosen phase style is kept when the rendered surface is
            // switched off.
            if (message == kRenderedSurfacePane) {
                if (LPane* phase = FindPaneByID(kPhasePane)) {
                    phase->Refresh();
                }
            }
            ShowStateHelpTexts(kPlanetHelpList, kPlanetHelpPairs);
            return;
        }
    }
    switch (message) {
    case kPhasePane:
        // An item without a style leaves the previous style in place.
        if (const std::int16_t style = PhaseStyleForItem(value); style != 0) {
            planets_->phaseStyle = style;
        }
        return;
    case kNamesPane:
    case kSymbolsPane:
    case kBothPane:
        // Only the button being turned on counts; acting on a 0 as well would let the button going
        // off overwrite the new choice. Names gives true and false, Symbols false and true, and
        // Both true for each.
        if (value == 1) {
            planets_->showNames = message != kSymbolsPane;
            planets_->showSymbols = message != kNamesPane;
        }
        return;
    case kMarkStepPane:
        planets_->pathMarkStep = static_cast<std::int16_t>(value);
        return;
    case kOrbitBrightnessPane:
        // The slider's own value takes precedence, and the message's value serves only if the pane
        // cannot be found.
        if (const LPane* slider = FindPaneByID(kOrbitBrightnessPane)) {
            value = slider->GetValue();
        }
        planets_->orbitBrightness = value;
        return;
    case kCelestialPathPane:
    case kLocalPathPane:
        TakePathColour(message);
        return;
    default:
        TOptionsView::HandleControl(message, value);
        ShowStateHelpTexts(kPlanetHelpList, kPlanetHelpPairs);
        return;
    }
}

// Needs planets_ to be set. It must choose between chart and normal by the same flag as
// TakePathColour, or an edit would be stored in the form that is not on display.
void TPlanetSettingsDialog::ShowPathColours()
{
    ShowColourIn(FindPaneByID(kCelestialPathPane),
                 gEditChartColours ? planets_->celestialPathChartColour : planets_->celestialPathColour);
    ShowColourIn(FindPaneByID(kLocalPathPane),
                 gEditChartColours ? planets_->localPathChartColour : planets_->localPathColour);
}

void TPlanetSettingsDialog::TakePathColour(std::int32_t pane)
{
    const auto* control = dynamic_cast<const TColourControl*>(FindPaneByID(pane));
    if (control == nullptr) {
        return;
    }
    TRGBColour colour;
    control->GetColour(colour);
    // Any pane other than the celestial one is taken as local, so callers must pass only these
    // two.
    const bool celestial = pane == kCelestialPathPane;
    // The setters also update the other form, so a colour edited for charts changes the normal one
    // too.
    if (gEditChartColours) {
        celestial ? planets_->SetCelestialPathChartColour(colour) : planets_->SetLocalPathChartColour(colour);
    } else {
        celestial ? planets_->SetCelestialPathColour(colour) : planets_->SetLocalPathColour(colour);
    }
}
