#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <utility>

#include "skydata/layers/hit_rule.h"
#include "skydata/messier/messier_selection.h"
#include "skydata/ports/plug_ins.h"
#include "tests/skydata/messier/messier_layer_fixture.h"

namespace {

TEST_F(MessierLayerRender, EachTypeDrawsItsDotPattern)
{
    using Dots = std::set<std::pair<int, int>>;
    const Dots ringOfEight{{-2, -2}, {-2, 0}, {-2, 2}, {0, 2}, {2, -2}, {0, -2}, {2, 2}, {2, 0}};
    Dots globular = ringOfEight;
    globular.insert({{0, 0}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}});
    Dots nebulous = ringOfEight;
    nebulous.insert({{-1, 1}, {1, -1}});
    Dots remnant{{0, 0}};
    for (int d = 1; d <= 4; ++d) {
        remnant.insert({{-d, -d}, {-d, d}, {d, -d}, {d, d}});
    }
    const struct {
        std::uint8_t type;
        Dots dots;
    } cases[] = {
        {0, remnant},
        {1, globular},
        {2, ringOfEight},
        {3, {{0, 0}, {-1, -1}}},
        {4, nebulous},
        {5, {{-2, 0}, {-3, 1}, {0, 2}, {1, 3}, {0, -2}, {-1, -3}, {2, 0}, {3, -1}}},
        {6, {{0, 0}, {-2, -2}, {-3, 1}, {-3, -1}, {-2, 2}, {1, 3}, {-1, 3}, {2, -2}, {-1, -3}, {1, -3}, {2, 2},
             {3, -1}, {3, 1}}},
        {7, {{0, 0}, {-1, 1}, {-2, 2}, {-3, 1}, {-3, -1}, {-2, -2}, {1, -1}, {2, -2}, {3, -1}, {3, 1}, {2, 2}}},
        {8, {{0, 0}, {-1, -1}}},
        {9, {{0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        file_.records[42].typeCode = c.type;
        TMessierOptions& set = MakeLayer();
        set.labelsShown = true;
        set.symbols = true;
        Draw();
        EXPECT_EQ(c.dots, LitAround(ObjectPoint(42), 6));
        EXPECT_EQ(static_cast<int>(c.dots.size()), LitPixels()) << "nothing else drawn";
        state_.layers.pop_back();
    }
}

TEST_F(MessierLayerRender, TheLabelsFlagSwitchesNumbersNamesAndSymbolsTogether)
{
    TMessierOptions& set = MakeLayer();
    set.symbols = true;
    set.numbers = true;
    set.names = true;
    Draw();
    EXPECT_EQ(0, LitPixels());
    set.labelsShown = true;
    Draw();
    const int withLabels = LitPixels();
    EXPECT_GT(withLabels, 30) << "symbol and text";
    set.symbols = false;
    Draw();
    EXPECT_GT(LitPixels(), 20);
    EXPECT_LT(LitPixels(), withLabels);
}

TEST_F(MessierLayerRender, ABrightSkyHidesTheLayer)
{
    TMessierOptions& set = MakeLayer();
    set.labelsShown = true;
    set.symbols = true;
    const struct {
        std::int16_t limit;
        bool shown;
    } cases[] = {{700, false}, {701, true}, {kNoSkyLimit, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        background_->limit = c.limit;
        EXPECT_EQ(c.shown, layer_->IsShown(false));
        Draw();
        EXPECT_EQ(c.shown, LitPixels() > 0);
    }
}

TEST_F(MessierLayerRender, PlugInsGetEachDrawnObjectsRecord)
{
    file_.records[42].typeCode = 5;
    file_.records[42].magnitude100 = 400;
    file_.records[42].distance = 1344.0F;
    MessierRecordingPlugIns plugIns;
    const platform::ScopedInstall<TPlugInManagerInterface> installed(&plugIns);
    MakeLayer();
    Draw();
    ASSERT_EQ(1U, plugIns.records.size()) << "only the object inside the update rectangle";
    const PlugInObjectRecord& record = plugIns.records.front();
    const FixedVector3 centre = type_->Object(42).centre;
    const Point16 at = ObjectPoint(42);
    PlugInObjectRecord expected;
    std::memset(&expected, 0, sizeof expected);
    expected.direction[0] = centre.x;
    expected.direction[1] = centre.y;
    expected.direction[2] = centre.z;
    expected.identityCode = 0x4D4C0000U + 42U * 65536U;
    expected.layerId = 7500;
    expected.catalogueNumber = 42;
    expected.kind = 5;
    expected.magnitude = 400;
    expected.distance = 4120;   // 1344 light years in tenths of a parsec
    expected.screenV = at.v;
    expected.screenH = at.h;
    EXPECT_EQ(0, std::memcmp(&expected, &record, sizeof record)) << "byte by byte, offset 28 zero";
}

TEST_F(MessierLayerRender, AreasAreFilledAndOutlinedInTheirColoursOrChartCopies)
{
    file_.records[42].halfWidth = 0.005;   // about 70 pixels across
    TMessierOptions& set = MakeLayer();
    set.fill = true;
    set.outline = true;
    set.fillColour = TRGBColour{0xFFFF, 0, 0};
    set.outlineColour = TRGBColour{0, 0xFFFF, 0};
    set.DeriveAreaChartColours();
    Draw();
    const Point16 at = ObjectPoint(42);
    const std::uint32_t red = canvas.image.PixelValueFromRGB(set.fillColour);
    const std::uint32_t green = canvas.image.PixelValueFromRGB(set.outlineColour);
    EXPECT_EQ(red, canvas.Pixel(at.h, at.v)) << "filled inside";
    int greenPixels = 0;
    for (int dh = 0; dh < 60; ++dh) {
        greenPixels += canvas.Pixel(at.h + dh, at.v) == green ? 1 : 0;
    }
    EXPECT_GE(greenPixels, 1) << "outlined on the way out";
    EXPECT_EQ(kMessierBlackPixel, canvas.Pixel(at.h + 60, at.v));

    view_->chartView = true;
    Draw();
    EXPECT_EQ(canvas.image.PixelValueFromRGB(set.chartFillColour), canvas.Pixel(at.h, at.v));

    view_->chartView = false;
    layer_->layerType->quickHide = true;
    set.pictures = true;
    Draw(true);
    EXPECT_NE(red, canvas.Pixel(at.h + 8, at.v)) << "a quick redraw outlines without fill";
    EXPECT_EQ(canvas.image.PixelValueFromRGB(set.colour), canvas.Pixel(at.h, at.v)) << "and with symbols";
}

TEST_F(MessierLayerRender, ClicksFindTheNearestObjectAndInsideItsRadiusCountAsClose)
{
    file_.records[42].halfWidth = 0.005;
    MakeLayer();
    const Point16 at = ObjectPoint(42);
    std::int32_t distance = 0;
    const std::unique_ptr<TSkyObjectSelection> hit =
        layer_->FindObjectAt(*view_, Point16{static_cast<std::int16_t>(at.v + 10), at.h}, distance);
    ASSERT_NE(nullptr, hit);
    EXPECT_EQ(42, dynamic_cast<const TMessierSelection&>(*hit).number);
    EXPECT_EQ(HitRadius(*projection_), distance) << "inside the apparent radius: two pixels";

    std::int32_t farDistance = 0;
    const std::unique_ptr<TSkyObjectSelection> far =
        layer_->FindObjectAt(*view_, Point16{static_cast<std::int16_t>(at.v + 250), at.h}, farDistance);
    ASSERT_NE(nullptr, far);
    EXPECT_GT(farDistance, HitRadius(*projection_)) << "outside: the sine of its angle";

    background_->limit = 600;
    EXPECT_EQ(nullptr, layer_->FindObjectAt(*view_, at, distance));
    EXPECT_EQ(kNoHitDistance, distance);
}

} // namespace
