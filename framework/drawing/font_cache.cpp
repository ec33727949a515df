/*
 * Finds or makes device fonts and holds them in one array shared by the process, so equal requests
 * get the same handle. A request becomes a FontCacheEntry key, the array is searched with
 * LFontComparator, and a hit is copied out to read its font. Entries under traits id -1 match by
 * description, the others by id alone. The cache owns the handles until FreeFontCache deletes
 * them; the next font request or filing then starts a new cache.
 */
#include "framework/drawing/font_cache.h"

#include <algorithm>
#include <cstring>

#include "framework/core/array.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_helpers.h"
#include "platform/text_encoding.h"

namespace {

LArray* gFontCache = nullptr;

LArray& FontCache()
{
    if (gFontCache == nullptr) {
        gFontCache = new LArray(sizeof(FontCacheEntry), nullptr, false, false);
        gFontCache->SetComparator(LFontComparator::SharedInstance(), false);
    }
    return *gFontCache;
}

bool FaceNamesEqualNoCase(const char* a, const char* b)
{
    const std::size_t lengthA = std::strlen(a);
    if (lengthA != std::strlen(b)) {
        return false;
    }
    for (std::size_t i = 0; i < lengthA; ++i) {
        if (platform::UpperCase1252(static_cast<unsigned char>(a[i]))
                != platform::UpperCase1252(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

void AddEntry(const FontCacheEntry& entry)
{
    FontCache().InsertAt(1, kArrayIndexLast, &entry, sizeof entry);
}

} // namespace

std::int32_t LFontComparator::Compare(const void* itemA, const void* itemB, std::uint32_t, std::uint32_t)
{
    FontCacheEntry a;
    FontCacheEntry b;
    // Items arrive as raw bytes and are copied into local entries, so their storage need not be
    // aligned for FontCacheEntry.
    std::memcpy(&a, itemA, sizeof a);
    std::memcpy(&b, itemB, sizeof b);
    // Ids 5 and -1 give 6, so a traits font does not match a description search even when the
    // other fields agree.
    if (a.traitsId != -1 || b.traitsId != -1) {
        return a.traitsId - b.traitsId;
    }
    // The font handle is left out of the comparison, so a search key whose font is still null can
    // match a filed entry.
    const bool same = a.height == b.height && FaceNamesEqualNoCase(a.faceName, b.faceName) && a.width == b.width
        && a.escapement == b.escapement && a.orientation == b.orientation && a.weight == b.weight && a.italic == b.italic
        && a.underline == b.underline && a.strikeOut == b.strikeOut && a.charSet == b.charSet
        && a.outputPrecision == b.outputPrecision && a.clipPrecision == b.clipPrecision && a.quality == b.quality
        && a.pitchAndFamily == b.pitchAndFamily;
    // Unequal descriptions give 1 in either order, so this result can tell equality but cannot
    // sort entries.
    return same ? 0 : 1;
}

bool LFontComparator::Equal(const void* itemA, const void* itemB, std::uint32_t sizeA, std::uint32_t sizeB)
{
    return Compare(itemA, itemB, sizeA, sizeB) == 0;
}

LComparator* LFontComparator::Clone() const
{
    return new LFontComparator(*this);
}

LFontComparator* LFontComparator::SharedInstance()
{
    static LFontComparator* const instance = new LFontComparator;
    return instance;
}

FontCacheEntry MakeFontCacheEntry(std::int16_t traitsId, const platform::FontDescription& description)
{
    FontCacheEntry entry;
    entry.traitsId = traitsId;
    entry.height = description.height;
    entry.width = description.width;
    entry.escapement = description.escapement;
    entry.orientation = description.orientation;
    entry.weight = description.weight;
    entry.italic = description.italic;
    entry.underline = description.underline;
    entry.strikeOut = description.strikeOut;
    entry.charSet = description.charSet;
    entry.outputPrecision = description.outputPrecision;
    entry.clipPrecision = description.clipPrecision;
    entry.quality = description.quality;
    entry.pitchAndFamily = description.pitchAndFamily;
    // One byte is kept back for the closing NUL, which the zero-filled faceName already holds: a
    // 40-byte name copies 31 bytes.
    const std::size_t length = std::min<std::size_t>(description.faceName.size(), sizeof entry.faceName - 1);
    std::memcpy(entry.faceName, description.faceName.data(), length);
    return entry;
}

platform::FontHandle GetCachedFont(const platform::FontDescription& description)
{
    FontCacheEntry entry = MakeFontCacheEntry(-1, description);
    LArray& cache = FontCache();
    const std::int32_t index = cache.IndexOf(&entry, sizeof entry);
    // Array positions start at 1, so 0 means not found.
    if (index != 0) {
        cache.CopyItemOut(index, &entry);
        return entry.font;
    }
    // The font is made from the cut name as well, so it agrees with the key it is filed under.
    // Long names that share their first 31 bytes share a font when the other fields match.
    platform::FontDescription cut = description;
    cut.faceName = entry.faceName;
    entry.font = platform::CreateDeviceFont(cut);
    AddEntry(entry);
    return entry.font;
}

platform::FontHandle FindCachedTraitsFont(std::int16_t traitsId)
{
    if (gFontCache == nullptr) {
        return nullptr;
    }
    FontCacheEntry entry;
    // The id alone decides the match here, so the other fields can keep their defaults. That holds
    // only for ids other than -1.
    entry.traitsId = traitsId;
    const std::int32_t index = gFontCache->IndexOf(&entry, sizeof entry);
    if (index == 0) {
        return nullptr;
    }
    gFontCache->CopyItemOut(index, &entry);
    return entry.font;
}

void AddCachedTraitsFont(std::int16_t traitsId, const platform::FontDescription& description, platform::FontHandle font)
{
    // No search is made first: filing the same id twice adds a second entry, so look with
    // FindCachedTraitsFont beforehand.
    FontCacheEntry entry = MakeFontCacheEntry(traitsId, description);
    entry.font = font;
    AddEntry(entry);
}

void FreeFontCache()
{
    if (gFontCache == nullptr) {
        return;
    }
    // Must come before the deletions, so that the drawing context does not go on using a font that
    // is about to be deleted. Handles given out earlier are no longer valid after this function.
    gDrawContext.ForgetFonts();
    for (std::int32_t i = 1; i <= gFontCache->Count(); ++i) {
        FontCacheEntry entry;
        gFontCache->CopyItemOut(i, &entry);
        DeleteGdiObject(entry.font);
    }
    delete gFontCache;
    gFontCache = nullptr;
}

std::int32_t CachedFontCount()
{
    return gFontCache == nullptr ? 0 : gFontCache->Count();
}
