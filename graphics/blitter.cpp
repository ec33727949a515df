/*
 * Draws one offscreen image into another in three ways: a source rectangle mapped onto a
 * parallelogram or triangle, a stretched rectangle, and an unscaled copy that skips a key colour.
 * Each entry point checks the image pair with CanBlit, clips to the image bounds, and picks 32-bit
 * or 16-bit pixel arithmetic from the destination's depth shift for a shared row template. For
 * quads, the edges give each row's span and an affine map gives the source position of each pixel
 * centre. The caller's base addresses must belong to the images passed with them, since bounds and
 * row bytes come from those images.
 */
#include "graphics/blitter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "graphics/pixel_operations.h"

namespace {

constexpr std::int32_t kUnchangedLevel = 64;
// Turns a 16.16 level into steps of 1/64: 0x10000 (1.0) becomes 64 and 0x8000 becomes 32.
constexpr std::int32_t kLevelShift = 10;
constexpr Fixed16 kOne = 0x10000;
constexpr Fixed16 kHalfPixel = 0x8000;
// About 0.002 of a pixel in 16.16. Edges flatter than this have no usable slope.
constexpr Fixed16 kEdgeThreshold = 131;
constexpr std::int64_t kMaxMagnification = 1000;
constexpr int kPreScaleShift = 5;
// 180.0 in 16.16. As it is compared after the shift by 5, it admits coordinates up to 180 * 32 =
// 5760 pixels either side of zero.
constexpr Fixed16 kMaxPreScaledCoordinate = 0xB40000;
constexpr std::int64_t kMaxCrossProduct = 1'310'720'000;
constexpr std::int64_t kMinFixedDeterminant = 100;
constexpr double kMinFloatDeterminant = 1e-9;
constexpr double kMaxCoefficient = 2'146'483'647.0;
constexpr Fixed16 kLowestSourceRow = -100000;
constexpr double kMaxRampPosition = 10.0;
constexpr Fixed16 kBaseCornerLevel = 0x20000;

// Out-of-range arguments become the unchanged level instead of being clamped to the nearer end:
// 0x20000 gives 128 and so 64, and a negative argument gives 64 too.
std::int32_t LevelOf(std::int32_t argument)
{
    const std::int32_t level = argument >> kLevelShift;
    return level < 0 || level > kUnchangedLevel ? kUnchangedLevel : level;
}

// Rounds halves upward: 2.5 (0x28000) gives 3 and -0.5 gives 0.
std::int32_t RoundFixed(std::int64_t value)
{
    return static_cast<std::int32_t>((value + kHalfPixel) >> 16);
}

// The pixel arithmetic of one pixel size; 32-bit values are taken with their
// top byte cleared.
struct Pixels32 {
    using Pixel = std::uint32_t;
    static constexpr std::uint32_t kChannels = 0x00FFFFFFu;

    Pixel Value(Pixel pixel) const { return pixel & kChannels; }
    Pixel Darken(std::uint32_t level, Pixel pixel) const { return DarkenPixel32(level, pixel & kChannels); }
    Pixel Tint(std::uint32_t level, Pixel pixel, Pixel tint) const { return TintPixel32(level, pixel & kChannels, tint); }
    // The level is already built into the blend object, so it is ignored here. Pixels16 does the
    // reverse, and the shared signature lets one template serve both.
    Pixel Blend(const PixelBlend32& blend, std::uint32_t /*level*/, Pixel source, Pixel destination) const
    {
        return blend.Blend(source, destination);
    }
    Pixel Add(Pixel a, Pixel b) const { return AddPixels32(a & kChannels, b & kChannels); }
};

// Offers the same operations as Pixels32 so that the row templates accept either. Nothing is
// masked off, so all 16 bits count when a pixel is compared with the key.
struct Pixels16 {
    using Pixel = std::uint16_t;
    PixelFormat format;

    Pixel Value(Pixel pixel) const { return pixel; }
    Pixel Darken(std::uint32_t level, Pixel pixel) const { return DarkenPixel16(level, pixel, format); }
    Pixel Tint(std::uint32_t level, Pixel pixel, Pixel tint) const { return TintPixel16(level, pixel, tint, format); }
    Pixel Blend(const PixelBlend32& /*blend*/, std::uint32_t level, Pixel source, Pixel destination) const
    {
        return BlendPixel16(level, source, destination, format);
    }
    Pixel Add(Pixel a, Pixel b) const { return AddPixels16(a, b, format); }
};

// Where a destination image's pixels lie.
struct Surface {
    // Borrowed address of the pixel at (left, top). The bounds are in the image's own coordinates,
    // with right and bottom exclusive.
    std::uint8_t* base;
    std::int32_t rowBytes;
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
    std::int32_t pixelBytes;

