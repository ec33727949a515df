#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "app/program/program_registrar.h"
#include "astro/body_ids.h"
#include "astro/sky_messages.h"
#include "astro/solar_body.h"
#include "astro/time_flow.h"
#include "framework/panes/static_text.h"
#include "objectui/constellation_info_window.h"
#include "objectui/custom_object_info_window.h"
#include "objectui/hubble_info_window.h"
#include "objectui/messier_info_window.h"
#include "objectui/planet_info_window.h"
#include "objectui/star_info_window.h"
#include "platform/widget_application.h"
#include "skydata/constellations/constellation_selection.h"
#include "skydata/custom/custom_catalogue.h"
#include "skydata/custom/custom_object_selection.h"
#include "skydata/custom/custom_objects_layer_type.h"
#include "skydata/messier/messier_selection.h"
#include "skydata/stars/gsc_region_file_name.h"
#include "skydata/stars/gsc_star_selection.h"
#include "skydata/stars/sao_star_selection.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"
#include "solarsystem/solar_body_selection.h"
#include "tests/objectui/info_window_kinds_fixture.h"

namespace {

class InfoWindowKindsTest : public InfoWindowKindsFixture {};

TEST_F(InfoWindowKindsTest, StarFieldsWithTheBayerLetterInTheSymbolFont)
{
    const TSAOStarSelection sirius(KindsStarRecord(151881, -146, 26, -8, -546, -1223),
                                   LPascalString255("Sirius\ta\t9\tq"));
    // A star is also selected in the window's sky, a Messier object not.
    EXPECT_NE(Open<TStarInfoWindow>(kKindsStarLayout, sirius).GetSkyState().GetSelectedObject(), nullptr);
    EXPECT_EQ(Text(platform::MakeFourCC("Numb")), "151881");
    EXPECT_EQ(Text(platform::MakeFourCC("BayS")), "a");
    EXPECT_EQ(dynamic_cast<LStaticText*>(window_->FindPaneByID(platform::MakeFourCC("BayS")))->GetTextTraitsID(), 300);
    EXPECT_EQ(Text(platform::MakeFourCC("Baye")), "Alpha");
    EXPECT_EQ(Text(platform::MakeFourCC("Flam")), "9");
    EXPECT_EQ(Text(platform::MakeFourCC("Magn")), "-1.46");
    EXPECT_EQ(Text(platform::MakeFourCC("BVCo")), "<unknown>");
    EXPECT_EQ(Text(platform::MakeFourCC("PrRA")), "-0.55 arcsec/year");
    EXPECT_EQ(Text(platform::MakeFourCC("PrDe")), "-1.22 arcsec/year");
    EXPECT_EQ(Text(platform::MakeFourCC("Radi")), "-8 (km/sec)");
    EXPECT_EQ(Text(platform::MakeFourCC("Dist")), "8.5 ly");
}

TEST_F(InfoWindowKindsTest, StarWithoutDesignationsKeepsItsDashes)
{
    const TSAOStarSelection star(KindsStarRecord(-999, 650, 0, -999, -999, -999), LPascalString255(""));
    Open<TStarInfoWindow>(kKindsStarLayout, star);
    EXPECT_EQ(Text(platform::MakeFourCC("Numb")), "<none>");
    EXPECT_EQ(Text(platform::MakeFourCC("BayS")), "-");
    EXPECT_EQ(Text(platform::MakeFourCC("Baye")), "");
    EXPECT_EQ(Text(platform::MakeFourCC("Flam")), "-");
    for (const char* pane : {"PrRA", "PrDe", "Radi", "Dist"}) {
        EXPECT_EQ(TextOf(KindsPaneId(pane)), "<unknown>") << pane;
    }
}

TEST_F(InfoWindowKindsTest, MessierObjectFromItsRecord)
{
    const TMessierSelection m42(42);
    EXPECT_EQ(Open<TMessierInfoWindow>(kKindsMessierLayout, m42).GetSkyState().GetSelectedObject(), nullptr);
    EXPECT_EQ(Text(platform::MakeFourCC("Numb")), "NGC 1976");
    EXPECT_FALSE(Text(platform::MakeFourCC("Type")).empty());
    EXPECT_NE(Text(platform::MakeFourCC("Magn")), "<unknown>");
    EXPECT_EQ(Text(platform::MakeFourCC("Size")).back(), '\xB0');
    const std::string distance = Text(platform::MakeFourCC("Dist"));
    EXPECT_EQ(distance.substr(distance.size() - 3), " ly") << distance;
}

TEST_F(InfoWindowKindsTest, FaintStarNamesItsRegionFile)
{
    GSCStarRecord record;
    KindsPut32(record.bytes.data(), 0x7FFFFFFF);
    KindsPut32(record.bytes.data() + GSCStarRecord::kPackedWordAt, 128 + 400);
    const TGSCStarSelection star(record);
    Open<THubbleInfoWindow>(kKindsFaintStarLayout, star);
    LPascalString255 file;
    GSCRegionFileName(record.GetRegion(), file);
    EXPECT_EQ(Text(platform::MakeFourCC("HubF")), std::string(file.Text()));
    EXPECT_FALSE(Text(platform::MakeFourCC("ObjT")).empty());
    EXPECT_NE(Text(platform::MakeFourCC("Magn")), "<unknown>");
}

TEST_F(InfoWindowKindsTest, CustomObjectWindowGrowsByItsTitledRows)
{
    const TCustomCatalogue* catalogue = FindCustomCatalogue(kKindsNgcIcLayerId);
    ASSERT_NE(catalogue, nullptr);
    ASSERT_EQ(catalogue->LastTitleIndex(), 2);
    const TCustomObjectSelection object(*catalogue, KindsNamelessCustomRecord(7000), kKindsNgcIcLayerId,
                                        kKindsNgcIcLayerId);

    window_ = CreateWindow(kKindsCustomLayout, app_.get());
    const std::int16_t before = FrameHeight();
    const platform::ToolboxRect contentBefore = window_->GetContentRectOnScreen();
    auto& window = dynamic_cast<TCustomObjectInfoWindow&>(*window_);
    window.BuildContents(object, window.SelectsItsObject(), sourceView_);
    EXPECT_EQ(FrameHeight() - before, 42);
    // The window itself grows, not only its pane frame.
    const platform::ToolboxRect content = window_->GetContentRectOnScreen();
    EXPECT_EQ((content.bottom - content.top) - (contentBefore.bottom - contentBefore.top), 42);
    EXPECT_EQ(Text(platform::MakeFourCC("Magn")), "<unknown>");
    for (std::int32_t row = 0; row < 8; ++row) {
        LPane* label = window_->FindPaneByID(10000 + row);
        LPane* value = window_->FindPaneByID(20000 + row);
        ASSERT_NE(label, nullptr);
        ASSERT_NE(value, nullptr);
        // Shown, though the window itself is not shown yet.
        EXPECT_EQ(label->GetVisibleState() != LPane::kStateOff, row < 3) << row;
        EXPECT_EQ(value->GetVisibleState() != LPane::kStateOff, row < 3) << row;
    }
    EXPECT_EQ(TextOf(10000), std::string(catalogue->FieldTitle(0).Text()) + ":");
    EXPECT_EQ(TextOf(20000), "-");
}

TEST_F(InfoWindowKindsTest, ConstellationWindowHasItsOwnLockedView)
{
    const std::uint8_t orion = OrionNumber();
    const TConstellationSelection constellation(orion);
    auto& window = Open<TConstellationInfoWindow>(kKindsConstellationLayout, constellation);
    EXPECT_EQ(Text(platform::MakeFourCC("Poss")), "Orionis");
    EXPECT_EQ(Text(platform::MakeFourCC("Comm")), "The Hunter");

    TSkyView* view = window.Viewport();
    ASSERT_NE(view, nullptr);
    SDimension16 size;
    view->GetFrameSize(size);
    EXPECT_EQ(size.width, 167);
    EXPECT_EQ(size.height, FrameHeight() - 17);
    ASSERT_NE(view->GetViewSelection(), nullptr);
    EXPECT_TRUE(view->GetViewSelection()->IsSame(constellation));
    EXPECT_FALSE(window.GetSkyState().GetConstellationsLayer()->IsShown(false));
    window.Show();
    window.Activate();
    EXPECT_TRUE(view->IsEnabled() && view->IsActive()) << "clicks and keys reach the view";
}

TEST_F(InfoWindowKindsTest, PlanetValuesFollowTheWindowsOwnSky)
{
    TSolarBody* mars = state_->FindBodyByName("Mars");
    ASSERT_NE(mars, nullptr);
    const TSolarBodySelection selection(*mars);
    auto& window = Open<TPlanetInfoWindow>(kKindsPlanetLayout, selection);
    // The year from the rate of the orbit's longitude over the year around
    // now, which the orbit's eccentricity moves off the mean period of 687
    // days.
    const std::string year = Text(platform::MakeFourCC("Year"));
    EXPECT_EQ(year.substr(year.size() - 5), " days") << year;
    EXPECT_NEAR(std::stod(year), 687.0, 80.0) << year;
    EXPECT_EQ(Text(platform::MakeFourCC("Rota")).substr(0, 5), "24.62");
    const std::string distance = Text(platform::MakeFourCC("Dist"));
    EXPECT_EQ(distance.substr(distance.size() - 3), " au") << distance;
    EXPECT_EQ(Text(platform::MakeFourCC("Illu")).back(), '%');

    TTimeFlow* clock = window.GetSkyState().GetTimeFlow();
    clock->SetJulianDay(clock->GetJulianDay() + 60.0, false);
    EXPECT_NE(Text(platform::MakeFourCC("Dist")), distance) << "the window follows its sky's time";
}

TEST_F(InfoWindowKindsTest, MoonShowsItsPhaseAndAge)
{
    TSolarBody* moon = state_->FindBody(kMoonId);
    ASSERT_NE(moon, nullptr);
    Open<TPlanetInfoWindow>(kKindsPlanetLayout, TSolarBodySelection(*moon));
    EXPECT_EQ(Text(platform::MakeFourCC("LoYe")), "Age:");
    const std::string name = Text(platform::MakeFourCC("Name"));
    EXPECT_EQ(name.rfind("Moon (", 0), 0u) << name;
    EXPECT_NE(Text(platform::MakeFourCC("Year")).find(" days "), std::string::npos);
    SDimension16 size;
    window_->FindPaneByID(platform::MakeFourCC("Name"))->GetFrameSize(size);
    EXPECT_EQ(size.width, 400);
}

TEST_F(InfoWindowKindsTest, EveryBodyOfTheSkyOpensWithItsValues)
{
    for (TSolarBody* body : state_->MakeBodyList()) {
        LPascalString255 name(body->GetRecord()->GetName().c_str());
        ASSERT_NO_THROW(Open<TPlanetInfoWindow>(kKindsPlanetLayout, TSolarBodySelection(*body))) << name.Text();
        for (const char* pane : {"Dist", "Year", "Rota", "Magn", "Size", "Illu"}) {
            EXPECT_FALSE(TextOf(KindsPaneId(pane)).empty()) << name.Text() << " " << pane;
        }
        delete window_;
        window_ = nullptr;
    }
}

TEST_F(InfoWindowKindsTest, BodyTheSkyLacksShowsUnknownValues)
{
    TSolarBody* mars = state_->FindBodyByName("Mars");
    ASSERT_NE(mars, nullptr);
    TSolarBodySelection missing(*mars);
    missing.bodyNumber = 987654;
    Open<TPlanetInfoWindow>(kKindsPlanetLayout, missing);
    for (const char* pane : {"Dist", "Magn", "Size", "Illu", "Rota", "Year"}) {
        EXPECT_EQ(TextOf(KindsPaneId(pane)), "<unknown>") << pane;
    }
}

} // namespace
