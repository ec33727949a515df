/*
 * Checks the seeded scatter of places where scenery objects stand, and the point buffer that holds
 * the objects to be drawn. The helpers turn fixed-point places back into radii and azimuths, so
 * the stored fields are tested against the geometry of the points themselves. A walk needs
 * SetRange first and then Next until it returns false. The last test reads both containers out of
 * range and expects a harmless default entry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "astro/core/constants.h"
#include "solarsystem/body_point_buffer.h"
#include "solarsystem/scenery_scatter.h"

namespace {

// One unit of length in fixed point: a component of 6442450 stands for 0.003.
constexpr double kScatterFract = 2147483648.0;
// The distance beyond which places are thinned to half.
constexpr double kScatterThinnedBeyond = 0.00096;
// The inverse radii of these two limits are 2000 and 333.
constexpr double kScatterNearest = 0.0005;
constexpr double kScatterFarthest = 0.003;

// The radius is horizontal; the point's drop below the observer is left out.
double ScatterRadius(const SceneryPlace& place)
{
    return std::hypot(place.point.x / kScatterFract, place.point.y / kScatterFract);
}

// The azimuths (16.16 radians, from north toward west) of the places that
// a walk over the range gives.
std::vector<Fixed16> ScatterWalk(TSceneryScatter& scatter, Fixed16 a, Fixed16 b)
{
    scatter.SetRange(a, b);
    std::vector<Fixed16> azimuths;
    FixedVector3 point;
    std::int32_t inverseRadius = 0;
    std::int32_t type = 0;
    while (scatter.Next(point, inverseRadius, type)) {
        const double azimuth = std::atan2(static_cast<double>(point.y), static_cast<double>(point.x));
        // atan2 gives negative angles for the half toward east, so a full turn is added: -pi/2
        // becomes 3pi/2, or 308831 in 16.16.
        azimuths.push_back(static_cast<Fixed16>((azimuth < 0.0 ? azimuth + 2.0 * std::numbers::pi : azimuth) * 65536.0));
    }
    return azimuths;
}

// Places within and beyond the thinning distance, per unit of area.
double ScatterDensityRatio(const TSceneryScatter& scatter)
{
    double near = 0.0;
    double far = 0.0;
    for (std::int32_t i = 0; i < scatter.Capacity(); ++i) {
        (ScatterRadius(scatter.Place(i)) > kScatterThinnedBeyond ? far : near) += 1.0;
    }
    // The factor pi is left out of both ring areas because it cancels in the ratio. The far ring
    // is about 12 times the near one, so at half density it holds about six times as many places.
    const double nearArea = kScatterThinnedBeyond * kScatterThinnedBeyond - kScatterNearest * kScatterNearest;
    const double farArea = kScatterFarthest * kScatterFarthest - kScatterThinnedBeyond * kScatterThinnedBeyond;
    return (far / farArea) / (near / nearArea);
}

TEST(SceneryScatterTest, TheRunsScatterIsTheSameEveryTimeAndLiesOnTheGroundFarthestFirst)
{
    const TSceneryScatter* scatter = TSceneryScatter::Get();
    ASSERT_NE(scatter, nullptr);
    EXPECT_EQ(TSceneryScatter::Get(), scatter) << "one scatter for the run";
    // A second scatter built from the same count and seed must match the shared one field by
    // field.
    const TSceneryScatter again(TSceneryScatter::kPlaceCount, TSceneryScatter::kSeed);
    ASSERT_EQ(scatter->Capacity(), 100);
    std::int32_t previousInverse = 0;
    std::vector<int> types(6, 0);
    for (std::int32_t i = 0; i < scatter->Capacity(); ++i) {
        SCOPED_TRACE(i);
        const SceneryPlace& place = scatter->Place(i);
        const SceneryPlace& same = again.Place(i);
        EXPECT_EQ(place.point, same.point);
        EXPECT_EQ(place.azimuth, same.azimuth);
        EXPECT_EQ(place.type, same.type);
        EXPECT_EQ(place.inverseRadius, same.inverseRadius);

        const double r = ScatterRadius(place);
        EXPECT_GE(r, kScatterNearest * 0.999);
        EXPECT_LE(r, kScatterFarthest * 1.001);
        // The margin is 0.2 percent plus one for whole numbers: 5 at an inverse radius of 2000,
        // under 2 at 333.
        EXPECT_NEAR(place.inverseRadius, 1.0 / r, 1.0 / r * 0.002 + 1.0);
        EXPECT_GE(place.inverseRadius, previousInverse) << "farthest first";
        previousInverse = place.inverseRadius;
        // Every place lies 0.5667 degrees below the observer's horizontal.
        EXPECT_NEAR(std::atan2(-place.point.z / kScatterFract, r) * kDegreesPerRadian, 0.5667, 0.002);
        const double azimuth = std::atan2(static_cast<double>(place.point.y), static_cast<double>(place.point.x));
        EXPECT_NEAR(place.azimuth / 65536.0, azimuth < 0.0 ? azimuth + 2.0 * std::numbers::pi : azimuth, 1e-4);
        // The type indexes the six counters below, so a value outside 0 to 5 has to end the test
        // here.
        ASSERT_GE(place.type, 0);
        ASSERT_LE(place.type, 5);
        ++types[static_cast<std::size_t>(place.type)];
    }
    for (int type = 0; type < 5; ++type) {
        EXPECT_GT(types[static_cast<std::size_t>(type)], 5) << "every object type is used, type " << type;
    }
    EXPECT_EQ(types[5], 0) << "no place without an object";
}

TEST(SceneryScatterTest, PlacesBeyondTheThinningDistanceAreHalfAsDense)
{
    // At half density only about 14 of the hundred places fall in the near ring, so chance moves
    // the ratio widely. The 20000 places below put some 2850 there, which allows the tight bound.
    EXPECT_GT(ScatterDensityRatio(*TSceneryScatter::Get()), 0.3) << "the run's hundred places";
    EXPECT_LT(ScatterDensityRatio(*TSceneryScatter::Get()), 0.8);
    const TSceneryScatter many(20000, 12345);
    EXPECT_NEAR(ScatterDensityRatio(many), 0.5, 0.05);
}

TEST(SceneryScatterTest, RangesPickTheAzimuthsBetweenTheirEndsWithAMarginAndWrapAcrossNorth)
{
    // SetRange and Next keep the state of a walk in the scatter, so this test walks its own
    // instead of the run's shared one.
    TSceneryScatter scatter(TSceneryScatter::kPlaceCount, TSceneryScatter::kSeed);
    // About 2.4 degrees in 16.16 radians, added at both ends of a range.
    constexpr Fixed16 kMargin = 2785;
    struct RangeCase {
        const char* name;
        Fixed16 a;
        Fixed16 b;
    };
    const RangeCase cases[] = {
        {"south-west quarter", 100000, 200000},
        {"across north", 400000, 10000},
        {"narrow across north", 411000, 500},
    };
    for (const RangeCase& range : cases) {
        SCOPED_TRACE(range.name);
        // An end below the start means the range crosses north. From 400000 to 10000, with the
        // margin, it takes azimuths above 397215 or below 12785; a full circle is about 411775.
        const bool wraps = range.b < range.a;
        std::size_t expected = 0;
        for (std::int32_t i = 0; i < scatter.Capacity(); ++i) {
            const Fixed16 azimuth = scatter.Place(i).azimuth;
            const bool inside = wraps ? azimuth > range.a - kMargin || azimuth < range.b + kMargin
                                      : azimuth > range.a - kMargin && azimuth < range.b + kMargin;
            expected += inside ? 1 : 0;
        }
        const std::vector<Fixed16> walked = ScatterWalk(scatter, range.a, range.b);
        EXPECT_EQ(walked.size(), expected);
        // An empty walk would let the loop below pass without checking a place.
        EXPECT_GT(walked.size(), 0u);
        // These azimuths are recomputed from the points and may differ slightly from the stored
        // ones, hence the slack of two units.
        for (const Fixed16 azimuth : walked) {
            if (wraps) {
                EXPECT_TRUE(azimuth > range.a - kMargin - 2 || azimuth < range.b + kMargin + 2) << azimuth;
            } else {
                EXPECT_TRUE(azimuth > range.a - kMargin - 2 && azimuth < range.b + kMargin + 2) << azimuth;
            }
        }
    }
    // Taken as an ordinary range, equal ends would leave only the two margins.
    EXPECT_EQ(ScatterWalk(scatter, 5000, 5000).size(), 100u) << "equal ends: the whole circle";
}

TEST(SceneryScatterTest, ReadsOutsideTheScatterAndTheBufferGiveAnEntryThatDrawsNothing)
{
    const TSceneryScatter& scatter = *TSceneryScatter::Get();
    for (const std::int32_t index : {100, -1, 1000}) {
        SCOPED_TRACE(index);
        const SceneryPlace& place = scatter.Place(index);
        EXPECT_EQ(place.type, kNoSceneryObject);
        EXPECT_EQ(place.inverseRadius, 333);
        // The default place lies at the farthest distance, 0.003, along the y axis, which agrees
        // with its inverse radius of 333.
        EXPECT_EQ(place.point, (FixedVector3 {0, 6442450, 0}));
    }

    TBodyPointBuffer buffer;
    ASSERT_TRUE(buffer.HasStorage());
    // Five entries more than the buffer holds. Each field is derived from the index, so entry 99
    // must read back as point (99, 198), size 100 and type 4.
    for (std::int16_t i = 0; i < 105; ++i) {
        buffer.Add({{i, static_cast<std::int16_t>(2 * i)}, static_cast<std::int16_t>(i + 1), i % 5});
    }
    EXPECT_EQ(buffer.Count(), 100) << "a full buffer takes no more";
    BodyPointEntry entry;
    buffer.Get(99, entry);
    EXPECT_EQ(entry.point, (Point16 {99, 198}));
    EXPECT_EQ(entry.size, 100);
    EXPECT_EQ(entry.type, 4);
    // The entry still holds the values of index 99, so a read out of range has to overwrite every
    // field to pass.
    for (const std::int32_t index : {100, -1}) {
        buffer.Get(index, entry);
        EXPECT_EQ(entry.point, (Point16 {0, 0}));
        EXPECT_EQ(entry.size, 123);
        EXPECT_EQ(entry.type, kNoSceneryObject);
    }
}

} // namespace
