#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/four_cc.h"
#include "platform/toolbox_geometry.h"

namespace platform {

// A decoded image with alpha (icons, bitmaps, picture contents). Empty when
// nothing could be decoded.
class Bitmap {
public:
    Bitmap();
    ~Bitmap();
    Bitmap(Bitmap&&) noexcept;
    Bitmap& operator=(Bitmap&&) noexcept;
    Bitmap(const Bitmap&);
    Bitmap& operator=(const Bitmap&);

    bool IsNull() const;
    std::int32_t Width() const;
    std::int32_t Height() const;
    // The colour of the pixel at (x, y) from the top-left corner, its alpha
    // left out; 0 outside the image.
    DeviceColour PixelAt(std::int32_t x, std::int32_t y) const;

    struct Impl;
    const Impl& impl() const { return *impl_; }
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

// Largest image the decoders accept, in megabytes of decoded pixels. Image
// data comes from user files too.
constexpr int kImageAllocationLimitMB = 256;

// Decodes PNG data, and no other image format, under the allocation limit;
// an empty bitmap for data that does not decode.
Bitmap DecodeImageData(const std::uint8_t* data, std::size_t size);

// The bitmap as PNG data; empty for an empty bitmap or when it cannot be
// encoded.
std::vector<std::uint8_t> EncodeBitmapAsPng(const Bitmap& bitmap);

// Writes the bitmap as a PNG file; false when it cannot be written.
bool SaveBitmapAsPng(const Bitmap& bitmap, const std::filesystem::path& path);

// The image payload of a resource found through the resource chain; empty
// when the resource is missing or does not decode. Decodes on every call:
// drawing code goes through the drawing layer's cache.
Bitmap LoadResourceBitmap(FourCC type, std::int16_t id);

// How many resource payloads LoadResourceBitmap has handed to the decoder
// since the program started (missing resources not counted).
std::uint64_t ResourceBitmapDecodeCount();

constexpr FourCC kColourIconResourceType = MakeFourCC("cicn");
constexpr FourCC kBitmapResourceType = MakeFourCC("wBMP");
constexpr FourCC kPictureResourceType = MakeFourCC("PICT");
constexpr FourCC kPixelPatternResourceType = MakeFourCC("ppat");

} // namespace platform
