/*
 * Turns resources or bytes in memory into pictures, icons and pattern tiles on the heap, and draws
 * them through the current port's device. Each successful load or scaling gives the caller an
 * object to be released with the matching dispose function. Drawing shifts a local rectangle by
 * the port's bounds into device coordinates; pictures and icons are then scaled by the device,
 * while patterns are copied tile by tile at their own size. PictureDataOf writes the layout that
 * PictureFromBytes reads.
 */
#include "platform/pictures.h"

#include <cstdint>

#include "platform/big_endian_reader.h"
#include "platform/bitmap.h"
#include "platform/draw_port.h"
#include "platform/image_device.h"
#include "platform/memory.h"
#include "platform/resource_manager.h"

namespace platform {

// The frame comes from the head and is independent of the image's pixel size; drawing uses the
// caller's rectangle, not the frame.
struct Picture {
    ToolboxRect frame;
    Bitmap image;
};

struct ColourIcon {
    Bitmap image;
};

struct PixelPattern {
    Bitmap tile;
};

namespace {

constexpr std::size_t kPictureHeadSize = 10;

// The first multiple of the step at or below the value.
std::int32_t TileStart(std::int32_t value, std::int32_t step)
{
    // The remainder takes the sign of the value, so a negative one needs a further step down: with
    // step 8, 13 gives 8 and -5 gives -8. The step must not be 0.
    const std::int32_t remainder = value % step;
    return remainder < 0 ? value - remainder - step : value - remainder;
}

// Draws an image into a rectangle of the current port through its device.
void DrawIntoPort(const Bitmap& image, const ToolboxRect& rect)
{
    const Port* port = CurrentPort();
    if (port->device == nullptr || image.IsNull()) {
        return;
    }
    // With bounds.left at -20, a rect.left of 10 lands on device column 30.
    const DeviceRect target {rect.left - port->bounds.left, rect.top - port->bounds.top, rect.right - port->bounds.left,
        rect.bottom - port->bounds.top};
    port->device->DrawImageScaled(image, target);
}

} // namespace

PictureHandle PictureFromBytes(const std::uint8_t* data, std::size_t size)
{
    if (data == nullptr || size < kPictureHeadSize) {
        return nullptr;
    }
    // The reader is bounded to the head: 2 skipped bytes and four 16-bit values use up its 10
    // bytes exactly.
    BigEndianReader head(data, kPictureHeadSize);
    head.Skip(2);   // unused
    auto* picture = new Picture;
    // A braced list reads its values in order: top, left, bottom, right.
    picture->frame = {head.ReadInt16(), head.ReadInt16(), head.ReadInt16(), head.ReadInt16()};
    picture->image = DecodeImageData(data + kPictureHeadSize, size - kPictureHeadSize);
    return picture;
}

PictureHandle LoadPicture(std::int16_t id)
{
    Handle handle = LookUpResource(kPictureResourceType, id);
    // Both the handle and the pointer it holds can be null, and the bytes are reached through
    // both.
    if (handle == nullptr || *handle == nullptr) {
        return nullptr;
    }
    return PictureFromBytes(reinterpret_cast<const std::uint8_t*>(*handle), static_cast<std::size_t>(HandleSize(handle)));
}

void DisposePicture(PictureHandle picture)
{
    delete picture;
}

ToolboxRect PictureFrame(PictureHandle picture)
{
    return picture != nullptr ? picture->frame : ToolboxRect {};
}

bool PictureHasImage(PictureHandle picture)
{
    return picture != nullptr && !picture->image.IsNull();
}

Bitmap PictureImage(PictureHandle picture)
{
    return picture != nullptr ? picture->image : Bitmap {};
}

std::vector<std::uint8_t> PictureDataOf(const Bitmap& image)
{
    const std::vector<std::uint8_t> png = EncodeBitmapAsPng(image);
    // The head holds signed 16-bit values, so a side above 32767 would read back wrong.
    if (png.empty() || image.Width() > INT16_MAX || image.Height() > INT16_MAX) {
        return {};
    }
    std::vector<std::uint8_t> data(kPictureHeadSize, 0);
    // Unused, top and left stay 0; bottom and right are the size.
    const auto put = [&data](std::size_t offset, std::int32_t value) {
        // High byte first, to match the big-endian reader: 300 is stored as 1 and 44.
        data[offset] = static_cast<std::uint8_t>(value >> 8);
        data[offset + 1] = static_cast<std::uint8_t>(value);
    };
    put(6, image.Height());
    put(8, image.Width());
    data.insert(data.end(), png.begin(), png.end());
    return data;
}

PictureHandle ScaledPicture(PictureHandle picture, std::int32_t width, std::int32_t height)
{
    if (picture == nullptr || picture->image.IsNull() || width < 1 || height < 1 || width > INT16_MAX ||
        height > INT16_MAX) {
        return nullptr;
    }
    ImageDevice device(width, height);
    if (device.IsNull()) {
        return nullptr;
    }
    const DeviceRect whole {0, 0, width, height};
    // The scaling draws on a device of its own: the current port's clip and
    // visible region, in another window's coordinates, must not cut it.
    struct WideOpenPort {
        // This initialiser runs before the constructor's body, so it saves the caller's port
        // before the switch. The destructor puts it back on return, after the pixels have been
        // read.
        Port* const previous = CurrentPort();
        WideOpenPort() { SetCurrentPort(DefaultScreenPort()); }
        ~WideOpenPort() { SetCurrentPort(previous); }
    } wideOpen;
    device.DrawImageScaled(picture->image, whole);
    auto* scaled = new Picture;
    // A ToolboxRect lists top, left, bottom, right, so height comes before width here, unlike in
    // the DeviceRect above. The size check at the start keeps both casts from losing bits.
    scaled->frame = {0, 0, static_cast<std::int16_t>(height), static_cast<std::int16_t>(width)};
    scaled->image = device.ReadPixels(whole);
    return scaled;
}

void DrawPicture(PictureHandle picture, const ToolboxRect& rect)
{
    if (picture != nullptr) {
        DrawIntoPort(picture->image, rect);
    }
}

ColourIconHandle LoadColourIcon(std::int16_t id)
{
    Bitmap image = LoadResourceBitmap(kColourIconResourceType, id);
    if (image.IsNull()) {
        return nullptr;
    }
    return new ColourIcon {std::move(image)};
}

void DisposeColourIcon(ColourIconHandle icon)
{
    delete icon;
}

std::int32_t ColourIconWidth(ColourIconHandle icon)
{
    return icon != nullptr ? icon->image.Width() : 0;
}

void DrawColourIcon(ColourIconHandle icon, const ToolboxRect& rect)
{
    if (icon != nullptr) {
        DrawIntoPort(icon->image, rect);
    }
}

PixelPatternHandle LoadPixelPattern(std::int16_t id)
{
    Bitmap tile = LoadResourceBitmap(kPixelPatternResourceType, id);
    // The tile's sides become divisors in TileStart and loop steps in FillWithPixelPattern, so a
    // zero would divide by zero there.
    if (tile.IsNull() || tile.Width() <= 0 || tile.Height() <= 0) {
        return nullptr;
    }
    return new PixelPattern {std::move(tile)};
}

void DisposePixelPattern(PixelPatternHandle pattern)
{
    delete pattern;
}

void FillWithPixelPattern(PixelPatternHandle pattern, const ToolboxRect& rect)
{
    const Port* port = CurrentPort();
    if (pattern == nullptr || port->device == nullptr || rect.right <= rect.left || rect.bottom <= rect.top) {
        return;
    }
    const DeviceRect target {rect.left - port->bounds.left, rect.top - port->bounds.top, rect.right - port->bounds.left,
        rect.bottom - port->bounds.top};
    const std::int32_t width = pattern->tile.Width();
    const std::int32_t height = pattern->tile.Height();
    DrawDevice& device = *port->device;
    // Whole tiles overshoot the rectangle, so the clip trims them; the saved level lets the
    // restore below take off this clip again.
    const int level = device.SaveState();
    device.ClipToRect(target);
    // Starting from multiples of the tile size, not from the rectangle's corner, makes
    // neighbouring fills line up. For a tile 8 wide and a target from 13 to 30, copies go to x =
    // 8, 16 and 24.
    for (std::int32_t y = TileStart(target.top, height); y < target.bottom; y += height) {
        for (std::int32_t x = TileStart(target.left, width); x < target.right; x += width) {
            device.CopyImage(pattern->tile, x, y);
        }
    }
    device.RestoreState(level);
}

} // namespace platform