    // Does no bounds check, so callers clip first. With left 10 and 4-byte pixels, column 12 lies
    // 8 bytes into its row.
    std::uint8_t* At(std::int32_t h, std::int32_t v) const
    {
        return base + static_cast<std::ptrdiff_t>(v - top) * rowBytes + static_cast<std::ptrdiff_t>(h - left) * pixelBytes;
    }
};

Surface SurfaceOf(const TOffscreenImage& image, std::uint8_t* base)
{
    return {base,
            image.RowBytes(),
            image.OriginLeft(),
            image.OriginTop(),
            image.OriginLeft() + image.Width(),
            image.OriginTop() + image.Height(),
            image.PixelBytes()};
}

// Rectangles that don't overlap give crossed sides rather than a tidy empty rectangle, so the
// result has to pass IsEmpty before it is used for drawing.
platform::ToolboxRect Intersection(const platform::ToolboxRect& a, const Surface& s)
{
    return {static_cast<std::int16_t>(std::max<std::int32_t>(a.top, s.top)),
            static_cast<std::int16_t>(std::max<std::int32_t>(a.left, s.left)),
            static_cast<std::int16_t>(std::min<std::int32_t>(a.bottom, s.bottom)),
            static_cast<std::int16_t>(std::min<std::int32_t>(a.right, s.right))};
}

bool IsEmpty(const platform::ToolboxRect& rect)
{
    return rect.bottom <= rect.top || rect.right <= rect.left;
}

// ---- BlitQuad ----

struct QuadEdge {
    FixedPoint from;
    FixedPoint to;
    std::int64_t slope = 0;   // dh / dv, 16.16
    bool horizontal = false;
    bool vertical = false;
    bool downward = false;

    // The ends are kept upper end first, so that an edge two triangles
    // share, given in opposite directions, crosses every row at the same
    // place in both and leaves no pixel between them.
    QuadEdge(FixedPoint a, FixedPoint b) : from(a), to(b)
    {
        if (b.v < a.v || (b.v == a.v && b.h < a.h)) {
            std::swap(from, to);
        }
        // Runs from a to b as given, unlike dh, which runs from the upper end to the lower. The
        // tests below use its size, and the slope divides by the sorted difference instead.
        const std::int64_t dv = static_cast<std::int64_t>(b.v) - a.v;
        const std::int64_t dh = static_cast<std::int64_t>(to.h) - from.h;
        downward = dv > 0;
        horizontal = std::llabs(dv) < kEdgeThreshold;
        vertical = !horizontal && std::llabs(dh) < kEdgeThreshold;
        if (!horizontal && !vertical) {
            // The divisor is at least 131 here because near-horizontal edges were ruled out. An
            // edge going 10 pixels right over 20 rows gets 0x8000, half a pixel per row.
            slope = (dh * kOne) / (static_cast<std::int64_t>(to.v) - from.v);
        }
    }

    // The horizontal crossing at a row centre, when the edge spans it.
    bool Crossing(std::int64_t centre, std::int64_t& h) const
    {
        // Both ends count as spanned. A horizontal edge reports nothing, since the neighbouring
        // edges meet its ends.
        if (horizontal || centre < std::min(from.v, to.v) || centre > std::max(from.v, to.v)) {
            return false;
        }
        // Measures from the upper end: with from.h at 0 and a slope of 0x8000, a centre 4.5 rows
        // down crosses at 2.25. A near-vertical edge uses the middle of its two ends.
        h = vertical ? (static_cast<std::int64_t>(from.h) + to.h) / 2 : from.h + ((slope * (centre - from.v)) >> 16);
        return true;
    }
};

// Destination (h, v) to source (h, v), 16.16: source = origin + A (p - q).
struct AffineMap {
    // While this is false the coefficients are unusable, and QuadSpan takes one fixed source
    // position instead of calling Map.
    bool valid = false;
    std::int64_t hh = 0;   // source h per destination h
    std::int64_t hv = 0;   // source h per destination v
    std::int64_t vh = 0;
    std::int64_t vv = 0;
    FixedPoint q;
    FixedPoint sourceOrigin;

