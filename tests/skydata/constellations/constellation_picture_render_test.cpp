#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "astro/core/constants.h"
#include "astro/core/fixed_vector.h"
#include "astro/frame_codes.h"
#include "astro/sky_messages.h"
#include "framework/io/file_stream.h"
#include "framework/ports/program_values.h"
#include "platform/draw_device.h"
#include "platform/file_access.h"
#include "platform/file_spec.h"
#include "platform/photograph_preparation.h"
#include "skydata/constellations/constellation_picture.h"
#include "tests/graphics/image_test_support.h"
#include "tests/graphics/sky_grid_fixture.h"
#include "tests/support/scratch_folder.h"
#include "tools/datawriter/constellation_art_fixture.h"

namespace {

constexpr double kOrionGazeRa = 84.0;
constexpr double kOrionGazeDec = 0.0;
constexpr std::int32_t kFullPictureBrightness = 0x10000;
constexpr std::int32_t kBestPictureQuality = 3;
// A constellation of the fixture whose picture resource has an empty frame,
// placed where Orion's lies.
constexpr std::int32_t kEmptyFrameConstellation = 1;
constexpr std::int16_t kEmptyFramePictureId = 8001;

double ArtRadians(double degrees)
{
    return degrees * kRadiansPerDegree;
}

FixedVector3 ArtAnchorDirection(const datawriter::ArtFixtureAnchor& anchor)
{
    const double ra = ArtRadians(anchor.rightAscension);
    const double dec = ArtRadians(anchor.declination);
    return VectorToFixed(Vector3{std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)});
}

// The fixture's picture file read into a picture set, its companion in the
// resource chain, with an 800 x 600 view on Orion.
class ConstellationPictureRender : public SkyGridFixture {
protected:
    ConstellationPictureRender()
    {
        datawriter::ConstellationArtWriter writer = datawriter::ConstellationArtFixtureWriter();
        std::array<datawriter::ArtAnchor, 3> anchors{};
        for (std::size_t i = 0; i < anchors.size(); ++i) {
            const datawriter::ArtFixtureAnchor& anchor = datawriter::kArtFixtureOrionAnchors[i];
            const FixedVector3 direction = ArtAnchorDirection(anchor);
            anchors[i] = {anchor.x + 0.5, anchor.y + 0.5,
                          {direction.x / 2147483647.0, direction.y / 2147483647.0, direction.z / 2147483647.0}};
        }
        datawriter::ConstellationArtRecord emptyFrame = datawriter::PlaceConstellationArt(
            datawriter::kArtFixtureOrionSide, datawriter::kArtFixtureOrionSide, anchors);
        emptyFrame.pictureId = kEmptyFramePictureId;
        writer.SetRecord(kEmptyFrameConstellation, emptyFrame);
        datawriter::CompanionPicture empty;
        empty.id = kEmptyFramePictureId;
        empty.png = platform::EncodeRgbPng(4, 4, std::vector<std::uint8_t>(48, 0x80));
        writer.AttachPicture(empty);
        const std::filesystem::path path = scratch_ / "Constellation Art.ssd";
        writer.WriteTo(path);

        platform::FileSpec spec;
        platform::ThrowIfError(platform::MakeFileSpec(path, spec));
        auto stream = std::make_unique<LFileStream>(spec);
        stream->OpenDataFork(static_cast<std::int8_t>(platform::FilePermission::Read));
        stream->ReadUInt8();
        pictures_.ReadPictureData(stream);
        Look(kCmdOrientEquatorial, ArtRadians(kOrionGazeRa), ArtRadians(kOrionGazeDec), 40.0);
    }

