#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "astro/elements_ksss.h"
#include "astro/rise_transit_set.h"
#include "framework/io/memory_stream.h"
#include "tests/support/sky_test_selection.h"
#include "tests/astro/record_bytes.h"
#include "tests/astro/surface_location_fixture.h"
#include "tests/astro/astro_test_values.h"

namespace {

// One turn per day in radians per century.
constexpr double kTurnPerDay = 229493.3433447344;
// The rotation rate inside a record's stream form: after the node part,
// the name, the diameter, the two drawing values and five pole values.
constexpr std::size_t kRotationRateOffset = kNameOffset + 40 + 8 + 2 * 2 + 8 * kRotationRate;

// A record on a slow orbit with the rotation rate given, read back from its
// stream form.
std::unique_ptr<TSolarBodyRecord> TurningRecord(std::int32_t id, std::int32_t parentId, std::string_view name,
                                                double radius, double rotationRate, bool orbits = true)
{
    TSolarBodyRecord record(id, parentId);
    record.SetName(name);
    if (orbits) {
        record.SetElements(std::make_unique<TElementsKSSS>(0.0167, 0.9833, 102.9, 0.0, 0.0, 2451547.5, 1.0));
    }
    record.SetRadius(radius);
    std::vector<unsigned char> bytes = RecordBytes(record);
    PutDouble(bytes, kRotationRateOffset, rotationRate);
    std::vector<unsigned char> slot{kRecordOrbitElements};
    const auto length = static_cast<std::uint32_t>(bytes.size());
    for (int shift = 24; shift >= 0; shift -= 8) {
        slot.push_back(static_cast<unsigned char>(length >> shift));
    }
    slot.insert(slot.end(), bytes.begin(), bytes.end());
    LMemoryStream stream(slot.data(), static_cast<std::int32_t>(slot.size()));
    return CreateSolarBodyRecord(stream, -1);
}

// A star at a fixed place of the J2000.0 equator, or a solar-system body
// standing at one when it has a record.
class FixedSelection : public TestSelection<FixedSelection> {
public:
    FixedSelection(double rightAscension, double declination, TSolarBodyRecord* body = nullptr) : body_(body)
    {
        direction_ = VectorToFixed(SphericalToCartesian(SphericalPosition(rightAscension, declination, 1.0)));
    }

    void GetDirection(TSkyStateInterface& /*state*/, FixedVector3& direction, double) override
    {
        ++evaluations;
        direction = direction_;
    }
    bool IsSolarSystemBody() const override { return body_ != nullptr; }
    TSolarBodyRecord* FindBodyRecord() const override { return body_; }

    int evaluations = 0;

private:
    FixedVector3 direction_;
    TSolarBodyRecord* body_;
};

// A sky with an Earth that turns once a day.
class RiseSetSky : public SurfaceSky {
protected:
    RiseSetSky()
    {
        turningRecords_.push_back(TurningRecord(4, kSunId, "Earth", kEarthRadius, kTurnPerDay));
        turningRecords_.push_back(TurningRecord(3, kSunId, "Pebble", 5e-7, kTurnPerDay));
        turningRecords_.push_back(TurningRecord(401, 6, "Phobos", 7.5e-8, 0.0));
        turningRecords_.push_back(TurningRecord(5, 4, "Moon", 1.16e-5, 0.0));
        turningRecords_.push_back(TurningRecord(7, kSunId, "Still", 4e-5, 0.0, false));
        ground_ = new TurningBody(turningRecords_[0].get(), &state_);
        ground_->SetParent(state_.GetRootBody());
        pebble_ = new TurningBody(turningRecords_[1].get(), &state_);
        pebble_->SetParent(state_.GetRootBody());
        (new StandingBody(turningRecords_[4].get(), &state_))->SetParent(state_.GetRootBody());
        // Take the place of the standing Earth.
        state_.bodies.erase(std::find(state_.bodies.begin(), state_.bodies.end(), earth_));
        delete earth_;
        earth_ = nullptr;
    }

    // How far the Earth has turned past the meridian of the right ascension
    // at the Julian day (UT), in turns from -0.5 to 0.5: the Earth turns
    // once a day of dynamical time.
    double TurnsPast(double julianDay, double rightAscension)
    {
        state_.GetTimeFlow()->SetJulianDay(julianDay, false);
        const double turns = state_.GetTimeFlow()->GetDynamicalCenturies() * 36525.0 - rightAscension / (2.0 * kPi);
        return turns - std::round(turns);
    }

