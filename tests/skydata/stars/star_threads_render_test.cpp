#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/worker_pool.h"
#include "tests/skydata/stars/built_star_sky.h"

// The shipped stars of a whole hemisphere, every one of them, drawn with
// one drawing thread and with four: the pictures must match byte for byte.

namespace {

constexpr std::int16_t kEveryStar = 1600;

class StarThreadsRenderTest : public BuiltStarSkyTest {
protected:
    ~StarThreadsRenderTest() override { platform::SetDrawingThreads(platform::DefaultDrawingThreads()); }

    std::unique_ptr<image_test::SmallImage> DrawWithThreads(int threads)
    {
        platform::SetDrawingThreads(threads);
        return DrawStars();
    }

    // The rows of the images that differ.
    static int DifferingRows(image_test::SmallImage& first, image_test::SmallImage& second)
    {
        first.Begin();
        second.Begin();
        TOffscreenImage& a = first.image;
        TOffscreenImage& b = second.image;
        const auto rowLength = static_cast<std::size_t>(a.Width()) * static_cast<std::size_t>(a.PixelBytes());
        int differing = 0;
        for (std::int32_t row = 0; row < a.Height(); ++row) {
            if (std::memcmp(a.GetBaseAddress() + static_cast<std::ptrdiff_t>(row) * a.RowBytes(),
                            b.GetBaseAddress() + static_cast<std::ptrdiff_t>(row) * b.RowBytes(), rowLength) != 0) {
                ++differing;
            }
        }
        a.EndDrawing();
        b.EndDrawing();
        return differing;
    }
};

TEST_F(StarThreadsRenderTest, TheWholeSkyIsTheSameWithOneAndWithFourThreads)
{
    Options().labelsShown = true;
    Options().labelCount = 10;
    LookAtStars(0.0, 90.0, 200.0, {1080, 1920}, kEveryStar);
    for (const bool sprites : {false, true}) {
        StarType().antialiased = sprites;
        const auto one = DrawWithThreads(1);
        const std::int64_t plotted = layer_->starsPlotted;
        const auto four = DrawWithThreads(4);
        EXPECT_GT(plotted, 100000) << "sprites " << sprites;
        EXPECT_EQ(layer_->starsPlotted, plotted) << "sprites " << sprites;
        EXPECT_EQ(DifferingRows(*one, *four), 0) << "sprites " << sprites;
    }
}

} // namespace