    // Draws picture n on a black sky and opens the pixels for reading.
    bool Draw(std::int32_t number, std::int32_t brightness = kFullPictureBrightness, bool qualityFlag = false,
              LongRect clip = {0, 0, 600, 800})
    {
        if (canvas_.image.IsDrawing()) {
            canvas_.image.EndPixelAccess();
            canvas_.image.EndDrawing();
        }
        canvas_.image.BeginDrawing();
        canvas_.image.GetDevice()->FillRectangle({0, 0, 800, 600}, platform::DeviceBrush::Solid(0));
        canvas_.image.BeginPixelAccess();
        const bool drawn = pictures_.DrawPicture(number, *projection_, canvas_.image, clip, kBestPictureQuality,
                                                 brightness, qualityFlag);
        return drawn;
    }

    LongPoint StarPoint(const datawriter::ArtFixtureAnchor& anchor) const
    {
        LongPoint point;
        EXPECT_TRUE(projection_->SkyToScreenLong(kFrameEquatorJ2000, ArtAnchorDirection(anchor), point));
        return point;
    }

    std::uint32_t Colour(std::uint16_t level) { return canvas_.image.PixelValueFromRGB({level, level, level}); }

    int LitPixels()
    {
        int lit = 0;
        for (std::int32_t v = 0; v < 600; ++v) {
            for (std::int32_t h = 0; h < 800; ++h) {
                lit += canvas_.Pixel(h, v) != 0 ? 1 : 0;
            }
        }
        return lit;
    }

    ScratchFolder scratch_;
    TConstellationPictureSet pictures_;
    image_test::SmallImage canvas_{800, 600};
};

TEST_F(ConstellationPictureRender, ThePictureLiesOverItsStarsKeyedOnBlack)
{
    ASSERT_TRUE(Draw(datawriter::kArtFixtureOrion));
    for (const datawriter::ArtFixtureAnchor& anchor : datawriter::kArtFixtureOrionAnchors) {
        const LongPoint star = StarPoint(anchor);
        SCOPED_TRACE(testing::Message() << "star at " << star.h << ", " << star.v);
        EXPECT_EQ(Colour(0xFFFF), canvas_.Pixel(star.h, star.v)) << "the picture's mark on its star";
    }
    // Betelgeuse lies up and to the left (east) of Rigel, as on the sky.
    const LongPoint betelgeuse = StarPoint(datawriter::kArtFixtureOrionAnchors[0]);
    const LongPoint rigel = StarPoint(datawriter::kArtFixtureOrionAnchors[2]);
    EXPECT_LT(betelgeuse.h, rigel.h);
    EXPECT_LT(betelgeuse.v, rigel.v);
    const LongPoint middle{(betelgeuse.v + rigel.v) / 2, (betelgeuse.h + rigel.h) / 2};
    EXPECT_EQ(Colour(0x6060), canvas_.Pixel(middle.h, middle.v)) << "the picture's grey between them";
    EXPECT_EQ(0U, canvas_.Pixel(5, 5)) << "its black border is keyed out and nothing lies beyond";
    EXPECT_EQ(64, pictures_.Picture(datawriter::kArtFixtureOrion)->loadedWidth);

    // The stars over the picture, for a person to look at.
    QImage shot(800, 600, QImage::Format_RGB32);
    for (std::int32_t v = 0; v < 600; ++v) {
        for (std::int32_t h = 0; h < 800; ++h) {
            shot.setPixel(h, v, canvas_.Pixel(h, v));
        }
    }
    for (const datawriter::ArtFixtureAnchor& anchor : datawriter::kArtFixtureOrionAnchors) {
        const LongPoint star = StarPoint(anchor);
        for (int d = -6; d <= 6; ++d) {
            if (std::abs(d) > 2) {
                shot.setPixel(star.h + d, star.v, qRgb(255, 60, 60));
                shot.setPixel(star.h, star.v + d, qRgb(255, 60, 60));
            }
        }
    }
    const std::filesystem::path output = std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "skydata";
    std::filesystem::create_directories(output);
    EXPECT_TRUE(shot.save(QString::fromStdString((output / "constellation-picture-over-stars.png").string()), "PNG"));
}

