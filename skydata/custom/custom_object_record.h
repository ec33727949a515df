#pragma once

#include <array>
#include <cstdint>

#include "astro/core/fixed_vector.h"

class LStream;

// The value of a custom object's name offset or number when it has none,
// and of its magnitude field when it has no magnitude.
inline constexpr std::int32_t kNoCustomValue = -999;
inline constexpr std::int16_t kNoCustomMagnitude = -9999;

// One object of a custom catalogue, 24 bytes exactly as in the file's cell
// runs (big-endian): direction, name-table offset, catalogue number,
// category, symbol and magnitude x 100.
struct CustomObjectRecord {
    static constexpr std::size_t kSize = 24;

    // A copy of the record at the bytes.
    static CustomObjectRecord At(const std::uint8_t* record);

    FixedVector3 GetDirection() const;
    std::int32_t NameOffset() const;
    std::int32_t Number() const;
    std::uint8_t Category() const;
    std::int8_t Symbol() const;
    std::int16_t Magnitude() const;
    // The magnitude, or the default one for an object without.
    std::int16_t MagnitudeOr(std::int16_t defaultMagnitude) const;

    // The record in a selection's stream: direction, magnitude, number,
    // category, symbol, name offset, each as its file bytes. Read throws
    // 'asrt' when the stream holds fewer than 24 bytes.
    void Write(LStream& stream) const;
    void Read(LStream& stream);

    std::array<std::uint8_t, kSize> bytes{};
};
