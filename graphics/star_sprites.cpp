#include "graphics/star_sprites.h"

#include <algorithm>
#include <array>
#include <bit>

#include "framework/drawing/draw_context.h"
#include "framework/ports/program_values.h"
#include "graphics/pixel_operations.h"
#include "platform/pictures.h"

namespace {

constexpr std::int32_t kMinimumStarSize = 51;
constexpr std::int32_t kGrowthFrom = 563;
constexpr std::int32_t kLargestDisc = 1536;
constexpr std::int32_t kSparkleFrom = 1024;
constexpr std::int32_t kFullCoverage = 65536;
constexpr std::int32_t kLowestIconType = 7;
constexpr std::uint32_t kWhiteShade = 24;
constexpr std::uint32_t kStarPixelChannels = 0x00FFFFFFu;

constexpr std::array<std::int16_t, 5> kStarIconIds {407, 408, 409, 410, 411};

struct KeptIcon {
    platform::ColourIconHandle icon = nullptr;
    std::int32_t width = 0;
};
std::array<KeptIcon, kStarIconIds.size()> gStarIcons;

std::size_t IconSlot(std::int32_t type)
{
    switch (type) {
    case 8: return 1;
    case 9: return 2;
    case 10: return 3;
    default: return type >= 11 ? 4 : 0;
    }
}

bool InsideImage(const TOffscreenImage& image, std::int32_t v, std::int32_t h)
{
    const std::int32_t row = (v >> 8) - image.OriginTop();
    const std::int32_t column = (h >> 8) - image.OriginLeft();
    return row >= 0 && row < image.Height() && column >= 0 && column < image.Width();
}

ImageRows AllRows(const TOffscreenImage& image)
{
    return {image.OriginTop(), image.OriginTop() + image.Height() - 1};
}

// How much of the pixel starting at `pixelStart` (1/256 units) the span
// [low, high] covers, 0 to 256.
std::int32_t Overlap(std::int32_t low, std::int32_t high, std::int32_t pixelStart)
{
    return std::min(high - pixelStart, 256) - std::max(low - pixelStart, 0);
}

// A 32-bit pixel in the first four of sixteen bytes of the processor's
// vector unit.
using VectorBytes = std::uint8_t __attribute__((vector_size(16)));
using VectorWords = std::uint32_t __attribute__((vector_size(16)));

// Channel by channel with saturation, for 32-bit pixels; the top byte of the
// result is clear. Each byte of a plus the smaller of b and 255 - a, added
// in the vector unit in a few instructions.
std::uint32_t AddChannels32(std::uint32_t a, std::uint32_t b)
{
    const auto x = std::bit_cast<VectorBytes>(VectorWords {a, 0, 0, 0});
    const auto y = std::bit_cast<VectorBytes>(VectorWords {b, 0, 0, 0});
    const VectorBytes room = ~x;
    const VectorBytes sum = x + (y < room ? y : room);
    return std::bit_cast<VectorWords>(sum)[0] & kStarPixelChannels;
}

// The pixels of a disc's span on a 32-bit image: the first (top left), the
// distance between rows in pixels, and the span's rows and columns.
struct DiscPixels {
    std::uint32_t* first;
    std::ptrdiff_t rowPixels;
    std::int32_t rows;
    std::int32_t columns;
};

// The widest span, in pixels, that the small-disc drawing takes: a disc
// below the sparkle size spans at most 5, the sparkle's central disc 6.
constexpr std::int32_t kSmallDiscSpan = 6;
// How much of each pixel of a small disc's span one side covers, 0 to 256.
using SpanCoverage = std::array<std::int32_t, kSmallDiscSpan>;

// A 32-bit pixel lit by a white star that covers `coverage` 65536ths of it:
// one of the 24 coverage shades added to what is there, or white from full
// coverage on (a shade that reaches 24). The shade is read from the image's
// table pixel by pixel: a disc has a few pixels, fewer than the table's
// entries.
[[gnu::always_inline]] inline std::uint32_t WhiteLitPixel32(std::uint32_t pixel, std::int32_t coverage,
                                                            const TOffscreenImage& image)
{
    const auto shade = static_cast<std::uint32_t>((((coverage * 48) >> 16) + 1) >> 1);
    const std::uint32_t lit =
        AddChannels32(pixel & kStarPixelChannels, image.StarShade(TOffscreenImage::kFixedStarShades + shade));
    return shade >= kWhiteShade ? image.StarShade(0) : lit;
}

// A white small disc on a 32-bit image.
void DrawWhiteDisc32(const DiscPixels& pixels, const SpanCoverage& down, const SpanCoverage& across,
                     const TOffscreenImage& image)
{
    std::uint32_t* line = pixels.first;
    for (std::int32_t row = 0; row < pixels.rows; ++row, line += pixels.rowPixels) {
        for (std::int32_t column = 0; column < pixels.columns; ++column) {
            line[column] = WhiteLitPixel32(line[column], down[row] * across[column], image);
        }
    }
}

// The pixels a drawing may write on a 32-bit image: the image's memory from
// its first pixel on, and the rows and columns within the image and the band
// of rows, in the image's coordinates.
struct DiscCanvas32 {
    std::uint32_t* origin;
    std::ptrdiff_t rowPixels;
    std::int32_t originTop;
    std::int32_t originLeft;
    std::int32_t firstRow;
    std::int32_t lastRow;
    std::int32_t lastColumn;
};

DiscCanvas32 CanvasOf(TOffscreenImage& image, ImageRows rows)
{
    return {reinterpret_cast<std::uint32_t*>(image.GetBaseAddress()),
            image.RowBytes() / static_cast<std::int32_t>(sizeof(std::uint32_t)),
            image.OriginTop(),
            image.OriginLeft(),
            std::max(rows.first, image.OriginTop()),
            std::min(rows.last, image.OriginTop() + image.Height() - 1),
            image.OriginLeft() + image.Width() - 1};
}

// Discs narrower than this (in 1/256 pixel) have sides of at most 254/256
// of a pixel: their span is at most 2 x 2 pixels. They are nearly all the
// stars of a full sky.
constexpr std::int32_t kTinyDiscLimit = 256;

// Whether a disc on a 32-bit image is drawn as a tiny white disc.
bool IsTinyWhiteDisc(std::int32_t diameter, std::uint32_t colour)
{
    return colour == 0 && diameter >= 0 && diameter < kTinyDiscLimit;
}

// A white disc below the tiny limit on a 32-bit image, its span inside the
// canvas: one or two rows of one or two pixels. The first row and column
// are covered up to the side or to the pixel's end, the second from its
// start to the side. False, with nothing drawn, when the span crosses the
// canvas's edge.
[[gnu::always_inline]] inline bool DrawTinyWhiteDisc32(const DiscCanvas32& canvas, std::int32_t diameter, std::int32_t v,
                                                       std::int32_t h, const TOffscreenImage& image)
{
    const std::int32_t a = diameter >> 1;
    const std::int32_t side = 2 * a;
    const std::int32_t top = v - a;
    const std::int32_t left = h - a;
    const std::int32_t bottom = top + side;
    const std::int32_t right = left + side;
    const std::int32_t firstRow = top >> 8;
    const std::int32_t firstColumn = left >> 8;
    const bool twoRows = (bottom >> 8) != firstRow;
    const bool twoColumns = (right >> 8) != firstColumn;
    if (firstRow < canvas.firstRow || (bottom >> 8) > canvas.lastRow || firstColumn < canvas.originLeft ||
        (right >> 8) > canvas.lastColumn) {
        return false;
    }
    std::uint32_t* line = canvas.origin + static_cast<std::ptrdiff_t>(firstRow - canvas.originTop) * canvas.rowPixels +
        (firstColumn - canvas.originLeft);
    const std::int32_t down = std::min(side, 256 - (top & 0xFF));
    const std::int32_t across = std::min(side, 256 - (left & 0xFF));
    line[0] = WhiteLitPixel32(line[0], down * across, image);
    if (twoColumns) {
        line[1] = WhiteLitPixel32(line[1], down * (right & 0xFF), image);
    }
    if (twoRows) {
        line += canvas.rowPixels;
        line[0] = WhiteLitPixel32(line[0], (bottom & 0xFF) * across, image);
        if (twoColumns) {
            line[1] = WhiteLitPixel32(line[1], (bottom & 0xFF) * (right & 0xFF), image);
        }
    }
    return true;
}

// A coloured small disc on a 32-bit image: the colour darkened to the
// covered 64ths (full coverage, level 64, leaves it whole) and added.
void DrawColouredDisc32(const DiscPixels& pixels, const SpanCoverage& down, const SpanCoverage& across,
                        std::uint32_t colour)
{
    std::uint32_t* line = pixels.first;
    for (std::int32_t row = 0; row < pixels.rows; ++row, line += pixels.rowPixels) {
        for (std::int32_t column = 0; column < pixels.columns; ++column) {
            const auto level = static_cast<std::uint32_t>(down[row] * across[column]) >> 10;
            line[column] = AddChannels32(line[column] & kStarPixelChannels, DarkenPixel32(level, colour));
        }
    }
}

// The coverage disc on a 16-bit image, through the image's pixel
// operations.
void DrawCoverageDiscShallow(TOffscreenImage& image, std::int32_t firstRow, std::int32_t lastRow, std::int32_t firstColumn,
                             std::int32_t lastColumn, std::int32_t top, std::int32_t bottom, std::int32_t left,
                             std::int32_t right, std::uint32_t colour)
{
    const std::uint32_t white = image.StarShade(0);
    const PixelFormat format = image.GetPixelFormat();
    for (std::int32_t row = firstRow; row <= lastRow; ++row) {
        const std::int32_t vertical = Overlap(top, bottom, row * 256);
        for (std::int32_t column = firstColumn; column <= lastColumn; ++column) {
            const std::int32_t coverage = vertical * Overlap(left, right, column * 256);
            if (colour == 0) {
                const auto shade = static_cast<std::uint32_t>((((coverage * 48) >> 16) + 1) >> 1);
                if (coverage >= kFullCoverage || shade >= kWhiteShade) {
                    image.PutPixel(column, row, white);
                } else {
                    image.AddPixel(column, row, image.StarShade(TOffscreenImage::kFixedStarShades + shade));
                }
            } else if (coverage >= kFullCoverage) {
                image.AddPixel(column, row, colour);
            } else {
                const auto level = static_cast<std::uint32_t>(std::max(coverage, 0) >> 10);
                image.AddPixel(column, row, DarkenPixel16(level, static_cast<std::uint16_t>(colour), format));
            }
        }
    }
}

} // namespace