    // Multiplying two 16.16 values leaves 32 fraction bits, hence the shift. With hh at 2.0,
    // moving 3 pixels right moves 6 source columns. FixedPoint is filled v first, then h.
    FixedPoint Map(std::int64_t h, std::int64_t v) const
    {
        const std::int64_t dh = h - q.h;
        const std::int64_t dv = v - q.v;
        return {static_cast<Fixed16>(sourceOrigin.v + ((vh * dh + vv * dv) >> 16)),
                static_cast<Fixed16>(sourceOrigin.h + ((hh * dh + hv * dv) >> 16))};
    }
};

// Maps q to the source's top-left corner, r to its top-right and s to its bottom-left. Any early
// return hands back a map that is still marked invalid.
AffineMap MakeAffineMap(FixedPoint q, FixedPoint r, FixedPoint s, const FixedRect& source)
{
    AffineMap map;
    map.q = q;
    map.sourceOrigin = {source.top, source.left};
    for (const Fixed16 coordinate : {q.v, q.h, r.v, r.h, s.v, s.h}) {
        if (std::abs(coordinate >> kPreScaleShift) > kMaxPreScaledCoordinate) {
            return map;
        }
    }
    // Edge vectors, pre-scaled by 1/32.
    const std::int64_t e1h = (static_cast<std::int64_t>(r.h) - q.h) >> kPreScaleShift;
    const std::int64_t e1v = (static_cast<std::int64_t>(r.v) - q.v) >> kPreScaleShift;
    const std::int64_t e2h = (static_cast<std::int64_t>(s.h) - q.h) >> kPreScaleShift;
    const std::int64_t e2v = (static_cast<std::int64_t>(s.v) - q.v) >> kPreScaleShift;
    const std::int64_t cross = (e1h >> 16) * (e2v >> 16) - (e1v >> 16) * (e2h >> 16);
    if (std::llabs(cross) > kMaxCrossProduct) {
        return map;
    }
    const std::int64_t fixedDeterminant = (e1h * e2v - e1v * e2h) >> 16;
    const double determinant = static_cast<double>(e1h) * static_cast<double>(e2v) - static_cast<double>(e1v) * static_cast<double>(e2h);
    // Gives up only if both measures are tiny, meaning the edges are nearly parallel or have
    // almost no length. A thin quad with a fixed determinant below 100 still gets a map when the
    // floating-point one reaches the lower limit.
    if (std::llabs(fixedDeterminant) < kMinFixedDeterminant && std::fabs(determinant * std::ldexp(1.0, -32)) < kMinFloatDeterminant) {
        return map;
    }
    // Source 16.16 units per destination unit; the edges were pre-scaled.
    const double width = (static_cast<double>(source.right) - source.left) / (1 << kPreScaleShift);
    const double height = (static_cast<double>(source.bottom) - source.top) / (1 << kPreScaleShift);
    // This is the inverse of the edge matrix scaled by the source size. Source size and edge each
    // carry 1/32 and the determinant 1/1024, so the pre-scaling cancels. A 64-pixel-wide source on
    // an upright quad 128 pixels wide gives hh = 0.5, stored as 32768.
    const double coefficients[4] = {
        width * static_cast<double>(e2v) / determinant * kOne,    // hh
        -width * static_cast<double>(e2h) / determinant * kOne,   // hv
        -height * static_cast<double>(e1v) / determinant * kOne,  // vh
        height * static_cast<double>(e1h) / determinant * kOne,   // vv
    };
    // Checked before rounding, so that an oversized coefficient leaves the map invalid instead of
    // being converted.
    for (const double coefficient : coefficients) {
        if (!std::isfinite(coefficient) || std::fabs(coefficient) > kMaxCoefficient) {
            return map;
        }
    }
    map.hh = std::llround(coefficients[0]);
    map.hv = std::llround(coefficients[1]);
    map.vh = std::llround(coefficients[2]);
    map.vv = std::llround(coefficients[3]);
    map.valid = true;
    return map;
}

// The brightness ramp of mode 600 over the source rectangle.
struct CornerLevels {
    // Held as doubles that still carry the 16.16 scale; QuadSpan divides it out.
    std::array<double, 4> corner {};   // top-left, top-right, bottom-left, bottom-right, 16.16
    double lowest = 0;
    double highest = 0;
    bool flat = true;
    FixedRect source;