TEST_F(ConstellationPictureRender, APictureDimmedBelowFullBrightnessIsBlended)
{
    ASSERT_TRUE(Draw(datawriter::kArtFixtureOrion, 0x8000));
    const LongPoint betelgeuse = StarPoint(datawriter::kArtFixtureOrionAnchors[0]);
    const LongPoint rigel = StarPoint(datawriter::kArtFixtureOrionAnchors[2]);
    const std::uint32_t pixel = canvas_.Pixel((betelgeuse.h + rigel.h) / 2, (betelgeuse.v + rigel.v) / 2);
    EXPECT_NEAR(0x30, static_cast<int>((pixel >> 8) & 0xFF), 4) << std::hex << pixel;
}

TEST_F(ConstellationPictureRender, OnAnEightBitScreenThePictureIsDrawnAtFullStrength)
{
    const LongPoint rigel = StarPoint(datawriter::kArtFixtureOrionAnchors[2]);
    gScreenDepth = 8;
    const bool drawn = Draw(datawriter::kArtFixtureOrion, 0x4000);
    gScreenDepth = 32;
    ASSERT_TRUE(drawn);
    EXPECT_EQ(Colour(0xFFFF), canvas_.Pixel(rigel.h, rigel.v));
}

TEST_F(ConstellationPictureRender, LoadsAtFullSizeAndOneSizeSmallerUnderTheQualityFlag)
{
    // A picture loaded at full size also serves smaller requests, so the
    // smaller one is asked for first.
    ASSERT_TRUE(Draw(datawriter::kArtFixtureOrion, kFullPictureBrightness, true));
    TConstellationPicture& orion = *pictures_.Picture(datawriter::kArtFixtureOrion);
    EXPECT_EQ(TPicture::kHalf, orion.picture.Quality());
    ASSERT_TRUE(Draw(datawriter::kArtFixtureOrion));
    EXPECT_EQ(TPicture::kFull, orion.picture.Quality());
}

TEST_F(ConstellationPictureRender, PicturesThatCannotBeDrawnLeaveTheSkyAlone)
{
    EXPECT_FALSE(Draw(0)) << "no picture: all five directions on one point";
    EXPECT_FALSE(Draw(kEmptyFrameConstellation)) << "a frame of width plus height 0";
    EXPECT_FALSE(Draw(datawriter::kArtFixtureOrion, kFullPictureBrightness, false, {0, 0, 10, 10}))
        << "off the clip rectangle";
    EXPECT_FALSE(Draw(89)) << "no such constellation";
    EXPECT_EQ(0, LitPixels());

    Look(kCmdOrientEquatorial, ArtRadians(kOrionGazeRa), ArtRadians(kOrionGazeDec), 2.0);
    EXPECT_FALSE(Draw(datawriter::kArtFixtureOrion)) << "over 3000 pixels across";
    EXPECT_EQ(0, LitPixels());

    // Taurus's 16-pixel picture, about 25 degrees across, is magnified 11
    // times or more at a 40-degree field, and drawn at 120 degrees.
    Look(kCmdOrientEquatorial, ArtRadians(kOrionGazeRa), ArtRadians(kOrionGazeDec), 40.0);
    EXPECT_FALSE(Draw(datawriter::kArtFixtureTaurus)) << "magnified 11 times or more";
    EXPECT_EQ(0, LitPixels());
    Look(kCmdOrientEquatorial, ArtRadians(kOrionGazeRa), ArtRadians(kOrionGazeDec), 120.0);
    EXPECT_TRUE(Draw(datawriter::kArtFixtureTaurus));
    EXPECT_LT(0, LitPixels());
}

TEST_F(ConstellationPictureRender, NothingIsDrawnBeforeAPictureFileIsRead)
{
    TConstellationPictureSet none;
    EXPECT_FALSE(none.DrawPicture(datawriter::kArtFixtureOrion, *projection_, canvas_.image, {0, 0, 600, 800},
                                  kBestPictureQuality, kFullPictureBrightness, false));
}

} // namespace
