/*
 * Splits a star name entry into its tab-separated fields and turns a constellation character into
 * text from a string list. Each extraction answers where the next one starts.
 */
#include "skydata/stars/star_name_fields.h"

#include "framework/core/pascal_string.h"

std::int32_t ExtractTabField(const LPascalString& text, std::int32_t start, LPascalString& field)
{
    if (start < 1 || start > text.Length()) {
        field.Assign("", 0);
        // The same answer as for a last field without a tab, so further calls keep giving empty
        // fields.
        return text.Length() + 2;
    }
    std::int32_t end = start;
    while (end <= text.Length() && text.TextPtr()[end - 1] != kStarNameFieldSeparator) {
        ++end;
    }
    // For "Vega", a tab and "3", start 1 stops at 5, copies 4 characters and answers 6.
    field.Assign(text.TextPtr() + start - 1, end - start);
    return end + 1;
}

StarNameFields::StarNameFields(const LPascalString& entry)
{
    std::int32_t at = ExtractTabField(entry, 1, properName);
    at = ExtractTabField(entry, at, bayer);
    at = ExtractTabField(entry, at, flamsteed);
    ExtractTabField(entry, at, constellation);
}

void AppendConstellation(LPascalString& text, const LPascalString& constellation, bool genitive)
{
    if (constellation.Length() == 0) {
        return;
    }
    // The character 100 gives index 1; 99 gives 0 and appends nothing.
    const int index = constellation.TextPtr()[0] - kConstellationCodeBase;
    if (index < 1 || index > kConstellationCount) {
        return;
    }
    text.Append(LPascalString255(genitive ? kConstellationGenitives : kConstellationAbbreviations,
                                 static_cast<std::int16_t>(index)));
}