void TOffscreenImage::BuildStarShades()
{
    const auto grey = [this](std::uint32_t level) {
        const auto channel = static_cast<std::uint16_t>(level);
        return PixelValueFromRGB({channel, channel, channel});
    };
    const std::uint32_t white = grey(0xFFFF);
    if (gScreenDepth >= 8) {
        const std::uint32_t fixed[kFixedStarShades] = {white, grey(0xDDDD), grey(0xBBBB), grey(0x8888),
                                                       grey(0x8888), grey(0x7777), grey(0x4444)};
        std::copy(std::begin(fixed), std::end(fixed), starShades_.begin());
        for (std::uint32_t i = 0; i < kCoverageStarShades; ++i) {
            starShades_[kFixedStarShades + i] = grey(i * 0xFFFF / kCoverageStarShades);
        }
        std::fill(starShades_.begin() + kFixedStarShades + kCoverageStarShades, starShades_.end(), white);
    } else if (gScreenDepth >= 4) {
        const std::uint32_t fixed[kFixedStarShades] = {white, white, grey(0xBBBB), grey(0xBBBB),
                                                       grey(0xBBBB), grey(0x7777), grey(0x7777)};
        std::copy(std::begin(fixed), std::end(fixed), starShades_.begin());
    } else {
        std::fill_n(starShades_.begin(), kFixedStarShades, white);
    }
    starShadesBuilt_ = true;
}