    explicit CornerLevels(std::int32_t packed, const FixedRect& rect) : source(rect)
    {
        const auto word = static_cast<std::uint32_t>(packed);
        const std::int32_t bytes[4] = {static_cast<std::int32_t>(word >> 24), static_cast<std::int8_t>(word >> 16),
                                       static_cast<std::int8_t>(word >> 8), static_cast<std::int8_t>(word)};
        for (std::size_t i = 0; i < 4; ++i) {
            // Each byte step is half a level above a base of 2: a byte of 124 gives 0x3E0000 +
            // 0x20000 = 0x400000, which is level 64.
            corner[i] = static_cast<double>(bytes[i] * 0x8000 + kBaseCornerLevel);
        }
        lowest = *std::min_element(corner.begin(), corner.end());
        highest = *std::max_element(corner.begin(), corner.end());
        // A zero word puts the base level in all four corners, so At can answer without
        // interpolating.
        flat = packed == 0;
    }

    // The level at a source position, 16.16.
    double At(FixedPoint position) const
    {
        const double width = static_cast<double>(source.right) - source.left;
        const double height = static_cast<double>(source.bottom) - source.top;
        // u and v run from 0 to 1 across the source rectangle. A side of zero length yields 0
        // rather than a division by zero.
        const double u = width != 0 ? (static_cast<double>(position.h) - source.left) / width : 0;
        const double v = height != 0 ? (static_cast<double>(position.v) - source.top) / height : 0;
        // Positions more than ten source widths or heights away take the base level instead of an
        // extrapolated one.
        if (flat || std::fabs(u) > kMaxRampPosition || std::fabs(v) > kMaxRampPosition) {
            return kBaseCornerLevel;
        }
        // Weights each corner by its closeness: corners of 10, 20, 30 and 40 give 25 in the
        // middle.
        const double level = (1 - u) * (1 - v) * corner[0] + u * (1 - v) * corner[1] + (1 - u) * v * corner[2] + u * v * corner[3];
        // Positions outside the rectangle extrapolate, so the result is held between the darkest
        // and brightest corner.
        return std::clamp(level, lowest, highest);
    }
};

struct QuadSource {
    // A borrowed table of row addresses, which must hold at least rowCount entries. Quad pixels
    // are read through it and not from the source base address.
    std::uint8_t* const* rows;
    std::uint32_t rowCount;
    std::int32_t pixelBytes;
    // The pixels a row holds with its padding: reads just beyond the right
    // edge see the padding, and no read reaches into a neighbouring row.
    std::int32_t columnCount;

