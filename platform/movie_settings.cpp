/*
 * Turns movie settings into a fixed-size block and back. Both directions go through the fields in
 * the same order, so a change to one needs the same change in the other. The encoder does not
 * check ranges: settings outside them are written but refused when decoded.
 */
#include "platform/movie_settings.h"

#include <algorithm>

#include "platform/big_endian_reader.h"
#include "platform/big_endian_writer.h"

namespace platform {

namespace {

constexpr FourCC kMovieSettingsMagic = MakeFourCC("OVmv");
constexpr std::uint16_t kMovieSettingsVersion = 1;

bool IsKnownCompressor(FourCC code)
{
    return code == kCompressorAnimation || code == kCompressorPng || code == kCompressorPhotoJpeg
        || code == kCompressorH264;
}

} // namespace

MovieSettingsBlock EncodeMovieSettings(const MovieSettings& settings)
{
    BigEndianWriter writer;
    writer.PutFourCC(kMovieSettingsMagic);
    writer.Put16(kMovieSettingsVersion);
    writer.PutFourCC(settings.compressor);
    writer.Put16(settings.quality);
    writer.Put32(static_cast<std::uint32_t>(settings.frameRate));
    writer.Put16(settings.keyFrameInterval);
    MovieSettingsBlock block {};
    // The fields add up to 4 + 2 + 4 + 2 + 4 + 2 = 18 bytes, exactly the block's size. The copy
    // checks no bounds, so a new field needs a larger kMovieSettingsBytes.
    std::copy(writer.Bytes().begin(), writer.Bytes().end(), block.begin());
    return block;
}

std::optional<MovieSettings> DecodeMovieSettings(const std::uint8_t* bytes, std::size_t size)
{
    if (bytes == nullptr || size != kMovieSettingsBytes) {
        return std::nullopt;
    }
    BigEndianReader reader(bytes, size);
    if (reader.ReadFourCC() != kMovieSettingsMagic || reader.Read16() != kMovieSettingsVersion) {
        return std::nullopt;
    }
    MovieSettings settings;
    settings.compressor = reader.ReadFourCC();
    settings.quality = reader.Read16();
    settings.frameRate = reader.ReadInt32();
    settings.keyFrameInterval = reader.Read16();
    // The limits are scaled to 16.16, giving 65536 to 3932160; 15 frames per second is stored as
    // 983040 and passes.
    const bool rateInRange = settings.frameRate >= kLowestMovieFrameRate * kFixedOne
        && settings.frameRate <= kHighestMovieFrameRate * kFixedOne;
    // The key-frame interval is checked for every compressor, even those that do not use it.
    if (reader.Failed() || !IsKnownCompressor(settings.compressor) || settings.quality > kHighestMovieQuality
        || !rateInRange || settings.keyFrameInterval < 1 || settings.keyFrameInterval > kLongestKeyFrameInterval) {
        return std::nullopt;
    }
    return settings;
}

} // namespace platform
