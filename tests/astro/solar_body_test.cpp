/*
 * Checks the bodies of the sky tree: how positions are evaluated and added up along it, what is
 * derived from them (distance, angular size, phase, elongation), and how flags, trails, drawing
 * and picking work on top. The bodies stand at fixed places, so expected values follow from simple
 * geometry. A stamp ties results together: what was computed under one stamp is reused under it
 * and is out of date under the next. A test therefore adds the bodies parent first, looks at them
 * from an observer with a new stamp, and then asks for the derived values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "astro/ports/magnitude_limits.h"
#include "astro/core/angle_utilities.h"
#include "astro/elements_kess.h"
#include "astro/simple_bodies.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "astro/standard_projection.h"
#include "framework/io/handle_stream.h"
#include "framework/io/memory_stream.h"
#include "platform/error_codes.h"
#include "tests/astro/solar_system_fakes.h"
#include "tests/support/code_of.h"

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, double tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A body placed at a fixed point of its parent's frame, counting how often
// and at which times its position is evaluated.
class PlacedBody : public TSolarBody {
public:
    PlacedBody(TSolarBodyRecord* record, TSkyStateInterface* state)
        : TSolarBody(record, record->GetId(), record->GetParentId(), state->GetTimeFlow(), state)
    {
        // With the identity as orbit matrix, the place in the orbit plane is also the place in the
        // parent's frame.
        orbitMatrix_ = MatrixToFixed(Matrix3(1, 0, 0, 0, 1, 0, 0, 0, 1));
    }

    void ComputeOrbitPosition(double T) override
    {
        times.push_back(T);
        // Both results must be set: the plane position and its spherical form, whose distance has
        // to agree with it.
        planePosition_ = place;
        spherical_ = SphericalPosition(0.0, 0.0, VectorLength(place));
    }
    bool IsObserverBody() const override { return observer; }

    Vector3 place{1.0, 0.0, 0.0};
    bool observer = false;
    std::vector<double> times;
};

// The Sun at the root of the state's tree, and bodies under it.
class BodyTree : public ::testing::Test {
protected:
    BodyTree()
    {
        sunRecord_.SetRadius(kSunRadiusAu);
        auto sun = std::make_unique<TSunBody>(&sunRecord_, kSunId, 0, state_.GetTimeFlow(), &state_);
        sun_ = sun.get();
        // The state takes over the Sun; sun_ remains as a plain pointer for the tests.
        state_.SetRootBody(sun.release());
    }

    PlacedBody& AddBody(std::int32_t id, std::int32_t parentId, double radius, Vector3 place)
    {
        // The body keeps the record's address. The records are held by pointer, so that address
        // stays valid when the vector grows.
        records_.push_back(std::make_unique<TSolarBodyRecord>(id, parentId));
        records_.back()->SetRadius(radius);
        auto* body = new PlacedBody(records_.back().get(), &state_);
        body->place = place;
        // The parent is looked up in the tree, so it has to be added before its children.
        body->SetParent(parentId == kSunId ? static_cast<TSolarBody*>(sun_) : state_.FindBody(parentId));
        return *body;
    }

    // Both direction passes of the tree for an observer at the point
    // (heliocentric), with a new stamp.
    void Look(TSolarBody& body, const Vector3& observer, double precision = 1e-6)
    {
        // Without a new stamp, bodies could keep the position they had for an earlier observer.
        ++state_.stamp;
        Vector3 out;
        body.ComputeObserverVector(precision, observer, 0.0, out);
    }

    FakeSolarSystemDisplay display_;
    FakeSkyApplication application_;
    BodySkyState state_;
    TSolarBodyRecord sunRecord_{kSunId, 0};
    std::vector<std::unique_ptr<TSolarBodyRecord>> records_;
    TSunBody* sun_ = nullptr;
};

TEST_F(BodyTree, SameStampEvaluatesOnceUnlessFinerAndKeepsTheObserversBodyInPlace)
{
    for (const bool observer : {false, true}) {
        SCOPED_TRACE(observer ? "observer's body" : "other body");
        PlacedBody& body = AddBody(observer ? 4 : 6, kSunId, 1e-5, {1.5, 0.0, 0.0});
        body.observer = observer;
        Vector3 out;
        // The first call evaluates at 0.1. The next two have the same stamp and ask for equal or
        // coarser precision, so they reuse the result although the time differs.
        body.GetHeliocentricPositionAt(out, 0.1, 7, 1e-3);
        body.GetHeliocentricPositionAt(out, 0.2, 7, 1e-3);
        body.GetHeliocentricPositionAt(out, 0.2, 7, 1e-2);
        EXPECT_EQ(body.times, (std::vector<double>{0.1}));
        ExpectNear(out, Vector3{1.5, 0.0, 0.0}, 1e-15);

        body.GetHeliocentricPositionAt(out, 0.2, 7, 1e-5);
        ASSERT_EQ(body.times.size(), 2u);
        // A finer request under the same stamp evaluates again. The observer's own body keeps the
        // first time, 0.1, so that it does not move under the observer while the precision is
        // refined.
        EXPECT_EQ(body.times[1], observer ? 0.1 : 0.2);

        // A new stamp evaluates at the new time, even for the very coarse precision 1.0.
        body.GetHeliocentricPositionAt(out, 0.3, 8, 1.0);
        EXPECT_EQ(body.times.size(), 3u);
        EXPECT_EQ(body.times[2], 0.3);
    }
}

TEST_F(BodyTree, PositionsAddUpAlongTheTreeAndTheObserverVectorAllowsForLightTime)
{
    PlacedBody& planet = AddBody(4, kSunId, 4e-5, {1.0, 0.0, 0.0});
    PlacedBody& moon = AddBody(5, 4, 1e-5, {0.0, 0.0025, 0.0});
    Vector3 out;
    moon.GetHeliocentricPositionAt(out, 0.0, 3, 1e-6);
    ExpectNear(out, Vector3{1.0, 0.0025, 0.0}, 1e-15);

    Vector3 fromObserver;
    ++state_.stamp;
    // The moon is at (1, 0.0025, 0) and the observer at (1, -0.0025, 0), so the vector is 0.005 au
    // along y, and the light left 0.005 * kLightTimePerAu before 0.5.
    moon.ComputeObserverVector(1e-6, Vector3{1.0, -0.0025, 0.0}, 0.5, fromObserver);
    EXPECT_NEAR(fromObserver.x, 0.0, 1e-15);
    EXPECT_NEAR(fromObserver.y, 0.005, 1e-15);
    EXPECT_NEAR(moon.GetDistance(), 0.005, 1e-15);
    EXPECT_NEAR(moon.GetEmissionTime(), 0.5 - 0.005 * kLightTimePerAu, 1e-18);
    // The refined pass evaluates at the time the light left the body.
    EXPECT_NEAR(moon.times.back(), 0.5 - 0.005 * kLightTimePerAu, 1e-18);
    // The planet lies on the moon's path through the tree, so it gets its distance from the same
    // call.
    EXPECT_NEAR(planet.GetDistance(), 0.0025, 1e-15);
    double distance = 0.0;
    EXPECT_TRUE(moon.GetDistanceIfCurrent(state_.stamp, distance));
    EXPECT_EQ(distance, moon.GetDistance());
    // A distance counts for the stamp it was computed under and is refused for any other.
    EXPECT_FALSE(moon.GetDistanceIfCurrent(state_.stamp + 1, distance));
}

TEST_F(BodyTree, AngularRadiusIsExactBelowTheArcSineAndQuarterTurnInside)
{
    PlacedBody& body = AddBody(6, kSunId, 0.05, {1.0, 0.0, 0.0});
    // For a small ratio of radius to distance the ratio itself is the result: 0.05 / 1.0. From 0.1
    // on, the rows below expect the arc sine. IsLarge reports on the latest call, so its order
    // among these calls matters.
    EXPECT_EQ(body.GetAngularRadius(1.0), 0.05);
    EXPECT_FALSE(body.IsLarge());
    EXPECT_DOUBLE_EQ(body.GetAngularRadius(0.5), std::asin(0.1));
    EXPECT_DOUBLE_EQ(body.GetAngularRadius(0.1), std::asin(0.5));
    EXPECT_TRUE(body.IsLarge());
    // Only just outside the surface, yet already treated as inside: a quarter turn.
    EXPECT_EQ(body.GetAngularRadius(0.05 * 1.00001), kPi / 2.0);
    EXPECT_TRUE(body.IsLarge());
}

TEST_F(BodyTree, ApparentSizeTruncatesAndTheEnlargedMoonIsCapped)
{
    TStandardProjection projection({400, 800}, 0.0, 0.0, 1000.0, state_.GetReferenceFrames());
    // 1000 units per radian: a disc of 7.9 units has R/d = 0.00395.
    PlacedBody& planet = AddBody(6, kSunId, 0.00395, {1.0, 0.0, 0.0});
    Look(planet, kZeroVector);
    // The diameter is 2 * 0.00395 * 1000 = 7.9 units, cut to 7.
    EXPECT_EQ(planet.GetApparentSize(projection), 7);

    struct Case {
        double moonUnits;
        double earthUnits;
        bool enlarge;
        bool localTime;
        std::int32_t size;
    };
    // Half units, so that no rounding crosses a whole unit.
    const Case cases[] = {
        {3.5, 100.5, true, true, 25},    // ten times, at most 25
        {2.25, 100.5, true, true, 22},   // ten times
        {3.5, 41.5, true, true, 20},     // at most half the Earth
        {3.5, 100.5, false, true, 3},    // preference off
        {3.5, 100.5, true, false, 3},    // no local time
        {30.5, 100.5, true, true, 30},   // large enough already
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moonUnits + c.earthUnits / 1000.0);
        // The surface location of the row before was given the old Earth, so it is replaced before
        // that Earth is deleted.
        state_.SetLocation(std::make_unique<TSpaceLocation>(&state_));
        delete state_.FindBody(kEarthId);
        // Both 2 au from their observers: R = units / 1000.
        PlacedBody& earth = AddBody(kEarthId, kSunId, c.earthUnits / 1000.0, {2.0, 0.0, 0.0});
        PlacedBody& moon = AddBody(kMoonId, kEarthId, c.moonUnits / 1000.0, {0.0, 1.0, 0.0});
        // The moon is at (2, 1, 0) and the Earth at (2, 0, 0). Each is looked at from 2 au away,
        // so its diameter in units is 2 * R / 2 * 1000, the number in the row. The second look
        // does not pass through the moon and leaves its distance alone.
        Look(moon, Vector3{2.0, -1.0, 0.0});
        Look(earth, Vector3{2.0, -2.0, 0.0});
        application_.enlargeMoonSize = c.enlarge;
        // Set after both looks, since the enlargement depends on the location at the time the size
        // is asked for.
        state_.SetLocation(std::make_unique<FakeSurfaceLocation>(&state_, &earth, c.localTime));
        EXPECT_EQ(moon.GetApparentSize(projection), c.size);
    }
}

TEST_F(BodyTree, IlluminatedPercentFollowsThePhaseAngle)
{
    PlacedBody& planet = AddBody(6, kSunId, 1e-5, {1.0, 0.0, 0.0});
    struct Case {
        Vector3 observer;
        double percent;
    };
    // Seen from the Sun the planet is fully lit, from behind it the night side shows, and at a
    // right angle half the disc is lit.
    const Case cases[] = {{{0.0, 0.0, 0.0}, 100.0}, {{2.0, 0.0, 0.0}, 0.0}, {{1.0, -1.0, 0.0}, 50.0}};
    for (const Case& c : cases) {
        Look(planet, c.observer);
        EXPECT_NEAR(planet.GetIlluminatedPercent(), c.percent, 1e-9);
    }
    EXPECT_EQ(sun_->GetIlluminatedPercent(), 100.0);
}

TEST_F(BodyTree, EclipticElongationOfTheMoonIsItsPhase)
{
    AddBody(kEarthId, kSunId, 4e-5, {1.0, 0.0, 0.0});
    PlacedBody& moon = AddBody(kMoonId, kEarthId, 1e-5, {-0.0025, 0.0, 0.0});
    Vector3 out;
    moon.GetHeliocentricPositionAt(out, 0.0, 2, 1e-6);
    // The remainder brings an angle just below a full turn next to 0, so rounding to either side
    // passes.
    EXPECT_NEAR(std::remainder(moon.GetEclipticElongation(), 2.0 * kPi), 0.0, 1e-9);  // new moon
    // The moved place takes effect only through an evaluation, hence the new stamp below.
    moon.place = {0.0025, 0.0, 0.0};
    moon.GetHeliocentricPositionAt(out, 0.1, 3, 1e-6);
    EXPECT_NEAR(moon.GetEclipticElongation(), kPi, 1e-9);  // full moon
}

TEST_F(BodyTree, SunAltitudeIndexIsPositiveOnTheDaySide)
{
    PlacedBody& earth = AddBody(kEarthId, kSunId, 4e-5, {1.0, 0.0, 0.0});
    Vector3 out;
    earth.GetHeliocentricPositionAt(out, 0.0, 2, 1e-6);
    // The point lies one Earth radius from the centre towards the Sun, with the Sun overhead: the
    // index is 1 plus the offset 0.01 - 0.00465. The opposite point gives -1 plus the same offset.
    const double day = earth.GetSunAltitudeIndex(Vector3{1.0 - 4e-5, 0.0, 0.0}, 0.0, 2, 1e-6);
    const double night = earth.GetSunAltitudeIndex(Vector3{1.0 + 4e-5, 0.0, 0.0}, 0.0, 2, 1e-6);
    EXPECT_NEAR(day, 1.0 + 0.01 - 0.004652472636912, 1e-12);
    EXPECT_NEAR(night, -1.0 + 0.01 - 0.004652472636912, 1e-12);
}

TEST_F(BodyTree, DisplayFlagsRoundTripInBothIdWidthsAndATruncatedListFails)
{
    AddBody(kEarthId, kSunId, 4e-5, {1.0, 0.0, 0.0});
    PlacedBody& moon = AddBody(kMoonId, kEarthId, 1e-5, {0.0025, 0.0, 0.0});
    PlacedBody& far = AddBody(300, kSunId, 1e-5, {30.0, 0.0, 0.0});
    moon.SetShowOrbit(true);
    far.ToggleTrailB();
    state_.FindBody(kEarthId)->ToggleTrailA();

    struct Case {
        std::int32_t version;
        std::vector<unsigned char> bytes;
    };
    // An entry is the id and then one byte each for the orbit, trail A and trail B. Version 2 has
    // one-byte ids, so of 300 the low byte 44 is written; version 3 has four bytes, big-endian,
    // with 300 as 0x012C. The Sun has no entry.
    const Case cases[] = {
        {2, {4, 0, 1, 0, 5, 1, 0, 0, 300 & 0xFF, 0, 0, 1, 0}},
        {3, {0, 0, 0, 4, 0, 1, 0, 0, 0, 0, 5, 1, 0, 0, 0, 0, 1, 0x2C, 0, 0, 1, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        LHandleStream stream;
        sun_->WriteDisplayFlags(stream, c.version);
        // The closing 0 is left to the caller and must be as wide as the ids of that version.
        if (c.version > 2) {
            stream.WriteSInt32(0);
        } else {
            stream.WriteInt8(0);
        }
        std::vector<unsigned char> written(static_cast<std::size_t>(stream.GetLength()));
        stream.SetMarker(0, platform::PositionMode::FromStart);
        stream.ReadBlock(written.data(), stream.GetLength());
        EXPECT_EQ(written, c.bytes);
    }

    // Read into a second tree: the flags come back, unknown ids are skipped.
    BodySkyState other;
    TSolarBodyRecord sunRecord(kSunId, 0);
    auto* sun = new TSunBody(&sunRecord, kSunId, 0, other.GetTimeFlow(), &other);
    other.SetRootBody(sun);
    TSolarBodyRecord moonRecord(kMoonId, kSunId);
    auto* otherMoon = new PlacedBody(&moonRecord, &other);
    otherMoon->SetParent(sun);
    // Body 9 is not in this tree, so its 7 bytes are read and dropped. Then come the moon with
    // orbit and trail A, and the closing 0: 7 + 7 + 4 = 18 bytes.
    std::vector<unsigned char> bytes = {0, 0, 0, 9, 1, 1, 1, 0, 0, 0, 5, 1, 1, 0, 0, 0, 0, 0};
    LMemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    sun->ReadDisplayFlags(stream, 3);
    EXPECT_TRUE(otherMoon->GetShowOrbit());
    EXPECT_NE(otherMoon->GetTrailA(), nullptr);
    EXPECT_EQ(otherMoon->GetTrailB(), nullptr);
    EXPECT_EQ(stream.GetMarker(), stream.GetLength());

    // A list that ends before its 0, in the middle of an entry or of an id.
    for (const std::size_t length : {std::size_t{2}, std::size_t{6}, std::size_t{16}}) {
        LMemoryStream shortStream(bytes.data(), static_cast<std::int32_t>(length));
        EXPECT_EQ(CodeOf([&] { sun->ReadDisplayFlags(shortStream, 3); }),
                  static_cast<std::int32_t>(platform::kCodeAssertion))
            << length;
    }
    // One complete entry with one-byte ids, but no closing 0 after it.
    std::vector<unsigned char> byteIds = {5, 0, 0, 1};
    LMemoryStream shortBytes(byteIds.data(), static_cast<std::int32_t>(byteIds.size()));
    EXPECT_EQ(CodeOf([&] { sun->ReadDisplayFlags(shortBytes, 2); }),
              static_cast<std::int32_t>(platform::kCodeAssertion));
}

TEST_F(BodyTree, TrailsStartWithTheCurrentDirectionAndTheApplicationsCapacity)
{
    PlacedBody& planet = AddBody(6, kSunId, 1e-5, {0.0, 2.0, 0.0});
    application_.trailCapacity = 77;
    planet.ToggleTrailA();
    ASSERT_EQ(display_.trails.size(), 1u);
    EXPECT_TRUE(display_.trails[0]->points.empty());  // no current direction yet
    // Switching the trail off drops it from the body, while the display's list keeps the old one;
    // the next trail is therefore number two.
    planet.ToggleTrailA();
    EXPECT_EQ(planet.GetTrailA(), nullptr);

    Look(planet, kZeroVector);
    planet.ToggleTrailA();
    ASSERT_EQ(display_.trails.size(), 2u);
    ASSERT_EQ(display_.trails[1]->points.size(), 1u);
    // The planet is at (0, 2, 0), so the direction is the unit vector along y in fixed point, give
    // or take rounding.
    EXPECT_NEAR(display_.trails[1]->points[0].direction.y, kFract31One, 2);
    EXPECT_EQ(display_.trails[1]->points[0].julianDay, state_.GetTimeFlow()->GetJulianDay());
    EXPECT_EQ(display_.capacities, (std::vector<std::int32_t>{77, 77}));
    // Called on the Sun, this reaches the trails of the bodies below it and empties them without
    // removing them.
    sun_->ResetTrails();
    EXPECT_TRUE(display_.trails[1]->points.empty());
}

TEST_F(BodyTree, AHorizonTestUsesTheNearestCurrentDirection)
{
    PlacedBody& earth = AddBody(kEarthId, kSunId, 4e-5, {1.0, 0.0, 0.0});
    PlacedBody& moon = AddBody(kMoonId, kEarthId, 1e-5, {0.0, 0.0, 0.0025});
    // The observer's own body counts as above the horizon without any direction. This does not
    // pass on to its moon, which has no direction yet.
    earth.observer = true;
    EXPECT_TRUE(earth.IsAboveHorizon(99));
    // No current direction on the Moon's path.
    EXPECT_FALSE(moon.IsAboveHorizon(99));
}

TEST_F(BodyTree, VisibilityOfABodyThatCannotBePlacedIsNothing)
{
    records_.push_back(std::make_unique<TSolarBodyRecord>(7, kSunId));
    // A plain body computes its place from the record's elements, and this record has none. The
    // answer must be 0 and not an error.
    auto* lost = new TSolarBody(records_.back().get(), 7, kSunId, state_.GetTimeFlow(), &state_);
    lost->SetParent(sun_);
    FakeSkyView view;
    BodyClip clip;
    EXPECT_EQ(lost->ComputeVisibility(view, clip, Vector3{1.0, 0.0, 0.0}, 0.0, true, 5), 0);
}

// A view of 400 x 800 pixels at 10000 pixels per radian, with a star
// limit of magnitude 6.
class ProjectedSkyView : public FakeSkyView, public TMagnitudeLimits {
public:
    explicit ProjectedSkyView(TSkyStateInterface& state)
        : projection_({400, 800}, 0.0, 0.0, 10000.0, state.GetReferenceFrames()), clock_(state.GetTimeFlow())
    {
        // The view also supplies the magnitude limits through the global installation, so it must
        // be taken out again when it goes.
        platform::Installed<TMagnitudeLimits>::Install(this);
    }
    ProjectedSkyView(const ProjectedSkyView&) = delete;
    ProjectedSkyView& operator=(const ProjectedSkyView&) = delete;
    ~ProjectedSkyView() override { platform::Installed<TMagnitudeLimits>::Install(nullptr); }

    void GetFrameRect(LongRect& rect) const override { rect = LongRect(0, 0, 400, 800); }
    TSkyProjection* GetProjection() const override { return &projection_; }
    TSkyClock* GetClock() const override { return clock_; }
    double GetMarginScale() const override { return 1.0; }
    // In hundredths of a magnitude: 600 is magnitude 6.
    std::int16_t StarLimitsForView(TSkyViewInterface&) override { return 600; }

    // The gaze direction in the equator of date.
    Vector3 Gaze()
    {
        FixedVector3 gaze;
        projection_.GetGazeVector(5, gaze);
        // Normalized again because the fixed-point vector is rounded.
        Vector3 v = FixedToVector(gaze);
        NormalizeVector(v);
        return v;
    }

private:
    // Mutable because the const GetProjection hands out a pointer through which it can be changed.
    mutable TStandardProjection projection_;
    TSkyClock* clock_;
};

Vector3 Scaled(const Vector3& v, double factor)
{
    return {v.x * factor, v.y * factor, v.z * factor};
}

TEST_F(BodyTree, DrawingCollectsTheBodiesInViewAndPickingFindsTheNearest)
{
    ProjectedSkyView view(state_);
    const Vector3 gaze = view.Gaze();
    Vector3 side = CrossProduct(gaze, Vector3{0.0, 0.0, 1.0});
    NormalizeVector(side);
    // The observer 1 au behind the Sun; a planet 1 au beyond it and a
    // little aside, one behind the observer and a hidden one in view.
    const Vector3 observer = Scaled(gaze, -1.0);
    // 0.002 au aside at 2 au from the observer is 0.001 radians, about 10 pixels. The Sun's disc
    // has a radius of about 46 pixels at 1 au, so the planet's point lies on it as well.
    PlacedBody& ahead = AddBody(6, kSunId, 1e-5, AddVectors(gaze, Scaled(side, 0.002)));
    AddBody(9, kSunId, 1e-5, Scaled(gaze, -2.0));
    PlacedBody& hidden = AddBody(17, kSunId, 1e-5, Scaled(gaze, 0.5));
    // Being hidden is a property of the record, not of the body.
    hidden.GetRecord()->SetHidden(true);
    for (auto& record : records_) {
        KessCoefficients orbit;
        orbit.a0 = 2.0;
        record->SetElements(std::make_unique<TElementsKESS>(0.0, kElementsEclipticJ2000, orbit));
    }

    BodyClip clip;
    // The clip matches the frame of the view: its centre, and half of its longer side.
    clip.centreV = 200;
    clip.centreH = 400;
    clip.halfSize = 400;
    clip.rect = LongRect(0, 0, 400, 800);
    std::vector<TBodyDrawItem> items;
    sun_->CollectForDrawing(view, observer, 0.0, clip, false, state_.stamp, items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].body, sun_);
    // Distance times 2147483.647, truncated, so the Sun at 1 au gives 2147483. The factor is the
    // largest 32-bit integer divided by 1000, so the key fits for distances up to 1000 au.
    EXPECT_EQ(items[0].sortKey, 2147483);
    EXPECT_EQ(items[1].body, &ahead);
    EXPECT_EQ(items[1].sortKey, static_cast<std::int32_t>(ahead.GetDistance() * 2147483.647));
    EXPECT_TRUE(items[1].onScreen);
    EXPECT_FALSE(items[1].forced);
    EXPECT_NEAR(items[1].screenX, items[0].screenX, 25);
    EXPECT_GT(std::abs(items[1].screenX - items[0].screenX) + std::abs(items[1].screenY - items[0].screenY), 5);

    // On the planet's point the planet wins; on the far side of the Sun's
    // disc the Sun does.
    std::int32_t distance = -1;
    // The vertical coordinate comes first in a point.
    const LongPoint onPlanet{items[1].screenY, items[1].screenX};
    EXPECT_EQ(sun_->HitTestSubtree(view, onPlanet, distance), &ahead);
    EXPECT_EQ(distance, 0);
    // The planet's point mirrored through the centre of the Sun: still on the Sun's disc but about
    // 20 pixels from the planet.
    const LongPoint beyondSun{2 * items[0].screenY - items[1].screenY, 2 * items[0].screenX - items[1].screenX};
    EXPECT_EQ(sun_->HitTestSubtree(view, beyondSun, distance), sun_);
    EXPECT_EQ(distance, 0);

    // A body with a trail is always collected, and its trail grows.
    PlacedBody& behind = static_cast<PlacedBody&>(*state_.FindBody(9));
    behind.ToggleTrailA();
    // A new stamp makes the next pass compute directions afresh.
    ++state_.stamp;
    items.clear();
    sun_->CollectForDrawing(view, observer, 0.0, clip, false, state_.stamp, items);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2].body, &behind);
    // Forced marks an item that is collected although it is not on screen, here because of its
    // trail.
    EXPECT_TRUE(items[2].forced);
    EXPECT_FALSE(items[2].onScreen);
    EXPECT_EQ(display_.trails.back()->points.size(), 1u);
}

} // namespace
