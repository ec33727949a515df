/*
 * Caches bitmaps decoded from resources, keyed by type and id. Each lookup first goes through
 * CurrentCache, which creates the cache or empties it if the resource chain's serial has moved. A
 * miss decodes the image and files it within the memory budget.
 */
#include "framework/drawing/bitmap_cache.h"

#include <map>
#include <utility>

#include "platform/resource_manager.h"

namespace {

using BitmapKey = std::pair<platform::FourCC, std::int16_t>;

struct BitmapCache {
    std::uint64_t serial = 0;      // of the resource chain the images came from
    // Kept equal to the sum of PixelBytes over images; whatever clears one must reset the other.
    std::int64_t bytes = 0;        // decoded pixels held
    std::map<BitmapKey, platform::Bitmap> images;
};

BitmapCache* gBitmapCache = nullptr;

std::int64_t PixelBytes(const platform::Bitmap& bitmap)
{
    // Four bytes per pixel; widening the first factor makes the whole product 64-bit. A 640 by 480
    // image counts 1,228,800 bytes.
    return std::int64_t {bitmap.Width()} * bitmap.Height() * 4;
}

// The cache, emptied when the resource chain has changed since it was filled.
BitmapCache& CurrentCache()
{
    if (gBitmapCache == nullptr) {
        gBitmapCache = new BitmapCache;
        gBitmapCache->serial = platform::ResourceChainSerial();
    }
    if (gBitmapCache->serial != platform::ResourceChainSerial()) {
        gBitmapCache->images.clear();
        gBitmapCache->bytes = 0;
        gBitmapCache->serial = platform::ResourceChainSerial();
    }
    return *gBitmapCache;
}

} // namespace

platform::Bitmap CachedResourceBitmap(platform::FourCC type, std::int16_t id)
{
    BitmapCache& cache = CurrentCache();
    const BitmapKey key {type, id};
    if (const auto found = cache.images.find(key); found != cache.images.end()) {
        return found->second;
    }
    platform::Bitmap bitmap = platform::LoadResourceBitmap(type, id);
    const std::int64_t size = PixelBytes(bitmap);
    // Returns before the eviction below, so an oversized image does not push out the others.
    if (bitmap.IsNull() || size > kBitmapCacheBudget) {
        return bitmap;
    }
    // Six 640 by 480 images take 7,372,800 bytes; a seventh would make 8,601,600, above the
    // 8,388,608 allowed, so the six are dropped and only the seventh is held.
    if (cache.bytes + size > kBitmapCacheBudget) {
        cache.images.clear();
        cache.bytes = 0;
    }
    cache.bytes += size;
    cache.images.emplace(key, bitmap);
    return bitmap;
}

void FreeBitmapCache()
{
    delete gBitmapCache;
    // Null makes the next lookup build a fresh cache.
    gBitmapCache = nullptr;
}

std::int32_t CachedBitmapCount()
{
    return gBitmapCache == nullptr ? 0 : static_cast<std::int32_t>(gBitmapCache->images.size());
}
