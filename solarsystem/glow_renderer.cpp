/*
 * Prepares and draws the halo round a bright body. The constructor fills a falloff table by band
 * and dither position, and SetGlowColour derives the shades that go with it, again only when the
 * colour changes. DrawGlowPicture uses neither: it loads a picture, stretches it over the glow's
 * square with an adding blit and releases it.
 */
#include "solarsystem/glow_renderer.h"

#include <algorithm>
#include <cmath>

#include "graphics/blitter.h"
#include "graphics/offscreen_image.h"
#include "platform/four_cc.h"

namespace {

// 34 pi / 41: the dither phase step between neighbouring positions.
constexpr double kDitherStep = 2.6052231761476334;
constexpr double kChannelSum = 196608.0;

std::uint16_t ShadeChannel(std::uint16_t channel, std::int32_t shade, double brightness)
{
    // The channel fades in linearly while white decays. Shade 0 is 65535 for any channel; shade 10
    // of a channel at 0 in black is 65535 x exp(-2.7), truncated to 4404. The clamp keeps the sum
    // from passing 65535 or falling below the channel.
    const double value = channel * shade / 10.0 + 65535.0 * std::exp(-shade * (2.7 - 1.5 * brightness) / 10.0);
    const double capped = std::clamp(std::trunc(value), static_cast<double>(channel), 65535.0);
    return static_cast<std::uint16_t>(capped);
}

} // namespace

TGlowRenderer::TGlowRenderer()
{
    for (std::size_t band = 0; band < kBandCount; ++band) {
        const double d = static_cast<double>(band) / kBandCount;
        // g rises from 0 at the centre towards 1, and w is a sine wave between 1 - 2t and 1. A
        // position gets a value only where w exceeds g. Band 0 has t = 0 and w = 1, so it holds 1
        // throughout; band 12 has g = 0.875, so only the wave's crests are kept, with values from
        // 7 up.
        const double g = 1.0 - std::pow(1.0 - d, 3.0);
        const double t = g < 0.3 ? g : 0.5;
        for (std::size_t k = 0; k < kDitherPositions; ++k) {
            const double w = std::sin(static_cast<double>(k) * kDitherStep) * t + (1.0 - t);
            falloff_[band][k] =
                w > g ? static_cast<std::uint8_t>(std::max(1.0, std::trunc(9.0 - 10.0 * (w - g)))) : std::uint8_t {0};
        }
    }
}

void TGlowRenderer::SetGlowColour(const TRGBColour& colour)
{
    if (colour == colour_) {
        return;
    }
    colour_ = colour;
    const double brightness = (colour.red + colour.green + colour.blue) / kChannelSum;
    for (std::size_t shade = 0; shade < kShadeCount; ++shade) {
        const auto j = static_cast<std::int32_t>(shade);
        shades_[shade] = {ShadeChannel(colour.red, j, brightness), ShadeChannel(colour.green, j, brightness),
                          ShadeChannel(colour.blue, j, brightness)};
    }
    ++shadeComputations_;
}

std::int32_t TGlowRenderer::BandAt(std::int32_t distance, std::int32_t radius)
{
    const std::int32_t reach = 4 * radius * 100 / 120;
    if (reach <= 0 || distance < 0 || distance >= reach) {
        return -1;
    }
    // The scale is 16.16 fixed point, rounded down, so a distance below the reach cannot give band
    // 24. Radius 60 has reach 200 and scale 7864, which puts distance 199 in band 23.
    const std::int64_t bandScale = (static_cast<std::int64_t>(kBandCount) * 65536) / reach;
    return static_cast<std::int32_t>((distance * bandScale) >> 16);
}

void TGlowRenderer::DrawGlow(TOffscreenImage& image, platform::ToolboxPoint /*centre*/, std::int32_t radius,
                             const TRGBColour& colour, const platform::ToolboxRect& /*clip*/)
{
    // Palette images are never made, so the dithered halo has nothing to
    // write its shade indices into.
    if (image.PixelBytes() != 1 || radius == 0) {
        return;
    }
    SetGlowColour(colour);
}

void TGlowRenderer::DrawGlowPicture(TOffscreenImage& image, platform::ToolboxPoint centre, std::int32_t radius,
                                    std::int16_t pictureId)
{
    if (!Load(platform::MakeFourCC("PICT"), pictureId, kFull, &image, kAnyResourceFile)) {
        return;
    }
    TOffscreenImage* picture = GetPixMap();
    if (picture != nullptr) {
        const auto edge = [](std::int32_t value) {
            return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, INT16_MIN, INT16_MAX));
        };
        const platform::ToolboxRect destination {edge(centre.v - radius), edge(centre.h - radius),
                                                 edge(centre.v + radius), edge(centre.h + radius)};
        platform::ToolboxRect source = GetFrame();
        const std::uint32_t key = image.PixelValueFromRGB(kBlackColour);
        BlitStretched(&image, image.GetBaseAddress(), destination, picture, picture->GetBaseAddress(), source, key,
                      kStretchAdd);
    }
    // Reached with or without a pixel map, so every successful load is paired with a release.
    Release();
}
