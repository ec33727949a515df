/*
 * Checks the blitter by copying from a source whose pixels encode their own position, so that a
 * destination pixel tells which source pixel it came from. Quads are tested first: plain,
 * mirrored, shaded, extreme, rotated and reading past a row's end. Stretched and keyed rectangles
 * follow, then 16-bit pixels. Expected shades come from the pixel operations themselves, so these
 * tests pin the mapping and the choice of operation more than the arithmetic. Both images must be
 * open for pixel access, and the source's row table built, before a quad is drawn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "graphics/blitter.h"
#include "graphics/pixel_operations.h"
#include "tests/graphics/image_test_support.h"

namespace {

using image_test::SmallImage;

// One pixel in 16.16 fixed point. Shading levels use the same scale, with 0x10000 as full
// brightness.
constexpr Fixed16 kPixel = 0x10000;

// A source whose every pixel tells where it lies, and a destination, both
// between Begin and End of pixel access.
class BlitTest : public ::testing::Test {
protected:
    explicit BlitTest(PixelFormat format = kPixelFormatBGRA, std::int16_t destinationSize = 100)
        : source_(100, 100, format), destination_(destinationSize, destinationSize, format)
    {
    }

    void SetUp() override
    {
        ASSERT_TRUE(source_.ok);
        ASSERT_TRUE(destination_.ok);
        source_.Begin();
        for (std::int32_t v = 0; v < 100; ++v) {
            for (std::int32_t h = 0; h < 100; ++h) {
                source_.image.PutPixel(h, v, SourcePixel(h, v));
            }
        }
        // Quad hands this table to the blitter, so it has to exist before the first call.
        source_.image.BuildRowTable();
        destination_.Begin();
        Clear(0);
    }

    // In 32 bits, row and column have a byte each: (30, 40) gives 0x3C3207. The offset of 20 keeps
    // both bytes above zero, and 99 + 20 still fits in a byte, so no position repeats or equals a
    // cleared pixel. In 16 bits each field has five bits, so the pattern repeats every 32 pixels.
    std::uint32_t SourcePixel(std::int32_t h, std::int32_t v) const
    {
        if (source_.image.DepthShift() == 1) {
            return static_cast<std::uint32_t>((v % 32) << 10 | (h % 32) << 5 | ((h + v) % 32));
        }
        return static_cast<std::uint32_t>(0x10000 * (v + 20) + 0x100 * (h + 20) + 7);
    }

    void Clear(std::uint32_t value)
    {
        for (std::int32_t v = 0; v < destination_.image.Height(); ++v) {
            for (std::int32_t h = 0; h < destination_.image.Width(); ++h) {
                destination_.image.PutPixel(h, v, value);
            }
        }
    }

    // Maps the whole source onto the parallelogram with corner q, where r is the end of the
    // source's top edge and s the end of its left edge. The last value is the destination colour
    // to match in kBlitPaintMatching and the tint in the shading modes; the colour painted on a
    // match is fixed at 0x00123456.
    bool Quad(FixedPoint q, FixedPoint r, FixedPoint s, std::int32_t mode, std::int32_t level = 0x10000,
              bool triangle = false, std::uint32_t key = 0x00FF00FF, std::uint32_t matchOrTint = 0)
    {
        return BlitQuad(&destination_.image, destination_.image.GetBaseAddress(), q, r, s, &source_.image,
                        source_.image.GetBaseAddress(), {0, 0, 100 * kPixel, 100 * kPixel}, source_.image.GetRowTable(), 1,
                        key, mode, level, 0x00123456, matchOrTint, triangle);
    }

    std::uint32_t At(std::int32_t h, std::int32_t v) { return destination_.Pixel(h, v); }

    SmallImage source_;
    SmallImage destination_;
};

// Fixed points give the vertical part first, while At and SourcePixel take the horizontal one
// first.
const FixedPoint kOrigin {0, 0};
const FixedPoint kTopRight {0, 100 * kPixel};
const FixedPoint kBottomLeft {100 * kPixel, 0};

TEST_F(BlitTest, TheIdentityQuadCopiesOneToOneAndItsTriangleHalf)
{
    ASSERT_TRUE(Quad(kOrigin, kTopRight, kBottomLeft, kBlitCopy));
    int differing = 0;
    for (std::int32_t v = 0; v < 100; ++v) {
        for (std::int32_t h = 0; h < 100; ++h) {
            differing += At(h, v) != SourcePixel(h, v) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);

    Clear(0);
    // Only the half next to q is drawn, where h + v stays below 100: (45, 53) sums to 98 and is
    // copied, (60, 45) sums to 105 and stays clear.
    Quad(kOrigin, kTopRight, kBottomLeft, kBlitCopy, 0x10000, true);
    EXPECT_EQ(At(10, 10), SourcePixel(10, 10));
    EXPECT_EQ(At(5, 90), SourcePixel(5, 90));
    EXPECT_EQ(At(90, 90), 0u);
    EXPECT_EQ(At(60, 45), 0u);
    EXPECT_EQ(At(45, 53), SourcePixel(45, 53));

    Clear(0);
    Quad(kOrigin, kBottomLeft, kTopRight, kBlitCopy);
    EXPECT_EQ(At(10, 70), SourcePixel(70, 10)) << "swapping r and s mirrors about the diagonal";
    EXPECT_EQ(At(99, 3), SourcePixel(3, 99));
}

TEST_F(BlitTest, ShadingLevelsAndGuards)
{
    // Levels scale down to 64 steps, so 0x8000 becomes 32, which halves each channel.
    const struct {
        std::int32_t level;
        std::uint32_t expected;
    } levels[] = {{0x10000, SourcePixel(30, 40)}, {0x8000, DarkenPixel32(32, SourcePixel(30, 40))}, {0, 0}};
    for (const auto& c : levels) {
        // White rather than 0, so that the black result of level 0 is seen to be drawn.
        Clear(0x00FFFFFF);
        Quad(kOrigin, kTopRight, kBottomLeft, kBlitShade, c.level);
        EXPECT_EQ(At(30, 40), c.expected) << std::hex << c.level;
    }
    EXPECT_EQ(DarkenPixel32(32, 0x00405060), 0x00202830u);

    Clear(0);
    // With a tint, the pixel is mixed with that colour instead of being darkened.
    Quad(kOrigin, kTopRight, kBottomLeft, kBlitShade, 0x10000, false, 0, 0x00FF0000);
    EXPECT_EQ(At(30, 40), TintPixel32(64, SourcePixel(30, 40), 0x00FF0000));

    // Corner levels: full brightness at the top-left corner (byte 124: 2 + 62),
    // level 2 at the other three.
    Quad(kOrigin, kTopRight, kBottomLeft, kBlitShadeCorners, 0x7C000000);
    // Brightness falls off from the bright corner. The middle between 64 and 2 is 33, and pixel
    // (50, 0) lies just past halfway, so it gets 32.
    EXPECT_EQ(At(0, 0), DarkenPixel32(63, SourcePixel(0, 0)));
    EXPECT_EQ(At(99, 99), DarkenPixel32(2, SourcePixel(99, 99)));
    EXPECT_EQ(At(50, 0), DarkenPixel32(32, SourcePixel(50, 0)));

    // A one-pixel source onto a quad more than 1000 times its size: nothing.
    Clear(0);
    BlitQuad(&destination_.image, destination_.image.GetBaseAddress(), {-1100 * kPixel, -1100 * kPixel},
             {-1100 * kPixel, 1100 * kPixel}, {1100 * kPixel, -1100 * kPixel}, &source_.image, source_.image.GetBaseAddress(),
             {0, 0, kPixel, kPixel}, source_.image.GetRowTable(), 1, 0xFF00FF, kBlitCopy, 0x10000, 0, 0, false);
    EXPECT_EQ(At(50, 50), 0u);

    // Corners far beyond what the map handles: every pixel takes the centre.
    BlitQuad(&destination_.image, destination_.image.GetBaseAddress(), {-6000 * kPixel, -6000 * kPixel},
             {-6000 * kPixel, 6000 * kPixel}, {6000 * kPixel, -6000 * kPixel}, &source_.image, source_.image.GetBaseAddress(),
             {0, 0, 100 * kPixel, 100 * kPixel}, source_.image.GetRowTable(), 1, 0xFF00FF, kBlitCopy, 0x10000, 0, 0, false);
    EXPECT_EQ(At(3, 4), SourcePixel(50, 50));
    EXPECT_EQ(At(97, 80), SourcePixel(50, 50));

    SmallImage shallow(10, 10, kPixelFormatL555);
    shallow.Begin();
    EXPECT_FALSE(BlitQuad(&shallow.image, shallow.image.GetBaseAddress(), kOrigin, kTopRight, kBottomLeft, &source_.image,
                          source_.image.GetBaseAddress(), {0, 0, 100 * kPixel, 100 * kPixel}, source_.image.GetRowTable(), 1,
                          0, kBlitCopy, 0x10000, 0, 0, false))
        << "pixel sizes differ";
}

// Inverts the parallelogram in floating point and compares each inner pixel with the source
// position this gives, using the rule of the mode under test.
TEST_F(BlitTest, ARotatedParallelogramMatchesTheAffineMapInEveryMode)
{
    // 50 source pixels along each edge, rotated 30 degrees and sheared,
    // onto the 100 x 100 destination.
    const double angle = 0.5235987755982988;
    const FixedPoint q {static_cast<Fixed16>(20.0 * kPixel), static_cast<Fixed16>(30.0 * kPixel)};
    const FixedPoint r {static_cast<Fixed16>((20.0 + 50 * std::sin(angle)) * kPixel), static_cast<Fixed16>((30.0 + 50 * std::cos(angle)) * kPixel)};
    const FixedPoint s {static_cast<Fixed16>((20.0 + 60 * std::cos(angle)) * kPixel), static_cast<Fixed16>((30.0 - 20 * std::sin(angle)) * kPixel)};
    // The edges as plain numbers: about (43.3, 25) and (-10, 52), horizontal part first. Their
    // determinant, the area covered, is about 2500 pixels.
    const double e1h = (r.h - q.h) / double(kPixel), e1v = (r.v - q.v) / double(kPixel);
    const double e2h = (s.h - q.h) / double(kPixel), e2v = (s.v - q.v) / double(kPixel);
    const double det = e1h * e2v - e1v * e2h;
    for (const std::int32_t mode : {kBlitCopy, kBlitKeyed, kBlitPaintMatching, kBlitBlend, kBlitShade, kBlitShadeCorners}) {
        Clear(0x00010101);
        // The last argument equals the cleared background, so kBlitPaintMatching matches
        // everywhere. Level 0x8000 is step 32 of 64; for kBlitShadeCorners, 0 gives the lowest
        // level, 2, at all four corners.
        Quad(q, r, s, mode, mode == kBlitShadeCorners ? 0 : 0x8000, false, SourcePixel(20, 20), 0x00010101);
        int checked = 0;
        int mismatched = 0;
        for (std::int32_t v = 0; v < 100; ++v) {
            for (std::int32_t h = 0; h < 100; ++h) {
                // Measured from the pixel's centre, hence the half. The next lines solve for a and
                // b, the fractions travelled along the two edges.
                const double ph = h + 0.5 - q.h / double(kPixel);
                const double pv = v + 0.5 - q.v / double(kPixel);
                const double a = (ph * e2v - pv * e2h) / det;
                const double b = (e1h * pv - e1v * ph) / det;
                // Leaves out a rim of about one pixel, where rounding decides whether a pixel
                // belongs to the quad.
                if (a < 0.02 || a > 0.98 || b < 0.02 || b > 0.98) {
                    continue;
                }
                ++checked;
                const double sourceH = a * 100;
                const double sourceV = b * 100;
                bool matched = false;
                // Fixed-point steps may land one source pixel beside the exact position, so any of
                // the nine around it will do. After the rim is cut, positions run from 2 to 98, so
                // the neighbours stay inside the source.
                for (int dv = -1; dv <= 1 && !matched; ++dv) {
                    for (int dh = -1; dh <= 1 && !matched; ++dh) {
                        const std::int32_t sh = static_cast<std::int32_t>(sourceH) + dh;
                        const std::int32_t sv = static_cast<std::int32_t>(sourceV) + dv;
                        const std::uint32_t pixel = SourcePixel(sh, sv);
                        std::uint32_t expected = 0;
                        switch (mode) {
                        case kBlitCopy: expected = pixel; break;
                        // Key pixels leave the cleared background as it was.
                        case kBlitKeyed: expected = pixel == SourcePixel(20, 20) ? 0x00010101 : pixel; break;
                        case kBlitPaintMatching: expected = pixel == SourcePixel(20, 20) ? 0x00010101 : 0x00123456; break;
                        case kBlitBlend: expected = pixel == SourcePixel(20, 20) ? 0x00010101 : BlendPixel32(32, pixel, 0x00010101); break;
                        case kBlitShade: expected = TintPixel32(32, pixel, 0x00010101); break;
                        default: expected = TintPixel32(2, pixel, 0x00010101); break;
                        }
                        matched = At(h, v) == expected;
                    }
                }
                mismatched += matched ? 0 : 1;
            }
        }
        // Guards against an empty comparison: with the rim gone, about 0.96 x 0.96 x 2500 = 2300
        // pixels remain.
        EXPECT_GT(checked, 1500) << mode;
        EXPECT_EQ(mismatched, 0) << mode;
    }
}

TEST_F(BlitTest, AKeyColourPaintedByTheDrawingLayerIsStillSkipped)
{
    source_.image.GetDevice()->FillRectangle({0, 0, 10, 10}, platform::DeviceBrush::Solid(0xFF00FF));
    // Painting goes through the device, so pixel access is asked for again and the row table
    // rebuilt before the quad reads the source.
    source_.image.BeginPixelAccess();
    source_.image.BuildRowTable();
    Quad(kOrigin, kTopRight, kBottomLeft, kBlitKeyed, 0x10000, false, 0x00FF00FF);
    EXPECT_EQ(At(5, 5), 0u);
    EXPECT_EQ(At(15, 5), SourcePixel(15, 5));
}

// Pictures pad each row past its right edge with the edge colour: a quad may
// read that padding just beyond the right edge, but a column left of the
// first must read nothing, never the padding at the end of the row above.
TEST_F(BlitTest, QuadReadsStopAtTheRowsOwnPaddingOnEitherSide)
{
    constexpr std::uint32_t kPadding = 0x00ABCDEF;
    const std::int32_t slots = source_.image.RowBytes() / 4;
    // The cases below need at least one padded column.
    ASSERT_GT(slots, 100);
    std::uint8_t* const* rows = source_.image.GetRowTable();
    for (std::int32_t v = 0; v < 100; ++v) {
        // Fills the columns from 100 up to the row's full width in bytes, which PutPixel is not
        // used for here.
        for (std::int32_t h = 100; h < slots; ++h) {
            std::memcpy(rows[v] + static_cast<std::ptrdiff_t>(h) * 4, &kPadding, 4);
        }
    }
    // The quad is one to one, so source column = h + sourceLeft: -1 + 0 is the column before the
    // row, 1 + 99 is column 100, and (slots - 99) + 98 is slots - 1, the last one stored.
    const struct {
        Fixed16 sourceLeft;
        std::int32_t h;
        std::uint32_t expected;
        const char* what;
    } cases[] = {
        {-kPixel, 0, 0u, "column -1 reads nothing"},
        {-kPixel, 1, SourcePixel(0, 50), "column 0"},
        {kPixel, 99, kPadding, "the padding just beyond the right edge"},
        {(slots - 99) * kPixel, 98, kPadding, "the last padded column"},
        {(slots - 99) * kPixel, 99, 0u, "past the padded width reads nothing"},
    };
    for (const auto& c : cases) {
        Clear(0);
        BlitQuad(&destination_.image, destination_.image.GetBaseAddress(), kOrigin, kTopRight, kBottomLeft, &source_.image,
                 source_.image.GetBaseAddress(), {0, c.sourceLeft, 100 * kPixel, c.sourceLeft + 100 * kPixel},
                 source_.image.GetRowTable(), 1, 0x00FF00FF, kBlitCopy, 0x10000, 0, 0, false);
        EXPECT_EQ(At(c.h, 50), c.expected) << c.what;
    }
}

TEST_F(BlitTest, StretchedAndKeyedRectanglesClipTheCallersSourceRectangle)
{
    platform::ToolboxRect sourceRect {-10, -10, 50, 50};   // top, left, bottom, right
    ASSERT_TRUE(BlitStretched(&destination_.image, destination_.image.GetBaseAddress(), {0, 0, 100, 100}, &source_.image,
                              source_.image.GetBaseAddress(), sourceRect, 0x00FF00FF, kStretchCopy));
    // The rectangle is passed by reference and comes back clipped to the source. The clipped 50 x
    // 50 part is then stretched over the whole destination, doubling it: (41, 23) reads (20, 11).
    EXPECT_EQ(sourceRect, (platform::ToolboxRect {0, 0, 50, 50}));
    EXPECT_EQ(At(0, 0), SourcePixel(0, 0));
    EXPECT_EQ(At(41, 23), SourcePixel(20, 11));
    EXPECT_EQ(At(99, 99), SourcePixel(49, 49));

    Clear(0x00010203);
    // Only the right side reaches outside. The remaining 10 x 10 pixels match the destination's
    // size, so each is added to the background without scaling.
    sourceRect = {0, 90, 10, 120};
    BlitStretched(&destination_.image, destination_.image.GetBaseAddress(), {0, 0, 10, 10}, &source_.image,
                  source_.image.GetBaseAddress(), sourceRect, 0x00FF00FF, kStretchAdd);
    EXPECT_EQ(sourceRect, (platform::ToolboxRect {0, 90, 10, 100}));
    EXPECT_EQ(At(0, 0), AddPixels32(SourcePixel(90, 0), 0x00010203));

    Clear(0);
    sourceRect = {90, 90, 110, 110};
    // The offset, vertical part first, is added to source positions: (90, 90) lands on h 90 - 85 =
    // 5, v 90 - 80 = 10. The key pixel (92, 91) lands on (7, 11). A level above 0x10000 copies
    // unshaded.
    ASSERT_TRUE(BlitRectKeyed(&destination_.image, destination_.image.GetBaseAddress(), {-80, -85}, &source_.image,
                              source_.image.GetBaseAddress(), sourceRect, SourcePixel(92, 91), 0x20000));
    EXPECT_EQ(sourceRect, (platform::ToolboxRect {90, 90, 100, 100}));
    EXPECT_EQ(At(5, 10), SourcePixel(90, 90));
    EXPECT_EQ(At(7, 11), 0u) << "the key colour is skipped";
    EXPECT_EQ(At(14, 19), SourcePixel(99, 99));
    // One past the last clipped pixel, so nothing may be drawn there.
    EXPECT_EQ(At(15, 20), 0u);

    sourceRect = {90, 90, 100, 100};
    BlitRectKeyed(&destination_.image, destination_.image.GetBaseAddress(), {-80, -85}, &source_.image,
                  source_.image.GetBaseAddress(), sourceRect, 0x00FF00FF, 0x8000);
    EXPECT_EQ(At(5, 10), DarkenPixel32(32, SourcePixel(90, 90)));
}

// Runs the same fixture with 16-bit images, which also switches SourcePixel to its five-bit
// pattern.
class ShallowBlitTest : public BlitTest {
protected:
    ShallowBlitTest() : BlitTest(kPixelFormatL555) {}
};

TEST_F(ShallowBlitTest, SixteenBitQuadsCopyAndBlendWithSaturation)
{
    Quad(kOrigin, kTopRight, kBottomLeft, kBlitCopy);
    EXPECT_EQ(At(33, 17), SourcePixel(33, 17));
    Clear(0x7C00);
    // No source pixel equals the key 0xFFFF, since the pattern leaves the top bit clear, so all of
    // them blend.
    Quad(kOrigin, kTopRight, kBottomLeft, kBlitBlend, 0x10000, false, 0xFFFF);
    EXPECT_EQ(At(33, 17), BlendPixel16(64, static_cast<std::uint16_t>(SourcePixel(33, 17)), 0x7C00, kPixelFormatL555));
    // The highest field of the background is already full at 31. Adding the source's 17 must leave
    // it at 31 and not wrap round.
    EXPECT_EQ(At(33, 17) & 0x7C00, 0x7C00u);
}

} // namespace
