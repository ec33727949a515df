#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace platform {

struct ImageSize {
    int width = 0;
    int height = 0;
};

// Decodes PNG data once to see that it is whole; answers its size, or nothing
// for data that does not decode. Needs no display.
std::optional<ImageSize> ProbePngImage(const std::uint8_t* bytes, std::size_t size);

} // namespace platform
