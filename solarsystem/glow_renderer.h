#pragma once

#include <array>
#include <cstdint>

#include "graphics/picture.h"
#include "platform/rgb_colour.h"
#include "platform/toolbox_geometry.h"

class TOffscreenImage;

// The halo about a bright body. On 32-bit images (the only depth the
// program draws in) the halo is the glow picture stretched over the glow's
// square and added to the sky; the dithered halo of palette images keeps its
// falloff table and shades, and draws only into 8-bit images, which are
// never made.
class TGlowRenderer : public TPicture {
public:
    static constexpr std::size_t kBandCount = 24;
    static constexpr std::size_t kDitherPositions = 41;
    static constexpr std::size_t kShadeCount = 11;
    // The glow picture of the sky view's halo.
    static constexpr std::int16_t kGlowPictureId = 6389;

    using FalloffTable = std::array<std::array<std::uint8_t, kDitherPositions>, kBandCount>;

    TGlowRenderer();

    // The dithered halo: nothing unless the image is 8 bits deep and the
    // radius is not 0.
    void DrawGlow(TOffscreenImage& image, platform::ToolboxPoint centre, std::int32_t radius, const TRGBColour& colour,
                  const platform::ToolboxRect& clip);
    // The picture stretched over (v - r, h - r, v + r, h + r) and added to
    // the image with saturation; black picture pixels leave the image as it
    // is. Nothing when the picture cannot be had.
    void DrawGlowPicture(TOffscreenImage& image, platform::ToolboxPoint centre, std::int32_t radius,
                         std::int16_t pictureId);
    // The shades for a colour: shade 0 white, approaching the colour
    // exponentially (more slowly for bright colours). The same colour again
    // computes nothing.
    void SetGlowColour(const TRGBColour& colour);

    const FalloffTable& Falloff() const { return falloff_; }
    const std::array<TRGBColour, kShadeCount>& Shades() const { return shades_; }
    // How many times the shades were computed.
    std::int32_t ShadeComputations() const { return shadeComputations_; }
    // The radius band of a distance (the 4 x max + min measure) from the
    // centre of a glow of the radius; -1 at or beyond the glow's reach.
    static std::int32_t BandAt(std::int32_t distance, std::int32_t radius);

private:
    FalloffTable falloff_ {};
    std::array<TRGBColour, kShadeCount> shades_ {};
    TRGBColour colour_ {0x1123, 0xA892, 0x9821};
    std::int32_t shadeComputations_ = 0;
};
