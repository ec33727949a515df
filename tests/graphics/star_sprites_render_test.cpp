#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/drawing/draw_context.h"
#include "graphics/pixel_operations.h"
#include "graphics/pixel_write_queue.h"
#include "graphics/star_sprites.h"
#include "tests/support/program_resources.h"
#include "tests/graphics/image_test_support.h"

namespace {

using image_test::SmallImage;

// A black 24 x 24 image for stars, between Begin and End of pixel access.
class StarTest : public ::testing::Test {
protected:
    explicit StarTest(PixelFormat format = kPixelFormatBGRA) : canvas_(24, 24, format) {}

    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartBlack(canvas_)); }
    void TearDown() override { canvas_.image.EndDrawing(); }

    int LitPixels()
    {
        canvas_.image.BeginPixelAccess();
        int lit = 0;
        for (std::int32_t v = 0; v < 24; ++v) {
            for (std::int32_t h = 0; h < 24; ++h) {
                lit += canvas_.Pixel(h, v) != 0 ? 1 : 0;
            }
        }
        return lit;
    }

    // Begins drawing into a 24 x 24 image filled black, with pixel access
    // begun; fails the test when the image could not be made.
    static void StartBlack(SmallImage& image)
    {
        ASSERT_TRUE(image.ok);
        image.image.BeginDrawing();
        image.image.GetDevice()->FillRectangle({0, 0, 24, 24}, platform::DeviceBrush::Solid(0));
        image.image.BeginPixelAccess();
    }

    // Expects every pixel of the canvas to be that of the other image.
    void ExpectCanvasLike(SmallImage& other)
    {
        for (std::int32_t v = 0; v < 24; ++v) {
            for (std::int32_t h = 0; h < 24; ++h) {
                EXPECT_EQ(canvas_.Pixel(h, v), other.Pixel(h, v)) << h << ", " << v;
            }
        }
    }

    SmallImage canvas_;
};

TEST(PixelOperationsTest, DarkenTintAndBlend)
{
    EXPECT_EQ(DarkenPixel16(32, 0x7FFF, kPixelFormatL555), 0x3DEF);
    EXPECT_EQ(DarkenPixel32(32, 0x00FF8040), 0x007F4020u);
    EXPECT_EQ(DarkenPixel32(0, 0x00FFFFFF), 0u);
    EXPECT_EQ(DarkenPixel32(64, 0x00123456), 0x00123456u);
    EXPECT_EQ(TintPixel32(64, 0x00808080, 0x00FF0000), 0x00FF8080u);
    EXPECT_EQ(BlendPixel16(64, 0x7C00, 0x7C00, kPixelFormatL555), 0x7C00);
    EXPECT_EQ(BlendPixel16(64, 0xF800, 0x0800, kPixelFormatL565), 0xF800);
    EXPECT_EQ(BlendPixel32(32, 0x00FFFFFF, 0x00010203), 0x00808182u);
}

TEST_F(StarTest, SizesGrowWithBrightnessAndColour)
{
    struct Case {
        std::int16_t difference;
        bool cap;
        std::uint32_t colour;
        int lit;   // pixels a star at a pixel centre lights
    };
    // 51 (a fifth of a pixel): one pixel; 256: one; the coloured 480 becomes
    // 637, three pixels across; 1000 grows to 1437 and 1100, capped, to 1536:
    // sparkles of a central disc and twelve satellites.
    const Case cases[] = {
        {0, false, 0, 1},
        {256, false, 0, 1},
        {480, false, 0x00FF0000, 9},
        {1000, false, 0, 37},
        {1100, true, 0, 41},
    };
    for (const Case& c : cases) {
        canvas_.image.GetDevice()->FillRectangle({0, 0, 24, 24}, platform::DeviceBrush::Solid(0));
        DrawStar(canvas_.image, 12 * 256 + 0x80, 12 * 256 + 0x80, 0, c.difference, c.cap, c.colour);
        EXPECT_EQ(LitPixels(), c.lit) << c.difference;
    }
    canvas_.image.GetDevice()->FillRectangle({0, 0, 24, 24}, platform::DeviceBrush::Solid(0));
    DrawStar(canvas_.image, 12 * 256 + 0x80, 12 * 256 + 0x80, 0, 0, false, 0);
    EXPECT_EQ(canvas_.Pixel(12, 12), canvas_.image.StarShade(TOffscreenImage::kFixedStarShades + 1))
        << "the faintest star adds coverage shade 1";
}

