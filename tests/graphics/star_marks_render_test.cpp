#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "graphics/star_marks.h"
#include "tests/graphics/image_test_support.h"

namespace {

using image_test::SmallImage;

constexpr std::int16_t kSide = 24;

// Squares of every dot size and discs of every kind (faint, coloured, large,
// sparkling), overlapping one another and crossing every edge of the image.
std::vector<TStarMark> OverlappingMarks()
{
    return {
        StarSquareMark(3, 4, 1, 0x00FFFFFF),         StarSquareMark(3, 4, 2, 0x00336699),
        StarSquareMark(-1, 10, 3, 0x00FFFFFF),       StarSquareMark(22, 23, 3, 0x00FFFFFF),
        StarDiscMark(6 * 256, 7 * 256, 300, 0x00336699), StarDiscMark(6 * 256 + 128, 8 * 256, 700, 0),
        StarDiscMark(12 * 256, 12 * 256, 1200, 0),   StarDiscMark(12 * 256 + 10, 13 * 256, 400, 0x00FF2000),
        StarDiscMark(-200, 5 * 256, 900, 0),         StarDiscMark(23 * 256 + 200, 20 * 256, 1500, 0x000040FF),
        StarSquareMark(12, 12, 2, 0x00FFFFFF),       StarDiscMark(11 * 256, 12 * 256, 51, 0),
    };
}

class StarMarkBandsTest : public ::testing::TestWithParam<PixelFormat> {
protected:
    // A black image with its star shades built, between Begin and End of
    // pixel access.
    static void Clear(SmallImage& canvas)
    {
        canvas.image.BeginDrawing();
        canvas.image.GetDevice()->FillRectangle({0, 0, kSide, kSide}, platform::DeviceBrush::Solid(0));
        canvas.image.BeginPixelAccess();
        canvas.image.BuildStarShades();
    }
};

TEST_P(StarMarkBandsTest, MarksDrawnBandByBandGiveThePixelsOfOneWholeDrawing)
{
    const std::vector<TStarMark> marks = OverlappingMarks();
    SmallImage whole(kSide, kSide, GetParam());
    ASSERT_TRUE(whole.ok);
    Clear(whole);
    for (const TStarMark& mark : marks) {
        DrawStarMark(whole.image, mark, {0, kSide - 1});
    }
    for (const std::int32_t bandRows : {1, 5, 7}) {
        SmallImage banded(kSide, kSide, GetParam());
        ASSERT_TRUE(banded.ok);
        Clear(banded);
        // Each band draws only the marks whose rows reach it, as the star
        // bands sort them.
        for (std::int32_t top = 0; top < kSide; top += bandRows) {
            const ImageRows band{top, std::min(top + bandRows, std::int32_t{kSide}) - 1};
            for (const TStarMark& mark : marks) {
                const ImageRows rows = StarMarkRows(mark);
                if (rows.last >= band.first && rows.first <= band.last) {
                    DrawStarMark(banded.image, mark, band);
                }
            }
        }
        int differing = 0;
        for (std::int32_t v = 0; v < kSide; ++v) {
            for (std::int32_t h = 0; h < kSide; ++h) {
                differing += banded.Pixel(h, v) != whole.Pixel(h, v) ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0) << "bands of " << bandRows << " rows";
        banded.image.EndDrawing();
    }
    EXPECT_NE(whole.Pixel(12, 12), 0u);
    whole.image.EndDrawing();
}

INSTANTIATE_TEST_SUITE_P(Formats, StarMarkBandsTest, ::testing::Values(kPixelFormatBGRA, kPixelFormatL565));

} // namespace