    // The source pixel's address, or null outside its row.
    const std::uint8_t* At(FixedPoint position) const
    {
        // The shift rounds down, so -0.25 becomes -1 and is refused. Truncating towards zero would
        // wrongly accept it as row 0.
        const std::int32_t row = position.v >> 16;
        const std::int32_t column = position.h >> 16;
        if (row < 0 || static_cast<std::uint32_t>(row) >= rowCount || column < 0 || column >= columnCount) {
            return nullptr;
        }
        return rows[row] + static_cast<std::ptrdiff_t>(column) * pixelBytes;
    }
};

struct QuadJob {
    Surface destination;
    QuadSource source;
    AffineMap map;
    FixedRect sourceRect;
    // At least 1. Rows and columns both advance by it, and the pixels in between are left as they
    // were.
    std::int32_t step;
    std::uint32_t key;
    std::int32_t mode;
    std::int32_t level;
    std::int32_t levelArgument;
    std::uint32_t paint;
    // The destination colour to look for in the paint-matching mode, and the tint in the two
    // shading modes, where 0 means darken without a tint.
    std::uint32_t matchOrTint;
    // The blend of mode 400 at the level, worked out once for the 32-bit
    // pixels.
    PixelBlend32 blend;
};

// Draws the columns from start up to but not including end. The span must already be clipped to
// the destination, because target pixels are written unchecked; source positions are checked one
// by one.
template <typename Traits>
void QuadSpan(const QuadJob& job, const Traits& traits, std::int32_t row, std::int32_t start, std::int32_t end,
              const CornerLevels* ramp)
{
    using Pixel = typename Traits::Pixel;
    const std::int64_t centreV = static_cast<std::int64_t>(row) * kOne + kHalfPixel;
    FixedPoint position;
    std::int64_t stepH = 0;
    std::int64_t stepV = 0;
    if (job.map.valid) {
        position = job.map.Map(static_cast<std::int64_t>(start) * kOne + kHalfPixel, centreV);
        stepH = (job.map.hh * job.step);
        stepV = (job.map.vh * job.step);
    } else {
        // Without a usable map, each pixel of the span takes the colour at the middle of the
        // source rectangle, since both steps stay 0.
        position = {(job.sourceRect.top + job.sourceRect.bottom) / 2, (job.sourceRect.left + job.sourceRect.right) / 2};
    }
    // The limit is about 1.5 rows above source row 0. The test looks at the span's first position
    // and drops the span as a whole.
    if (position.v <= kLowestSourceRow) {
        return;
    }
    double level = job.level;
    double levelStep = 0;
    if (ramp != nullptr) {
        // The ramp is evaluated at the two ends of the span and stepped evenly between them, which
        // avoids a bilinear calculation per pixel.
        level = ramp->At(position);
        const std::int64_t width = end - start;
        if (width > 1) {
            const FixedPoint far {static_cast<Fixed16>(position.v + stepV * width / job.step),
                                  static_cast<Fixed16>(position.h + stepH * width / job.step)};
            // The change per loop pass, not per column: going from 10 to 30 over 20 columns with a
            // step of 2 adds 2 each pass.
            levelStep = (ramp->At(far) - level) / static_cast<double>(width) * job.step;
        }
        level /= kOne;
        levelStep /= kOne;
    }
    std::int64_t sourceH = position.h;
    std::int64_t sourceV = position.v;
    // Reduced in the same way as the source pixels, so that a 32-bit key matches whatever its top
    // byte holds.
    const auto key = static_cast<Pixel>(traits.Value(static_cast<Pixel>(job.key)));
    auto* target = reinterpret_cast<Pixel*>(job.destination.At(start, row));
    // Walks the span once with the mode's own pixel rule, so that the mode
    // is chosen per span rather than per pixel.
    const auto walk = [&](auto&& write) {
        for (std::int32_t column = start; column < end; column += job.step) {
            const std::uint8_t* from = job.source.At({static_cast<Fixed16>(sourceV), static_cast<Fixed16>(sourceH)});
            // A position outside the source leaves the destination pixel alone, but the walk still
            // advances so that later pixels stay aligned.
            if (from != nullptr) {
                write(*target, traits.Value(*reinterpret_cast<const Pixel*>(from)));
            }
            target += job.step;
            sourceH += stepH;
            sourceV += stepV;
            // The shading rule below reads this variable by reference, so it sees the level of the
            // current pixel.
            level += levelStep;
        }
    };
    switch (job.mode) {
    case kBlitCopy: walk([](Pixel& pixel, Pixel value) { pixel = value; }); break;
    case kBlitKeyed:
        walk([&](Pixel& pixel, Pixel value) {
            if (value != key) {
                pixel = value;
            }
        });
        break;
    case kBlitPaintMatching:
        walk([&](Pixel& pixel, Pixel value) {
            // The source acts as a mask here: its colours are compared with the key but never
            // copied. The value to match is compared as given, so for 32-bit pixels it must arrive
            // with its top byte clear.
            if (value != key && traits.Value(pixel) == static_cast<Pixel>(job.matchOrTint)) {
                pixel = static_cast<Pixel>(job.paint);
            }
        });
        break;
    case kBlitBlend:
        walk([&](Pixel& pixel, Pixel value) {
            if (value != key) {
                pixel = traits.Blend(job.blend, static_cast<std::uint32_t>(job.level), value, pixel);
            }
        });
        break;
    case kBlitShade:
    case kBlitShadeCorners:
        // Shading does not test the key, so every source pixel found is written. The plain mode
        // uses one level throughout, the corner mode the stepped one.
        walk([&](Pixel& pixel, Pixel value) {
            const auto pixelLevel =
                static_cast<std::uint32_t>(job.mode == kBlitShade ? job.level : static_cast<std::int32_t>(level));
            pixel = job.matchOrTint == 0 ? traits.Darken(pixelLevel, value)
                                         : traits.Tint(pixelLevel, value, static_cast<Pixel>(job.matchOrTint));
        });
        break;
    // An unknown mode draws nothing, yet BlitQuad still answers true.
    default: break;
    }
}

template <typename Traits>
void QuadRows(const QuadJob& job, const Traits& traits, const QuadEdge* edges, std::size_t edgeCount, std::int32_t firstRow,
              std::int32_t endRow, std::int32_t clipLeft, std::int32_t clipRight, const CornerLevels* ramp)
{
    for (std::int32_t row = firstRow; row < endRow; row += job.step) {
        const std::int64_t centre = static_cast<std::int64_t>(row) * kOne + kHalfPixel;
        // Starting with the extremes swapped means that a row no edge crosses keeps lowest above
        // highest and is skipped.
        std::int64_t lowest = std::numeric_limits<std::int64_t>::max();
        std::int64_t highest = std::numeric_limits<std::int64_t>::min();
        for (std::size_t i = 0; i < edgeCount; ++i) {
            std::int64_t h = 0;
            if (edges[i].Crossing(centre, h)) {
                // The shape is convex, so the outermost crossings bound the whole row and the
                // order of the edges does not matter.
                lowest = std::min(lowest, h);
                highest = std::max(highest, h);
            }
        }
        if (lowest > highest) {
            continue;
        }
        // Rounding both ends alike makes one quad's end the next one's start along a shared edge,
        // so no pixel is drawn twice or missed. For a span from 2.25 to 5.75, columns 2 to 5 are
        // drawn.
        const std::int32_t start = std::clamp(RoundFixed(lowest), clipLeft, clipRight);
        const std::int32_t end = std::clamp(RoundFixed(highest), clipLeft, clipRight);
        if (start < end) {
            QuadSpan(job, traits, row, start, end, ramp);
        }
    }
}

// ---- BlitStretched and BlitRectKeyed ----

template <typename Traits>
void StretchRows(const Traits& traits, const Surface& destination, const Surface& source, const platform::ToolboxRect& clipped,
                 const platform::ToolboxRect& destinationRect, const platform::ToolboxRect& sourceRect, std::uint32_t key,
                 std::int32_t mode)
{
    using Pixel = typename Traits::Pixel;
    // Source columns per destination column in 16.16: 10 columns stretched over 40 give 0x4000.
    // Rounding down keeps the last sample inside sourceRect, which matters because the loop reads
    // without a check. Both divisors are non-zero because the caller rejects empty rectangles.
    const std::int64_t scaleH = (static_cast<std::int64_t>(sourceRect.right - sourceRect.left) * kOne)
        / (destinationRect.right - destinationRect.left);
    const std::int64_t scaleV = (static_cast<std::int64_t>(sourceRect.bottom - sourceRect.top) * kOne)
        / (destinationRect.bottom - destinationRect.top);
    // Skips the source part that falls under the clipped-off edge: with 8 columns cut and a scale
    // of 0.25, reading starts 2 columns in.
    const std::int64_t startH = (clipped.left - destinationRect.left) * scaleH + static_cast<std::int64_t>(sourceRect.left) * kOne;
    std::int64_t positionV = (clipped.top - destinationRect.top) * scaleV + static_cast<std::int64_t>(sourceRect.top) * kOne;
    const auto keyValue = traits.Value(static_cast<Pixel>(key));
    for (std::int32_t row = clipped.top; row < clipped.bottom; ++row, positionV += scaleV) {
        const auto sourceRow = static_cast<std::int32_t>(positionV >> 16);
        auto* target = reinterpret_cast<Pixel*>(destination.At(clipped.left, row));
        for (std::int32_t k = 0; k < clipped.right - clipped.left; ++k) {
            const auto sourceColumn = static_cast<std::int32_t>((startH >> 16) + ((k * scaleH) >> 16));
            const Pixel value = traits.Value(*reinterpret_cast<const Pixel*>(source.At(sourceColumn, sourceRow)));
            // Key pixels are transparent in both the copying and the adding mode.
            if (value == keyValue) {
                continue;
            }
            target[k] = mode == kStretchCopy ? value : traits.Add(value, target[k]);
        }
    }
}

template <typename Traits>
void KeyedRows(const Traits& traits, const Surface& destination, const Surface& source, const platform::ToolboxRect& clipped,
               platform::ToolboxPoint offset, std::uint32_t key, bool darken, std::uint32_t level)
{
    using Pixel = typename Traits::Pixel;
    const auto keyValue = traits.Value(static_cast<Pixel>(key));
    for (std::int32_t row = clipped.top; row < clipped.bottom; ++row) {
        auto* target = reinterpret_cast<Pixel*>(destination.At(clipped.left, row));
        // The offset leads from source to destination, so it is subtracted to go back: with an
        // offset of 100, destination column 105 reads source column 5.
        const auto* from = reinterpret_cast<const Pixel*>(source.At(clipped.left - offset.h, row - offset.v));
        for (std::int32_t k = 0; k < clipped.right - clipped.left; ++k) {
            const Pixel value = traits.Value(from[k]);
            if (value != keyValue) {
                target[k] = darken ? traits.Darken(level, value) : value;
            }
        }
    }
}

} // namespace

