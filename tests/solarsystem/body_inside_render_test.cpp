#include <gtest/gtest.h>

#include <cstdint>

#include "graphics/offscreen_image.h"
#include "solarsystem/body_inside.h"
#include "tests/graphics/image_test_support.h"
#include "tests/support/program_resources.h"

namespace {

using image_test::SmallImage;

constexpr std::uint32_t kHatch = 0x402010;
constexpr std::uint32_t kInsideWhite = 0xFFFFFF;

// Counts the pixels of a colour in a band of rows.
std::int32_t CountInRows(SmallImage& image, std::int32_t top, std::int32_t bottom, std::int32_t width,
                         std::uint32_t colour)
{
    std::int32_t count = 0;
    for (std::int32_t v = top; v < bottom; ++v) {
        for (std::int32_t h = 0; h < width; ++h) {
            count += (image.Pixel(h, v) & 0xFFFFFF) == colour ? 1 : 0;
        }
    }
    return count;
}

TEST(BodyInsideTest, ThePatternFillsTheFrameUnderTheCentredCaption)
{
    ProgramResources resources;
    SmallImage view {240, 120};
    ASSERT_TRUE(view.ok);
    view.Begin();
    DrawBodyInside("Earth", {0, 0, 120, 240}, 1.0);
    // The hatch: a diagonal from each tile's bottom-left, aligned to the
    // image's origin, on black; far from the caption.
    EXPECT_EQ(view.Pixel(0, 7) & 0xFFFFFF, kHatch);
    EXPECT_EQ(view.Pixel(7, 0) & 0xFFFFFF, kHatch);
    EXPECT_EQ(view.Pixel(12, 11) & 0xFFFFFF, kHatch);
    EXPECT_EQ(view.Pixel(1, 7) & 0xFFFFFF, 0u);
    EXPECT_EQ(view.Pixel(230, 110) & 0xFFFFFF, 0u);
    // "Inside Earth" in white on the rows above the centre's baseline, and
    // nowhere far above or below it.
    EXPECT_GT(CountInRows(view, 42, 61, 240, kInsideWhite), 100);
    EXPECT_EQ(CountInRows(view, 0, 30, 240, kInsideWhite), 0);
    EXPECT_EQ(CountInRows(view, 70, 120, 240, kInsideWhite), 0);
    // Centred: white on both halves in like amounts.
    std::int32_t left = 0;
    std::int32_t right = 0;
    for (std::int32_t v = 42; v < 61; ++v) {
        for (std::int32_t h = 0; h < 240; ++h) {
            if ((view.Pixel(h, v) & 0xFFFFFF) == kInsideWhite) {
                (h < 120 ? left : right) += 1;
            }
        }
    }
    EXPECT_NEAR(left, right, (left + right) / 4);
}

TEST(BodyInsideTest, WithoutThePatternTheFrameIsBlack)
{
    SmallImage view {120, 60};
    ASSERT_TRUE(view.ok);
    view.Begin();
    view.image.PutPixel(0, 7, 0x00FF0000);
    DrawBodyInside("Mars", {0, 0, 60, 120}, 1.0);
    EXPECT_EQ(view.Pixel(0, 7) & 0xFFFFFF, 0u);
    EXPECT_EQ(view.Pixel(7, 0) & 0xFFFFFF, 0u);
    EXPECT_GT(CountInRows(view, 15, 31, 120, kInsideWhite), 20);
}

} // namespace