TEST_F(StarTest, AOnePixelStarOnAPixelCentreIsOneWhitePixel)
{
    DrawStar(canvas_.image, 5 * 256 + 0x80, 7 * 256 + 0x80, 100, 356, false, 0);
    EXPECT_EQ(canvas_.Pixel(7, 5), 0xFFFFFFu);
    EXPECT_EQ(LitPixels(), 1);
}

TEST_F(StarTest, ADiscAddsShadesWorthItsArea)
{
    // 1.5 pixels wide, off the pixel grid: 2.25 pixels of light.
    DrawStarDisc(canvas_.image, 384, 10 * 256 + 40, 10 * 256 + 200, 0);
    canvas_.image.BeginPixelAccess();
    double light = 0;
    int touched = 0;
    for (std::int32_t v = 0; v < 24; ++v) {
        for (std::int32_t h = 0; h < 24; ++h) {
            const std::uint32_t pixel = canvas_.Pixel(h, v);
            if (pixel != 0) {
                light += (pixel & 0xFF) / 255.0;
                ++touched;
            }
        }
    }
    EXPECT_NEAR(light, 2.25, touched * 0.5 / 24);
}

TEST_F(StarTest, ASparkleStarIsSymmetricAboutItsCentre)
{
    DrawStar(canvas_.image, 12 * 256 + 0x80, 12 * 256 + 0x80, 0, 1100, true, 0);
    for (std::int32_t dv = -6; dv <= 6; ++dv) {
        for (std::int32_t dh = -6; dh <= 6; ++dh) {
            EXPECT_EQ(canvas_.Pixel(12 + dh, 12 + dv), canvas_.Pixel(12 - dh, 12 - dv)) << dh << ", " << dv;
            EXPECT_EQ(canvas_.Pixel(12 + dh, 12 + dv), canvas_.Pixel(12 + dv, 12 + dh)) << dh << ", " << dv;
        }
    }
}

TEST_F(StarTest, StarsOutsideOrAcrossTheEdgeStayInside)
{
    DrawStar(canvas_.image, -256, 5 * 256, 0, 800, false, 0);
    EXPECT_EQ(LitPixels(), 0) << "a centre outside draws nothing";
    canvas_.image.BeginPixelAccess();
    DrawStarDisc(canvas_.image, 900, 0x80, 5 * 256, 0);
    EXPECT_EQ(canvas_.Pixel(5, 23), 0u) << "nothing wraps onto the last row";
    EXPECT_EQ(canvas_.Pixel(0, 0), 0u) << "nothing falls back to the first pixel";
    DrawStarDisc(canvas_.image, 900, 5 * 256, 0x80, 0);
    EXPECT_EQ(canvas_.Pixel(23, 4), 0u) << "a star cut by the left edge does not reappear on the right";
}

TEST_F(StarTest, TheBrightestStarsAreTheKeptIconsCentredOnTheirPixel)
{
    const ProgramResources resources;
    LoadStarIcons();
    const struct {
        std::int32_t type;
        std::int16_t id;
        std::int32_t width;
    } icons[] = {{7, 407, 9}, {8, 408, 11}, {9, 409, 13}, {10, 410, 15}, {11, 411, 19}, {15, 411, 19}, {3, 407, 9}};
    for (const auto& icon : icons) {
        EXPECT_EQ(StarIconId(icon.type), icon.id);
        EXPECT_EQ(StarIconWidth(icon.type), icon.width) << icon.type;
    }
    // 1100 uncapped grows to 1637: icon 411, 19 pixels wide, centred.
    DrawStar(canvas_.image, 12 * 256 + 0x80, 11 * 256 + 0x80, 0, 1100, false, 0);
    canvas_.image.BeginPixelAccess();
    EXPECT_EQ(canvas_.Pixel(11, 12), 0xFFFFFFu);
    EXPECT_NE(canvas_.Pixel(11, 4), 0u) << "a spike reaches 8 pixels up";
    EXPECT_NE(canvas_.Pixel(11, 20), 0u);
    EXPECT_NE(canvas_.Pixel(3, 12), 0u);
    EXPECT_NE(canvas_.Pixel(19, 12), 0u);
    EXPECT_EQ(canvas_.Pixel(11, 22), 0u) << "nothing beyond the icon";
    EXPECT_EQ(canvas_.Pixel(1, 12), 0u);
    EXPECT_EQ(canvas_.Pixel(11, 4), canvas_.Pixel(11, 20)) << "symmetric";
    ReleaseStarIcons();
}