// Null images are ruled out before their methods are called. The depth shifts must agree because
// the row loops read and write one pixel type and convert nothing.
bool CanBlit(const TOffscreenImage* destination, const TOffscreenImage* source, const void* destinationAddress,
             const void* sourceAddress)
{
    return destination != nullptr && source != nullptr && destination->IsOn() && source->IsOn()
        && destinationAddress != nullptr && sourceAddress != nullptr && destination->DepthShift() == source->DepthShift();
}

// False means that the images or addresses cannot be used. A quad that is off the destination, too
// magnified or without source size counts as handled and returns true with nothing drawn.
bool BlitQuad(TOffscreenImage* destination, std::uint8_t* destinationBase, FixedPoint q, FixedPoint r, FixedPoint s,
              TOffscreenImage* source, std::uint8_t* sourceBase, const FixedRect& sourceRect,
              std::uint8_t* const* sourceRows, std::int32_t step, std::uint32_t key, std::int32_t mode,
              std::int32_t level, std::uint32_t paint, std::uint32_t matchOrTint, bool triangle)
{
    if (!CanBlit(destination, source, destinationBase, sourceRows) || sourceBase == nullptr) {
        return false;
    }
    // A step of 0 would keep the row and column loops from ever advancing.
    step = std::max(step, 1);
    // The corner opposite q, at r + s - q: for q (0, 0), r (10, 0) and s (0, 5) it is (10, 5). A
    // triangle's box includes it as well, which is harmless because the edges limit each row.
    const FixedPoint fourth {static_cast<Fixed16>(static_cast<std::int64_t>(r.v) + s.v - q.v),
                             static_cast<Fixed16>(static_cast<std::int64_t>(r.h) + s.h - q.h)};
    const std::int64_t boxTop = std::min({q.v, r.v, s.v, fourth.v});
    const std::int64_t boxBottom = std::max({q.v, r.v, s.v, fourth.v});
    const std::int64_t boxLeft = std::min({q.h, r.h, s.h, fourth.h});
    const std::int64_t boxRight = std::max({q.h, r.h, s.h, fourth.h});
    const std::int64_t sourceSpan = (static_cast<std::int64_t>(sourceRect.bottom) - sourceRect.top)
        + (static_cast<std::int64_t>(sourceRect.right) - sourceRect.left);
    // Compares the box's width plus height with the source's. A 20000 by 20000 box from an 8 by 8
    // source gives 40000 / 16 = 2500 and is skipped. The zero test has to come first, as it guards
    // the division.
    if (sourceSpan == 0 || std::llabs(((boxBottom - boxTop) + (boxRight - boxLeft)) / sourceSpan) > kMaxMagnification) {
        return true;
    }
    QuadJob job {SurfaceOf(*destination, destinationBase),
                 {sourceRows, source->GetRowCount(), source->PixelBytes(), source->RowBytes() / source->PixelBytes()},
                 MakeAffineMap(q, r, s, sourceRect),
                 sourceRect,
                 step,
                 key,
                 mode,
                 LevelOf(level),
                 level,
                 paint,
                 matchOrTint,
                 PixelBlend32(static_cast<std::uint32_t>(LevelOf(level)))};
    const QuadEdge qr(q, r);
    const QuadEdge sq(s, q);
    // The last entry is built for triangles too, but edgeCount leaves it out.
    const QuadEdge edges[] = {qr, sq, triangle ? QuadEdge(r, s) : QuadEdge(r, fourth), QuadEdge(fourth, s)};
    const std::size_t edgeCount = triangle ? 3 : 4;
    const Surface& target = job.destination;
    const std::int64_t clipTop = std::max<std::int64_t>(boxTop, static_cast<std::int64_t>(target.top) * kOne);
    const std::int64_t clipBottom = std::min<std::int64_t>(boxBottom, static_cast<std::int64_t>(target.bottom) * kOne);
    const std::int64_t clipLeft = std::max<std::int64_t>(boxLeft, static_cast<std::int64_t>(target.left) * kOne);
    const std::int64_t clipRight = std::min<std::int64_t>(boxRight, static_cast<std::int64_t>(target.right) * kOne);
    // Past this point left is below right, so the clamps in QuadRows receive ordered limits even
    // after rounding.
    if (clipTop >= clipBottom || clipLeft >= clipRight) {
        return true;
    }
    // In the corner mode the level argument is four packed bytes; in the other modes that use it,
    // it is a 16.16 level.
    const CornerLevels corners(level, sourceRect);
    const CornerLevels* ramp = mode == kBlitShadeCorners ? &corners : nullptr;
    const std::int32_t firstRow = RoundFixed(clipTop);
    const std::int32_t endRow = RoundFixed(clipBottom);
    // A shift of 2 means 4-byte pixels; the other branch treats pixels as 2 bytes wide.
    if (destination->DepthShift() == 2) {
        QuadRows(job, Pixels32 {}, edges, edgeCount, firstRow, endRow, RoundFixed(clipLeft), RoundFixed(clipRight), ramp);
    } else {
        QuadRows(job, Pixels16 {destination->GetPixelFormat()}, edges, edgeCount, firstRow, endRow, RoundFixed(clipLeft),
                 RoundFixed(clipRight), ramp);
    }
    return true;
}

