#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/bitmap.h"

namespace platform {

// Puts the image on the system clipboard as an opaque picture, in place of
// whatever the clipboard held; false (and nothing changed) when the program
// has no clipboard or the image is empty.
bool PutImageOnClipboard(const Bitmap& image);

// The picture the clipboard holds now, opaque; empty when it holds none or
// there is no clipboard.
Bitmap ClipboardImage();

// Whether the clipboard holds a picture, judged from the formats it offers;
// nothing is decoded. False without a clipboard.
bool ClipboardHasImage();

// What taking the clipboard's picture within size limits came to.
enum class ClipboardTakeResult {
    NoImage,        // no picture on the clipboard, or no clipboard
    OutsideLimits,  // a side below the least or above the greatest size
    Undecodable,    // the data offered as a picture does not decode
    Taken,
};
struct ClipboardTakenImage {
    ClipboardTakeResult result = ClipboardTakeResult::NoImage;
    // The picture's size when known (0 otherwise); the picture, opaque, when
    // taken.
    std::int32_t width = 0;
    std::int32_t height = 0;
    Bitmap image;
};

// The clipboard's picture when both its sides lie within [least, greatest]
// pixels. The size is read from the data's header before any pixel is
// decoded wherever the format allows (PNG, BMP, JPEG, GIF ...), so that a
// picture outside the limits, however large it claims to be, is refused
// undecoded; a format without such a header is decoded under the image
// allocation limit and then measured. Another program's picture is read
// only from the encoded formats it offers, never through a conversion that
// decodes without a limit.
ClipboardTakenImage TakeClipboardImage(std::int32_t least, std::int32_t greatest);

// How many pictures TakeClipboardImage has decoded since the program
// started; tests see from it that a refused picture was never decoded.
std::uint64_t ClipboardImageDecodeCount();

// Puts encoded image data (PNG, BMP, JPEG ...) on the clipboard under its
// MIME type, as another program would offer it; false (nothing changed)
// without a clipboard or data.
bool PutImageDataOnClipboard(const std::uint8_t* data, std::size_t size, std::string_view mimeType);

// Test seam: while set, the program behaves as one without a clipboard.
void SetClipboardMissingForTesting(bool missing);

} // namespace platform
