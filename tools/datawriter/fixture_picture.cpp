/*
 * Makes a test picture by filling a pixel buffer, recolouring its first pixel and encoding the
 * result as PNG.
 */
#include "tools/datawriter/fixture_picture.h"

#include <vector>

#include "platform/photograph_preparation.h"

namespace datawriter {

CompanionPicture FixtureCompanionPicture(std::int16_t id, std::int32_t width, std::int32_t height,
                                         std::uint8_t grey)
{
    // Three bytes a pixel; width and height must both be at least 1, since the first pixel is
    // written next.
    std::vector<std::uint8_t> rgb(3 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height), grey);
    rgb[0] = 255;
    rgb[1] = 0;
    rgb[2] = 0;
    CompanionPicture picture;
    picture.id = id;
    picture.bottom = static_cast<std::int16_t>(height);
    picture.right = static_cast<std::int16_t>(width);
    picture.png = platform::EncodeRgbPng(width, height, rgb);
    return picture;
}

} // namespace datawriter
