#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// A decoded image as plain 8-bit samples, for the data build's picture
// conversions: four bytes a pixel (red, green, blue, alpha not
// premultiplied), rows from the top. Deeper samples are reduced to 8 bits.
struct RgbaSamples {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> rgba;
};

// Decodes PNG or JPEG data, told apart by their content; nothing for any
// other format or data that does not decode.
std::optional<RgbaSamples> DecodeImageSamples(const std::uint8_t* bytes, std::size_t size);

// The image's colours with the alpha dropped (not laid over anything),
// scaled smoothly to width x height: three bytes a pixel, rows from the top.
// Empty when a size is below 1. The same input always gives the same bytes.
std::vector<std::uint8_t> SmoothlyScaledRgb(const RgbaSamples& image, std::int32_t width, std::int32_t height);

// PNG data of a grey image given as one byte a pixel, rows from the top;
// empty when the sizes do not match the bytes.
std::vector<std::uint8_t> EncodeGreyPng(std::int32_t width, std::int32_t height, const std::vector<std::uint8_t>& grey);

} // namespace platform
