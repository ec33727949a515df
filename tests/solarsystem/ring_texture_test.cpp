/*
 * Checks how a ring's texture is baked and how ring segments are drawn from it, using small
 * pictures with known pixels. The baking tests combine a lit and a shadow picture into a working
 * one in plain memory, then read back which columns hold shadow bytes. The column and segment
 * tests cover the mapping from angle to texture column, whose two ends meet in a seam at plus and
 * minus pi, and the cutting of a segment that crosses it. The last two tests draw into an
 * off-screen image and inspect its pixels.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "solarsystem/ring_texture.h"
#include "tests/graphics/image_test_support.h"

namespace {

// Pi in 16.16 fixed-point radians, rounded down, so plus and minus kPi16 lie just inside the seam.
constexpr Fixed16 kPi16 = 205887;

// Serves for screen coordinates too. The cast drops anything finer than 1/65536: 20.25 becomes
// exactly 1327104, while 20.35 becomes 1333657.
Fixed16 RingColumns16(double column)
{
    return static_cast<Fixed16>(column * 65536.0);
}

// A picture in plain memory: every pixel holds `fill` in each byte, with
// the byte's index added, so that a partial copy shows.
struct MemoryRingPicture {
    MemoryRingPicture(std::int32_t width, std::int32_t height, std::int32_t pixelBytes, std::uint8_t fill)
        : bytes(static_cast<std::size_t>(width * height * pixelBytes))
    {
        // The remainder restarts at each pixel: fill 0x80 with four bytes a pixel gives 0x80,
        // 0x81, 0x82, 0x83 throughout.
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            bytes[i] = static_cast<std::uint8_t>(fill + i % static_cast<std::size_t>(pixelBytes));
        }
        for (std::int32_t row = 0; row < height; ++row) {
            rows.push_back(bytes.data() + static_cast<std::ptrdiff_t>(row * width * pixelBytes));
        }
        // Taken only after the loop, since push_back may move the table that rows.data() points
        // to.
        pixels = {rows.data(), width, height, pixelBytes};
    }
    std::uint8_t At(std::int32_t h, std::int32_t v, std::int32_t byte) const
    {
        return rows[static_cast<std::size_t>(v)][h * pixels.pixelBytes + byte];
    }

    // The row pointers lead into this vector, so it must not be resized after construction, and a
    // copied picture's rows would still point into the original.
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t*> rows;
    RingTexturePixels pixels;
};

// The columns of each row that came from the shadow picture.
std::vector<std::vector<std::int32_t>> ShadowedColumns(const MemoryRingPicture& working, std::uint8_t shadowFill)
{
    // A row without shadow keeps an empty list, so the result has one entry for each row.
    std::vector<std::vector<std::int32_t>> shadowed(static_cast<std::size_t>(working.pixels.height));
    for (std::int32_t v = 0; v < working.pixels.height; ++v) {
        for (std::int32_t h = 0; h < working.pixels.width; ++h) {
            bool fromShadow = true;
            for (std::int32_t byte = 0; byte < working.pixels.pixelBytes; ++byte) {
                fromShadow = fromShadow && working.At(h, v, byte) == shadowFill + byte;
            }
            if (fromShadow) {
                shadowed[static_cast<std::size_t>(v)].push_back(h);
            }
        }
    }
    return shadowed;
}

TEST(RingTextureBaking, TheShadowBandRunsBetweenItsEdgesAtEveryPixelSize)
{
    struct BandCase {
        const char* name;
        RingShadowColumns columns;
        std::vector<std::vector<std::int32_t>> rows;
    };
    // The band includes both edge columns and wraps past column 15 to 0. In the slanting case the
    // first edge moves from 4 toward 6 down the rows, giving starts 4, 4, 5, 5, and the second
    // gives ends 8, 8, 9, 9. Columns are collected in ascending order, so a band from 14 to 2 is
    // listed as 0, 1, 2, 14, 15.
    const BandCase cases[] = {
        {"slanting inward",
         {RingColumns16(4), RingColumns16(6), RingColumns16(8), RingColumns16(10)},
         {{4, 5, 6, 7, 8}, {4, 5, 6, 7, 8}, {5, 6, 7, 8, 9}, {5, 6, 7, 8, 9}}},
        {"across the seam",
         {RingColumns16(14), RingColumns16(14), RingColumns16(2), RingColumns16(2)},
         {{0, 1, 2, 14, 15}, {0, 1, 2, 14, 15}, {0, 1, 2, 14, 15}, {0, 1, 2, 14, 15}}},
        {"edges more than half the width apart: the band starts at the second",
         {RingColumns16(2), RingColumns16(2), RingColumns16(12), RingColumns16(12)},
         {{0, 1, 2, 12, 13, 14, 15}, {0, 1, 2, 12, 13, 14, 15}, {0, 1, 2, 12, 13, 14, 15}, {0, 1, 2, 12, 13, 14, 15}}},
    };
    for (const std::int32_t pixelBytes : {1, 2, 4}) {
        for (const BandCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(pixelBytes * 8) + " bits");
            MemoryRingPicture working(16, 4, pixelBytes, 0x00);
            const MemoryRingPicture lit(16, 4, pixelBytes, 0x40);
            const MemoryRingPicture shadow(16, 4, pixelBytes, 0x80);
            BakeRingTexture(working.pixels, lit.pixels, shadow.pixels, c.columns);
            EXPECT_EQ(ShadowedColumns(working, 0x80), c.rows);
            // Column 10 of row 0 lies outside all three bands. Checking the pixel's last byte
            // shows that its full width was copied.
            EXPECT_EQ(working.At(10, 0, pixelBytes - 1), 0x40 + pixelBytes - 1) << "the rest is the lit picture";
        }
    }
}

TEST(RingTextureBaking, AShadowThatFallsShortOfTheRingPaintsNoBand)
{
    MemoryRingPicture working(16, 4, 4, 0x00);
    const MemoryRingPicture lit(16, 4, 4, 0x40);
    const MemoryRingPicture shadow(16, 4, 4, 0x80);
    RingShadowColumns columns {RingColumns16(8), RingColumns16(8), RingColumns16(8), RingColumns16(8)};
    // The edges remain valid columns of the texture, so this flag alone has to keep the band out.
    columns.present = false;
    BakeRingTexture(working.pixels, lit.pixels, shadow.pixels, columns);
    EXPECT_EQ(ShadowedColumns(working, 0x80), std::vector<std::vector<std::int32_t>>(4));
}

TEST(RingTextureBaking, PicturesOfDifferentSizesLeaveTheTextureAlone)
{
    MemoryRingPicture working(16, 4, 4, 0x00);
    const MemoryRingPicture lit(16, 4, 4, 0x40);
    // One row more than the other two pictures; a mismatch in the shadow picture alone must stop
    // the bake.
    const MemoryRingPicture shadow(16, 5, 4, 0x80);
    BakeRingTexture(working.pixels, lit.pixels, shadow.pixels, {RingColumns16(4), RingColumns16(6), RingColumns16(8), RingColumns16(10)});
    // This pixel is outside the band, so copying the lit picture before comparing the sizes would
    // leave 0x40 here.
    EXPECT_EQ(working.At(0, 0, 0), 0x00);
}

TEST(RingTextureColumns, TheShadowFacesAwayFromTheSunAndWidensInward)
{
    // Ring A with the sunlight along +x: the shadow is centred on angle 0,
    // the middle column, and spans more of the inner circle than the outer.
    constexpr Fract31 kRadius = 214748364;
    // For the outer circle the arc tangent of 214748364 / 436432135 is about 0.457 radians, which
    // is 0.457 * 1024 / (2 pi), or 74.5 columns, to each side of 512. The inner pair gives about
    // 84.4 columns, hence the wider band there.
    const RingShadowColumns columns =
        RingShadowColumnsFor({377153462, kRadius, true}, {436432135, kRadius, true}, {0x7FFFFFFF, 0, 0}, 1024);
    EXPECT_NEAR(columns.firstOuter / 65536.0, 512.0 - 74.5, 0.5);
    EXPECT_NEAR(columns.secondOuter / 65536.0, 512.0 + 74.5, 0.5);
    EXPECT_LT(columns.firstInner, columns.firstOuter);
    EXPECT_GT(columns.secondInner, columns.secondOuter);
    EXPECT_EQ(RingTextureColumn(-kPi16, 1024) >> 16, 0);
    EXPECT_EQ(RingTextureColumn(0, 1024) >> 16, 512);
}

TEST(RingTexturedSegment, ASegmentAcrossTheSeamIsSplitAtItsCrossing)
{
    constexpr std::int32_t kWidth = 64;
    const FixedPoint outer0 {10 << 16, 10 << 16};
    const FixedPoint outer1 {10 << 16, 50 << 16};
    const FixedPoint inner0 {30 << 16, 10 << 16};
    const FixedPoint inner1 {30 << 16, 50 << 16};
    RingSegmentPiece pieces[2];
    // The offsets are 0.1 and 0.3 radians in 16.16, so the short way between the angles is 0.4
    // radians through the seam. The crossing comes after a quarter of it, at h = 10 + 40 / 4 = 20.
    ASSERT_EQ(SplitRingSegment(-kPi16 + 6554, kPi16 - 19661, outer0, outer1, inner0, inner1, kWidth, pieces), 2);
    EXPECT_EQ(pieces[0].outer1.h, pieces[1].outer0.h) << "the halves meet";
    EXPECT_EQ(pieces[0].inner1.h, pieces[1].inner0.h);
    EXPECT_NEAR(pieces[0].outer1.h / 65536.0, 20.0, 0.01) << "a quarter of the way: 0.1 of 0.4 radians";
    EXPECT_NEAR(pieces[0].right / 65536.0, 0.0, 0.01) << "down to -pi";
    EXPECT_NEAR(pieces[1].left / 65536.0, kWidth, 0.01) << "on from +pi";
    ASSERT_EQ(SplitRingSegment(kPi16 - 6554, -kPi16 + 19661, outer0, outer1, inner0, inner1, kWidth, pieces), 2);
    EXPECT_NEAR(pieces[0].right / 65536.0, kWidth, 0.01) << "up to +pi";
    EXPECT_NEAR(pieces[1].left / 65536.0, 0.0, 0.01) << "on from -pi";
    // Passing through angle 0 is no crossing of the seam, so the segment stays whole.
    EXPECT_EQ(SplitRingSegment(-6554, 6554, outer0, outer1, inner0, inner1, kWidth, pieces), 1);
}

// A texture whose red channel is its column number plus one (never black)
// drawn across the seam: every screen column is painted, from columns at
// the texture's two edges only.
TEST(RingTexturedSegment, ADrawnSegmentAcrossTheSeamLeavesNoGapColumn)
{
    constexpr std::int16_t kWidth = 64;
    image_test::SmallImage texture(kWidth, 8);
    image_test::SmallImage sky(60, 40);
    ASSERT_TRUE(texture.ok && sky.ok);
    texture.Begin();
    for (std::int32_t v = 0; v < 8; ++v) {
        for (std::int32_t h = 0; h < kWidth; ++h) {
            // The top byte of red carries h + 1: column 63 is stored as 0x4000 and read back as
            // 0x40 - 1 = 63.
            texture.image.PutPixel(h, v, texture.image.PixelValueFromRGB(
                                             TRGBColour {static_cast<std::uint16_t>((h + 1) * 0x100), 0x8000, 0}));
        }
    }
    texture.image.BuildRowTable();
    sky.Begin();
    const FixedPoint outer0 {10 << 16, 10 << 16};
    const FixedPoint outer1 {10 << 16, 50 << 16};
    const FixedPoint inner0 {30 << 16, 10 << 16};
    const FixedPoint inner1 {30 << 16, 50 << 16};
    DrawRingSegment(sky.image, texture.image, -kPi16 + 6554, kPi16 - 19661, outer0, outer1, inner0, inner1);
    // The segment spans h 10 to 50; its end columns are left out, where rounding decides what is
    // painted.
    for (std::int32_t h = 11; h < 49; ++h) {
        SCOPED_TRACE(h);
        const std::uint32_t pixel = sky.Pixel(h, 20);
        ASSERT_NE(pixel & 0xFFFFFF, 0u) << "painted";
        const std::int32_t column = static_cast<std::int32_t>((pixel >> 16) & 0xFF) - 1;
        // Of 64 columns, 0.1 radian covers about 1 and 0.3 about 3, so the limits leave some
        // slack. A segment drawn the long way round would show middle columns instead.
        EXPECT_TRUE(column <= 3 || column >= kWidth - 7) << "texture column " << column;
    }
}

// Seen edge on, a segment is thinner than a pixel: it is drawn as a
// line one pixel thick along its length, not as scattered dots.
TEST(RingTexturedSegment, AnEdgeOnSegmentIsAnUnbrokenLine)
{
    image_test::SmallImage texture(16, 8);
    image_test::SmallImage sky(60, 40);
    ASSERT_TRUE(texture.ok && sky.ok);
    texture.Begin();
    for (std::int32_t v = 0; v < 8; ++v) {
        for (std::int32_t h = 0; h < 16; ++h) {
            texture.image.PutPixel(h, v, texture.image.PixelValueFromRGB(TRGBColour {0xC000, 0xA000, 0x6000}));
        }
    }
    texture.image.BuildRowTable();
    sky.Begin();
    // Outer points at h 50 and 48, inner ones at h 30 and 29, all within
    // a tenth of a pixel of the row v 20.3.
    const FixedPoint outer0 {RingColumns16(20.25), RingColumns16(50.0)};
    const FixedPoint outer1 {RingColumns16(20.35), RingColumns16(48.0)};
    const FixedPoint inner0 {RingColumns16(20.25), RingColumns16(30.0)};
    const FixedPoint inner1 {RingColumns16(20.35), RingColumns16(29.0)};
    // Both angles, 0.1 and 0.2 radians, are far from the seam, so this segment is not split.
    DrawRingSegment(sky.image, texture.image, 6554, 13107, outer0, outer1, inner0, inner1);
    const std::uint32_t ground = sky.Pixel(0, 0);
    // Only columns that both long edges span are checked: one runs from h 30 to 50, the other from
    // 29 to 48.
    for (std::int32_t h = 31; h < 48; ++h) {
        SCOPED_TRACE(h);
        std::int32_t painted = 0;
        for (std::int32_t v = 0; v < 40; ++v) {
            painted += sky.Pixel(h, v) != ground ? 1 : 0;
        }
        EXPECT_GE(painted, 1) << "the line is unbroken";
        EXPECT_LE(painted, 2) << "and thin";
    }
}

} // namespace
