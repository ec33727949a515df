#pragma once

#include <array>
#include <cstdint>

#include "astro/fixed_vector_stream.h"

class LPascalString;
class TStarNameTable;
class TStarOptions;

// The value of a record field that has none.
inline constexpr std::int32_t kNoStarValue = -999;
// The list of the spectral classes' temperature texts and kind names.
inline constexpr std::int16_t kSpectralTexts = 10043;
inline constexpr std::int16_t kPlainStarKindItem = 11;
inline constexpr std::int16_t kClassStarKindItem = 12;

// One star of the bright catalogue, 36 bytes exactly as on file
// (big-endian): direction, magnitude, spectral code, colour index, name
// entry, SAO number, distance, radial velocity and proper motions.
struct SAOStarRecord {
    static constexpr std::size_t kSize = 36;
    // Where the fields lie; the direction takes the first twelve bytes.
    static constexpr std::size_t kMagnitudeAt = 12;
    static constexpr std::size_t kSpectralAt = 14;
    static constexpr std::size_t kColourIndexAt = 16;
    static constexpr std::size_t kNameOffsetAt = 20;
    static constexpr std::size_t kSAONumberAt = 24;
    static constexpr std::size_t kDistanceAt = 28;
    static constexpr std::size_t kRadialVelocityAt = 30;
    static constexpr std::size_t kProperMotionRAAt = 32;
    static constexpr std::size_t kProperMotionDecAt = 34;

    FixedVector3 Direction() const { return DirectionAt(bytes.data()); }
    std::int16_t Magnitude() const;          // hundredths
    std::uint8_t SpectralCode() const;
    double ColourIndex() const;              // B-V
    std::int32_t NameOffset() const;         // kNoStarValue without an entry
    std::int32_t SAONumber() const;          // kNoStarValue without one
    double Distance() const;                 // parsecs; 0 unknown
    std::uint16_t DistanceField() const;     // tenths of a parsec
    std::int16_t RadialVelocity() const;
    std::int16_t ProperMotionRA() const;
    std::int16_t ProperMotionDec() const;

    // The star's name from its entry text (empty without an entry) in the
    // options' format, or the standard one without options; constellations
    // as genitives or abbreviations. Answers whether the text begins with a
    // Bayer letter.
    bool FormatName(LPascalString& text, const TStarOptions* options, const LPascalString& entry,
                    bool genitive) const;

    // The star's entry text in the catalogue's name table; empty without an
    // entry or when the entry offset lies outside the table.
    void GetNameEntry(const TStarNameTable& names, LPascalString& text) const;
    // The label on the sky: FormatName with the entry, the options and
    // abbreviated constellations.
    bool LabelName(LPascalString& text, const TStarNameTable& names, const TStarOptions* options) const;

    // The direction read in place from a record's first byte in a run, as
    // the drawing passes read every visible star's.
    static FixedVector3 DirectionAt(const std::uint8_t* record)
    {
        return FixedVectorAt(record);
    }

    std::array<std::uint8_t, kSize> bytes{};
};

// The two letters of a spectral code and, for the ordinary classes, the
// temperature text; two spaces for codes without a class.
void SpectralText(std::uint8_t code, LPascalString& text);
// "Star" for codes without a class, else "Class <spectral text> star".
void SpectralKindName(std::uint8_t code, LPascalString& text);