void DrawCoverageDisc(TOffscreenImage& image, std::int32_t diameter, std::int32_t v, std::int32_t h, std::uint32_t colour)
{
    DrawCoverageDisc(image, diameter, v, h, colour, AllRows(image));
}

void DrawCoverageDisc(TOffscreenImage& image, std::int32_t diameter, std::int32_t v, std::int32_t h, std::uint32_t colour,
                      ImageRows rows)
{
    if (image.DepthShift() == 2 && IsTinyWhiteDisc(diameter, colour) &&
        DrawTinyWhiteDisc32(CanvasOf(image, rows), diameter, v, h, image)) {
        return;
    }
    const std::int32_t a = diameter >> 1;
    const std::int32_t top = v - a;
    const std::int32_t bottom = v + a;
    const std::int32_t left = h - a;
    const std::int32_t right = h + a;
    // Only the pixels inside the image and the rows: nothing wraps or falls
    // back.
    const std::int32_t firstRow = std::max({top >> 8, image.OriginTop(), rows.first});
    const std::int32_t lastRow = std::min({bottom >> 8, image.OriginTop() + image.Height() - 1, rows.last});
    const std::int32_t firstColumn = std::max(left >> 8, image.OriginLeft());
    const std::int32_t lastColumn = std::min(right >> 8, image.OriginLeft() + image.Width() - 1);
    if (firstRow > lastRow || firstColumn > lastColumn) {
        return;
    }
    if (image.DepthShift() != 2) {
        DrawCoverageDiscShallow(image, firstRow, lastRow, firstColumn, lastColumn, top, bottom, left, right, colour);
        return;
    }
    const std::int32_t rowCount = lastRow - firstRow + 1;
    const std::int32_t columnCount = lastColumn - firstColumn + 1;
    auto* first = reinterpret_cast<std::uint32_t*>(image.GetBaseAddress() +
                                                   static_cast<std::ptrdiff_t>(firstRow - image.OriginTop()) * image.RowBytes()) +
        (firstColumn - image.OriginLeft());
    const DiscPixels pixels{first, image.RowBytes() / static_cast<std::int32_t>(sizeof(std::uint32_t)), rowCount, columnCount};
    if (diameter >= 0 && rowCount <= kSmallDiscSpan && columnCount <= kSmallDiscSpan) {
        SpanCoverage down;
        SpanCoverage across;
        for (std::int32_t i = 0; i < rowCount; ++i) {
            down[i] = Overlap(top, bottom, (firstRow + i) * 256);
        }
        for (std::int32_t i = 0; i < columnCount; ++i) {
            across[i] = Overlap(left, right, (firstColumn + i) * 256);
        }
        if (colour == 0) {
            DrawWhiteDisc32(pixels, down, across, image);
        } else {
            DrawColouredDisc32(pixels, down, across, colour);
        }
        return;
    }
    // Wider discs, pixel by pixel.
    const std::uint32_t white = image.StarShade(0);
    for (std::int32_t row = 0; row < rowCount; ++row) {
        const std::int32_t vertical = Overlap(top, bottom, (firstRow + row) * 256);
        std::uint32_t* line = pixels.first + static_cast<std::ptrdiff_t>(row) * pixels.rowPixels;
        for (std::int32_t column = 0; column < columnCount; ++column) {
            const std::int32_t coverage = vertical * Overlap(left, right, (firstColumn + column) * 256);
            std::uint32_t& pixel = line[column];
            pixel &= kStarPixelChannels;
            if (colour == 0) {
                const auto shade = static_cast<std::uint32_t>((((coverage * 48) >> 16) + 1) >> 1);
                if (coverage >= kFullCoverage || shade >= kWhiteShade) {
                    pixel = white;
                } else {
                    pixel = AddChannels32(pixel, image.StarShade(TOffscreenImage::kFixedStarShades + shade));
                }
            } else if (coverage >= kFullCoverage) {
                pixel = AddChannels32(pixel, colour);
            } else {
                pixel = AddChannels32(pixel, DarkenPixel32(static_cast<std::uint32_t>(std::max(coverage, 0) >> 10), colour));
            }
        }
    }
}

