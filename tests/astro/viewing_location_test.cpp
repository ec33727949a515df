/*
 * Tests the two kinds of place in space to view the sky from, a still one and one that flies, on
 * positions, frames, names, stored records and the messages they send. The helpers build a record
 * in memory, read it through the class registry and write a location back to bytes. The flight
 * tests feed key maps to HandleFlightKeys, which changes turn rates and speed. To move a flight
 * they set the clock of its state first and then broadcast kMsgTimeChanged, as the flight moves on
 * that message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "astro/core/angle_utilities.h"
#include "astro/calendar.h"
#include "astro/core/j2000_ecliptic.h"
#include "astro/sky_messages.h"
#include "astro/sky_record_classes.h"
#include "astro/space_flight_location.h"
#include "framework/core/class_registry.h"
#include "framework/io/memory_stream.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/key_map.h"
#include "tests/support/program_resources.h"
#include "tests/support/sky_fakes.h"
#include "tests/astro/astro_test_values.h"

namespace {

// Builds the body of a record, without a class id: 32 bytes of name, then three doubles, 56 bytes
// in all. The name parameter has 33 characters, so a literal must be declared as such an array. A
// smaller keep cuts the end off: 55 loses the last byte of z, 20 ends inside the name.
std::vector<unsigned char> LocationRecord(const char (&name)[33], Vector3 position, std::int32_t keep = 56)
{
    std::vector<unsigned char> bytes(56);
    // The 33rd character is left out, so a name of 32 characters fills the field without a
    // terminator.
    std::memcpy(bytes.data(), name, 32);
    LMemoryStream stream(bytes.data(), 56);
    stream.SetMarker(32, platform::PositionMode::FromStart);
    stream.WriteDouble(position.x);
    stream.WriteDouble(position.y);
    stream.WriteDouble(position.z);
    bytes.resize(static_cast<std::size_t>(keep));
    return bytes;
}

// Reads a location record through the class registry with the state as
// the owner being read.
std::unique_ptr<TViewingLocation> ReadLocation(platform::FourCC classId, std::vector<unsigned char> bytes,
                                               TSkyStateInterface* owner)
{
    // The class must be registered before the registry can create an object from its id.
    RegisterSkyRecordClasses();
    LMemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    std::unique_ptr<LRegistrable> object(
        CreatePersistentObjectByClassID(classId, stream, TSkyReadContext(owner)));
    // Ownership passes over only if the object is a viewing location. Otherwise object still holds
    // it and deletes it on return, and the caller gets an empty pointer.
    auto* location = dynamic_cast<TViewingLocation*>(object.get());
    if (location != nullptr) {
        object.release();
    }
    return std::unique_ptr<TViewingLocation>(location);
}

// Writes into a buffer larger than a record and trims it to the marker, so the size tells how much
// the location wrote. The result begins with the four bytes of the class id, which callers skip
// before ReadLocation, because that takes the id as an argument.
std::vector<unsigned char> Written(const TViewingLocation& location)
{
    std::vector<unsigned char> bytes(128);
    LMemoryStream stream(bytes.data(), 128);
    location.WriteToStream(stream);
    bytes.resize(static_cast<std::size_t>(stream.GetMarker()));
    return bytes;
}

platform::KeyMap Keys(std::initializer_list<std::uint8_t> codes)
{
    platform::KeyMap keys;
    for (std::uint8_t code : codes) {
        keys.SetDown(code, true);
    }
    return keys;
}

} // namespace

TEST(KeyMap, BitNIsKeyCodeN)
{
    // Code n is bit n % 8 of byte n / 8. The up arrow is 126, thus byte 15 and bit 6 (0x40), and
    // the 2 key is 19, thus byte 2 and bit 3 (0x08).
    platform::KeyMap keys = Keys({platform::kKeyCodeA, platform::kKeyCode2, platform::kKeyCodeUpArrow});
    EXPECT_EQ(keys.Bytes()[0], 0x01);
    EXPECT_EQ(keys.Bytes()[2], 0x08);
    EXPECT_EQ(keys.Bytes()[15], 0x40);
    EXPECT_TRUE(keys.IsDown(126));
    EXPECT_FALSE(keys.IsDown(125));
    // 200 would be in byte 25; a code that high has to read as not pressed.
    EXPECT_FALSE(keys.IsDown(200));
}

TEST(SpaceLocation, ElevationIsTheDistanceFromTheSun)
{
    FakeSkyState state;
    TSpaceLocation location(&state);
    MessageRecorder recorder;
    location.AddListener(&recorder);

    // Elevations are in metres and positions in au. Zero is raised to the minimum of one metre,
    // and the new location is put on the z axis at that distance.
    location.SetElevation(0.0);
    Vector3 position;
    location.GetPosition(position, 0.0);
    EXPECT_EQ(position, Vector3(0.0, 0.0, kAuPerMetre));
    EXPECT_NEAR(location.GetElevation(), 1.0, 1e-9);

    // 1e15 metres is about 6685 au, which is held to the limit of 700.
    location.SetElevation(1e15);
    location.GetPosition(position, 0.0);
    EXPECT_NEAR(VectorLength(position), 700.0, 1e-9);
    // Both calls send the message once, also where the value was limited. This is checked before
    // SetPosition sends its own.
    EXPECT_EQ(recorder.messages, (std::vector<std::int32_t>{kMsgElevationChanged, kMsgElevationChanged}));

    // The direction is kept.
    location.SetPosition(Vector3(3.0, 4.0, 0.0));
    // (3, 4, 0) is 5 au from the Sun, so 10 au doubles it to (6, 8, 0).
    location.SetElevation(kMetresPerAu * 10.0);
    location.GetPosition(position, 0.0);
    EXPECT_NEAR(position.x, 6.0, 1e-9);
    EXPECT_NEAR(position.y, 8.0, 1e-9);
}

TEST(SpaceLocation, BaseAnswersAndLocalFrame)
{
    ProgramResources resources;
    FakeSkyApplication application;
    application.observerPictureHeight = 48;
    FakeSkyState state;
    TSpaceLocation location(&state);
    EXPECT_EQ(location.GetClassId(), TSpaceLocation::kClassId);
    EXPECT_EQ(location.GetKind(), 2);
    EXPECT_EQ(location.GetName(), "<unnamed>");
    EXPECT_EQ(location.GetClock(), state.GetTimeFlow());
    EXPECT_FALSE(location.IsOnEarth());
    EXPECT_FALSE(location.HasDaylightSky());
    EXPECT_EQ(location.GetBody(), nullptr);
    EXPECT_EQ(location.GetMinimumElevation(), 1.0);
    // Starts as true to show that the call itself writes false; sky starts off black for the same
    // reason.
    bool daylightSaving = true;
    EXPECT_FALSE(location.UsesTimeZone(&daylightSaving));
    EXPECT_FALSE(daylightSaving);
    std::int16_t id = 0;
    std::int16_t height = 0;
    location.GetObserverPicture(id, height);
    EXPECT_EQ(id, 3001);
    // The height comes from the application object set up above.
    EXPECT_EQ(height, 48);
    TRGBColour sky{1, 1, 1};
    TRGBColour glow;
    std::int16_t limit = 0;
    location.GetSkyColours(nullptr, sky, glow, limit);
    EXPECT_EQ(sky, (TRGBColour{0, 0, 0}));
    EXPECT_EQ(glow, (TRGBColour{12000, 12000, 12000}));
    EXPECT_EQ(limit, 0x7FFF);

    // The frame is built on demand: it is stale until GetLocalFrame computes it, and a new
    // position makes it stale again.
    EXPECT_TRUE(location.IsLocalFrameStale());
    FixedMatrix3 frame;
    location.GetLocalFrame(frame);
    // The transpose of a rotation is its inverse, so this frame is the J2000 ecliptic matrix
    // turned round.
    EXPECT_EQ(frame, FixedTransposeMatrix(kJ2000EclipticMatrix));
    EXPECT_FALSE(location.IsLocalFrameStale());

    MessageRecorder recorder;
    location.AddListener(&recorder);
    location.SetPosition(Vector3(1.0, 0.0, 0.0));
    EXPECT_TRUE(location.IsLocalFrameStale());
    EXPECT_EQ(recorder.messages, std::vector<std::int32_t>{kMsgLocationChanged});

    // The ecliptic position turns back into the equatorial one.
    location.SetPositionFromEcliptic(Vector3(0.0, 1.0, 0.0));
    Vector3 ecliptic;
    location.GetEclipticPosition(ecliptic, 0.0);
    EXPECT_NEAR(ecliptic.y, 1.0, 1e-15);
    EXPECT_NEAR(ecliptic.z, 0.0, 1e-15);
}

TEST(SpaceLocation, LocalDateFollowsTheClock)
{
    FakeTicks ticks;
    FakeSkyState state(kJ2000);
    TSpaceLocation location(&state);
    CalendarDate date;
    location.GetLocalDate(date);
    // kJ2000 is noon on 1 January 2000. Changing only the day to 2 must therefore move the clock
    // by exactly 1.0.
    EXPECT_EQ(date.year, 2000);
    EXPECT_EQ(date.hour, 12);
    date.day = 2;
    location.SetLocalDate(date, true);
    EXPECT_EQ(state.GetTimeFlow()->GetJulianDay(), kJ2000 + 1.0);
    EXPECT_TRUE(state.GetTimeFlow()->IsChangePending());
}

TEST(SpaceLocation, InfoLinesDescribeTheLocationAndItsEclipticPosition)
{
    ProgramResources resources;
    FakeSkyState state;
    TSpaceLocation location(&state);
    location.SetName("Probe");
    location.SetPosition(Vector3(2.5, 0.0, 0.0));
    FakeInfoLayer layer;
    location.DrawInfoLines(layer, true, true, false);
    // Formats numbers with the same AssignReal call for every coordinate, so the comparison is
    // about the layout of the line and not about how digits are spelled.
    auto number = [](double value) {
        LPascalString255 text;
        text.AssignReal(value, 0, 10);
        return std::string(text.Text());
    };
    ASSERT_EQ(layer.lines.size(), 1u);
    EXPECT_EQ(layer.lines[0], "Viewing from Probe   X" + number(2.5) + "   Y" + number(0.0) + "   Z" + number(0.0));

    FakeInfoLayer nameOnly;
    location.DrawInfoLines(nameOnly, true, false, true);
    // The spaces after the name stay even when no coordinates follow.
    EXPECT_EQ(nameOnly.lines, std::vector<std::string>{"Viewing from Probe   "});
    FakeInfoLayer nothing;
    location.DrawInfoLines(nothing, false, false, true);
    EXPECT_TRUE(nothing.lines.empty());
}

TEST(SpaceLocation, NamesStayWithinTheirField)
{
    ProgramResources resources;
    FakeSkyState state;
    TSpaceLocation location(&state);
    location.SetName(std::string(40, 'N'));
    // The field has 32 bytes and the last is kept for the terminator, so 40 characters are cut to
    // 31.
    EXPECT_EQ(location.GetName(), std::string(31, 'N'));
    location.SetPosition(Vector3(1.0, 2.0, 3.0));

    const std::vector<unsigned char> bytes = Written(location);
    // Class id, name field and three doubles of 8 bytes.
    ASSERT_EQ(bytes.size(), 4u + 32u + 24u);
    EXPECT_EQ(std::memcmp(bytes.data(), "StLo", 4), 0);
    EXPECT_EQ(bytes[4 + 31], 0);
    std::unique_ptr<TViewingLocation> read =
        ReadLocation(TSpaceLocation::kClassId, std::vector<unsigned char>(bytes.begin() + 4, bytes.end()), &state);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetName(), std::string(31, 'N'));
    // The owner is not in the record; it comes from the read context that ReadLocation passes.
    EXPECT_EQ(read->GetOwner(), &state);
    Vector3 position;
    read->GetPosition(position, 0.0);
    EXPECT_EQ(position, Vector3(1.0, 2.0, 3.0));

    // A name field without a terminator reads as its first 31 bytes.
    char full[33];
    // The 32 letters fill the whole field, and the zero set next lies outside the part that
    // LocationRecord copies.
    std::memset(full, 'A', 32);
    full[32] = '\0';
    read = ReadLocation(TSpaceLocation::kClassId, LocationRecord(full, Vector3(1.0, 0.0, 0.0)), &state);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetName(), std::string(31, 'A'));

    // ReadFromStream on a living location reads the same record.
    TSpaceLocation living(&state);
    std::vector<unsigned char> record = LocationRecord(full, Vector3(0.0, 5.0, 0.0));
    LMemoryStream stream(record.data(), static_cast<std::int32_t>(record.size()));
    MessageRecorder recorder;
    living.AddListener(&recorder);
    // The stream holds the record body only, since no class id is read here.
    living.ReadFromStream(stream);
    EXPECT_EQ(living.GetName(), std::string(31, 'A'));
    living.GetPosition(position, 0.0);
    EXPECT_EQ(position, Vector3(0.0, 5.0, 0.0));
    // One read of a living location notifies its listeners twice.
    EXPECT_EQ(recorder.messages, (std::vector<std::int32_t>{kMsgLocationChanged, kMsgLocationChanged}));
}

TEST(SpaceLocation, ReadersRefuseDamagedRecords)
{
    FakeSkyState state;
    const char name[33] = "Somewhere";
    const struct {
        const char* what;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"NaN x", LocationRecord(name, Vector3(std::nan(""), 0.0, 0.0))},
        {"infinite z", LocationRecord(name, Vector3(0.0, 0.0, -HUGE_VAL))},
        {"truncated position", LocationRecord(name, Vector3(1.0, 2.0, 3.0), 55)},
        {"truncated name", LocationRecord(name, Vector3(1.0, 2.0, 3.0), 20)},
    };
    // Each case runs for both classes, so a flight has to refuse the same records as a still
    // location.
    for (platform::FourCC classId : {TSpaceLocation::kClassId, TSpaceFlightLocation::kClassId}) {
        for (const auto& c : cases) {
            try {
                ReadLocation(classId, c.bytes, &state);
                // Reached only if the reader returned without throwing. The failure is recorded
                // and the remaining cases still run.
                ADD_FAILURE() << c.what << " accepted";
            } catch (const platform::CodeException& e) {
                EXPECT_EQ(e.Code(), static_cast<std::int32_t>(platform::kCodeAssertion)) << c.what;
            }
        }
    }
}

TEST(SpaceFlightLocation, CloneIsAStillLocationAndAReadFlightIsAtRest)
{
    ProgramResources resources;
    FakeSkyState state;
    TSpaceFlightLocation flight(&state);
    flight.SetName("Voyager");
    flight.SetPosition(Vector3(10.0, 20.0, 30.0));
    // Speed and a turn are given first, so that the checks below can show that neither is kept by
    // a record.
    flight.ChangeSpeed(true);
    flight.HandleFlightKeys(Keys({platform::kKeyCodeLeftArrow}));
    FixedMatrix3 turnedFrame;
    flight.GetLocalFrame(turnedFrame);

    // The copy of a flight is a plain still location. With a null argument it keeps the owner of
    // the original, and the caller owns the returned object.
    std::unique_ptr<TViewingLocation> clone(flight.Clone(nullptr));
    EXPECT_EQ(clone->GetClassId(), TSpaceLocation::kClassId);
    EXPECT_EQ(clone->GetKind(), 2);
    EXPECT_EQ(dynamic_cast<TSpaceFlightLocation*>(clone.get()), nullptr);
    EXPECT_EQ(clone->GetOwner(), &state);
    EXPECT_EQ(clone->GetName(), "Voyager");
    Vector3 position;
    clone->GetPosition(position, 0.0);
    EXPECT_EQ(position, Vector3(10.0, 20.0, 30.0));

    std::vector<unsigned char> bytes = Written(flight);
    EXPECT_EQ(std::memcmp(bytes.data(), "SpLo", 4), 0);
    std::unique_ptr<TViewingLocation> read =
        ReadLocation(TSpaceFlightLocation::kClassId, std::vector<unsigned char>(bytes.begin() + 4, bytes.end()),
                     &state);
    auto* readFlight = dynamic_cast<TSpaceFlightLocation*>(read.get());
    ASSERT_NE(readFlight, nullptr);
    EXPECT_EQ(readFlight->GetKind(), 3);
    // Motion is not part of the record, so a flight that was moving when written comes back at
    // rest and with the unturned frame.
    EXPECT_EQ(readFlight->GetSpeed(), 0.0);
    for (auto axis : {TSpaceFlightLocation::kTurnZ, TSpaceFlightLocation::kTurnX, TSpaceFlightLocation::kTurnY}) {
        EXPECT_EQ(readFlight->GetTurnRate(axis), 0);
        EXPECT_EQ(readFlight->GetTurnMatrix(axis), TReferenceFrames::kIdentity);
    }
    FixedMatrix3 frame;
    readFlight->GetLocalFrame(frame);
    EXPECT_EQ(frame, FixedTransposeMatrix(kJ2000EclipticMatrix));
    // Reading must also join the listeners of the state, because the flight moves on its time
    // messages.
    EXPECT_TRUE(state.HasListener(readFlight));
}

TEST(SpaceFlightLocation, TurnRatesRiseToTheirLimitAndDecayToIdentity)
{
    FakeSkyState state;
    TSpaceFlightLocation flight(&state);
    const platform::KeyMap left = Keys({platform::kKeyCodeLeftArrow});
    // Each call is one tick and raises the rate by one up to 10. Ticks 11 and 12 still turn the
    // frame, so the turn count reaches 12.
    for (int tick = 1; tick <= 12; ++tick) {
        flight.HandleFlightKeys(left);
        EXPECT_EQ(flight.GetTurnRate(TSpaceFlightLocation::kTurnZ), std::min(tick, 10)) << tick;
    }
    EXPECT_EQ(flight.GetTurnCount(), 12u);
    EXPECT_EQ(flight.GetTurnRate(TSpaceFlightLocation::kTurnX), 0);

    const platform::KeyMap none;
    for (int tick = 1; tick <= 10; ++tick) {
        flight.HandleFlightKeys(none);
        EXPECT_EQ(flight.GetTurnRate(TSpaceFlightLocation::kTurnZ), 10 - tick) << tick;
    }
    // Of the ten ticks without a key, nine still turn; the tenth brings the rate to 0 and does
    // not. 12 + 9 = 21.
    EXPECT_EQ(flight.GetTurnCount(), 21u);
    flight.HandleFlightKeys(none);
    EXPECT_EQ(flight.GetTurnMatrix(TSpaceFlightLocation::kTurnZ), TReferenceFrames::kIdentity);
    EXPECT_EQ(flight.GetTurnCount(), 21u);

    // The other keys, and both keys of one axis together.
    flight.HandleFlightKeys(Keys({platform::kKeyCodeRightArrow, platform::kKeyCodeUpArrow, platform::kKeyCodeA}));
    EXPECT_EQ(flight.GetTurnRate(TSpaceFlightLocation::kTurnZ), -1);
    EXPECT_EQ(flight.GetTurnRate(TSpaceFlightLocation::kTurnX), -1);
    EXPECT_EQ(flight.GetTurnRate(TSpaceFlightLocation::kTurnY), -1);
    // The rates enter this call at -1. Down and Z push their axes the other way, and the axis with
    // both arrows held also ends at 0.
    flight.HandleFlightKeys(Keys({platform::kKeyCodeLeftArrow, platform::kKeyCodeRightArrow,
                                  platform::kKeyCodeDownArrow, platform::kKeyCodeZ}));
    EXPECT_EQ(flight.GetTurnRate(TSpaceFlightLocation::kTurnZ), 0);
    EXPECT_EQ(flight.GetTurnRate(TSpaceFlightLocation::kTurnX), 0);
    EXPECT_EQ(flight.GetTurnRate(TSpaceFlightLocation::kTurnY), 0);
}

TEST(SpaceFlightLocation, TurnsAreReorthonormalisedFromTheTwelfthOn)
{
    FakeSkyState state;
    TSpaceFlightLocation flight(&state);
    MessageRecorder recorder;
    flight.AddListener(&recorder);
    // A turn that shrinks the frame a little shows when it is repaired.
    const FixedMatrix3 shrink{{{0x7F000000, 0, 0}, {0, 0x7F000000, 0}, {0, 0, 0x7F000000}}};
    // Measures the first row of the local frame, which has length 1 in a proper rotation, close to
    // 0x7FFFFFFF in fixed point.
    auto rowLength = [&flight] {
        FixedMatrix3 frame;
        flight.GetLocalFrame(frame);
        const FixedVector3 row{frame.m[0][0], frame.m[0][1], frame.m[0][2]};
        return FixedVectorLength(row);
    };
    for (int turn = 1; turn <= 11; ++turn) {
        flight.Turn(shrink);
    }
    // Each turn scales by 127/128, so eleven leave about 0.917 of the length, below the 0.9375
    // that 0x78000000 stands for.
    EXPECT_LT(rowLength(), 0x78000000);
    // The twelfth turn would shrink it further, but the repair brings the row back to nearly full
    // length.
    flight.Turn(shrink);
    EXPECT_GT(rowLength(), 0x7FFFFF00);
    EXPECT_EQ(recorder.messages.size(), 12u);
}

TEST(SpaceFlightLocation, SpeedSteps)
{
    FakeSkyState state;
    TSpaceFlightLocation flight(&state);
    // From rest the first step goes to the slowest speed and adds 6 percent to it. The exact
    // comparison uses the same sum as the stepping, while the product with 1.06 may differ in the
    // last bit.
    flight.ChangeSpeed(true);
    EXPECT_EQ(flight.GetSpeed(), 6.6845871240557905e-06 + 0.06 * 6.6845871240557905e-06);
    EXPECT_DOUBLE_EQ(flight.GetSpeed(), 6.6845871240557905e-06 * 1.06);
    // 1.06 * 0.94 = 0.9964 of the slowest speed, which is below it, so the flight stops. Slowing
    // down again leaves it at 0.
    flight.ChangeSpeed(false);
    EXPECT_EQ(flight.GetSpeed(), 0.0);
    flight.ChangeSpeed(false);
    EXPECT_EQ(flight.GetSpeed(), 0.0);
    // Far more steps of 6 percent than needed, so the speed must stop exactly at the limit.
    for (int i = 0; i < 400; ++i) {
        flight.HandleFlightKeys(Keys({platform::kKeyCode2}));
    }
    EXPECT_EQ(flight.GetSpeed(), TSpaceFlightLocation::kFastestSpeed);
    flight.HandleFlightKeys(Keys({platform::kKeyCode1}));
    EXPECT_EQ(flight.GetSpeed(), TSpaceFlightLocation::kFastestSpeed * 0.94);
}

TEST(SpaceFlightLocation, ForwardTimeFliesTowardsAzimuthThreeHalvesPi)
{
    FakeSkyState state(kJ2000);
    TSpaceFlightLocation flight(&state);
    // Turns the frame off its starting position first, so the direction of flight is tested
    // relative to the turned frame.
    flight.HandleFlightKeys(Keys({platform::kKeyCodeDownArrow, platform::kKeyCodeZ}));
    for (int i = 0; i < 5; ++i) {
        flight.ChangeSpeed(true);
    }
    const double speed = flight.GetSpeed();
    MessageRecorder recorder;
    flight.AddListener(&recorder);

    // The clock has to be set before the broadcast, since the flight covers the time passed since
    // its last position.
    state.GetTimeFlow()->SetJulianDay(kJ2000 + 0.5, false);
    state.BroadcastMessage(kMsgTimeChanged, nullptr);
    Vector3 position;
    flight.GetPosition(position, 0.0);
    // Half a day is 12 hours and the speed is in au per hour. The flight began at the origin, so
    // its distance from there is the path flown.
    EXPECT_NEAR(VectorLength(position), speed * 12.0, 1e-15);
    EXPECT_EQ(recorder.messages, std::vector<std::int32_t>{kMsgLocationChanged});

    FixedMatrix3 frame;
    flight.GetLocalFrame(frame);
    // Brings the path into the local frame, where flying forward points along negative y, at
    // azimuth 1.5 pi and with no height.
    const Vector3 local = MatrixTimesVector(FixedToMatrix(frame), position);
    const double azimuth = PositiveAtan2(local.y, local.x);
    EXPECT_NEAR(azimuth, 1.5 * kPi, 1e-6);
    EXPECT_NEAR(local.z, 0.0, 1e-6 * VectorLength(position));
    Vector3 velocity;
    flight.GetVelocity(velocity);
    // The velocity is a unit vector here and does not carry the speed.
    EXPECT_NEAR(VectorLength(velocity), 1.0, 1e-8);

    // Going back in time flies back to where it started.
    state.GetTimeFlow()->SetJulianDay(kJ2000, false);
    state.BroadcastMessage(kMsgTimeChanged, nullptr);
    flight.GetPosition(position, 0.0);
    EXPECT_NEAR(VectorLength(position), 0.0, 1e-15);
}

TEST(SpaceFlightLocation, SetOwnerMovesTheListeningToTheNewState)
{
    // Both states are declared before the flight and so outlive it.
    FakeSkyState first;
    FakeSkyState second;
    TSpaceFlightLocation flight(&first);
    EXPECT_TRUE(first.HasListener(&flight));
    // If the flight stayed with the first state, it would go on hearing that one's time messages
    // while using the clock of the second.
    flight.SetOwner(&second);
    EXPECT_FALSE(first.HasListener(&flight));
    EXPECT_TRUE(second.HasListener(&flight));
    EXPECT_EQ(flight.GetClock(), second.GetTimeFlow());
}
