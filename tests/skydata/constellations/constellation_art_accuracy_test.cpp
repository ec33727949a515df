#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <memory>

#include "astro/core/constants.h"
#include "astro/core/vector3.h"
#include "framework/io/file_stream.h"
#include "platform/file_access.h"
#include "platform/file_spec.h"
#include "skydata/constellations/constellation_picture.h"

namespace {

const std::filesystem::path kShippedArt = std::filesystem::path(ORVANTA_BUILT_DATA_FOLDER) / "Constellation Art.ssd";
constexpr double kArcminute = kRadiansPerDegree / 60.0;
constexpr std::int32_t kOrion = 59;
// The constellations without a picture: Puppis, Serpens Caput and Cauda,
// Vela.
constexpr std::array<std::int32_t, 4> kUnpictured = {67, 75, 76, 85};
// orion.png of stellarium-data's western art is 512 pixels square.
constexpr double kOrionImageSide = 512.0;

using Vector = std::array<double, 3>;

// An anchor of Orion's picture: its pixel and the J2000.0 place of its star.
struct OrionAnchor {
    int hip;
    double x;
    double y;
    double rightAscensionHours;
    double declinationDegrees;
};
constexpr std::array<OrionAnchor, 3> kOrionAnchors{{
    {27913, 59, 11, 5.0 + 54.0 / 60 + 22.98 / 3600, 20.0 + 16.0 / 60 + 34.2 / 3600},   // chi1 Orionis
    {27366, 329, 477, 5.0 + 47.0 / 60 + 45.39 / 3600, -(9.0 + 40.0 / 60 + 10.6 / 3600)},   // Saiph
    {22449, 421, 91, 4.0 + 49.0 / 60 + 50.41 / 3600, 6.0 + 57.0 / 60 + 40.6 / 3600},   // pi3 Orionis
}};

Vector Unit(const FixedVector3& fixed)
{
    const Vector v{static_cast<double>(fixed.x), static_cast<double>(fixed.y), static_cast<double>(fixed.z)};
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return {v[0] / length, v[1] / length, v[2] / length};
}

double Determinant(const Vector& a, const Vector& b, const Vector& c)
{
    return a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) + a[2] * (b[0] * c[1] - b[1] * c[0]);
}

// The direction of a pixel of a picture whose corners lie at C1 to C4: the
// picture is flat on some plane, so its corners, scaled back off the unit
// sphere onto that plane, make a parallelogram (C2' + C3' = C1 + C4'); the
// pixel lies at its place in that parallelogram.
Vector PixelDirection(const TConstellationPicture& picture, double x, double y, double width, double height)
{
    const Vector c1 = Unit(picture.corners[0]);
    const Vector c2 = Unit(picture.corners[1]);
    const Vector c3 = Unit(picture.corners[2]);
    const Vector c4 = Unit(picture.corners[3]);
    const Vector minusC4{-c4[0], -c4[1], -c4[2]};
    // s2 C2 + s3 C3 - s4 C4 = C1, by Cramer's rule.
    const double d = Determinant(c2, c3, minusC4);
    const double s2 = Determinant(c1, c3, minusC4) / d;
    const double s3 = Determinant(c2, c1, minusC4) / d;
    Vector point{};
    for (std::size_t i = 0; i < 3; ++i) {
        point[i] = c1[i] + x / width * (s2 * c2[i] - c1[i]) + y / height * (s3 * c3[i] - c1[i]);
    }
    const double length = std::sqrt(point[0] * point[0] + point[1] * point[1] + point[2] * point[2]);
    return {point[0] / length, point[1] / length, point[2] / length};
}

double AngleTo(const Vector& direction, double rightAscensionHours, double declinationDegrees)
{
    const double ra = rightAscensionHours * 15.0 * kRadiansPerDegree;
    const double dec = declinationDegrees * kRadiansPerDegree;
    const Vector3 star{std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
    return AngleBetween(Vector3(direction[0], direction[1], direction[2]), star);
}

class ShippedConstellationArt : public ::testing::Test {
protected:
    ShippedConstellationArt()
    {
        platform::FileSpec spec;
        platform::ThrowIfError(platform::MakeFileSpec(kShippedArt, spec));
        auto stream = std::make_unique<LFileStream>(spec);
        stream->OpenDataFork(static_cast<std::int8_t>(platform::FilePermission::Read));
        EXPECT_EQ(9, stream->ReadUInt8());
        pictures_.ReadPictureData(stream);
    }

    TConstellationPictureSet pictures_;
};

TEST_F(ShippedConstellationArt, HoldsEightyFivePicturesAndPlacesTheOthersAtTheirLabels)
{
    EXPECT_EQ(static_cast<std::uintmax_t>(kConstellationPictureFileSize), std::filesystem::file_size(kShippedArt));
    ASSERT_TRUE(pictures_.HasPictures());
    int pictured = 0;
    for (std::int32_t n = 0; n < kConstellationAreaCount; ++n) {
        const TConstellationPicture& picture = *pictures_.Picture(n);
        EXPECT_EQ(1, picture.scale);
        EXPECT_EQ(1000, picture.firstKeptValue);
        EXPECT_EQ(1000, picture.secondKeptValue);
        if (picture.pictureId != 0) {
            EXPECT_EQ(8000 + n, picture.pictureId);
            ++pictured;
            continue;
        }
        EXPECT_NE(kUnpictured.end(), std::find(kUnpictured.begin(), kUnpictured.end(), n)) << n;
        for (const FixedVector3& corner : picture.corners) {
            EXPECT_EQ(picture.anchor, corner) << n;
        }
    }
    EXPECT_EQ(85, pictured);
}

TEST_F(ShippedConstellationArt, OrionsAnchorPixelsLandOnTheirStars)
{
    const TConstellationPicture& orion = *pictures_.Picture(kOrion);
    for (const OrionAnchor& anchor : kOrionAnchors) {
        SCOPED_TRACE(anchor.hip);
        const Vector direction = PixelDirection(orion, anchor.x, anchor.y, kOrionImageSide, kOrionImageSide);
        EXPECT_LT(AngleTo(direction, anchor.rightAscensionHours, anchor.declinationDegrees), kArcminute);
    }
    // The picture's centre lies between Betelgeuse's shoulder and Rigel's
    // foot, near the belt.
    const Vector centre = Unit(orion.anchor);
    EXPECT_LT(AngleTo(centre, 5.6, 0.0), 10.0 * kRadiansPerDegree);
}

} // namespace
