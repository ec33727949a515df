#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/rgb_colour.h"
#include "skydata/datafolder/data_file_header.h"

// The header of a custom object catalogue file (kind 8), big-endian at
// offset 0: the grid header, then the catalogue's own description of its
// objects: layer ids, default magnitude, texts, colours, symbol names, the
// name table's place and the scale of the symbol pictures.

inline constexpr std::int32_t kCustomDataHeaderSize = 2278;
inline constexpr std::size_t kCustomCategoryCount = 8;
inline constexpr std::size_t kCustomFieldTitleCount = 8;
inline constexpr std::size_t kCustomHeaderColourCount = 9;
inline constexpr std::size_t kCustomSymbolCount = 41;
// The longest text of a short field (prefix, title, symbol name) and of the
// description.
inline constexpr std::size_t kCustomShortTextLength = 31;
inline constexpr std::size_t kCustomDescriptionLength = 255;

class TCustomDataHeader : public TGridFileHeader {
public:
    TCustomDataHeader() = default;
    // Reads the header from the stream's mark. A short stream, a name table
    // that does not lie inside the stream or a symbol scale that is not a
    // finite number throws 'asrt'. Texts longer than their field are cut.
    explicit TCustomDataHeader(LStream& stream);

    // The exact inverse of reading: the flag written as 0 or 1, the
    // reserved byte and the three reserved values as 0, texts padded with
    // zero bytes.
    void Write(LStream& stream) const override;

    std::uint8_t flag = 0;
    std::int32_t layerId = 0;
    std::int32_t layerSubId = 0;
    std::int16_t defaultMagnitude = 0;   // x 100
    std::string description;             // Windows-1252, up to 255 characters
    std::array<std::string, kCustomCategoryCount> prefixes;
    std::array<std::string, kCustomFieldTitleCount> fieldTitles;
    std::array<TRGBColour, kCustomHeaderColourCount> colours{};
    std::array<std::string, kCustomSymbolCount> symbolNames;
    std::uint32_t nameTableSize = 0;
    std::uint32_t nameTableOffset = 0;
    double symbolScale = 0.0;            // degrees; 0 or less: pictures at their own size
};
