#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/four_cc.h"

namespace platform {

// The compressors a movie can be written with.
constexpr FourCC kCompressorAnimation = MakeFourCC("rle ");   // lossless run lengths, RGB
constexpr FourCC kCompressorPng = MakeFourCC("png ");         // lossless
constexpr FourCC kCompressorPhotoJpeg = MakeFourCC("jpeg");
constexpr FourCC kCompressorH264 = MakeFourCC("avc1");

constexpr std::uint16_t kHighestMovieQuality = 1023;
constexpr std::int32_t kFixedOne = 0x10000;   // 1.0 in 16.16
constexpr std::int32_t kLowestMovieFrameRate = 1;
constexpr std::int32_t kHighestMovieFrameRate = 60;
constexpr std::uint16_t kLongestKeyFrameInterval = 300;

// How frames are compressed: the settings a person chooses in the movie
// settings dialog, remembered between recordings as an 18-byte block.
struct MovieSettings {
    FourCC compressor = kCompressorAnimation;
    std::uint16_t quality = kHighestMovieQuality;    // spatial quality 0-1023
    std::int32_t frameRate = 15 * kFixedOne;         // frames per second, 16.16
    std::uint16_t keyFrameInterval = 15;             // H.264 only

    bool operator==(const MovieSettings&) const = default;
    double FramesPerSecond() const { return frameRate / static_cast<double>(kFixedOne); }
    bool IgnoresQuality() const { return compressor == kCompressorAnimation || compressor == kCompressorPng; }
};

constexpr std::size_t kMovieSettingsBytes = 18;
using MovieSettingsBlock = std::array<std::uint8_t, kMovieSettingsBytes>;

// Big-endian: 'OVmv', version 1 (16-bit), compressor, quality (16-bit),
// frame rate (16.16), key-frame interval (16-bit).
MovieSettingsBlock EncodeMovieSettings(const MovieSettings& settings);

// A stored block is outside input: any other size, magic or version, an
// unknown compressor, a quality above 1023, a frame rate outside 1-60 or an
// interval outside 1-300 gives nothing.
std::optional<MovieSettings> DecodeMovieSettings(const std::uint8_t* bytes, std::size_t size);

} // namespace platform
