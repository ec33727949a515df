/*
 * Opens options panels over guide sets that the tests own, drives the panes and checks the fields
 * of the set after each change. Open keeps the panel in panel_, which PickColour and
 * ShowPaneEnabled go through, so a test has to call Open before either. Two of the tests also save
 * a picture of the panel.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "framework/controls/native_buttons.h"
#include "framework/widgets/clustered_checkbox.h"
#include "framework/widgets/colour_control.h"
#include "graphics/drawing_utilities.h"
#include "skydata/guides/guide_options.h"
#include "skydata/guides/guides_options_view.h"
#include "tests/support/options_panel_fixture.h"

namespace {

// The panel of one guide's layout editing its set.
class GuidesPanel : public OptionsPanelFixture {
protected:
    template <typename Set>
    TGuidesOptionsView& Open(Set& set)
    {
        panel_ = &OpenPanel<TGuidesOptionsView>(set);
        return *panel_;
    }

    // The swatch reports a colour picked, as its button would.
    void PickColour(const char (&code)[5], const TRGBColour& colour)
    {
        // The cast is to a reference, so a pane of another class throws and fails the test.
        auto& swatch = dynamic_cast<TColourControl&>(Pane(code));
        swatch.SetColour(colour);
        // The message carries no colour, so the swatch has to hold the new one before the panel
        // hears of it.
        panel_->ListenToMessage(PaneIdOf(code), nullptr);
    }

    bool ShowPaneEnabled() const
    {
        const LPane* show = panel_->FindPaneByID(TOptionsView::kShowPane);
        // A missing pane gives false as well; the EXPECT_TRUE that ends the first test rules that
        // out.
        return show != nullptr && show->GetEnabledState() == LPane::kStateOn;
    }

    TGuidesOptionsView* panel_ = nullptr;
};

TEST_F(GuidesPanel, ThePanesShowTheSetAndEditIt)
{
    TEquatorialGuideOptions set;
    set.SetDefaults();
    set.plane = true;
    Open(set);
    EXPECT_EQ(Pane("Pole").GetValue(), 1);
    EXPECT_EQ(Pane("Plan").GetValue(), 1);
    EXPECT_EQ(Pane("Equa").GetValue(), 0);
    EXPECT_EQ(Pane("Meri").GetValue(), 0);
    EXPECT_EQ(Pane("NumG").GetValue(), 0);
    EXPECT_EQ(Pane("Medi").GetValue(), 1);
    EXPECT_EQ(Pane("Fine").GetValue(), 0);
    ASSERT_EQ(common_.setUps.size(), 1u);
    EXPECT_EQ(common_.setUps[0].helpItem, 11);
    EXPECT_EQ(ToolTipOf("Celestial equator"), "To display the celestial equator in the active document, click here.");

    const struct {
        const char (&pane)[5];
        std::uint8_t spacing;
    } spacings[] {{"XFin", 3}, {"Coar", 0}, {"Fine", 2}, {"Medi", 1}};
    // Medium spacing is on from the start, so it comes last, when Fine has replaced it and
    // choosing it is a real change.
    for (const auto& spacing : spacings) {
        Pane(spacing.pane).SetValue(1);
        EXPECT_EQ(set.spacing, spacing.spacing) << spacing.pane;
    }
    Pane("Equa").SetValue(1);
    Pane("NumG").SetValue(1);
    EXPECT_TRUE(set.equator && set.numbers);

    // With nothing left to draw, the display check box is disabled.
    Pane("Equa").SetValue(0);
    Pane("Pole").SetValue(0);
    Pane("Plan").SetValue(0);
    // The numbers are still on here, so they do not count as something to draw.
    SetCluster("Grid", false);
    EXPECT_FALSE(set.grid);
    EXPECT_FALSE(ShowPaneEnabled());
    Pane("Meri").SetValue(1);
    EXPECT_TRUE(ShowPaneEnabled());
}

TEST_F(GuidesPanel, AColourPickedSetsTheEditedCopyAndInvertsTheOther)
{
    TGalacticGuideOptions set;
    set.SetDefaults();
    Open(set);
    const TRGBColour picked {0x1000, 0x8000, 0x3000};
    PickColour("GCol", picked);
    EXPECT_EQ(set.gridColour, picked);
    EXPECT_EQ(set.chartGridColour, InvertColourValue(picked));
    gEditChartColours = true;
    PickColour("ECol", picked);
    // The flag outlives the test, so it goes back before the checks.
    gEditChartColours = false;
    EXPECT_EQ(set.chartEmphasisColour, picked);
    EXPECT_EQ(set.emphasisColour, InvertColourValue(picked));
}

TEST_F(GuidesPanel, EachGuideOpensItsOwnLayout)
{
    TLocalGuideOptions local;
    local.SetDefaults();
    Open(local);
    // Searching backwards from position 0 can match at the start alone, so this tests a prefix.
    EXPECT_EQ(ToolTipOf("Local horizon").rfind("To display your local horizon line", 0), 0U);
    SavePanel("skydata", "panel-local-guides.png");
}

TEST_F(GuidesPanel, RendersTheEquatorialPanel)
{
    TEquatorialGuideOptions set;
    set.SetDefaults();
    Open(set);
    SavePanel("skydata", "panel-equatorial-guides.png");
}

} // namespace
