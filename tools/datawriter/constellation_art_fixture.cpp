/*
 * Makes a small constellation art file with known contents. Every constellation first gets a
 * record without a picture, then two of them get a drawn square picture whose white marks sit on
 * the anchors handed to PlaceConstellationArt. The marks and the computed placement come from the
 * same anchors, so they can be compared.
 */
#include "tools/datawriter/constellation_art_fixture.h"

#include <cmath>
#include <vector>

#include "astro/core/constants.h"
#include "platform/photograph_preparation.h"

namespace datawriter {
namespace {

constexpr double kArtFixtureSpacing = 4.0;   // degrees between unpictured constellations
constexpr std::uint8_t kArtFixtureWhite = 0xFF;

UnitVector ArtFixtureDirection(double rightAscension, double declination)
{
    const double ra = rightAscension * kRadiansPerDegree;
    const double dec = declination * kRadiansPerDegree;
    return {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
}

// A grey picture with a black border of one pixel and white marks on the
// anchors, its record and its resource.
void AddArtFixturePicture(ConstellationArtWriter& writer, std::int32_t number, std::int32_t side,
                          const std::array<ArtFixtureAnchor, 3>& anchors, std::int32_t markReach)
{
    const auto at = [side](std::int32_t x, std::int32_t y) {
        // Three bytes per pixel, row by row: with side 8, pixel (1, 2) starts at 3 x (2 x 8 + 1) =
        // 51.
        return 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(side) + static_cast<std::size_t>(x));
    };
    // Zero-filled, so the pixels the grey loops skip form the black border.
    std::vector<std::uint8_t> rgb(3 * static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0);
    for (std::int32_t y = 1; y + 1 < side; ++y) {
        for (std::int32_t x = 1; x + 1 < side; ++x) {
            rgb[at(x, y)] = rgb[at(x, y) + 1] = rgb[at(x, y) + 2] = kArtFixtureGrey;
        }
    }
    std::array<ArtAnchor, 3> placed{};
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        const ArtFixtureAnchor& anchor = anchors[i];
        // A reach of 2 gives a mark of 5 x 5 pixels, a reach of 1 one of 3 x 3. The bounds test
        // clips marks at the edge, which would otherwise write outside the buffer or wrap into a
        // neighbouring row.
        for (std::int32_t y = anchor.y - markReach; y <= anchor.y + markReach; ++y) {
            for (std::int32_t x = anchor.x - markReach; x <= anchor.x + markReach; ++x) {
                if (x >= 0 && y >= 0 && x < side && y < side) {
                    rgb[at(x, y)] = rgb[at(x, y) + 1] = rgb[at(x, y) + 2] = kArtFixtureWhite;
                }
            }
        }
        // The mark's centre is the middle of the anchor's pixel.
        placed[i] = ArtAnchor{anchor.x + 0.5, anchor.y + 0.5,
                              ArtFixtureDirection(anchor.rightAscension, anchor.declination)};
    }
    ConstellationArtRecord record = PlaceConstellationArt(side, side, placed);
    // The record and the attached picture have to share this id, as it is the link between them.
    record.pictureId = static_cast<std::int16_t>(kArtFixturePictureBase + number);
    writer.SetRecord(number, record);
    CompanionPicture picture;
    picture.id = record.pictureId;
    // Top and left stay 0, so the frame is the whole picture.
    picture.bottom = static_cast<std::int16_t>(side);
    picture.right = static_cast<std::int16_t>(side);
    picture.png = platform::EncodeRgbPng(side, side, rgb);
    writer.AttachPicture(std::move(picture));
}

} // namespace

ConstellationArtWriter ConstellationArtFixtureWriter()
{
    ConstellationArtWriter writer;
    // Fills every record before the pictures are added; the other way round, this loop would
    // overwrite the two pictured records. Directions lie on the equator 4 degrees apart, so number
    // 10 is at right ascension 40 degrees.
    for (std::int32_t number = 0; number < kConstellationArtCount; ++number) {
        writer.SetRecord(number, UnpicturedConstellation(ArtFixtureDirection(kArtFixtureSpacing * number, 0.0)));
    }
    AddArtFixturePicture(writer, kArtFixtureOrion, kArtFixtureOrionSide, kArtFixtureOrionAnchors, 2);
    AddArtFixturePicture(writer, kArtFixtureTaurus, kArtFixtureTaurusSide, kArtFixtureTaurusAnchors, 1);
    return writer;
}

void WriteConstellationArtFixture(const std::filesystem::path& path)
{
    ConstellationArtFixtureWriter().WriteTo(path);
}

} // namespace datawriter