// Returns false when nothing can be drawn.
bool BlitStretched(TOffscreenImage* destination, std::uint8_t* destinationBase, const platform::ToolboxRect& destinationRect,
                   TOffscreenImage* source, std::uint8_t* sourceBase, platform::ToolboxRect& sourceRect, std::uint32_t key,
                   std::int32_t mode)
{
    if (!CanBlit(destination, source, destinationBase, sourceBase) || (mode != kStretchCopy && mode != kStretchAdd)) {
        return false;
    }
    const Surface from = SurfaceOf(*source, sourceBase);
    const Surface to = SurfaceOf(*destination, destinationBase);
    // Trims the caller's rectangle in place, and the caller sees the result even if the next test
    // fails. The trimmed part is then stretched over the whole destination rectangle, so trimming
    // changes the scale.
    sourceRect = Intersection(sourceRect, from);
    const platform::ToolboxRect clipped = Intersection(destinationRect, to);
    if (IsEmpty(clipped) || IsEmpty(sourceRect) || IsEmpty(destinationRect)) {
        return false;
    }
    if (destination->DepthShift() == 2) {
        StretchRows(Pixels32 {}, to, from, clipped, destinationRect, sourceRect, key, mode);
    } else {
        StretchRows(Pixels16 {destination->GetPixelFormat()}, to, from, clipped, destinationRect, sourceRect, key, mode);
    }
    return true;
}