    // An observer at the latitude, standing on the turning Earth.
    TPlanetSurfaceLocation& Observer(double latitudeDegrees)
    {
        TPlanetSurfaceLocation& location = Place(4);
        location.SetLatitude(latitudeDegrees * kRadiansPerDegree);
        return location;
    }

    std::vector<std::unique_ptr<TSolarBodyRecord>> turningRecords_;
    TurningBody* ground_ = nullptr;
    TurningBody* pebble_ = nullptr;
};

} // namespace

TEST(RiseSetTolerances, ScalesAboveADayWidenTheTolerances)
{
    const struct {
        double scale;
        double crossing;
        double extremum;
    } cases[] = {{0.5, 0.0004, 0.0004}, {1.0, 0.0004, 0.0004}, {4.0, 0.0008, 0.0016}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        const RiseSetTolerances tolerances = RiseSetTolerancesForScale(c.scale);
        EXPECT_DOUBLE_EQ(tolerances.crossing, c.crossing);
        EXPECT_DOUBLE_EQ(tolerances.extremum, c.extremum);
    }
}

TEST_F(RiseSetSky, AStarOnTheEquatorRisesAndSetsAQuarterDayAndAHairFromItsCulmination)
{
    Observer(60.0);
    FixedSelection star(1.0, 0.0);
    double rise = 0.0;
    double culmination = 0.0;
    double set = 0.0;
    EXPECT_EQ(FindRiseTransitSet(star, state_, rise, culmination, set), kRisesAndSets);
    // Hour angle at the threshold -34': cos H = sin(-34') / cos 60.
    const double hourAngle = std::acos(std::sin(-34.0 / 60.0 * kRadiansPerDegree) / 0.5) / (2.0 * kPi);
    EXPECT_NEAR(culmination - rise, hourAngle, 0.001);
    EXPECT_NEAR(set - culmination, hourAngle, 0.001);
    EXPECT_NEAR(TurnsPast(culmination, 1.0), 0.0, 0.0005);
    EXPECT_LT(star.evaluations, 200);
}

TEST_F(RiseSetSky, CircumpolarAndNeverRisingStarsKeepOnlyTheirCulmination)
{
    Observer(60.0);
    const struct {
        double declination;
        std::uint8_t result;
    } cases[] = {{80.0, kNeverSets}, {-50.0, kNeverRises}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.declination);
        FixedSelection star(2.0, c.declination * kRadiansPerDegree);
        double rise = -1.0;
        double culmination = 0.0;
        double set = -1.0;
        EXPECT_EQ(FindRiseTransitSet(star, state_, rise, culmination, set), c.result);
        EXPECT_EQ(rise, -1.0);
        EXPECT_EQ(set, -1.0);
        EXPECT_NEAR(TurnsPast(culmination, 2.0), 0.0, 0.001);
    }
}

TEST_F(RiseSetSky, NoSearchFromSpaceHoveringFarUpOnATinyBodyOrForAnotherPlanetsMoon)
{
    FixedSelection star(1.0, 0.0);
    FixedSelection phobos(1.0, 0.0, turningRecords_[2].get());
    FixedSelection moon(1.0, 0.0, turningRecords_[3].get());
    double rise = 0.0;
    double culmination = 0.0;
    double set = 0.0;

    EXPECT_EQ(FindRiseTransitSet(star, state_, rise, culmination, set), kNoRiseSetSearch);  // in space

    TPlanetSurfaceLocation& high = Observer(60.0);
    high.SetElevation(0.41 * kEarthRadius * kAu);
    EXPECT_EQ(FindRiseTransitSet(star, state_, rise, culmination, set), kNoRiseSetSearch);
    high.SetElevation(0.39 * kEarthRadius * kAu);
    EXPECT_EQ(FindRiseTransitSet(star, state_, rise, culmination, set), kRisesAndSets);

    Observer(60.0).SetFixedInSpace(true);
    EXPECT_EQ(FindRiseTransitSet(star, state_, rise, culmination, set), kNoRiseSetSearch);

    Place(3);
    EXPECT_EQ(FindRiseTransitSet(star, state_, rise, culmination, set), kNoRiseSetSearch);

    // Nothing turns: there is no time scale to search by.
    Place(7);
    star.evaluations = 0;
    EXPECT_EQ(FindRiseTransitSet(star, state_, rise, culmination, set), kNoRiseSetSearch);
    EXPECT_EQ(star.evaluations, 0);

    Observer(60.0);
    EXPECT_EQ(FindRiseTransitSet(phobos, state_, rise, culmination, set), kNoRiseSetSearch);
    EXPECT_EQ(phobos.evaluations, 0);
    EXPECT_EQ(FindRiseTransitSet(moon, state_, rise, culmination, set), kRisesAndSets);
}
