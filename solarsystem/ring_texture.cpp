/*
 * Builds the ring texture with the planet's shadow painted in and draws it onto the sky segment by
 * segment. RingTextureColumn is the shared link between angles and columns: RingShadowColumnsFor
 * uses it to place the shadow's edges, which BakeRingTexture follows from the outer row to the
 * inner one, and SplitRingSegment uses it to choose the part of the texture for a segment.
 * DrawRingSegment widens a thin segment, splits it at the seam and blits each piece as two
 * triangles. Columns wrap around at the picture's sides, so both the baking and the splitting must
 * handle a range that passes the seam.
 */
#include "solarsystem/ring_texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "astro/core/truncation.h"
#include "graphics/offscreen_image.h"
#include "platform/rgb_colour.h"

namespace {

// 1 / (2 pi) in 16.16.
constexpr std::int64_t kTurnsPerRadian16 = 10430;
// pi and 2 pi in 16.16 radians.
constexpr std::int64_t kPi16 = 205887;
// Rounded on its own, so it is one more than twice kPi16.
constexpr std::int64_t kTwoPi16 = 411775;

Fixed16 SaturatedFixed16(std::int64_t value)
{
    return static_cast<Fixed16>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// The angle of the shadow edge's point on a circle: limit along s and the
// offset across it, on the perpendicular (s.y, -s.x).
Fixed16 ShadowEdgeAngle(Fract31 limit, Fract31 across, const FixedVector3& s)
{
    // For s = (1, 0) the point is (limit, -across), so a positive offset gives a negative angle.
    // The products are added in 64 bits because the sum of two 32-bit values may not fit in 32.
    const std::int64_t x = std::int64_t {MultiplyFract31(limit, s.x)} + MultiplyFract31(across, s.y);
    const std::int64_t y = std::int64_t {MultiplyFract31(limit, s.y)} - MultiplyFract31(across, s.x);
    return FixedAtan2(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
}

// inner - outer brought into -width/2 .. width/2 (16.16).
std::int64_t WrappedColumnChange(std::int64_t outer, std::int64_t inner, std::int32_t width)
{
    const std::int64_t whole = std::int64_t {width} << 16;
    std::int64_t change = inner - outer;
    // In a picture 512 wide, going from column 510 to column 4 is a change of -506, which becomes
    // +6 through the seam.
    if (change > whole / 2) {
        change -= whole;
    } else if (change < -whole / 2) {
        change += whole;
    }
    return change;
}

std::int32_t WrappedColumn(std::int64_t column16, std::int32_t width)
{
    const std::int64_t column = column16 >> 16;
    const std::int64_t wrapped = column % width;
    // The remainder keeps the sign of the column: -3 in a width of 512 stays -3 and becomes 509
    // here.
    return static_cast<std::int32_t>(wrapped < 0 ? wrapped + width : wrapped);
}

FixedPoint PointBetween(const FixedPoint& a, const FixedPoint& b, double f)
{
    return {TruncateToInt32(a.v + (static_cast<double>(b.v) - a.v) * f),
            TruncateToInt32(a.h + (static_cast<double>(b.h) - a.h) * f)};
}

// A segment thinner than a pixel (the rings seen nearly edge on) covers
// few pixel centres and would show as scattered dots. Its longer pair of
// opposite sides (the outer and inner edges, or its two radial edges) lie
// almost on one line: they move half a pixel apart to either side of it,
// so that the segment covers a line one pixel thick.
void WidenThinRingSegment(FixedPoint& outer0, FixedPoint& outer1, FixedPoint& inner0, FixedPoint& inner1)
{
    constexpr double kOnePixel = 65536.0;
    // The corners go around the outline, as the area sum needs; with the inner two swapped the
    // sides would cross and parts of the area cancel.
    const FixedPoint* corners[4] = {&outer0, &outer1, &inner1, &inner0};
    double twiceArea = 0.0;
    for (std::size_t i = 0; i < 4; ++i) {
        const FixedPoint& a = *corners[i];
        const FixedPoint& b = *corners[(i + 1) % 4];
        twiceArea += (static_cast<double>(a.h) * b.v - static_cast<double>(b.h) * a.v) / (kOnePixel * kOnePixel);
    }
    const auto span = [](const FixedPoint& from, const FixedPoint& to) {
        return std::pair {(static_cast<double>(to.v) - from.v) / kOnePixel, (static_cast<double>(to.h) - from.h) / kOnePixel};
    };
    const auto [outerV, outerH] = span(outer0, outer1);
    const auto [innerV, innerH] = span(inner0, inner1);
    const auto [radial0V, radial0H] = span(outer0, inner0);
    const auto [radial1V, radial1H] = span(outer1, inner1);
    const double edges = std::hypot(outerV, outerH) + std::hypot(innerV, innerH);
    const double radials = std::hypot(radial0V, radial0H) + std::hypot(radial1V, radial1H);
    const bool acrossEdges = edges >= radials;
    const double length = std::max(edges, radials) / 2.0;
    // Area over mean length is the mean thickness: sides of 20 pixels around an area of 8 are 0.4
    // pixels apart and get widened, while an area of 20 is left alone. Segments shorter than a
    // pixel are left alone too.
    if (length < 1.0 || std::fabs(twiceArea) / 2.0 >= length) {
        return;
    }
    const double alongV = acrossEdges ? outerV + innerV : radial0V + radial1V;
    const double alongH = acrossEdges ? outerH + innerH : radial0H + radial1H;
    const double along = std::hypot(alongV, alongH);
    if (along <= 0.0) {
        return;
    }
    // The mean direction turned a quarter turn, at a length of half a pixel (32768 in 16.16).
    const auto shiftV = static_cast<Fixed16>(alongH / along * kOnePixel / 2.0);
    const auto shiftH = static_cast<Fixed16>(-alongV / along * kOnePixel / 2.0);
    const auto move = [](FixedPoint& point, Fixed16 v, Fixed16 h) {
        point.v += v;
        point.h += h;
    };
    // One side of the pair: the outer edge, or the first radial edge.
    move(outer0, shiftV, shiftH);
    // outer0 and inner1 belong to opposite sides under either pairing; only outer1 and inner0
    // change sides.
    move(acrossEdges ? outer1 : inner0, shiftV, shiftH);
    move(acrossEdges ? inner0 : outer1, -shiftV, -shiftH);
    move(inner1, -shiftV, -shiftH);
}

} // namespace

// In a width of 512, pi / 2 falls just under column 384. The factor 10430 is rounded down, so -pi
// and pi give about 0.01 and 511.99, both still inside the picture.
Fixed16 RingTextureColumn(Fixed16 angle, std::int32_t width)
{
    const std::int64_t scale = std::int64_t {width} * kTurnsPerRadian16;
    return SaturatedFixed16(std::int64_t {angle} * scale / 65536 + (std::int64_t {width} << 16) / 2);
}

// The first edge takes the positive half width and the second the negative one. A circle the
// shadow does not reach has half width 0, so both its columns fall at the angle of s and the band
// narrows to a single column there.
RingShadowColumns RingShadowColumnsFor(const RingShadowReach& inner, const RingShadowReach& outer,
                                       const FixedVector3& sunInRingPlane, std::int32_t width)
{
    const FixedVector3& s = sunInRingPlane;
    return {RingTextureColumn(ShadowEdgeAngle(outer.limit, outer.halfWidth, s), width),
            RingTextureColumn(ShadowEdgeAngle(inner.limit, inner.halfWidth, s), width),
            RingTextureColumn(ShadowEdgeAngle(outer.limit, -outer.halfWidth, s), width),
            RingTextureColumn(ShadowEdgeAngle(inner.limit, -inner.halfWidth, s), width),
            inner.reaches || outer.reaches};
}

void BakeRingTexture(const RingTexturePixels& working, const RingTexturePixels& variant,
                     const RingTexturePixels& shadow, const RingShadowColumns& columns)
{
    const std::int32_t width = working.width;
    const std::int32_t height = working.height;
    const std::int32_t bytes = working.pixelBytes;
    // A mismatch leaves the working texture untouched; the test also keeps the divisions by height
    // below from dividing by zero.
    if (width <= 0 || height <= 0 || bytes <= 0 || variant.width != width || variant.height != height ||
        shadow.width != width || shadow.height != height || variant.pixelBytes != bytes || shadow.pixelBytes != bytes) {
        return;
    }
    const auto rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(bytes);
    for (std::int32_t row = 0; row < height; ++row) {
        std::memcpy(working.rows[row], variant.rows[row], rowBytes);
    }
    if (!columns.present) {
        return;
    }
    // The change is spread over the rows: from column 200 to 210 in 10 rows the edge moves one
    // column a row, and the last row is at 209.
    const std::int64_t firstStep = WrappedColumnChange(columns.firstOuter, columns.firstInner, width) / height;
    const std::int64_t secondStep = WrappedColumnChange(columns.secondOuter, columns.secondInner, width) / height;
    const std::int64_t whole = std::int64_t {width} << 16;
    // Chooses the edge from which the band runs to the right. In a width of 512, inner columns 218
    // and 294 start at the first edge, and so do 474 and 38, whose difference is negative; 10 and
    // 500 differ by 490, so the band starts at the second edge and passes the seam.
    const bool fromFirst = std::int64_t {columns.secondInner} - columns.firstInner < whole / 2;
    std::int64_t start = fromFirst ? columns.firstOuter : columns.secondOuter;
    std::int64_t end = fromFirst ? columns.secondOuter : columns.firstOuter;
    const std::int64_t startStep = fromFirst ? firstStep : secondStep;
    const std::int64_t endStep = fromFirst ? secondStep : firstStep;
    for (std::int32_t row = 0; row < height; ++row) {
        std::int64_t last = end;
        // An end left of the start lies beyond the seam: from 474 to 38 becomes 474 to 550, which
        // is 77 columns counting both ends.
        if ((last >> 16) < (start >> 16)) {
            last += whole;
        }
        const std::int64_t count = std::min<std::int64_t>((last >> 16) - (start >> 16) + 1, width);
        std::int32_t column = WrappedColumn(start, width);
        for (std::int64_t i = 0; i < count; ++i) {
            const std::size_t offset = static_cast<std::size_t>(column) * static_cast<std::size_t>(bytes);
            std::memcpy(working.rows[row] + offset, shadow.rows[row] + offset, static_cast<std::size_t>(bytes));
            column = column + 1 == width ? 0 : column + 1;
        }
        // The positions may run past the picture's sides; WrappedColumn brings the start back when
        // the row is painted.
        start += startStep;
        end += endStep;
    }
}

std::int32_t SplitRingSegment(Fixed16 angle0, Fixed16 angle1, const FixedPoint& outer0, const FixedPoint& outer1,
                              const FixedPoint& inner0, const FixedPoint& inner1, std::int32_t width,
                              RingSegmentPiece (&pieces)[2])
{
    const Fixed16 left = RingTextureColumn(angle0, width);
    const Fixed16 right = RingTextureColumn(angle1, width);
    const std::int64_t half = (std::int64_t {width} << 16) / 2;
    const std::int64_t span = std::int64_t {right} - left;
    // A step of more than half the picture is taken to go the short way, through the seam. In a
    // width of 512, angles 3.0 and -3.083 give columns of about 500.5 and 4.8, and the upward
    // crossing lies at (pi - 3.0) / 0.2, about 0.71 of the way.
    if (span <= half && span >= -half) {
        pieces[0] = {left, right, outer0, outer1, inner0, inner1};
        return 1;
    }
    // Walking down through -pi (angle0 negative) or up through +pi.
    const bool down = span > half;
    const double a0 = angle0;
    const double a1 = angle1;
    const double f = down ? (a0 + kPi16) / (a0 - a1 + kTwoPi16) : (kPi16 - a0) / (a1 - a0 + kTwoPi16);
    if (!std::isfinite(f)) {
        // A whole turn in one step (from -pi to +pi): nothing to place.
        return 0;
    }
    const double crossing = std::clamp(f, 0.0, 1.0);
    const FixedPoint outerMid = PointBetween(outer0, outer1, crossing);
    const FixedPoint innerMid = PointBetween(inner0, inner1, crossing);
    // The first piece ends at one side of the picture and the second starts at the opposite side.
    // Both use the same middle corners, so they meet on the screen without a gap.
    const Fixed16 seamFrom = RingTextureColumn(static_cast<Fixed16>(down ? -kPi16 : kPi16), width);
    const Fixed16 seamTo = RingTextureColumn(static_cast<Fixed16>(down ? kPi16 : -kPi16), width);
    pieces[0] = {left, seamFrom, outer0, outerMid, inner0, innerMid};
    pieces[1] = {seamTo, right, outerMid, outer1, innerMid, inner1};
    return 2;
}

void DrawRingSegment(TOffscreenImage& sky, TOffscreenImage& texture, Fixed16 angle0, Fixed16 angle1,
                     FixedPoint outer0, FixedPoint outer1, FixedPoint inner0, FixedPoint inner1)
{
    std::uint8_t* const* rows = texture.GetRowTable();
    std::uint8_t* skyBase = sky.GetBaseAddress();
    std::uint8_t* textureBase = texture.GetBaseAddress();
    // The blitter maps pictures onto 16- and 32-bit pixels only.
    constexpr std::int32_t kLeastBlittedPixelBytes = 2;
    if (rows == nullptr || skyBase == nullptr || textureBase == nullptr || sky.PixelBytes() < kLeastBlittedPixelBytes) {
        return;
    }
    const std::int32_t width = texture.Width();
    const Fixed16 bottom = static_cast<Fixed16>(texture.Height()) << 16;
    const std::uint32_t key = sky.PixelValueFromRGB(TRGBColour {0, 0, 0});
    constexpr std::int32_t kFullLevel = 0x10000;
    // Widening comes before the split, so that the middle corners are taken from the moved ones
    // and both pieces shift alike. The corners are copies, and the caller's stay as they were.
    WidenThinRingSegment(outer0, outer1, inner0, inner1);
    RingSegmentPiece pieces[2];
    const std::int32_t count = SplitRingSegment(angle0, angle1, outer0, outer1, inner0, inner1, width, pieces);
    for (std::int32_t i = 0; i < count; ++i) {
        const RingSegmentPiece& piece = pieces[i];
        const FixedRect upright {0, piece.left, bottom, piece.right};
        // The second triangle starts from inner1, the corner opposite outer0, so its texture
        // rectangle has both directions reversed: inner1 gets the bottom right, inner0 the bottom
        // left and outer1 the top right. The two triangles share the diagonal from outer1 to
        // inner0.
        const FixedRect turned {bottom, piece.right, 0, piece.left};
        BlitQuad(&sky, skyBase, piece.outer0, piece.outer1, piece.inner0, &texture, textureBase, upright, rows, 1, key,
                 kBlitKeyed, kFullLevel, 0, 0, true);
        BlitQuad(&sky, skyBase, piece.inner1, piece.inner0, piece.outer1, &texture, textureBase, turned, rows, 1, key,
                 kBlitKeyed, kFullLevel, 0, 0, true);
    }
}
