/*
 * Describes the image's whole pixel memory as a pixel map, has the current compression settings
 * compress one frame of it into a sample, and appends that sample to the movie.
 */
#include "graphics/compression_settings.h"
#include "graphics/offscreen_image.h"
#include "platform/code_exception.h"

// A failed compression is reported, not swallowed: the recorder stops and
// keeps the frames so far instead of recording on while frames vanish.
platform::ErrorCode TOffscreenImage::AddMovieFrame(platform::MovieFile& media, const platform::ToolboxRect& frame,
                                                   std::int32_t duration)
{
    if (!IsOn() || gCurrentCompressionSettings == nullptr) {
        return platform::kNoError;
    }
    // Taken before GetBaseAddress, which may set the address: an image whose address was already
    // held on entry keeps it, and only one addressed here is unlocked again.
    const bool wasLocked = baseAddress_ != nullptr;
    TPixelMapView pixelMap;
    pixelMap.baseAddress = GetBaseAddress();
    pixelMap.rowBytes = RowBytes();
    pixelMap.pixelBytes = PixelBytes();
    pixelMap.bounds = {static_cast<std::int16_t>(OriginTop()), static_cast<std::int16_t>(OriginLeft()),
                       static_cast<std::int16_t>(OriginTop() + Height()),
                       static_cast<std::int16_t>(OriginLeft() + Width())};
    platform::MovieSample sample;
    bool compressed = false;
    bool failed = false;
    // Caught here so that the unlock below also runs when compression throws.
    try {
        compressed = gCurrentCompressionSettings->CompressFrame(pixelMap, frame, sample);
    } catch (const platform::CodeException&) {
        failed = true;
    }
    if (!wasLocked) {
        UnlockPixels();
    }
    if (failed) {
        return platform::kErrIo;
    }
    return compressed ? media.AddSample(sample, duration) : platform::kNoError;
}