void DrawStarDisc(TOffscreenImage& image, std::int32_t diameter, std::int32_t v, std::int32_t h, std::uint32_t colour)
{
    if (!image.StarShadesBuilt()) {
        image.BuildStarShades();
    }
    DrawStarDisc(image, diameter, v, h, colour, AllRows(image));
}

void DrawStarDisc(TOffscreenImage& image, std::int32_t diameter, std::int32_t v, std::int32_t h, std::uint32_t colour,
                  ImageRows rows)
{
    if (diameter < kSparkleFrom) {
        DrawCoverageDisc(image, diameter, v, h, colour, rows);
        return;
    }
    const std::int32_t d = diameter - (diameter >> 3) - (diameter >> 4);
    const std::int32_t quarter = d >> 2;
    const std::int32_t sixth = d / 6;
    const std::int32_t r = d >> 1;
    const std::int32_t q = quarter >> 1;
    const std::int32_t s = sixth >> 1;
    const std::int32_t flank = q + s - quarter - sixth;
    DrawCoverageDisc(image, d, v, h, colour, rows);
    // Beyond each side: a quarter-size disc, flanked by two sixth-size ones.
    DrawCoverageDisc(image, quarter, v, h + r + q, colour, rows);
    DrawCoverageDisc(image, sixth, v + q + s, h + r + s, colour, rows);
    DrawCoverageDisc(image, sixth, v + flank, h + r + s, colour, rows);
    DrawCoverageDisc(image, quarter, v - (r + q), h, colour, rows);
    DrawCoverageDisc(image, sixth, v - (r + s), h + q + s, colour, rows);
    DrawCoverageDisc(image, sixth, v - (r + s), h + flank, colour, rows);
    DrawCoverageDisc(image, quarter, v + r + q, h, colour, rows);
    DrawCoverageDisc(image, sixth, v + r + s, h + q + s, colour, rows);
    DrawCoverageDisc(image, sixth, v + r + s, h + flank, colour, rows);
    DrawCoverageDisc(image, quarter, v, h - (r + q), colour, rows);
    DrawCoverageDisc(image, sixth, v + q + s, h - (r + s), colour, rows);
    DrawCoverageDisc(image, sixth, v + flank, h - (r + s), colour, rows);
}

