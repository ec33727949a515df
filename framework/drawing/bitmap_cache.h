#pragma once

#include <cstdint>

#include "platform/bitmap.h"
#include "platform/four_cc.h"

// The process-wide cache of images decoded from resources for drawing, made
// on first use and emptied by FreeBitmapCache. Images are filed by resource
// type and id; the whole cache is dropped as soon as the resource chain
// changes (see platform::ResourceChainSerial), so a drawing never shows an
// image the chain no longer answers.
//
// Memory: one image per type and id drawn, up to kBitmapCacheBudget bytes of
// decoded pixels in all. Filing an image that would pass the budget empties
// the cache first; an image larger than the whole budget is drawn but not
// kept. Missing resources and data that does not decode are not filed: they
// are looked up (and decoded) again on the next drawing.

constexpr std::int64_t kBitmapCacheBudget = 8 * 1024 * 1024;

// The image of the resource found through the resource chain: the cached
// one, or a new decoding (filed when it is not empty). Empty when the
// resource is missing or does not decode.
platform::Bitmap CachedResourceBitmap(platform::FourCC type, std::int16_t id);

// Frees every cached image and the cache itself.
void FreeBitmapCache();

// Images held by the cache (0 when there is none).
std::int32_t CachedBitmapCount();
