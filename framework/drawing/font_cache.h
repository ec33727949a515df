#pragma once

#include <cstdint>

#include "framework/core/comparator.h"
#include "platform/fonts.h"

// The process-wide cache of device fonts, made on first use and emptied by
// FreeFontCache. The drawing layer files its fonts under the traits id -1 and
// finds them by description; text traits file theirs under the traits id.

// One cache item: plain bytes, so that the array can move it.
struct FontCacheEntry {
    std::int16_t traitsId = -1;
    std::int32_t height = 0;
    std::int32_t width = 0;
    std::int32_t escapement = 0;
    std::int32_t orientation = 0;
    std::int32_t weight = 0;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 0;
    std::uint8_t outputPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 0;
    char faceName[32] = {};          // NUL-terminated, at most 31 bytes
    platform::FontHandle font = nullptr;
};

// Equality of cache items. When either traits id is not -1 the answer is the
// difference of the ids; otherwise two descriptions are equal (0) when every
// field matches, the face name compared without regard to case, and
// unequal (1) otherwise.
class LFontComparator : public LComparator {
public:
    std::int32_t Compare(const void* itemA, const void* itemB, std::uint32_t sizeA, std::uint32_t sizeB) override;
    bool Equal(const void* itemA, const void* itemB, std::uint32_t sizeA, std::uint32_t sizeB) override;
    LComparator* Clone() const override;

    static LFontComparator* SharedInstance();
};

// A cache item for a description (its face name cut to 31 bytes).
FontCacheEntry MakeFontCacheEntry(std::int16_t traitsId, const platform::FontDescription& description);

// The drawing layer's font for a description: the cached one, or a new font
// filed under -1.
platform::FontHandle GetCachedFont(const platform::FontDescription& description);

// The font filed under a traits id (not -1), or null.
platform::FontHandle FindCachedTraitsFont(std::int16_t traitsId);
// Files a font made for a traits id; the cache owns it from then on.
void AddCachedTraitsFont(std::int16_t traitsId, const platform::FontDescription& description, platform::FontHandle font);

// Frees every cached font and the cache itself. The drawing layer's device
// stops using its selected font.
void FreeFontCache();

// Fonts held by the cache (0 when there is none).
std::int32_t CachedFontCount();