void TStarDiscQueue::Target(TOffscreenImage& image)
{
    if (!image.StarShadesBuilt()) {
        image.BuildStarShades();
    }
    target_ = TargetImage{&image,
                          image.GetBaseAddress(),
                          image.RowBytes(),
                          image.OriginTop(),
                          image.OriginLeft(),
                          image.Height() - 1,
                          image.Width() - 1,
                          image.DepthShift()};
}

void TStarDiscQueue::Draw(const PendingDisc& disc) const
{
    // Tiny white discs on the target straight through its memory.
    if (disc.image == target_.image && target_.depthShift == 2 && IsTinyWhiteDisc(disc.diameter, disc.colour)) {
        const DiscCanvas32 canvas{reinterpret_cast<std::uint32_t*>(target_.base),
                                  target_.rowBytes / static_cast<std::ptrdiff_t>(sizeof(std::uint32_t)),
                                  target_.top,
                                  target_.left,
                                  target_.top,
                                  target_.top + target_.lastRow,
                                  target_.left + target_.lastColumn};
        if (DrawTinyWhiteDisc32(canvas, disc.diameter, disc.v, disc.h, *disc.image)) {
            return;
        }
    }
    DrawStarDisc(*disc.image, disc.diameter, disc.v, disc.h, disc.colour, AllRows(*disc.image));
}

