/*
 * Exercises TPlanetSurfaceLocation, an observer standing on or hovering over a solar body, from
 * its setters and its stream form to the sky colours it reports. Most tests take a location from
 * the fixture's Place, change it through setters and compare what it then returns or announces;
 * the stream tests lay out raw bytes with SurfaceRecord and let the constructor read them. The
 * stream version, screen depth and home location are globals, so a test that changes one must put
 * it back before the next test runs. The sky tests first move the body around the Sun and then ask
 * for colours, since the result depends on the Sun's height.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "framework/ports/program_values.h"
#include "astro/calendar.h"
#include "astro/planet_surface_location.h"
#include "astro/sky_messages.h"
#include "astro/sky_record_classes.h"
#include "astro/standard_projection.h"
#include "framework/core/class_registry.h"
#include "framework/io/handle_stream.h"
#include "platform/error_codes.h"
#include "tests/support/program_resources.h"
#include "tests/astro/surface_location_fixture.h"
#include "tests/support/code_of.h"
#include "tests/astro/astro_test_values.h"

namespace {

// The Sun's radius in au. PutSunAt keeps the body 1 au from the Sun, so the same number also
// serves as the Sun's angular radius in the height index.
constexpr double kSolarRadius = 0.004652472636912;

// The stream form of a surface location after its class id, in the layout
// of a stream version.
struct SurfaceRecord {
    // The defaults describe a readable record on body 4, so a test changes just the field it is
    // about. Angles are in radians, elevation is in metres and the zone is in seconds, -18000
    // being five hours west.
    std::string name = "Home";
    std::int32_t bodyId = 4;
    double elevation = 10.0;
    double latitude = 0.5;
    double longitude = -1.0;
    std::int32_t zone = -18000;
    std::int32_t sceneryId = 7;
    std::uint8_t daylightSaving = 1;
    std::uint8_t fixedInSpace = 0;
    std::uint8_t frameFromBody = 1;

    // Writes the fields in the order the constructor reads them. Version 2 takes 32 + 1 + 24 + 4 +
    // 3 = 64 bytes; version 20 has a four-byte body id and a scenery id as well, which makes 71.
    void WriteTo(LStream& stream, std::int32_t version) const
    {
        // The zero fill pads the fixed field and ends the name. The copy takes the whole name
        // without a length check, so names set by tests must stay shorter than 32 characters.
        char field[32] = {};
        std::memcpy(field, name.data(), name.size());
        stream.WriteBlock(field, 32);
        if (version <= 2) {
            stream.WriteInt8(static_cast<std::int8_t>(bodyId));
        } else {
            stream.WriteInt32(static_cast<std::uint32_t>(bodyId));
        }
        stream.WriteDouble(elevation);
        stream.WriteDouble(latitude);
        stream.WriteDouble(longitude);
        stream.WriteInt32(static_cast<std::uint32_t>(zone));
        // Older records carry no scenery id, so a reader must find the scenery some other way; the
        // version 2 cases expect the body's own.
        if (version > 2) {
            stream.WriteInt32(static_cast<std::uint32_t>(sceneryId));
        }
        stream.WriteInt8(static_cast<std::int8_t>(daylightSaving));
        stream.WriteInt8(static_cast<std::int8_t>(fixedInSpace));
        stream.WriteInt8(static_cast<std::int8_t>(frameFromBody));
        // Rewinds the stream so that the caller can hand it straight to the constructor.
        stream.SetMarker(0, platform::PositionMode::FromStart);
    }
};

// Sets the stream version in force for the life of the object.
class StreamVersion {
public:
    // The member initializer runs before the body, so the old version is saved before it is
    // overwritten.
    explicit StreamVersion(std::int32_t version) : saved_(gOptionsStreamVersion) { gOptionsStreamVersion = version; }
    // A copy would restore the saved value a second time, possibly after a newer version had been
    // set.
    StreamVersion(const StreamVersion&) = delete;
    StreamVersion& operator=(const StreamVersion&) = delete;
    ~StreamVersion() { gOptionsStreamVersion = saved_; }

private:
    std::int32_t saved_;
};

// Sets the screen depth for the life of the object.
class ScreenDepth {
public:
    // Works like StreamVersion: the old depth is saved first and comes back at the end of the
    // scope, even when a failed assertion returns early.
    explicit ScreenDepth(std::int16_t depth) : saved_(gScreenDepth) { gScreenDepth = depth; }
    ScreenDepth(const ScreenDepth&) = delete;
    ScreenDepth& operator=(const ScreenDepth&) = delete;
    ~ScreenDepth() { gScreenDepth = saved_; }

private:
    std::int16_t saved_;
};

} // namespace

// The expected zones come from dropping the fraction of a degree before rounding to 15-degree
// steps. 7.9 becomes 7, and 7 / 15 = 0.47 gives zone 0, although 7.9 / 15 = 0.53 would round up; 8
// / 15 = 0.53 gives one hour.
TEST(ZoneFromLongitude, WholeDegreesRoundToTheNearestHourZoneAndTheWestMirrorsTheEast)
{
    const struct {
        double degrees;
        std::int32_t zone;
    } cases[] = {
        {0.0, 0},        {7.9, 0},         {-7.9, 0},      {8.0, 3600},     {-8.0, -3600},
        {22.9, 3600},    {23.0, 7200},     {90.0, 21600},  {-90.0, -21600}, {179.9, 43200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        EXPECT_EQ(ZoneFromLongitude(c.degrees * kRadiansPerDegree), c.zone);
    }
}

// The clock starts at Julian day 2451545.0, which is noon universal time on 1 January 2000. One
// hour of zone and one of summer time make the local time 14:00.
TEST_F(SurfaceSky, LocalTimeKeepsTheZoneAndSummerHourOnTheEarthOnly)
{
    TPlanetSurfaceLocation& location = Place(4);
    location.SetZoneOffset(3600);
    location.SetDaylightSaving(true);
    bool daylightSaving = false;
    EXPECT_TRUE(location.UsesTimeZone(&daylightSaving));
    EXPECT_TRUE(daylightSaving);

    CalendarDate date;
    location.GetLocalDate(date);
    EXPECT_EQ(date, (CalendarDate{2000, 1, 1, 14, 0, 0, 0}));
    double julianDay = 2451545.0;
    location.AddZoneOffset(julianDay);
    EXPECT_DOUBLE_EQ(julianDay, 2451545.0 + 2.0 / 24.0);
    // Runs the conversion backwards: 16:30 local less two hours is 14:30 universal, 2.5 hours
    // after the starting noon.
    location.SetLocalDate(CalendarDate{2000, 1, 1, 16, 30, 0, 0}, false);
    EXPECT_NEAR(state_.GetTimeFlow()->GetJulianDay(), 2451545.0 + 2.5 / 24.0, 1e-8);

    // Moving to Mars keeps the stored zone and summer flag but stops applying them, so the local
    // hour below is the plain 14:30 set above. The name and scenery do change with the body.
    location.SetBody(mars_);
    EXPECT_FALSE(location.UsesTimeZone(nullptr));
    EXPECT_EQ(location.GetZoneOffset(), 3600);
    EXPECT_TRUE(location.GetDaylightSaving());
    EXPECT_EQ(location.GetName(), "Mars");
    EXPECT_EQ(location.GetSceneryId(), 0);
    location.GetLocalDate(date);
    EXPECT_EQ(date.hour, 14);
    EXPECT_EQ(date.minute, 30);
}

TEST_F(SurfaceSky, NewLocationsTakeTheirBodysNameSceneryAndTheHomesSummerTime)
{
    TPlanetSurfaceLocation home(nullptr, 4);
    home.SetDaylightSaving(true);
    // The global points at a local object, so it is cleared again before that object goes out of
    // scope. Both new locations must be built in between, because the summer flag is taken over
    // during construction.
    gHomeLocation = &home;
    TPlanetSurfaceLocation& onEarth = Place(4);
    TPlanetSurfaceLocation onMars(&state_, 6);
    gHomeLocation = nullptr;

    EXPECT_TRUE(onEarth.GetDaylightSaving());
    EXPECT_EQ(onEarth.GetSceneryId(), 1);
    EXPECT_EQ(onEarth.GetName(), "Earth");
    EXPECT_EQ(onEarth.GetBody(), earth_);
    EXPECT_FALSE(onMars.GetDaylightSaving());
    EXPECT_EQ(onMars.GetSceneryId(), 0);
    EXPECT_TRUE(onMars.HasDaylightSky());
    EXPECT_FALSE(onMars.IsOnEarth());

    // No body has the id 77, and the constructor must fail with the nil-object code instead of
    // leaving a location without a body.
    EXPECT_EQ(CodeOf([this] { TPlanetSurfaceLocation nowhere(&state_, 77); }), platform::kCodeNilObject);
}

// Setting a value that is already in force must neither send a message nor replace a name given by
// the user; a real move does both.
TEST_F(SurfaceSky, SettersRenameAndAnnounceOnlyRealChanges)
{
    TPlanetSurfaceLocation& location = Place(4);
    location.SetName("Boston");
    FakeTimePalette palette;
    const platform::ScopedInstall<TTimePaletteInterface> installed(&palette);
    MessageRecorder recorder;
    location.AddListener(&recorder);

    location.SetLongitude(0.0, true);
    location.SetLatitude(0.0);
    location.SetDaylightSaving(false);
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_EQ(location.GetName(), "Boston");
    EXPECT_EQ(palette.timeChanged, 1);

    // The full turn added here must be taken off again, leaving -71.06 degrees. Whole degrees give
    // -71 / 15 = -4.73, which rounds to the zone five hours west.
    location.SetLongitude(-71.06 * kRadiansPerDegree + 2.0 * kPi, true);
    SphericalPosition position;
    location.GetSurfacePosition(position);
    EXPECT_NEAR(position.longitude, -71.06 * kRadiansPerDegree, 1e-12);
    EXPECT_EQ(location.GetZoneOffset(), -5 * 3600);
    EXPECT_EQ(location.GetName(), "Earth");
    location.SetDaylightSaving(true);
    state_.BroadcastMessage(kMsgTimeChanged, nullptr);
    // Comparing the whole list checks the order and also catches any extra message from the calls
    // above.
    EXPECT_EQ(recorder.messages,
              (std::vector<std::int32_t>{kMsgLocationChanged, kMsgDaylightSavingChanged, kMsgLocationChanged}));
}

TEST_F(SurfaceSky, ElevationStaysBetweenTheLowestAndSevenHundredAu)
{
    TPlanetSurfaceLocation& location = Place(4);
    // A hovering observer has a higher floor, proportional to the body's radius. The radius is in
    // au and the result in metres, about 1.5 percent of the radius.
    const double hover = kEarthRadius * 2222190592.097445;
    const struct {
        bool fixed;
        double metres;
        // The upper bound is 700 au in metres, so 800 au is cut down to it. NaN fails every
        // comparison, which is why its fall to the lower bound of 1 m has a case of its own.
        double stored;
    } cases[] = {
        {false, 800.0 * kAu, 1.04718509462e14},
        {false, -5.0, 1.0},
        {false, std::numeric_limits<double>::quiet_NaN(), 1.0},
        {false, 2000.0, 2000.0},
        {true, -5.0, hover},
        {true, 1000.0, hover},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.metres);
        // The flag goes first because it decides which lower bound SetElevation applies: with it
        // set, even 1000 m is lifted to the hover height.
        location.SetFixedInSpace(c.fixed);
        location.SetElevation(c.metres);
        EXPECT_DOUBLE_EQ(location.GetElevation(), c.stored);
    }
    EXPECT_NEAR(hover, 94742.0, 5.0);
}

TEST_F(SurfaceSky, ElevationRaisesTheObserverAlongTheCentreOffset)
{
    TPlanetSurfaceLocation& location = Place(6);
    MessageRecorder recorder;
    location.AddListener(&recorder);
    Vector3 low;
    location.GetPosition(low, 1e-9);
    location.SetElevation(1000000.0);
    Vector3 high;
    location.GetPosition(high, 1e-9);
    const Vector3 place = mars_->place;
    // A new location stands 3 m above the ground. Positions are in au, hence the division, and the
    // tolerance of 1e-14 au is about 1.5 mm.
    EXPECT_NEAR(VectorLength(SubtractVectors(low, place)), kMarsRadius + 3.0 / kAu, 1e-14);
    EXPECT_NEAR(VectorLength(SubtractVectors(high, place)), kMarsRadius + 1e6 / kAu, 1e-14);
    Vector3 a = SubtractVectors(low, place);
    Vector3 b = SubtractVectors(high, place);
    NormalizeVector(a);
    NormalizeVector(b);
    // A dot product of 1 between the unit vectors shows that the observer rose straight up,
    // without drifting sideways.
    EXPECT_NEAR(DotProduct(a, b), 1.0, 1e-12);
    EXPECT_EQ(recorder.messages, (std::vector<std::int32_t>{kMsgElevationChanged}));
}

// The record always holds scenery 7 and a daylight byte of 1. Version 2 has no room for the
// scenery, so the body's own is expected, and off the Earth the daylight byte is read but not
// kept.
TEST_F(SurfaceSky, StreamsOfVersionTwoAndTwentyAndTheDaylightByteOffTheEarth)
{
    const struct {
        std::int32_t version;
        std::int32_t bodyId;
        std::int32_t sceneryId;
        bool daylightSaving;
    } cases[] = {
        {2, 4, 1, true},
        {2, 6, 0, false},
        {20, 4, 7, true},
        {20, 6, 7, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.version << " body " << c.bodyId);
        // The stream itself does not say which layout it has, so the matching version must be in
        // force before the constructor reads it.
        StreamVersion version(c.version);
        SurfaceRecord record;
        record.bodyId = c.bodyId;
        LHandleStream stream;
        record.WriteTo(stream, c.version);
        TPlanetSurfaceLocation location(stream, &state_);
        // The reader must consume exactly the bytes written, 64 or 71; a leftover or missing byte
        // would shift whatever follows in a real document.
        EXPECT_EQ(stream.GetMarker(), stream.GetLength());
        EXPECT_EQ(location.GetBodyId(), c.bodyId);
        EXPECT_EQ(location.GetBody(), state_.FindBody(c.bodyId));
        EXPECT_EQ(location.GetSceneryId(), c.sceneryId);
        EXPECT_EQ(location.GetDaylightSaving(), c.daylightSaving);
        EXPECT_EQ(location.GetName(), "Home");
        EXPECT_EQ(location.GetZoneOffset(), -18000);
        EXPECT_DOUBLE_EQ(location.GetElevation(), 10.0);
        SphericalPosition position;
        location.GetSurfacePosition(position);
        EXPECT_EQ(position, SphericalPosition(-1.0, 0.5, 1.0));
    }
}

TEST_F(SurfaceSky, WritingAlwaysUsesTheCurrentLayoutAndReadsBackThroughTheRegistry)
{
    RegisterSkyRecordClasses();
    TPlanetSurfaceLocation& location = Place(6);
    location.SetLongitude(2.0, false);
    location.SetLatitude(-0.25);
    location.SetElevation(1234.5);
    location.SetZoneOffset(7200);
    location.SetName("Olympus");
    LHandleStream stream;
    {
        // With version 2 in force the writer must still use the current layout. The block ends
        // before the reading starts, so the old version does not affect how the bytes are read
        // back.
        StreamVersion oldDocument(2);
        location.WriteToStream(stream);
    }
    // The class id comes first and takes 4 bytes; the remaining 71 are the fields of the current
    // layout.
    EXPECT_EQ(stream.GetLength(), 4 + 32 + 4 + 24 + 4 + 4 + 3);
    stream.SetMarker(0, platform::PositionMode::FromStart);
    // The class id is taken off by the caller, since the registry gets it as an argument and the
    // constructor expects the stream just past it.
    const auto classId = static_cast<platform::FourCC>(stream.ReadInt32());
    EXPECT_EQ(classId, TPlanetSurfaceLocation::kClassId);
    std::unique_ptr<LRegistrable> object(
        CreatePersistentObjectByClassID(classId, stream, TSkyReadContext(&state_)));
    auto* copy = dynamic_cast<TPlanetSurfaceLocation*>(object.get());
    // The cast gives null if the registry built some other class, and the assertion stops the test
    // before the pointer is used.
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetBody(), mars_);
    EXPECT_EQ(copy->GetName(), "Olympus");
    EXPECT_DOUBLE_EQ(copy->GetElevation(), 1234.5);
    EXPECT_EQ(copy->GetZoneOffset(), 7200);
    SphericalPosition position;
    copy->GetSurfacePosition(position);
    EXPECT_EQ(position, SphericalPosition(2.0, -0.25, 1.0));
}

TEST_F(SurfaceSky, AStreamNamingNoBodyOrHoldingNonFiniteValuesIsRefused)
{
    SurfaceRecord byName;
    // An unknown body id is not fatal as long as the name matches a body: 77 with the name Mars is
    // adopted as body 6.
    byName.bodyId = 77;
    byName.name = "Mars";
    LHandleStream stream;
    byName.WriteTo(stream, 20);
    TPlanetSurfaceLocation adopted(stream, &state_);
    EXPECT_EQ(adopted.GetBodyId(), 6);
    EXPECT_EQ(adopted.GetBody(), mars_);
    EXPECT_FALSE(adopted.GetDaylightSaving());

    // Copied from the record above, so the id is still 77; with an unknown name too, there is
    // nothing left to find a body by.
    SurfaceRecord nowhere = byName;
    nowhere.name = "Nowhere";
    SurfaceRecord notFinite;
    notFinite.latitude = std::numeric_limits<double>::quiet_NaN();
    SurfaceRecord infinite;
    infinite.elevation = std::numeric_limits<double>::infinity();
    for (const SurfaceRecord& bad : {nowhere, notFinite, infinite}) {
        LHandleStream badStream;
        bad.WriteTo(badStream, 20);
        EXPECT_EQ(CodeOf([&] { TPlanetSurfaceLocation location(badStream, &state_); }), platform::kCodeAssertion);
    }

    LHandleStream full;
    SurfaceRecord().WriteTo(full, 20);
    // The cuts fall after the body id (32 + 4 = 36), after the three doubles (36 + 24 = 60) and
    // one byte before the end, so the reader runs dry at different fields.
    for (const std::int32_t cut : {36, 60, full.GetLength() - 1}) {
        SCOPED_TRACE(cut);
        LHandleStream truncated;
        std::vector<char> bytes(static_cast<std::size_t>(cut));
        full.SetMarker(0, platform::PositionMode::FromStart);
        full.ReadBlock(bytes.data(), cut);
        truncated.WriteBlock(bytes.data(), cut);
        truncated.SetMarker(0, platform::PositionMode::FromStart);
        EXPECT_EQ(CodeOf([&] { TPlanetSurfaceLocation location(truncated, &state_); }), platform::kCodeAssertion);
    }
}

TEST_F(SurfaceSky, ALastByteOfZeroTakesTheClocksEclipticFrameAsTheLocalFrame)
{
    for (const std::uint8_t fromBody : {0, 1}) {
        SCOPED_TRACE(static_cast<int>(fromBody));
        SurfaceRecord record;
        record.frameFromBody = fromBody;
        LHandleStream stream;
        record.WriteTo(stream, 20);
        TPlanetSurfaceLocation location(stream, &state_);
        FixedMatrix3 expected;
        if (fromBody == 0) {
            state_.GetTimeFlow()->GetEclipticFixed(expected);
        } else {
            earth_->GetBodyFixedMatrix(state_.GetTimeFlow()->GetDynamicalCenturies(), -1.0, 0.5, expected);
        }
        FixedMatrix3 frame;
        location.GetLocalFrame(frame);
        EXPECT_EQ(frame, expected);
    }
}

TEST_F(SurfaceSky, AHoveringObserverReportsThePointBeneathIt)
{
    TPlanetSurfaceLocation& location = Place(6);
    location.SetLongitude(0.7, false);
    location.SetLatitude(0.3);
    location.SetElevation(1e7);
    // Once the observer is fixed in space, the point beneath has to agree with the place it was
    // set to. The small tolerance allows for rounding on the way.
    location.SetFixedInSpace(true);
    SphericalPosition position;
    location.GetSurfacePosition(position);
    EXPECT_NEAR(position.longitude, 0.7, 1e-6);
    EXPECT_NEAR(position.latitude, 0.3, 1e-6);
}

// The limit belongs to the ground picture: exactly 30000 m still gives 3000, one metre more gives
// 3001. On body 6 the ground picture is not used even at 10 m.
TEST_F(SurfaceSky, ThePictureOfTheObserverOnTheGroundEndsAtThirtyKilometres)
{
    application_.groundPictureHeight = 40;
    application_.observerPictureHeight = 90;
    const struct {
        std::int32_t bodyId;
        double elevation;
        std::int16_t picture;
        std::int16_t height;
    } cases[] = {{4, 30000.0, 3000, 40}, {4, 30001.0, 3001, 90}, {6, 10.0, 3001, 90}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elevation);
        TPlanetSurfaceLocation location(&state_, c.bodyId);
        location.SetElevation(c.elevation);
        std::int16_t picture = 0;
        std::int16_t height = 0;
        location.GetObserverPicture(picture, height);
        EXPECT_EQ(picture, c.picture);
        EXPECT_EQ(height, c.height);
    }
}

TEST_F(SurfaceSky, InfoLinesDescribeThePlaceAndTheLocalTime)
{
    ProgramResources resources;
    TPlanetSurfaceLocation& location = Place(4);
    location.SetZoneOffset(3600);
    location.SetLatitude(0.5);
    location.SetElevation(150.0);
    FakeInfoLayer layer;
    location.DrawInfoLines(layer, true, true, true);
    ASSERT_EQ(layer.lines.size(), 2u);
    EXPECT_EQ(layer.lines[0].rfind("Viewing from 150 m above Earth   Long: ", 0), 0u) << layer.lines[0];
    EXPECT_NE(layer.lines[0].find(" Lat: "), std::string::npos) << layer.lines[0];
    EXPECT_NE(layer.lines[1].find("13:00"), std::string::npos) << layer.lines[1];
    // The last eight characters are the marker alone, so on the Earth no UT may stand directly
    // before it within the checked time line's expected form 13:00.
    EXPECT_EQ(layer.lines[1].substr(layer.lines[1].size() - 8), " (Local)");

    FakeInfoLayer nameOnly;
    location.SetElevation(99.0);
    location.DrawInfoLines(nameOnly, true, false, false);
    EXPECT_EQ(nameOnly.lines, (std::vector<std::string>{"Viewing from Earth"}));

    // Off the Earth the time is universal, its marker set off by a space.
    FakeInfoLayer onMars;
    Place(6).DrawInfoLines(onMars, false, false, true);
    ASSERT_EQ(onMars.lines.size(), 1u);
    EXPECT_EQ(onMars.lines[0].substr(onMars.lines[0].size() - 14), ":00 UT (Local)") << onMars.lines[0];
}

// The daylight sky, with the Sun placed at a chosen height index for the
// observer.
class DaylightSky : public SurfaceSky {
protected:
    // Stands in for the display that traces a body's limb: it notes which body was asked for and
    // returns a coverage chosen by the test, from 0 for none to 1 for a total eclipse.
    class EclipseDisplay : public FakeSolarSystemDisplay {
    public:
        double TraceBodyLimb(TSolarBody& body, const Vector3&, double, std::uint32_t,
                             const TSkyProjection&) override
        {
            traced = body.GetId();
            return coverage;
        }
        double coverage = 0.0;
        std::int32_t traced = 0;
    };

    class ProjectedView : public FakeSkyView {
    public:
        explicit ProjectedView(TSkyStateInterface& state)
            : projection_({400, 800}, 0.0, 0.0, 1000.0, state.GetReferenceFrames())
        {
        }
        TSkyProjection* GetProjection() const override { return &projection_; }

    private:
        // Mutable because GetProjection is const yet hands out a pointer through which the
        // projection can be changed.
        mutable TStandardProjection projection_;
    };

    // Moves the body (at 1 au from the Sun) so that the Sun stands at the
    // height index h (100000 x (sine of altitude + 0.01 - solar radius)).
    void PutSunAt(TPlanetSurfaceLocation& location, StandingBody& body, double h)
    {
        ++state_.stamp;
        Vector3 observer;
        location.GetPosition(observer, 1e-9);
        Vector3 up = SubtractVectors(observer, body.place);
        NormalizeVector(up);
        // Any direction at right angles to up will do for the horizontal part. The fixed vector
        // just must not be parallel to up, or the cross product would have no direction.
        Vector3 aside = CrossProduct(up, Vector3{0.3, 0.4, 0.5});
        NormalizeVector(aside);
        const double s = h / 100000.0 - 0.01 + kSolarRadius;
        const double c = std::sqrt(1.0 - s * s);
        // The Sun is at the origin, so the direction from the body to the Sun is the negated
        // place. Since c and s are a cosine and sine of perpendicular unit vectors, the distance
        // comes out as 1 au.
        body.place = Vector3{-(c * aside.x + s * up.x), -(c * aside.y + s * up.y), -(c * aside.z + s * up.z)};
        // The place was written directly, so positions computed from the old one have to be
        // dropped before the colours are asked for.
        body.InvalidateCaches();
        ++state_.stamp;
    }

    struct Sky {
        TRGBColour sky;
        TRGBColour glow;
        std::int16_t limit = 0;
    };

    Sky Colours(TPlanetSurfaceLocation& location)
    {
        Sky result;
        location.GetSkyColours(&view_, result.sky, result.glow, result.limit);
        return result;
    }

    ProjectedView view_{state_};
};

// One unit of slack per channel absorbs the difference between truncating and rounding in the
// colour arithmetic.
void ExpectColour(const TRGBColour& actual, const TRGBColour& expected)
{
    EXPECT_NEAR(actual.red, expected.red, 1);
    EXPECT_NEAR(actual.green, expected.green, 1);
    EXPECT_NEAR(actual.blue, expected.blue, 1);
}

TEST_F(DaylightSky, SkyColourAndLimitFollowTheSunTheHeightAndTheScreenDepth)
{
    constexpr TRGBColour kBlack{0, 0, 0};
    constexpr TRGBColour kGrey{12000, 12000, 12000};
    constexpr TRGBColour kBlue{0x9999, 0xCCCC, 0xFFFF};
    // k1 at h = 10000: 1 - 39000 / 46450.
    const double k1 = 1.0 - 39000.0 / 46450.0;
    // Takes the same amount off each channel instead of scaling, so the hue shifts as the sky
    // darkens. For k1 = 0.1604 the amount is 10510, and blue falls from 65535 to 55025.
    const auto darkened = [](TRGBColour colour, double k) {
        const double d = std::trunc(k * 0xFFFF);
        return TRGBColour{static_cast<std::uint16_t>(colour.red - d), static_cast<std::uint16_t>(colour.green - d),
                          static_cast<std::uint16_t>(colour.blue - d)};
    };
    const TRGBColour blueAt10000 = darkened(kBlue, k1);
    // Darkening starts below h = 17450, with k1 = (17450 - h) / 46450, while the red of the glow
    // gains 3 for each unit of h and stops at 65500. At 20 km, 28086, three sevenths of 0xFFFF,
    // comes off each channel. With few colours the shades are flat, but the limit still follows
    // the Sun.
    const struct {
        const char* what;
        std::int32_t bodyId;
        std::int16_t depth;
        double elevation;
        double h;
        TRGBColour sky;
        TRGBColour glow;
        std::int16_t limit;
    } cases[] = {
        {"Sun high on the ground", 4, 32, 3.0, 30000.0, kBlue, kBlue, -300},
        {"Sun low on the ground", 4, 32, 3.0, 10000.0, blueAt10000,
         {static_cast<std::uint16_t>(0x9999 + 3 * 7450), blueAt10000.green, blueAt10000.blue}, -150},
        {"Sun just set", 4, 32, 3.0, -10000.0, darkened(kBlue, 1.0 - 19000.0 / 46450.0),
         {65500, darkened(kBlue, 1.0 - 19000.0 / 46450.0).green, darkened(kBlue, 1.0 - 19000.0 / 46450.0).blue},
         static_cast<std::int16_t>(-300 + 448)},
        {"night", 4, 32, 3.0, -40000.0, kBlack, kGrey, 0x7FFF},
        {"40 km up", 4, 32, 40000.0, 30000.0, kBlack, kGrey, 0x7FFF},
        {"20 km up", 4, 32, 20000.0, 30000.0, {11235, 24342, 37449}, {11235, 24342, 37449}, 128},
        {"red sky", 6, 32, 3.0, 30000.0, {0xFFFF, 0xCCCC, 0x9999}, {0xFFFF, 0xCCCC, 0x9999}, -300},
        {"no daylight sky", 9, 32, 3.0, 30000.0, kBlack, kGrey, 0x7FFF},
        {"16 colours by day", 4, 4, 3.0, 10000.0, kBlue, kGrey, -150},
        {"16 colours at dusk", 4, 7, 3.0, -10000.0, {0x3333, 0x6666, 0x9999}, kGrey, static_cast<std::int16_t>(148)},
        {"two colours", 4, 2, 3.0, 10000.0, kBlack, kGrey, -150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenDepth depth(c.depth);
        TPlanetSurfaceLocation& location = Place(c.bodyId);
        // The elevation is set before the Sun is placed, because PutSunAt starts from the
        // observer's position.
        location.SetElevation(c.elevation);
        StandingBody& body = c.bodyId == 4 ? *earth_ : c.bodyId == 6 ? *mars_ : *jupiter_;
        PutSunAt(location, body, c.h);
        const Sky sky = Colours(location);
        ExpectColour(sky.sky, c.sky);
        ExpectColour(sky.glow, c.glow);
        EXPECT_EQ(sky.limit, c.limit);
    }
}

TEST_F(DaylightSky, AnEclipseDarkensTheSkyAndAFailedTraceGivesANightSky)
{
    TSolarBody& moon = AddBody(5, "Moon", 1.16e-5);
    TPlanetSurfaceLocation& location = Place(4);
    PutSunAt(location, *earth_, 30000.0);
    // Without this option the Moon's shadow would not be considered, and the sky would stay the
    // plain daylight blue of h = 30000.
    state_.options.showCastShadows = true;

    // The plain fake traces nothing: the failure is swallowed.
    Sky failed = Colours(location);
    ExpectColour(failed.sky, TRGBColour{0, 0, 0});
    ExpectColour(failed.glow, TRGBColour{12000, 12000, 12000});
    EXPECT_EQ(failed.limit, 0x7FFF);

    {
        EclipseDisplay eclipse;
        eclipse.coverage = 1.0;
        // Total coverage acts like a Sun lowered to h = 17450 - 41805 = -24355. Taking 58981 off
        // each channel would push red and green below zero, so they stop at 0 and blue keeps 6554.
        const Sky total = Colours(location);
        EXPECT_EQ(eclipse.traced, moon.GetId());
        // h = 17450 - 46450 x 0.9: k1 = 0.9, k2 = 1 - 4645 / 34450.
        ExpectColour(total.sky, TRGBColour{0, 0, 0xFFFF - 58981});
        EXPECT_EQ(total.limit, -300 + 865);
    }
    // The eclipse display was in force and is gone after the block, so the fixture's own display
    // is installed again before anything else can use it.
    platform::Installed<TSolarSystemDisplayInterface>::Install(&display_);
}

TEST_F(SurfaceSky, AHoveringObserverKeepsItsPlaceInSpaceWhileTheBodyTurnsBeneath)
{
    records_.push_back(std::make_unique<TSolarBodyRecord>(8, kSunId));
    records_.back()->SetName("Spinner");
    records_.back()->SetRadius(kMarsRadius);
    auto* spinner = new TurningBody(records_.back().get(), &state_);
    spinner->SetParent(state_.GetRootBody());

    for (const bool fixed : {false, true}) {
        SCOPED_TRACE(fixed);
        // The clock is set back on each pass, since the pass before left it a quarter of a day
        // ahead.
        state_.GetTimeFlow()->SetJulianDay(2451545.0, false);
        TPlanetSurfaceLocation& location = Place(8);
        location.SetLatitude(0.4);
        location.SetElevation(1e7);
        location.SetFixedInSpace(fixed);
        FixedMatrix3 before;
        location.GetLocalFrame(before);
        const Vector3 offsetBefore = location.GetCentreOffset();

        // A quarter turn later.
        state_.GetTimeFlow()->SetJulianDay(2451545.25, false);
        FixedMatrix3 after;
        location.GetLocalFrame(after);
        const Vector3 offsetAfter = location.GetCentreOffset();
        // The frame and the offset must stay the same exactly when the observer is fixed; an
        // observer tied to the ground is carried round with the body.
        EXPECT_EQ(after == before, fixed);
        EXPECT_EQ(offsetAfter == offsetBefore, fixed);
        SphericalPosition below;
        location.GetSurfacePosition(below);
        // The body turns a quarter eastward under the fixed observer, so the point beneath moves
        // from longitude 0 to -90 degrees. The turn is about the pole, which leaves the latitude
        // alone.
        EXPECT_NEAR(below.longitude, fixed ? -kPi / 2.0 : 0.0, 1e-6);
        EXPECT_NEAR(below.latitude, 0.4, 1e-6);
    }
}
