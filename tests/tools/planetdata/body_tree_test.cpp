/*
 * Reads the shipped planet file from memory, makes a body from each record and links the bodies
 * into a tree under the Sun. With the clock set to the date of a VSOP87 check value, it compares
 * the computed place of Mars with that value, then checks the Moon's vector against the Earth's.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "astro/core/angle_utilities.h"
#include "astro/planet_database.h"
#include "astro/sky_clock.h"
#include "astro/solar_body.h"
#include "astro/solar_body_factory.h"
#include "astro/solar_body_node.h"
#include "astro/solar_body_record.h"
#include "framework/io/memory_stream.h"
#include "tests/tools/planetdata/vsop87_check_values.h"

// The program's own code, with nothing of the tests installed, assembles the
// body tree of the shipped planet file and places the planets in it.
TEST(BodyTreeOfTheShippedFile, AssemblesUnderTheSunAndPlacesMarsAndTheMoon)
{
    InitBodyScaleTables();
    std::ifstream in(ORVANTA_SHIPPED_PLANET_FILE, std::ios::binary);
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(bytes.empty()) << ORVANTA_SHIPPED_PLANET_FILE;
    LMemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    std::vector<std::unique_ptr<TSolarBodyRecord>> records;
    ReadPlanetFileRecords(stream, -1, records, false);

    CheckValue mars;
    for (const CheckValue& check : ReadCheckValues()) {
        if (check.body == "MARS") {
            mars = check;
            break;
        }
    }
    ASSERT_EQ(mars.body, "MARS");
    TSkyClock clock;
    clock.SetJulianDay(mars.julianDay, false);
    std::vector<TSolarBodyNode*> bodies;
    for (const auto& record : records) {
        // Ownership leaves the smart pointers here, and the tree's root is taken over by sun
        // below. The records and the clock are declared earlier, so they outlive it.
        bodies.push_back(MakeBody(*record, &clock, nullptr).release());
    }
    const std::unique_ptr<TSolarBody> sun(static_cast<TSolarBody*>(BuildBodyTree(bodies)));
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->GetId(), kSunId);
    for (TSolarBodyNode* body : bodies) {
        EXPECT_TRUE(body == sun.get() || body->GetParent() != nullptr) << body->GetId();
    }

    // Julian centuries from J2000.0: days since 2451545.0 divided by 36,525.
    const double T = (mars.julianDay - 2451545.0) / 36525.0;
    TSolarBody* marsBody = sun->FindBody(6);
    ASSERT_NE(marsBody, nullptr);
    Vector3 heliocentric;
    marsBody->GetHeliocentricPositionAt(heliocentric, T, 1, 0.0);
    EXPECT_NEAR(VectorLength(heliocentric), mars.r, 1e-9);
    // The remainder folds the difference into -pi to pi, so longitudes a whole turn apart count as
    // equal.
    EXPECT_NEAR(std::remainder(marsBody->GetSphericalPosition().longitude - mars.l, kTwoPi), 0.0, 1e-9);

    // The Moon's heliocentric vector is the Earth's plus its own.
    TSolarBody* moon = sun->FindBody(kMoonId);
    ASSERT_NE(moon, nullptr);
    Vector3 moonPosition;
    moon->GetHeliocentricPositionAt(moonPosition, T, 1, 0.0);
    Vector3 cached;
    moon->GetHeliocentricVector(cached);
    EXPECT_EQ(cached, moonPosition);
    Vector3 earth;
    // The Earth's position is not requested directly; its stored vector must already fit the
    // Moon's, since the sum is compared exactly.
    sun->FindBody(kEarthId)->GetHeliocentricVector(earth);
    EXPECT_EQ(cached, AddVectors(earth, moon->GetRelativePosition()));
}