bool BlitRectKeyed(TOffscreenImage* destination, std::uint8_t* destinationBase, platform::ToolboxPoint offset,
                   TOffscreenImage* source, std::uint8_t* sourceBase, platform::ToolboxRect& sourceRect, std::uint32_t key,
                   std::int32_t level)
{
    if (!CanBlit(destination, source, destinationBase, sourceBase)) {
        return false;
    }
    const Surface from = SurfaceOf(*source, sourceBase);
    const Surface to = SurfaceOf(*destination, destinationBase);
    // The caller gets back the rectangle trimmed to the source image, not to the part that lands
    // inside the destination.
    sourceRect = Intersection(sourceRect, from);
    const platform::ToolboxRect moved {static_cast<std::int16_t>(sourceRect.top + offset.v),
                                       static_cast<std::int16_t>(sourceRect.left + offset.h),
                                       static_cast<std::int16_t>(sourceRect.bottom + offset.v),
                                       static_cast<std::int16_t>(sourceRect.right + offset.h)};
    const platform::ToolboxRect clipped = Intersection(moved, to);
    if (IsEmpty(clipped) || IsEmpty(sourceRect)) {
        return false;
    }
    // Levels above 1.0 copy pixels as they are. 0x8000 darkens at level 32, and exactly 1.0 goes
    // through darkening at level 64.
    const bool darken = level <= kOne;
    const auto pixelLevel = static_cast<std::uint32_t>(LevelOf(level));
    if (destination->DepthShift() == 2) {
        KeyedRows(Pixels32 {}, to, from, clipped, offset, key, darken, pixelLevel);
    } else {
        KeyedRows(Pixels16 {destination->GetPixelFormat()}, to, from, clipped, offset, key, darken, pixelLevel);
    }
    return true;
}