void TStarDiscQueue::Flush()
{
    for (std::size_t oldest = (next_ + kDepth - count_) % kDepth; count_ > 0; --count_, oldest = (oldest + 1) % kDepth) {
        Draw(discs_[oldest]);
    }
    // The next pass looks the image up again: its memory may have moved.
    target_ = {};
}

void DrawStar(TOffscreenImage& image, std::int32_t v, std::int32_t h, std::int16_t star, std::int16_t limit, bool cap,
              std::uint32_t colour)
{
    if (!InsideImage(image, v, h)) {
        return;
    }
    image.BeginPixelAccess();
    std::int32_t size = static_cast<std::int16_t>(limit - star);
    if (colour != 0) {
        size += size >> 2;
    }
    if (size > kGrowthFrom) {
        size += size - kGrowthFrom;
    }
    size = std::max(size, kMinimumStarSize);
    if (cap) {
        size = std::min(size, kLargestDisc);
    }
    if (size <= kLargestDisc) {
        DrawStarDisc(image, size, v, h, colour);
    } else {
        DrawStarIcon(image, static_cast<std::int16_t>(v >> 8), static_cast<std::int16_t>(h >> 8),
                     std::max(size / 100, kLowestIconType));
    }
    if (image.IsOn()) {
        image.EndPixelAccess();
    }
}

void DrawStarIcon(TOffscreenImage&, std::int16_t v, std::int16_t h, std::int32_t type)
{
    const KeptIcon& kept = gStarIcons[IconSlot(type)];
    if (kept.icon == nullptr) {
        return;
    }
    const std::int32_t half = kept.width / 2;
    const auto top = static_cast<std::int16_t>(v - half);
    const auto left = static_cast<std::int16_t>(h - half);
    platform::DrawColourIcon(kept.icon, {top, left, static_cast<std::int16_t>(top + kept.width),
                                         static_cast<std::int16_t>(left + kept.width)});
}

void DrawStarDot(TOffscreenImage& image, std::int32_t v, std::int32_t h, std::int32_t diameter)
{
    const std::int32_t row = v >> 8;
    const std::int32_t column = h >> 8;
    const platform::ToolboxRect& frame = image.GetFrame();
    if (row < frame.top || row >= frame.bottom || column < frame.left || column >= frame.right) {
        return;
    }
    const auto top = static_cast<std::int16_t>(row - diameter / 2);
    const auto left = static_cast<std::int16_t>(column - diameter / 2);
    gDrawContext.PaintOval({top, left, static_cast<std::int16_t>(top + diameter), static_cast<std::int16_t>(left + diameter)});
}

std::int32_t StarSizeFromMagnitude(bool printing, double printScale, std::int16_t star, std::int16_t limit)
{
    // In 32 bits: a faint limit less a bright (negative) magnitude would
    // wrap in 16.
    std::int32_t d = static_cast<std::int32_t>(limit) - star;
    d = printing ? static_cast<std::int32_t>(d * printScale / 150.0) : d / 100;
    return std::max(d, 0) + 1;
}

void LoadStarIcons()
{
    ReleaseStarIcons();
    for (std::size_t slot = 0; slot < kStarIconIds.size(); ++slot) {
        KeptIcon& kept = gStarIcons[slot];
        kept.icon = platform::LoadColourIcon(kStarIconIds[slot]);
        kept.width = platform::ColourIconWidth(kept.icon);
    }
}

void ReleaseStarIcons()
{
    for (KeptIcon& kept : gStarIcons) {
        platform::DisposeColourIcon(kept.icon);
        kept = {};
    }
}

std::int16_t StarIconId(std::int32_t type)
{
    return kStarIconIds[IconSlot(type)];
}

std::int32_t StarIconWidth(std::int32_t type)
{
    return gStarIcons[IconSlot(type)].width;
}
