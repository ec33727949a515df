/*
 * Draws squares and discs into a band of an image's rows, so that one mark can be drawn in parts,
 * band by band. StarMarkRows tells which rows a mark may touch, and DrawStarMark writes only
 * within the rows it is given. Squares are filled here, discs go on to DrawStarDisc, and icons are
 * passed over.
 */
#include "graphics/star_marks.h"

#include <algorithm>

namespace {

// Writes the value into the pixels of each row from the first column on.
template <typename Pixel>
void FillRows(std::uint8_t* first, std::int32_t rowBytes, std::int32_t rows, std::int32_t columns, Pixel value)
{
    // The step between rows is in bytes, so it is added to the byte pointer and not to the typed
    // one.
    for (std::int32_t row = 0; row < rows; ++row, first += rowBytes) {
        auto* pixels = reinterpret_cast<Pixel*>(first);
        for (std::int32_t column = 0; column < columns; ++column) {
            pixels[column] = value;
        }
    }
}

// Writes value into the square's pixels within the rows and the image.
void FillSquare(TOffscreenImage& image, const TStarMark& mark, ImageRows rows)
{
    const std::int32_t originTop = image.OriginTop();
    const std::int32_t originLeft = image.OriginLeft();
    // Both ends are inclusive: a square of side 3 at row 10, in a band of rows 11 to 20, keeps
    // rows 11 and 12. A side of 0 ends before it starts and draws nothing.
    const std::int32_t firstRow = std::max({mark.v, rows.first, originTop});
    const std::int32_t lastRow = std::min({mark.v + mark.size - 1, rows.last, originTop + image.Height() - 1});
    const std::int32_t firstColumn = std::max(mark.h, originLeft);
    const std::int32_t lastColumn = std::min(mark.h + mark.size - 1, originLeft + image.Width() - 1);
    if (firstRow > lastRow || firstColumn > lastColumn) {
        return;
    }
    const std::int32_t rowBytes = image.RowBytes();
    std::uint8_t* first = image.GetBaseAddress() + static_cast<std::ptrdiff_t>(firstRow - originTop) * rowBytes +
        (static_cast<std::ptrdiff_t>(firstColumn - originLeft) << image.DepthShift());
    const std::int32_t rowCount = lastRow - firstRow + 1;
    const std::int32_t columnCount = lastColumn - firstColumn + 1;
    // A shift of 2 means four bytes a pixel; otherwise the value is cut to its low 16 bits.
    if (image.DepthShift() == 2) {
        FillRows<std::uint32_t>(first, rowBytes, rowCount, columnCount, mark.colour);
    } else {
        FillRows<std::uint16_t>(first, rowBytes, rowCount, columnCount, static_cast<std::uint16_t>(mark.colour));
    }
}

} // namespace

ImageRows StarMarkRows(const TStarMark& mark)
{
    switch (mark.shape) {
    case TStarMark::EShape::kSquare:
        return {mark.v, mark.v + mark.size - 1};
    // In 24.8 units, a centre of 2560 and a diameter of 1280 give rows 5 to 15.
    case TStarMark::EShape::kDisc:
        // The sparkle's satellites reach less than a diameter from the
        // centre.
        return {(mark.v - mark.size) >> 8, (mark.v + mark.size) >> 8};
    case TStarMark::EShape::kIcon:
        break;
    }
    // Icons draw through the port, not into bands: their centre row.
    return {mark.v, mark.v};
}

void DrawStarMark(TOffscreenImage& image, const TStarMark& mark, ImageRows rows)
{
    if (mark.shape == TStarMark::EShape::kSquare) {
        FillSquare(image, mark, rows);
    } else if (mark.shape == TStarMark::EShape::kDisc) {
        // This overload does not build the star shades itself, unlike the one without rows.
        DrawStarDisc(image, mark.size, mark.v, mark.h, mark.colour, rows);
    }
}

const std::uint8_t* StarMarkAddress(TOffscreenImage& image, const TStarMark& mark)
{
    const bool disc = mark.shape == TStarMark::EShape::kDisc;
    const std::int32_t row = (disc ? mark.v >> 8 : mark.v) - image.OriginTop();
    const std::int32_t column = (disc ? mark.h >> 8 : mark.h) - image.OriginLeft();
    // Null does not mean that nothing is drawn: a square starting above the image can still reach
    // into it.
    if (row < 0 || row >= image.Height() || column < 0 || column >= image.Width()) {
        return nullptr;
    }
    return image.GetBaseAddress() + static_cast<std::ptrdiff_t>(row) * image.RowBytes() +
           static_cast<std::ptrdiff_t>(column) * image.PixelBytes();
}
