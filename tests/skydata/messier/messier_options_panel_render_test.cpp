#include <gtest/gtest.h>

#include <cstdint>

#include "astro/ports/sky_application.h"
#include "framework/widgets/colour_control.h"
#include "framework/widgets/index_tab.h"
#include "graphics/drawing_utilities.h"
#include "platform/screen_depth.h"
#include "skydata/messier/messier_options.h"
#include "skydata/messier/messier_options_view.h"
#include "tests/support/options_panel_fixture.h"
#include "tests/support/sky_fakes.h"

namespace {

class MessierPanel : public OptionsPanelFixture {
protected:
    void SetUp() override
    {
        OptionsPanelFixture::SetUp();
        messier_.SetDefaults();
    }
    void TearDown() override
    {
        gEditChartColours = false;
        platform::SetScreenDepthForTesting(0);
        OptionsPanelFixture::TearDown();
    }

    TMessierOptionsView& Open() { return OpenPanel<TMessierOptionsView>(messier_); }
    LAGAIndexTab& Tabs() { return dynamic_cast<LAGAIndexTab&>(Pane("Taba")); }
    TColourControl& Swatch(const char (&code)[5]) { return dynamic_cast<TColourControl&>(Pane(code)); }

    FakeSkyApplication application_;
    TMessierOptions messier_;
};

TEST_F(MessierPanel, ShowsEveryFieldAndEveryControlSetsIt)
{
    messier_.quality = 2;
    messier_.brightness = 0x8000;
    messier_.symbols = true;
    messier_.names = false;
    messier_.fill = false;
    application_.messierSettingsTab = 2;
    TMessierOptionsView& panel = Open();
    EXPECT_EQ(2, Tabs().GetSelectedTab());
    EXPECT_EQ(2, Pane("Qual").GetValue());
    EXPECT_EQ(0x8000, Pane("Brig").GetValue());
    EXPECT_EQ(1, Pane("Icon").GetValue());
    EXPECT_EQ(0, Pane("Name").GetValue());
    EXPECT_EQ(1, Pane("Numb").GetValue());
    EXPECT_EQ(1, Pane("Outl").GetValue());
    EXPECT_EQ(0, Pane("Fill").GetValue());
    TRGBColour shown;
    Swatch("FilC").GetColour(shown);
    EXPECT_EQ(messier_.fillColour, shown);
    ASSERT_EQ(1U, common_.setUps.size());
    EXPECT_EQ(8, common_.setUps[0].helpItem);
    EXPECT_TRUE(Enabled("Pict") && Enabled("Brig"));

    Pane("Qual").SetValue(1);
    EXPECT_EQ(1, messier_.quality);
    Pane("Brig").SetValue(1000);
    EXPECT_EQ(1000, messier_.brightness);
    Pane("Fill").SetValue(1);
    EXPECT_TRUE(messier_.fill);
    Pane("Name").SetValue(1);
    EXPECT_TRUE(messier_.names);
    SetCluster("Pict", false);
    EXPECT_FALSE(messier_.pictures);

    const TRGBColour blue{0, 0, 0xFFFF};
    Swatch("FilC").SetColour(blue);
    panel.HandleControl(PaneIdOf("FilC"), 0);
    EXPECT_EQ(blue, messier_.fillColour);
    EXPECT_EQ(InvertColourValue(blue), messier_.chartFillColour) << "both copies follow";

    std::int16_t chosen = 1;
    panel.ListenToMessage(PaneIdOf("Taba"), &chosen);
    EXPECT_EQ(1, application_.messierSettingsTab);
    EXPECT_EQ(0, application_.cometSettingsTab) << "each panel remembers its own tab";
}

TEST_F(MessierPanel, ChartColoursEditTheChartCopiesWithoutImages)
{
    gEditChartColours = true;
    TMessierOptionsView& panel = Open();
    EXPECT_FALSE(Enabled("Pict"));
    TRGBColour shown;
    Swatch("OutC").GetColour(shown);
    EXPECT_EQ(messier_.chartOutlineColour, shown);
    const TRGBColour pale{0xEEEE, 0xEEEE, 0xEEEE};
    Swatch("OutC").SetColour(pale);
    panel.HandleControl(PaneIdOf("OutC"), 0);
    EXPECT_EQ(pale, messier_.chartOutlineColour);
    EXPECT_EQ(InvertColourValue(pale), messier_.outlineColour);
}

TEST_F(MessierPanel, ShallowScreensCannotDimTheImages)
{
    platform::SetScreenDepthForTesting(8);
    Open();
    EXPECT_FALSE(Enabled("Brig"));
    EXPECT_TRUE(Enabled("Qual"));
}

TEST_F(MessierPanel, RendersEachTab)
{
    messier_.labelsShown = true;
    Open();
    const char* names[] = {"panel-messier-general.png", "panel-messier-images.png", "panel-messier-areas.png"};
    for (std::int16_t tab = 0; tab < 3; ++tab) {
        Tabs().SelectTab(tab);
        SavePanel("skydata", names[tab]);
    }
}

} // namespace
