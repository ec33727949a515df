#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "astro/standard_projection.h"
#include "skydata/layers/view_hook_layer.h"
#include "tests/graphics/image_test_support.h"
#include "tests/support/sky_fakes.h"
#include "tests/support/test_output.h"

namespace {

constexpr std::int16_t kSide = 400;

TEST(ViewHookLayer, MasksOutsideTheWholeSkyInEveryPassAndFindsNothing)
{
    FakeSkyApplication application;
    application.fullSkyZoom = true;
    FakeSkyState state;
    TStandardProjection projection({kSide, kSide}, 0.0, 0.0, 0.0, state.GetReferenceFrames());
    FakeSkyView view(&state, &projection);
    TViewHookLayerType type;
    const std::unique_ptr<TSkyLayer> layer = type.CreateLayer(state);
    EXPECT_EQ(type.currentOptions, nullptr);
    EXPECT_EQ(layer->options, nullptr);
    EXPECT_TRUE(layer->IsShown(true));

    image_test::SmallImage canvas(kSide, kSide);
    ASSERT_TRUE(canvas.ok);
    canvas.image.BeginDrawing();
    const std::uint32_t sky = canvas.image.PixelValueFromRGB({0, 0, 0xC000});
    const platform::DeviceColour blue = platform::MakeDeviceColour(0, 0, 0xC0);
    canvas.image.GetDevice()->FillRectangle({0, 0, kSide, kSide}, platform::DeviceBrush::Solid(blue));
    layer->Draw(view, canvas.image, {0, 0, kSide, kSide}, true);
    canvas.image.BeginPixelAccess();
    EXPECT_EQ(canvas.Pixel(kSide / 2, kSide / 2) & 0xFFFFFF, sky) << "the sky disc is untouched";
    EXPECT_EQ(canvas.Pixel(kSide / 2, 3 * kSide / 4) & 0xFFFFFF, sky);
    for (const auto& [h, v] : {std::pair {1, 1}, std::pair {kSide - 2, 1}, std::pair {1, kSide - 2}}) {
        const std::uint32_t corner = canvas.Pixel(h, v) & 0xFFFFFF;
        EXPECT_NE(corner, sky) << h << ", " << v;
        EXPECT_LT(corner & 0xFF, 0x20u) << "near black";
        EXPECT_LT((corner >> 8) & 0xFF, 0x20u);
        EXPECT_LT((corner >> 16) & 0xFF, 0x20u);
    }
    WriteTestOutputPng(canvas.image, "skydata/view-hook.png");

    std::int32_t distance = 0;
    EXPECT_EQ(layer->FindObjectAt(view, {200, 200}, distance), nullptr);
    EXPECT_EQ(distance, kNoHitDistance);
    EXPECT_FALSE(layer->HasSkyObjects());
}

} // namespace