TEST_F(StarTest, ChartDotsAreDrawnOnlyForPointsInTheFrame)
{
    gDrawContext.SetForeColor(TRGBColour {0xFFFF, 0xFFFF, 0xFFFF});
    DrawStarDot(canvas_.image, 10 * 256, 12 * 256, 5);
    DrawStarDot(canvas_.image, 10 * 256, -1 * 256, 5);   // centre left of the frame: nothing
    DrawStarDot(canvas_.image, 24 * 256, 5 * 256, 5);    // centre below the frame: nothing
    canvas_.image.BeginPixelAccess();
    EXPECT_EQ(canvas_.Pixel(12, 10), 0xFFFFFFu);
    EXPECT_EQ(canvas_.Pixel(0, 10), 0u);
    EXPECT_EQ(canvas_.Pixel(5, 23), 0u);
    const int lit = LitPixels();
    EXPECT_GT(lit, 9) << "a round dot 5 pixels across";
    EXPECT_LT(lit, 25);
}

TEST_F(StarTest, QueuedDiscsGiveThePixelsOfDiscsDrawnAtOnce)
{
    struct QueuedDisc {
        std::int32_t diameter;
        std::int32_t v;
        std::int32_t h;
        std::uint32_t colour;
    };
    // Faint discs across pixel edges, overlapping coloured and white ones, a
    // sparkle, and one beyond the edge: more than the queue holds.
    const QueuedDisc discs[] = {
        {51, 5 * 256 + 250, 7 * 256 + 3, 0},      {51, 5 * 256 + 250, 7 * 256 + 3, 0},
        {300, 6 * 256, 7 * 256, 0x00336699},      {700, 6 * 256 + 128, 8 * 256, 0},
        {1200, 12 * 256, 12 * 256, 0},            {90, -300, 4 * 256, 0},
        {400, 12 * 256 + 10, 13 * 256, 0x00FF2000}, {51, 20 * 256, 20 * 256, 0},
        {200, 20 * 256 + 100, 20 * 256 + 100, 0}, {800, 3 * 256, 20 * 256, 0x000040FF},
        {51, 3 * 256, 20 * 256, 0},               {51, 16 * 256 + 10, 2 * 256 + 10, 0},
        {120, 16 * 256 + 200, 3 * 256 + 128, 0},  {51, 17 * 256, 4 * 256, 0x00336699},
        {250, 17 * 256 + 128, 5 * 256 + 250, 0},  {90, 18 * 256 + 40, 2 * 256 + 220, 0},
        {51, 18 * 256 + 255, 3 * 256, 0},         {180, 19 * 256 + 64, 4 * 256 + 64, 0x00FF2000},
        {51, 19 * 256 + 128, 5 * 256 + 128, 0},   {60, 23 * 256 + 200, 23 * 256 + 200, 0},
    };
    SmallImage direct(24, 24, kPixelFormatBGRA);
    ASSERT_NO_FATAL_FAILURE(StartBlack(direct));
    TStarDiscQueue queue;
    for (const QueuedDisc& d : discs) {
        DrawStarDisc(direct.image, d.diameter, d.v, d.h, d.colour);
        queue.Add(canvas_.image, d.diameter, d.v, d.h, d.colour);
    }
    EXPECT_EQ(canvas_.Pixel(7, 5), direct.Pixel(7, 5)) << "the first discs are drawn once the queue is full";
    EXPECT_EQ(canvas_.Pixel(23, 23), 0u) << "the last disc waits in the queue";
    queue.Flush();
    ExpectCanvasLike(direct);
    EXPECT_NE(direct.Pixel(23, 23), 0u);
    direct.image.EndDrawing();
}

TEST_F(StarTest, QueuedPixelsAreThoseOfPixelsPutAtOnce)
{
    struct QueuedPixel {
        std::int32_t h;
        std::int32_t v;
        std::uint32_t value;
    };
    // One pixel written twice in different colours, pixels on every edge and
    // beyond each, and more than the queue holds.
    std::vector<QueuedPixel> pixels = {{3, 4, 0x00FFFFFF}, {3, 4, 0x00336699}, {0, 0, 0x00FFFFFF},
                                       {23, 23, 0x00FFFFFF}, {-1, 5, 0x00FFFFFF}, {5, 24, 0x00FFFFFF},
                                       {24, 5, 0x00FFFFFF}, {5, -1, 0x00FFFFFF}};
    for (std::int32_t i = 0; i < 20; ++i) {
        pixels.push_back({(i * 7) % 24, (i * 5) % 24, 0x00102030u * static_cast<std::uint32_t>(i % 5 + 1)});
    }
    SmallImage direct(24, 24, kPixelFormatBGRA);
    ASSERT_NO_FATAL_FAILURE(StartBlack(direct));
    TPixelWriteQueue queue;
    for (const QueuedPixel& p : pixels) {
        direct.image.PutPixel(p.h, p.v, p.value);
        queue.Add(canvas_.image, p.h, p.v, p.value);
    }
    EXPECT_EQ(canvas_.Pixel(3, 4), direct.Pixel(3, 4)) << "the first pixels are written once the queue is full";
    queue.Flush();
    ExpectCanvasLike(direct);
    direct.image.EndDrawing();
}

