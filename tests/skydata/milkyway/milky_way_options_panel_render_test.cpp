/*
 * Opens the options panel on one option set and checks both directions: the panes show what the
 * set holds, and a pane's change reaches the set. The global gEditChartColours picks which of the
 * set's two colours the swatch shows and edits, and the other one follows as its inverse.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "framework/widgets/colour_control.h"
#include "graphics/drawing_utilities.h"
#include "skydata/milkyway/milky_way_options.h"
#include "skydata/milkyway/milky_way_options_view.h"
#include "tests/support/options_panel_fixture.h"

namespace {

constexpr TRGBColour kPickedColour{0x2000, 0x4000, 0x8000};

// The panel of layout 1107 editing a set.
class MilkyWayPanel : public OptionsPanelFixture {
protected:
    void SetUp() override
    {
        OptionsPanelFixture::SetUp();
        set_.SetDefaults();
    }
    void TearDown() override
    {
        // The flag is global, so the second test would otherwise leave chart editing on for
        // whatever runs next.
        gEditChartColours = false;
        OptionsPanelFixture::TearDown();
    }

    TMilkyWayOptionsView& Open()
    {
        // PickColour sends its message through this pointer, so Open has to come before it.
        panel_ = &OpenPanel<TMilkyWayOptionsView>(set_);
        return *panel_;
    }
    TColourControl& Swatch() { return dynamic_cast<TColourControl&>(Pane("MCol")); }
    // The user confirms a colour in the picker.
    void PickColour(const TRGBColour& colour)
    {
        // The colour goes into the control first, because the message itself brings only the
        // pane's id and a zero.
        Swatch().SetColour(colour);
        std::int32_t value = 0;
        panel_->ListenToMessage(PaneIdOf("MCol"), &value);
    }

    TMilkyWayOptions set_;
    TMilkyWayOptionsView* panel_ = nullptr;
};

TEST_F(MilkyWayPanel, ThePanesShowTheSetAndEditIt)
{
    set_.hideWhenNarrow = false;
    Open();
    EXPECT_EQ(Pane("Hide").GetValue(), 0);
    TRGBColour shown;
    Swatch().GetColour(shown);
    EXPECT_EQ(shown, set_.fillColour);
    ASSERT_EQ(common_.setUps.size(), 1u);
    EXPECT_EQ(common_.setUps[0].helpItem, 12);

    Pane("Hide").SetValue(1);
    EXPECT_TRUE(set_.hideWhenNarrow);
    PickColour(kPickedColour);
    EXPECT_EQ(set_.fillColour, kPickedColour);
    EXPECT_EQ(set_.chartFillColour, InvertColourValue(kPickedColour));
    SavePanel("skydata", "panel-1107.png");
}

TEST_F(MilkyWayPanel, WhileChartColoursAreEditedTheSwatchHoldsTheChartColour)
{
    gEditChartColours = true;
    Open();
    TRGBColour shown;
    Swatch().GetColour(shown);
    EXPECT_EQ(shown, set_.chartFillColour);
    PickColour(kPickedColour);
    EXPECT_EQ(set_.chartFillColour, kPickedColour);
    EXPECT_EQ(set_.fillColour, InvertColourValue(kPickedColour));
}

} // namespace
