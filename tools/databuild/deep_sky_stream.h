#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The packaged deep-sky catalogue: a gzip file holding a big-endian data
// stream of two strings (format version and edition), then one record per
// object to the very end. Strings are a 32-bit byte length (0xFFFFFFFF for a
// null string) and UTF-16BE text. Every length is checked against what
// remains, and the walk must end exactly at the end of the data; anything
// else throws std::runtime_error with the byte offset of the fault.

// The catalogue numbers of a record, in their stream order.
enum class DeepSkyNumber : std::size_t { NGC, IC, M, C, B, Sh2, VdB, RCW, LDN, LBN, Cr, Mel, Count };

struct DeepSkyEntry {
    std::uint32_t id = 0;
    double rightAscension = 0.0;   // radians, J2000
    double declination = 0.0;      // radians, J2000
    double magnitudeB = 99.0;      // 99 = none
    double magnitudeV = 99.0;      // 99 = none
    std::uint32_t type = 0;
    double majorAxis = 0.0;        // degrees
    double minorAxis = 0.0;        // degrees
    double distance = 0.0;         // kpc, 0 = none
    std::array<std::uint32_t, static_cast<std::size_t>(DeepSkyNumber::Count)> numbers{};

    std::uint32_t Number(DeepSkyNumber catalogue) const { return numbers[static_cast<std::size_t>(catalogue)]; }
};

// The type the catalogue gives a cluster with nebulosity.
inline constexpr std::uint32_t kDeepSkyClusterWithNebulosity = 16;

// Walks the decompressed stream.
std::vector<DeepSkyEntry> ReadDeepSkyStream(const std::uint8_t* bytes, std::size_t size);

// Decompresses gzip data, refusing damaged data and output over maxBytes.
std::vector<std::uint8_t> InflateGzip(const std::string& compressed, std::size_t maxBytes);
