/*
 * Opens the planets and comets settings dialogs with a fake application behind them and checks
 * their binding both ways: values in an option set appear in the panes, and changes made through
 * panes or messages land in the set. A test sets its option fields before calling Open, because
 * the dialog fills its panes from the set while opening, and then reaches panes by four-character
 * names. The dialogs share application_, which keeps a tab number for each, and the global
 * gEditChartColours, which decides whether an edited colour is the screen's or the chart's. The
 * render tests save pictures of the tabs and compare nothing themselves.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <string>

#include "astro/ports/sky_application.h"
#include "framework/controls/native_buttons.h"
#include "framework/widgets/clustered_checkbox.h"
#include "framework/widgets/colour_control.h"
#include "framework/widgets/index_tab.h"
#include "graphics/drawing_utilities.h"
#include "platform/qt/host_window_qt.h"
#include "skydata/options/options_view.h"
#include "solarsystem/comet_options.h"
#include "solarsystem/comet_settings_dialog.h"
#include "solarsystem/planet_options.h"
#include "solarsystem/planet_settings_dialog.h"
#include "solarsystem/solar_system_classes.h"
#include "tests/support/options_panel_fixture.h"
#include "tests/support/sky_fakes.h"

namespace {

// A settings panel with an application that remembers the panels' tabs.
class SolarSystemPanel : public OptionsPanelFixture {
protected:
    // The base fixture is set up first and the classes are registered before a test can open a
    // dialog. Both option sets start from their defaults, so a test states just the fields it
    // changes.
    void SetUp() override
    {
        OptionsPanelFixture::SetUp();
        RegisterSolarSystemClasses();
        planets_.SetDefaults();
        comets_.SetDefaults();
    }

    // gEditChartColours is a global and would outlive the test. It is cleared here, which also
    // happens when an ASSERT ended the test early, so that a later test in the same process does
    // not edit chart colours.
    void TearDown() override
    {
        gEditChartColours = false;
        OptionsPanelFixture::TearDown();
    }

    template <typename Panel>
    Panel& Open(TOptionSet& set)
    {
        return OpenPanel<Panel>(set);
    }

    // The cast to a reference throws std::bad_cast when the pane is no index tab, so a wrong
    // layout ends the test here.
    LAGAIndexTab& Tabs() { return dynamic_cast<LAGAIndexTab&>(Pane("Taba")); }

    // Holds planetSettingsTab and cometSettingsTab, which the dialogs read on opening and write
    // when a tab message arrives.
    FakeSkyApplication application_;
    TPlanetOptions planets_;
    TCometOptions comets_;
};

TEST(PlanetSettingsPhaseMap, StylesAndPopupItemsMapBothWays)
{
    // The six styles skip items 3 and 5, which are separators, and are not in menu order: style 2
    // goes to item 4, but style 6 to item 2.
    const struct {
        std::int32_t style;
        std::int32_t item;
    } cases[] = {{1, 1}, {2, 4}, {3, 6}, {4, 7}, {5, 8}, {6, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        EXPECT_EQ(TPlanetSettingsDialog::PhaseItemForStyle(c.style), c.item);
        EXPECT_EQ(TPlanetSettingsDialog::PhaseStyleForItem(c.item), c.style);
    }
    // A style outside 1 to 6 falls back to item 8, the item of style 5. The way back does not
    // restore such a value: 7 shows item 8, and item 8 gives 5.
    for (const std::int32_t style : {0, 7, -3, 32767}) {
        EXPECT_EQ(TPlanetSettingsDialog::PhaseItemForStyle(style), 8) << style;
    }
    // Items 3 and 5 are separators, while 0 and 9 lie just outside the mapped range. They answer
    // 0, which is no style, so that the dialog can tell there is nothing to store.
    for (const std::int32_t separator : {3, 5, 0, 9}) {
        EXPECT_EQ(TPlanetSettingsDialog::PhaseStyleForItem(separator), 0) << separator;
    }
}

TEST_F(SolarSystemPanel, PlanetsPanelTurnsTheNamesOnWhenNeitherLabelKindIs)
{
    // Name, Symb and Both leave no choice for "neither", so opening the dialog changes the option
    // set itself and not merely the pane.
    planets_.showNames = false;
    planets_.showSymbols = false;
    Open<TPlanetSettingsDialog>(planets_);
    EXPECT_TRUE(planets_.showNames);
    EXPECT_FALSE(planets_.showSymbols);
    EXPECT_EQ(Pane("Name").GetValue(), 1);
    EXPECT_EQ(Pane("Symb").GetValue(), 0);
    EXPECT_EQ(Pane("Both").GetValue(), 0);
    ASSERT_EQ(common_.setUps.size(), 1u);
    EXPECT_EQ(common_.setUps[0].helpItem, 14);
}

TEST_F(SolarSystemPanel, PlanetsPanelShowsEveryFieldAndEveryControlSetsIt)
{
    planets_.showSymbols = true;
    planets_.phaseStyle = 42;
    planets_.pathMarkStep = 25;
    planets_.orbitBrightness = 20000;
    Open<TPlanetSettingsDialog>(planets_);
    EXPECT_EQ(Pane("Both").GetValue(), 1);
    EXPECT_EQ(Pane("Phas").GetValue(), 8) << "a style outside 1 to 6";
    EXPECT_EQ(Pane("Step").GetValue(), 25);
    EXPECT_EQ(Pane("Brig").GetValue(), 20000);
    TRGBColour shown;
    dynamic_cast<TColourControl&>(Pane("Loca")).GetColour(shown);
    EXPECT_EQ(shown, planets_.localPathColour);

    // The name takes four characters and the closing null. The pointer to member lets one loop
    // reach a different bool of planets_ in each row.
    struct Edit {
        char pane[5];
        bool TPlanetOptions::* field;
    };
    const Edit edits[] {
        {"Feat", &TPlanetOptions::renderedSurface}, {"Atmo", &TPlanetOptions::showAtmosphere},
        {"Shad", &TPlanetOptions::showCastShadows}, {"EMTa", &TPlanetOptions::earthMoonTargets},
        {"Grid", &TPlanetOptions::showGuides},      {"SurG", &TPlanetOptions::surfaceGrid},
        {"Meri", &TPlanetOptions::showMeridian},    {"Equa", &TPlanetOptions::showEquator},
        {"Pole", &TPlanetOptions::showPoleSticks},  {"GrNu", &TPlanetOptions::gridNumbers},
        {"HigO", &TPlanetOptions::enhancedOrbits},  {"Asce", &TPlanetOptions::showAscendingNodes},
        {"DesN", &TPlanetOptions::showDescendingNodes}, {"Peri", &TPlanetOptions::showPericentre},
        {"SPat", &TPlanetOptions::hidePathsWhileScrolling}, {"Mark", &TPlanetOptions::pathMarks},
        {"Date", &TPlanetOptions::pathDates},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.pane);
        const std::int32_t id = PaneIdOf(edit.pane);
        LPane* pane = shownPanel_->FindPaneByID(id);
        ASSERT_NE(pane, nullptr);
        // The value is flipped rather than set to a fixed one, so the check shows a real write
        // whatever the default is.
        const bool before = planets_.*edit.field;
        // A clustered checkbox is switched through the checkbox inside it, so the value goes
        // there; a plain pane takes it directly.
        if (auto* cluster = dynamic_cast<TClusteredCheckbox*>(pane)) {
            cluster->GetCheckBox()->SetValue(before ? 0 : 1);
        } else {
            pane->SetValue(before ? 0 : 1);
        }
        EXPECT_EQ(planets_.*edit.field, !before);
    }
    // Messages of switches the layout has no pane for.
    auto& dialog = dynamic_cast<TPlanetSettingsDialog&>(*shownPanel_);
    // The message's argument points at the new value, so a field can be switched on without any
    // control.
    std::int32_t on = 1;
    for (const std::int32_t message : {PaneIdOf("LowG"), PaneIdOf("ShSW"), PaneIdOf("Drop")}) {
        dialog.ListenToMessage(message, &on);
    }
    EXPECT_TRUE(planets_.lowGraphics && planets_.shadowSwitch && planets_.dropFlag);

    Pane("Symb").SetValue(1);
    EXPECT_TRUE(planets_.showSymbols && !planets_.showNames);
    Pane("Name").SetValue(1);
    EXPECT_TRUE(planets_.showNames && !planets_.showSymbols);
    Pane("Both").SetValue(1);
    EXPECT_TRUE(planets_.showNames && planets_.showSymbols);

    // By the mapping tested above, item 2 stores style 6 and item 6 stores style 3.
    Pane("Phas").SetValue(2);
    EXPECT_EQ(planets_.phaseStyle, kPhaseNoneBest);
    Pane("Phas").SetValue(6);
    EXPECT_EQ(planets_.phaseStyle, kPhaseGradualGood);
    // Item 3 maps to 0. Storing that would lose the style just chosen with item 6.
    std::int32_t separator = 3;
    dialog.ListenToMessage(PaneIdOf("Phas"), &separator);
    EXPECT_EQ(planets_.phaseStyle, kPhaseGradualGood) << "a separator changes nothing";

    Pane("Brig").SetValue(30000);
    EXPECT_EQ(planets_.orbitBrightness, 30000);
    Pane("Step").SetValue(7);
    // Here the argument is the pane itself and not a pointer to a number, unlike the messages of
    // the switches.
    dialog.ListenToMessage(PaneIdOf("Step"), &Pane("Step"));
    EXPECT_EQ(planets_.pathMarkStep, 7);

    const TRGBColour blue{0, 0, 0xFFFF};
    dynamic_cast<TColourControl&>(Pane("Cele")).SetColour(blue);
    // The argument is null, so the dialog has to take the new colour from the control. With
    // gEditChartColours off, the chosen colour goes to the screen field and its inverse to the
    // chart field.
    dialog.ListenToMessage(PaneIdOf("Cele"), nullptr);
    EXPECT_EQ(planets_.celestialPathColour, blue);
    EXPECT_EQ(planets_.celestialPathChartColour, InvertColourValue(blue));

    // With the flag on the roles swap: the chosen colour becomes the chart colour and the screen
    // field gets the inverse.
    gEditChartColours = true;
    const TRGBColour darkGreen{0, 0x3000, 0};
    dynamic_cast<TColourControl&>(Pane("Loca")).SetColour(darkGreen);
    dialog.ListenToMessage(PaneIdOf("Loca"), nullptr);
    EXPECT_EQ(planets_.localPathChartColour, darkGreen);
    EXPECT_EQ(planets_.localPathColour, InvertColourValue(darkGreen));

    std::int32_t off = 0;
    dialog.ListenToMessage(TOptionsView::kShowPane, &off);
    ASSERT_FALSE(common_.controls.empty());
    EXPECT_EQ(common_.controls.back().message, TOptionsView::kShowPane);
}

TEST_F(SolarSystemPanel, PlanetsPanelRemembersItsTabAndClustersGateTheirContents)
{
    application_.planetSettingsTab = 2;
    Open<TPlanetSettingsDialog>(planets_);
    EXPECT_EQ(Tabs().GetSelectedTab(), 2);
    Tabs().SelectTab(3);
    // A tab message points at a 16-bit number, where the switches point at a 32-bit one. The width
    // has to match what the dialog reads through the pointer.
    std::int16_t chosen = 3;
    dynamic_cast<TPlanetSettingsDialog&>(*shownPanel_).ListenToMessage(PaneIdOf("Taba"), &chosen);
    EXPECT_EQ(application_.planetSettingsTab, 3);

    // Guides are off by default, so the surface grid starts disabled and its tool tip gives the
    // reason; turning the cluster on restores the ordinary text.
    EXPECT_FALSE(planets_.showGuides);
    EXPECT_FALSE(Enabled("SurG"));
    EXPECT_EQ(ToolTipOf("Surface grid"), "To draw a surface grid, check this box. Not available because guides are turned off.");
    SetCluster("Grid", true);
    EXPECT_TRUE(Enabled("SurG"));
    EXPECT_EQ(ToolTipOf("Surface grid"), "To draw a grid of latitude and longitude on planet surfaces, check this box.");
    EXPECT_TRUE(Enabled("Phas"));
    SetCluster("Feat", false);
    EXPECT_FALSE(planets_.renderedSurface);
    EXPECT_FALSE(Enabled("Phas"));
}

TEST_F(SolarSystemPanel, PlanetsPanelRendersEachTab)
{
    planets_.labelsShown = true;
    planets_.showSymbols = true;
    planets_.showGuides = true;
    // Indexed by tab number, so the names must stay in the order of the tabs and match the loop's
    // bound of 4.
    const char* names[] {"panel-planets-general.png", "panel-planets-surface.png", "panel-planets-orbits.png",
                         "panel-planets-paths.png"};
    Open<TPlanetSettingsDialog>(planets_);
    for (std::int16_t tab = 0; tab < 4; ++tab) {
        Tabs().SelectTab(tab);
        SavePanel("solarsystem", names[tab]);
    }
}

TEST_F(SolarSystemPanel, CometsPanelShowsAndEditsTheTails)
{
    comets_.tailQuality = kTailBetter;
    // 0x8000 is 32768, one more than a signed 16-bit number holds, so the check below also shows
    // that the pane does not turn it negative.
    comets_.tailBrightness = 0x8000;
    application_.cometSettingsTab = 1;
    Open<TCometSettingsDialog>(comets_);
    EXPECT_EQ(Tabs().GetSelectedTab(), 1);
    EXPECT_EQ(Pane("Qual").GetValue(), kTailBetter);
    EXPECT_EQ(Pane("Brig").GetValue(), 0x8000);
    EXPECT_TRUE(Enabled("Tail"));
    ASSERT_EQ(common_.setUps.size(), 1u);
    EXPECT_EQ(common_.setUps[0].helpItem, 16);

    Pane("Qual").SetValue(kTailDraft);
    EXPECT_EQ(comets_.tailQuality, kTailDraft);
    Pane("Brig").SetValue(1000);
    EXPECT_EQ(comets_.tailBrightness, 1000);
    SetCluster("Tail", false);
    EXPECT_FALSE(comets_.showTails);
    EXPECT_FALSE(Enabled("Qual") || Enabled("Brig"));
    std::int16_t chosen = 0;
    dynamic_cast<TCometSettingsDialog&>(*shownPanel_).ListenToMessage(PaneIdOf("Taba"), &chosen);
    EXPECT_EQ(application_.cometSettingsTab, 0);
    EXPECT_EQ(application_.planetSettingsTab, 0) << "each panel remembers its own tab";
}

TEST_F(SolarSystemPanel, CometsPanelDisablesTheTailsInChartColours)
{
    // The flag is set before opening, and the default of showTails must survive: the cluster is
    // disabled without changing the stored option.
    gEditChartColours = true;
    Open<TCometSettingsDialog>(comets_);
    EXPECT_FALSE(Enabled("Tail"));
    EXPECT_TRUE(comets_.showTails);
}

TEST_F(SolarSystemPanel, CometsPanelRenders)
{
    comets_.labelsShown = true;
    application_.cometSettingsTab = 1;
    Open<TCometSettingsDialog>(comets_);
    SavePanel("solarsystem", "panel-comets.png");
    Tabs().SelectTab(0);
    SavePanel("solarsystem", "panel-comets-general.png");
}

} // namespace