TEST_F(StarTest, QueuesWritingIntoTwoImagesInTurnWriteEachIntoItsOwn)
{
    // A 32-bit and a 16-bit image: pixels on the diagonal, one-pixel discs
    // on the other diagonal, every third of each into the 16-bit one.
    SmallImage other(24, 24, kPixelFormatL565);
    ASSERT_NO_FATAL_FAILURE(StartBlack(other));
    TPixelWriteQueue pixels;
    TStarDiscQueue discs;
    for (std::int32_t i = 0; i < 20; ++i) {
        TOffscreenImage& image = i % 3 == 0 ? other.image : canvas_.image;
        pixels.Add(image, i, i, 0x1234);
        discs.Add(image, 100, (23 - i) * 256 + 128, i * 256 + 128, 0);
    }
    pixels.Flush();
    discs.Flush();
    for (std::int32_t i = 0; i < 20; ++i) {
        SmallImage& drawn = i % 3 == 0 ? other : canvas_;
        SmallImage& spared = i % 3 == 0 ? canvas_ : other;
        EXPECT_EQ(drawn.Pixel(i, i), 0x1234u) << i;
        EXPECT_NE(drawn.Pixel(i, 23 - i), 0u) << i;
        EXPECT_EQ(spared.Pixel(i, i), 0u) << i;
        EXPECT_EQ(spared.Pixel(i, 23 - i), 0u) << i;
    }
    other.image.EndDrawing();
}

// The pixel a disc leaves on `before` (all 32 bits), worked out from the
// disc's square as the light rule states it: the pixel's covered area in
// 1/65536, a white star's light in 24 shades up to white, a coloured star's
// colour darkened to the covered 64ths.
std::uint32_t ExpectedDiscPixel(const TOffscreenImage& image, std::uint32_t before, std::int32_t diameter,
                                std::int32_t v, std::int32_t h, std::uint32_t colour, std::int32_t row,
                                std::int32_t column)
{
    const std::int32_t a = diameter >> 1;
    const auto covered = [](std::int32_t low, std::int32_t high, std::int32_t pixel) {
        return std::max(0, std::min(high, pixel * 256 + 256) - std::max(low, pixel * 256));
    };
    // The pixels from the one holding the square's first edge to the one
    // holding its last, even when that edge only touches it.
    if (row < (v - a) >> 8 || row > (v + a) >> 8 || column < (h - a) >> 8 || column > (h + a) >> 8) {
        return before;
    }
    const std::int32_t down = covered(v - a, v + a, row);
    const std::int32_t across = covered(h - a, h + a, column);
    const std::uint32_t channels = before & 0x00FFFFFFu;
    const std::int32_t coverage = down * across;
    if (colour != 0) {
        return AddPixels32(channels, DarkenPixel32(static_cast<std::uint32_t>(coverage >> 10), colour));
    }
    const auto shade = static_cast<std::size_t>((((coverage * 48) >> 16) + 1) >> 1);
    return shade >= TOffscreenImage::kCoverageStarShades
        ? image.StarShade(0)
        : AddPixels32(channels, image.StarShade(TOffscreenImage::kFixedStarShades + shade));
}

