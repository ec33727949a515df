#pragma once

#include <array>
#include <cstdint>

#include "astro/fixed_vector_stream.h"
#include "platform/big_endian_reader.h"

class LPascalString;
class TStarOptions;

// The object classes of a faint-star record: 0 star, 1 galaxy, 2 blended
// object, 3 non-star, 4 unclassified, 5 artefact. Classes from kGSCNonStar
// on are neither drawn, labelled nor hit.
inline constexpr std::uint8_t kGSCNonStar = 3;

// The list of the object classes' kind names, items 1-6 for classes 0-5;
// other classes take item 1.
inline constexpr std::int16_t kGSCClassTexts = 10048;
inline constexpr std::uint8_t kGSCClassTextCount = 6;

// One star of a faint-star catalogue, 16 bytes exactly as on file
// (big-endian): the direction as a 1.31 unit vector, then a packed word of
// the magnitude code (bits 0-9), the object class (bits 10-13) and the
// star's number within its small region (bits 14-27).
struct GSCStarRecord {
    static constexpr std::size_t kSize = 16;
    static constexpr std::size_t kPackedWordAt = 12;
    static constexpr std::uint32_t kMagnitudeCodeMask = 0x3FF;
    static constexpr int kClassShift = 10;
    static constexpr std::uint32_t kClassMask = 0xF;

    // The fields of a record read in place, from its first byte in a run:
    // the drawing passes read every visible faint star's fields, and words
    // read straight from the run compile to one load each.
    static std::uint32_t WordAt(const std::uint8_t* record, std::size_t at)
    {
        return platform::BigEndian32At(record + at);
    }
    static FixedVector3 DirectionAt(const std::uint8_t* record)
    {
        return FixedVectorAt(record);
    }
    static int MagnitudeCodeAt(const std::uint8_t* record)
    {
        return static_cast<int>(WordAt(record, kPackedWordAt) & kMagnitudeCodeMask);
    }
    static std::uint8_t ClassAt(const std::uint8_t* record)
    {
        return static_cast<std::uint8_t>((WordAt(record, kPackedWordAt) >> kClassShift) & kClassMask);
    }

    FixedVector3 Direction() const { return DirectionAt(bytes.data()); }
    // The magnitude code: 128 is magnitude 0, one step about 0.03.
    int MagnitudeCode() const { return MagnitudeCodeAt(bytes.data()); }
    // Hundredths of a magnitude.
    std::int16_t GetMagnitude() const;
    std::uint8_t GetClass() const { return ClassAt(bytes.data()); }
    int GetNumber() const;
    // The small region (1-9537) of the record's direction.
    int GetRegion() const;
    // Whether the record is drawn, labelled and hit: classes 0-2.
    bool IsDrawn() const { return GetClass() < kGSCNonStar; }

    // The label: "H" + region + "." + star number with standard names or
    // without options, nothing with custom names; the magnitude after it
    // when the options show magnitudes.
    void LabelName(LPascalString& text, const TStarOptions* options) const;

    std::array<std::uint8_t, kSize> bytes{};
};

// The magnitude code of magnitude 0.
inline constexpr int kGSCZeroMagnitudeCode = 128;

// Hundredths of a magnitude of a magnitude code.
inline std::int16_t GSCMagnitudeOfCode(int code)
{
    const int steps = code - kGSCZeroMagnitudeCode;
    return static_cast<std::int16_t>(3 * steps + (steps >> 3));
}

inline std::int16_t GSCStarRecord::GetMagnitude() const
{
    return GSCMagnitudeOfCode(MagnitudeCode());
}
// The largest magnitude code not fainter than a magnitude in hundredths.
int GSCCodeLimitOfMagnitude(std::int32_t magnitude);
