#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/worker_pool.h"
#include "skydata/catalogue/cell_catalogue.h"
#include "tests/skydata/stars/built_star_sky.h"

// The shipped stars of a whole hemisphere, every one of them and so every
// catalogue, icons among the discs, drawn with one drawing thread and with
// four, the drawing started early or not: the pictures must match byte for
// byte, whether the catalogues' chunks are mapped or loaded while the layer
// draws.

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

    // Draws the whole sky as dots and as sprites with one thread and with
    // four, the four started early and not, after prepare() each time, and
    // compares the pictures; with four threads the catalogues' runs go
    // through the pool in a few batches, not one per catalogue. Started
    // early, the marking of the mapped catalogues' stars is under way when
    // the layers under the stars would be drawn: markedEarly tells whether
    // the catalogues have such stars.
    template <typename Prepare>
    void CompareOneAndFourThreads(bool markedEarly, Prepare prepare)
    {
        Options().labelsShown = true;
        Options().labelCount = 10;
        LookAtStars(0.0, 90.0, 200.0, {1080, 1920}, kEveryStar);
        for (const bool sprites : {false, true}) {
            StarType().antialiased = sprites;
            prepare();
            const auto one = DrawWithThreads(1);
            const std::int64_t plotted = layer_->starsPlotted;
            prepare();
            platform::SetDrawingThreads(4);
            const std::size_t roundTripsBefore = platform::DrawingWorkers().RoundTrips();
            const auto four = DrawStars();
            const std::size_t roundTrips = platform::DrawingWorkers().RoundTrips() - roundTripsBefore;
            EXPECT_GT(plotted, 100000) << "sprites " << sprites;
            EXPECT_EQ(layer_->starsPlotted, plotted) << "sprites " << sprites;
            EXPECT_EQ(DifferingRows(*one, *four), 0) << "sprites " << sprites;
            EXPECT_LT(roundTrips, layer_->catalogueGrids.size()) << "sprites " << sprites;
            prepare();
            const auto started = DrawStars(true);
            EXPECT_EQ(markingStarted_, markedEarly) << "sprites " << sprites;
            EXPECT_EQ(layer_->starsPlotted, plotted) << "sprites " << sprites;
            EXPECT_EQ(DifferingRows(*one, *started), 0) << "sprites " << sprites;
            EXPECT_FALSE(platform::DrawingWorkers().Started());
        }
    }
};

TEST_F(StarThreadsRenderTest, TheWholeSkyIsTheSameWithOneAndWithFourThreads)
{
    CompareOneAndFourThreads(true, [] {});
}

// The catalogues load their chunks: each drawing starts with none in
// memory, so the chunks are loaded and drawn in the layer's second phase.
class LoadedStarThreadsRenderTest : public StarThreadsRenderTest {
protected:
    static void SetUpTestSuite() { ReadTypes(ECatalogueAccess::kLoaded); }

    void FreeEveryChunk()
    {
        for (const auto& grid : layer_->catalogueGrids) {
            if (TCellCatalogue* catalogue = TCatalogueLayer::CatalogueOf(*grid)) {
                std::int64_t bytesToFree = std::numeric_limits<std::int64_t>::max();
                catalogue->Purge(bytesToFree, true);
            }
        }
    }
};

TEST_F(LoadedStarThreadsRenderTest, TheWholeSkyLoadedWhileDrawnIsTheSameWithOneAndWithFourThreads)
{
    CompareOneAndFourThreads(false, [this] { FreeEveryChunk(); });
    EXPECT_GT(layer_->bytesToLoad, 0);
}

} // namespace
