/*
 * Opens the constellation options panel on a real option set and checks both directions: that
 * controls show the set's values, and that changing a control writes them back. Some controls edit
 * the application and not the set, namely the selection parts and the remembered tab. The tests
 * prepare the set, the application and the global display state first and call Open() afterwards,
 * because the panel takes its initial values and enabled states from them.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "astro/ports/sky_application.h"
#include "framework/widgets/colour_control.h"
#include "framework/widgets/index_tab.h"
#include "graphics/drawing_utilities.h"
#include "platform/screen_depth.h"
#include "skydata/constellations/constellation_options.h"
#include "skydata/constellations/constellation_options_view.h"
#include "tests/support/options_panel_fixture.h"
#include "tests/support/sky_fakes.h"

namespace {

// The panel of layout 1105 editing a set, with the application whose
// selection parts and remembered tab its last page and its tabs edit.
class ConstellationPanel : public OptionsPanelFixture {
protected:
    // SetDefaults() leaves a set hidden, so Show() has to come after it. Most tests need a shown
    // set, because the Zodiac only box is disabled for a hidden one.
    void SetUp() override
    {
        OptionsPanelFixture::SetUp();
        set_.SetDefaults();
        set_.Show();
    }
    // The chart-colour switch and the screen depth are global and outlive the fixture, so they are
    // put back here; otherwise a test that changes them would alter the panels of the tests that
    // follow.
    void TearDown() override
    {
        gEditChartColours = false;
        platform::SetScreenDepthForTesting(0);
        OptionsPanelFixture::TearDown();
    }

    TConstellationOptionsView& Open() { return OpenPanel<TConstellationOptionsView>(set_); }
    LAGAIndexTab& Tabs() { return dynamic_cast<LAGAIndexTab&>(Pane("Taba")); }
    // The array reference takes exactly four characters and their terminating null, so a code of
    // another length does not compile.
    TColourControl& Swatch(const char (&code)[5]) { return dynamic_cast<TColourControl&>(Pane(code)); }
    LPane& ShowPane() { return *shownPanel_->FindPaneByID(TOptionsView::kShowPane); }
    // These panes wrap their check box in a cluster, so the value is read from the inner box and
    // not from the pane.
    std::int32_t ClusterValue(const char (&code)[5])
    {
        return dynamic_cast<TClusteredCheckbox&>(Pane(code)).GetCheckBox()->GetValue();
    }

    FakeSkyApplication application_;
    TConstellationOptions set_;
};

TEST_F(ConstellationPanel, ShowsEveryFieldAndEveryControlSetsIt)
{
    // The values chosen here differ from the defaults, such as quality 2 against 3 and brightness
    // 0x4000 against 0x8000, so a control that ignored the set would be noticed.
    set_.figureStyle = kAstronomicalFigureStyle;
    set_.commonNames = true;
    set_.astronomicalNames = true;
    set_.boundaries = true;
    set_.quality = 2;
    set_.brightness = 0x4000;
    application_.constellationSettingsTab = 3;
    application_.selectedConstellationParts = {false, true, true, false};
    TConstellationOptionsView& panel = Open();
    EXPECT_EQ(3, Tabs().GetSelectedTab());
    EXPECT_EQ(0, Pane("Tavs").GetValue());
    EXPECT_EQ(1, Pane("AsFg").GetValue());
    // The two name flags are shown by three exclusive buttons: with both flags on, Both is lit
    // while Comm and Astr read 0.
    EXPECT_EQ(1, Pane("Both").GetValue());
    EXPECT_EQ(0, Pane("Comm").GetValue());
    EXPECT_EQ(0, Pane("Astr").GetValue());
    EXPECT_EQ(1, ClusterValue("Boun"));
    // Figures and pictures were not touched above, so these two show the defaults, on and off.
    EXPECT_EQ(1, ClusterValue("Figu"));
    EXPECT_EQ(0, ClusterValue("Pict"));
    EXPECT_EQ(0, Pane("Zodi").GetValue());
    EXPECT_EQ(2, Pane("Qual").GetValue());
    EXPECT_EQ(0x4000, Pane("Brig").GetValue());
    EXPECT_EQ(0, Pane("SeNa").GetValue());
    EXPECT_EQ(1, Pane("SeBo").GetValue());
    EXPECT_EQ(1, Pane("SeSt").GetValue());
    EXPECT_EQ(0, Pane("SePi").GetValue());
    TRGBColour shown;
    Swatch("Col2").GetColour(shown);
    EXPECT_EQ(set_.boundaryColour, shown);
    Swatch("SCol").GetColour(shown);
    EXPECT_EQ(set_.figureColour, shown);
    ASSERT_EQ(1U, common_.setUps.size());
    EXPECT_EQ(9, common_.setUps[0].helpItem);
    EXPECT_TRUE(Enabled("Zodi") && Enabled("Pict") && Enabled("Brig"));
    EXPECT_EQ(ToolTipOf("Zodiac only"), "To draw only the twelve constellations of the zodiac, check this box.");

    const struct {
        const char (&pane)[5];
        bool common;
        bool astronomical;
    } names[] {{"Comm", true, false}, {"Astr", false, true}, {"Both", true, true}};
    // A button writes both flags and not just its own: both start out on, so picking Comm also has
    // to clear the astronomical names.
    for (const auto& name : names) {
        Pane(name.pane).SetValue(1);
        EXPECT_EQ(name.common, set_.commonNames) << name.pane;
        EXPECT_EQ(name.astronomical, set_.astronomicalNames) << name.pane;
    }
    Pane("Tavs").SetValue(1);
    EXPECT_EQ(kTavFigureStyle, set_.figureStyle);
    Pane("AsFg").SetValue(1);
    EXPECT_EQ(kAstronomicalFigureStyle, set_.figureStyle);
    Pane("Zodi").SetValue(1);
    EXPECT_TRUE(set_.zodiacOnly);
    Pane("Qual").SetValue(1);
    EXPECT_EQ(1, set_.quality);
    Pane("Brig").SetValue(0x9000);
    EXPECT_EQ(0x9000, set_.brightness);
    SetCluster("Pict", true);
    EXPECT_TRUE(set_.pictures);
    SetCluster("Boun", false);
    EXPECT_FALSE(set_.boundaries);
    SetCluster("Figu", false);
    EXPECT_FALSE(set_.figures);

    Pane("SeNa").SetValue(1);
    Pane("SeSt").SetValue(0);
    // Starting from {false, true, true, false}, switching names on and the figure off changes the
    // first and third parts and leaves the boundary and picture parts alone.
    EXPECT_EQ((SelectedConstellationParts {true, true, false, false}), application_.selectedConstellationParts);

    const TRGBColour blue{0, 0, 0xFFFF};
    Swatch("SCol").SetColour(blue);
    // The test delivers the swatch's message itself, and the panel then reads the new colour from
    // the control and stores it with its inverted twin.
    panel.HandleControl(PaneIdOf("SCol"), 0);
    EXPECT_EQ(blue, set_.figureColour);
    EXPECT_EQ(InvertColourValue(blue), set_.chartFigureColour) << "both colours follow";

    Tabs().SelectTab(1);
    EXPECT_EQ(1, application_.constellationSettingsTab);
    EXPECT_EQ(0, application_.messierSettingsTab) << "each panel remembers its own tab";
}

TEST_F(ConstellationPanel, ZodiacOnlyFollowsTheShowBox)
{
    // Hidden before the panel opens, so the first check covers the initial state and the later
    // ones the changes made through the Show box.
    set_.Hide();
    Open();
    EXPECT_FALSE(Enabled("Zodi"));
    ShowPane().SetValue(1);
    EXPECT_TRUE(Enabled("Zodi"));
    ASSERT_FALSE(common_.controls.empty());
    EXPECT_EQ(TOptionsView::kShowPane, common_.controls.back().message) << "then the common handling";
    ShowPane().SetValue(0);
    EXPECT_FALSE(Enabled("Zodi"));
}

TEST_F(ConstellationPanel, ChartColoursEditTheChartTwinsWithoutPictures)
{
    // Set before Open() so that the swatches are filled from the chart colours. An edit then runs
    // the other way round: the picked colour goes to the chart twin and the inverted one to the
    // ordinary colour.
    gEditChartColours = true;
    TConstellationOptionsView& panel = Open();
    EXPECT_FALSE(Enabled("Pict"));
    TRGBColour shown;
    Swatch("Col2").GetColour(shown);
    EXPECT_EQ(set_.chartBoundaryColour, shown);
    const TRGBColour pale{0xEEEE, 0xDDDD, 0xEEEE};
    Swatch("Col2").SetColour(pale);
    panel.HandleControl(PaneIdOf("Col2"), 0);
    EXPECT_EQ(pale, set_.chartBoundaryColour);
    EXPECT_EQ(InvertColourValue(pale), set_.boundaryColour);
}

TEST_F(ConstellationPanel, ShallowScreensCannotDimThePictures)
{
    // Pictures are switched on so that the disabled brightness control can be put down to the
    // 8-bit depth and not to missing pictures. Quality stays available at this depth.
    platform::SetScreenDepthForTesting(8);
    set_.pictures = true;
    Open();
    EXPECT_FALSE(Enabled("Brig"));
    EXPECT_TRUE(Enabled("Qual"));
}

TEST_F(ConstellationPanel, RendersEachTab)
{
    set_.pictures = true;
    set_.boundaries = true;
    Open();
    // The tab index picks the file name, so the names have to stay in tab order and match the
    // loop's count of four.
    const char* names[] = {"panel-1105-general.png", "panel-1105-figures.png", "panel-1105-boundaries.png",
                           "panel-1105-selections.png"};
    for (std::int16_t tab = 0; tab < 4; ++tab) {
        Tabs().SelectTab(tab);
        SavePanel("skydata", names[tab]);
    }
}

} // namespace
