#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// A photograph made ready for a picture resource: opaque RGB PNG data and
// its size in pixels.
struct PreparedPhotograph {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> png;
};

// Decodes PNG data, lays any transparency over black, scales the image
// smoothly so that its longer side is at most maxSide pixels (never
// enlarging), and turns every pixel whose three channels are all at most
// blackLevel into pure black. Nothing for data that does not decode. The
// same input always gives the same bytes.
std::optional<PreparedPhotograph> PreparePhotograph(const std::uint8_t* bytes, std::size_t size, std::int32_t maxSide,
                                                    std::int32_t blackLevel);

// The grey levels (0 to 255, rows from the top) of decoded PNG data, for
// checks that look at where an image is bright.
struct GreyLevels {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> levels;   // width x height, row by row
};
// PNG data of an opaque image given as RGB bytes, row by row from the top;
// empty when the sizes do not match the bytes.
std::vector<std::uint8_t> EncodeRgbPng(std::int32_t width, std::int32_t height, const std::vector<std::uint8_t>& rgb);

std::optional<GreyLevels> DecodeGreyLevels(const std::uint8_t* bytes, std::size_t size);

} // namespace platform
