/*
 * Fills a MessierFileWriter with a record for every number from 1 to 110, so that its Bytes finds
 * no slot empty, and attaches two pictures whose ids match the records of 31 and 42. Places,
 * types, magnitudes and distances are computed from the number, except for the places of the two
 * photographed objects; 24 and 31 also get designations.
 */
#include "tools/datawriter/messier_fixture.h"

#include <cmath>

#include "astro/core/constants.h"
#include "tools/datawriter/cell_placement.h"
#include "tools/datawriter/fixture_picture.h"
#include "tools/datawriter/star_catalogue_writers.h"

namespace datawriter {
namespace {

constexpr double kFixtureHalfSide = 10.0 / 60.0;   // degrees: a 20' square
constexpr std::int16_t kFixturePictureBase = 7500;

struct FixtureObjectPlace {
    std::int16_t number;
    double rightAscension;   // degrees
    double declination;      // degrees
};

// True places of the two objects with photographs.
constexpr FixtureObjectPlace kPhotographedObjects[] = {{31, 10.6848, 41.2690}, {42, 83.8221, -5.3911}};

std::array<std::int32_t, 3> FixtureDirection(double rightAscension, double declination)
{
    return FixedUnitDirection(rightAscension * kRadiansPerDegree, declination * kRadiansPerDegree);
}

} // namespace

MessierFileWriter MessierFixtureWriter()
{
    MessierFileWriter writer;
    for (std::int16_t number = 1; number <= kMessierObjectCount; ++number) {
        double rightAscension = 3.0 * number;
        double declination = 0.0;
        MessierRecord record;
        // Numbers not in the table keep their place on the equator and picture id 0; 31 gets 7531
        // and 42 gets 7542, the ids attached after the loop.
        for (const FixtureObjectPlace& place : kPhotographedObjects) {
            if (place.number == number) {
                rightAscension = place.rightAscension;
                declination = place.declination;
                record.pictureId = static_cast<std::int16_t>(kFixturePictureBase + number);
            }
        }
        // A degree of right ascension shrinks with the cosine of the declination, so the half side
        // is widened to keep the area square: at 41.269 degrees by about 1.33, to 0.222 degrees.
        const double stretch = 1.0 / std::cos(declination * kRadiansPerDegree);
        const double east = kFixtureHalfSide * stretch;
        record.number = number;
        record.centre = FixtureDirection(rightAscension, declination);
        // With north up, east is on the left and right ascension grows towards it, so corners 1
        // and 3 add the offset.
        record.corners = {FixtureDirection(rightAscension + east, declination + kFixtureHalfSide),
                          FixtureDirection(rightAscension - east, declination + kFixtureHalfSide),
                          FixtureDirection(rightAscension + east, declination - kFixtureHalfSide),
                          FixtureDirection(rightAscension - east, declination - kFixtureHalfSide)};
        // The diagonal of a 20' square, in radians x 2^31.
        record.nominalSize = static_cast<std::int32_t>(std::lround(std::sqrt(2.0) * 20.0 / 60.0 * kRadiansPerDegree *
                                                                   kFixedUnit));
        record.type = static_cast<std::uint8_t>(number % 9);
        record.magnitude = static_cast<std::int16_t>(500 + number);
        record.distance = 1000.0F * static_cast<float>(number);
        if (number == 31) {
            record.designation = MessierDesignation::NGC;
            record.designationNumber = 224;
        } else if (number == 24) {
            record.designation = MessierDesignation::IC;
            record.designationNumber = 4715;
        }
        writer.SetObject(record);
    }
    writer.AttachPicture(FixtureCompanionPicture(kFixturePictureBase + 31, 6, 4, 128));
    writer.AttachPicture(FixtureCompanionPicture(kFixturePictureBase + 42, 4, 6, 128));
    return writer;
}

} // namespace datawriter
