/*
 * Draws the pictures of three constellations over a view of the real stars and checks that they
 * light up a large area. The fixture loads the picture set from the built data file in its
 * constructor, on top of the star sky that its base class provides. The test counts the lit pixels
 * after the stars, draws the pictures into the same image and counts again. The count cannot judge
 * placement, so the image is also saved as a PNG.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/io/file_stream.h"
#include "platform/file_access.h"
#include "platform/file_spec.h"
#include "skydata/constellations/constellation_picture.h"
#include "tests/skydata/stars/built_star_sky.h"
#include "tests/support/test_output.h"

// The shipped constellation pictures over the shipped stars, written under
// test-output/skydata/ to be looked at: each figure over its own stars
// (Orion's club over the stars of his raised arm, the bull's horns ending on
// Elnath and zeta Tauri, the twins' heads on Castor and Pollux).

namespace {

constexpr std::int16_t kArtStarLimit = 650;
constexpr std::int32_t kArtBrightness = 0x8000;
constexpr std::int32_t kArtBestQuality = 3;
constexpr std::int32_t kArtOrion = 59;
constexpr std::int32_t kArtTaurus = 78;
constexpr std::int32_t kArtGemini = 37;

class ConstellationArtRender : public BuiltStarSkyTest {
protected:
    ConstellationArtRender()
    {
        platform::FileSpec spec;
        platform::ThrowIfError(
            platform::MakeFileSpec(std::filesystem::path(ORVANTA_BUILT_DATA_FOLDER) / "Constellation Art.ssd", spec));
        auto stream = std::make_unique<LFileStream>(spec);
        stream->OpenDataFork(static_cast<std::int8_t>(platform::FilePermission::Read));
        // One byte is read and dropped, so ReadPictureData starts one byte further on; without
        // this it would read its fields from the wrong place.
        stream->ReadUInt8();
        pictures_.ReadPictureData(stream);
    }

    static std::int64_t LitPixels(image_test::SmallImage& canvas, const SkyViewSize& size)
    {
        std::int64_t lit = 0;
        for (std::int32_t v = 0; v < size.height; ++v) {
            for (std::int32_t h = 0; h < size.width; ++h) {
                // Only a value of exactly zero counts as dark, so a picture falling on an already
                // lit star pixel adds nothing.
                lit += canvas.Pixel(h, v) != 0 ? 1 : 0;
            }
        }
        return lit;
    }

    TConstellationPictureSet pictures_;
};

TEST_F(ConstellationArtRender, OrionTaurusAndGeminiOverTheirStarsAtHalfBrightness)
{
    Options().labelsShown = false;
    LookAtStars(5.6, 12.0, 90.0, {1080, 1920}, kArtStarLimit);
    const SkyViewSize size = projection_->GetViewSize();
    auto canvas = DrawStars();
    canvas->image.BeginDrawing();
    canvas->image.BeginPixelAccess();
    const std::int64_t stars = LitPixels(*canvas, size);
    for (const std::int32_t number : {kArtOrion, kArtTaurus, kArtGemini}) {
        EXPECT_TRUE(pictures_.DrawPicture(number, *projection_, canvas->image, {0, 0, size.height, size.width},
                                          kArtBestQuality, kArtBrightness, false))
            << number;
    }
    // A view of 1080 x 1920 has 2073600 pixels, so the pictures must light nearly 5 percent of it
    // beyond the stars.
    EXPECT_GT(LitPixels(*canvas, size), stars + 100000) << "the pictures add light across their area";
    canvas->image.EndPixelAccess();
    canvas->image.EndDrawing();
    WriteTestOutputPng(canvas->image, "skydata/constellation-art-orion-taurus-gemini.png");
}

} // namespace