TEST_F(StarTest, DiscsOfEverySizeAndOffsetLightTheirCoveredPixels)
{
    // Every pixel starts with its top byte set and channels near and far
    // from saturation, so that a pixel the drawing should leave alone, a
    // lost top byte or a wrong saturation shows.
    const auto background = [](std::int32_t h, std::int32_t v) {
        return 0xA5000000u | static_cast<std::uint32_t>((h * 37 + v * 91) % 256) << 16
            | static_cast<std::uint32_t>((h * 11 + 240) % 256) << 8 | static_cast<std::uint32_t>((v * 53) % 256);
    };
    canvas_.image.BuildStarShades();
    std::uint8_t* base = canvas_.image.GetBaseAddress();
    const std::int32_t rowBytes = canvas_.image.RowBytes();
    const auto raw = [&](std::int32_t h, std::int32_t v) -> std::uint32_t& {
        return reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(v) * rowBytes)[h];
    };
    const std::int32_t diameters[] = {51, 52, 100, 255, 256, 257, 384, 511, 512, 513, 700, 1023, 1024, 1248, 1600, 2600};
    const std::int32_t offsets[] = {0, 1, 100, 128, 200, 255};
    const std::int32_t centres[] = {-2, 0, 1, 11, 22, 23, 25};  // pixels, crossing both edges
    const std::uint32_t colours[] = {0, 0x00336699, 0x00FF2000};
    // The whole image, and a band of rows that cuts discs at its edges.
    const ImageRows bands[] = {{0, 23}, {10, 12}};
    // Draws one disc on the background and compares every pixel with the
    // light rule.
    const auto check = [&](std::int32_t diameter, std::int32_t v, std::int32_t h, std::uint32_t colour, ImageRows band,
                           const auto& draw) {
        for (std::int32_t row = 0; row < 24; ++row) {
            for (std::int32_t column = 0; column < 24; ++column) {
                raw(column, row) = background(column, row);
            }
        }
        draw();
        for (std::int32_t row = 0; row < 24; ++row) {
            for (std::int32_t column = 0; column < 24; ++column) {
                const std::uint32_t before = background(column, row);
                const std::uint32_t expected = row < band.first || row > band.last
                    ? before
                    : ExpectedDiscPixel(canvas_.image, before, diameter, v, h, colour, row, column);
                ASSERT_EQ(raw(column, row), expected)
                    << "diameter " << diameter << " at " << h << ", " << v << " colour " << colour << " rows "
                    << band.first << "-" << band.last << ": pixel " << column << ", " << row;
            }
        }
    };
    int drawn = 0;
    for (const std::int32_t diameter : diameters) {
        for (const std::int32_t offset : offsets) {
            for (const std::int32_t centre : centres) {
                for (const std::uint32_t colour : colours) {
                    for (const ImageRows band : bands) {
                        // Across the left and right edges in one drawing,
                        // the top and bottom in another.
                        for (const bool acrossRows : {false, true}) {
                            const std::int32_t v = (acrossRows ? centre : 11) * 256 + offset;
                            const std::int32_t h = (acrossRows ? 12 : centre) * 256 + (255 - offset);
                            check(diameter, v, h, colour, band,
                                  [&] { DrawCoverageDisc(canvas_.image, diameter, v, h, colour, band); });
                            ++drawn;
                        }
                    }
                }
            }
        }
    }
    // Discs below the sparkle size through the disc queue, which draws the
    // faintest on its own: besides the sizes above, sides that end exactly
    // on a pixel's edge (a pixel touched but not covered), at every corner
    // of the image.
    const std::int32_t queuedDiameters[] = {2, 51, 113, 202, 255, 256, 700};
    const std::int32_t queuedOffsets[] = {0, 54, 100, 155, 200, 255};
    int queued = 0;
    for (const std::int32_t diameter : queuedDiameters) {
        for (const std::int32_t offset : queuedOffsets) {
            for (const std::int32_t centreV : centres) {
                for (const std::int32_t centreH : centres) {
                    for (const std::uint32_t colour : colours) {
                        const std::int32_t v = centreV * 256 + offset;
                        const std::int32_t h = centreH * 256 + (255 - offset);
                        check(diameter, v, h, colour, bands[0], [&] {
                            TStarDiscQueue queue;
                            queue.Add(canvas_.image, diameter, v, h, colour);
                            queue.Flush();
                        });
                        ++queued;
                    }
                }
            }
        }
    }
    EXPECT_EQ(queued, 7 * 6 * 7 * 7 * 3);
    EXPECT_EQ(drawn, 16 * 6 * 7 * 3 * 2 * 2);
}

TEST(StarSizeTest, PrintedAndChartStars)
{
    EXPECT_EQ(StarSizeFromMagnitude(false, 1.0, 650, 600), 1);
    EXPECT_EQ(StarSizeFromMagnitude(false, 1.0, 100, 600), 6);
    EXPECT_EQ(StarSizeFromMagnitude(true, 3.0, 100, 600), 11);
}

class SixteenBitStarTest : public StarTest {
protected:
    SixteenBitStarTest() : StarTest(kPixelFormatL555) {}
};

TEST_F(SixteenBitStarTest, OverlappingFaintStarsSaturateAtWhite)
{
    for (int i = 0; i < 40; ++i) {
        DrawStar(canvas_.image, 8 * 256 + 0x80, 8 * 256 + 0x80, 0, 200, false, 0);
    }
    EXPECT_EQ(canvas_.Pixel(8, 8), 0x7FFFu);
}

} // namespace
