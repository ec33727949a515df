/*
 * Checks solar body records: their stream form, their place in a tree of bodies, and the user
 * copies made from them. Stream tests turn a record into bytes, wrap these in a slot, sometimes
 * damage them at a known offset, and read them back through CreateSolarBodyRecord. Tree tests link
 * records with SetParent and check what is gathered from the children, such as extent, visibility
 * and unsaved changes. User copies take their id from the tick count, so those tests fix the ticks
 * first to get predictable ids and picture ids.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "astro/elements_ksss.h"
#include "astro/ports/note_poster.h"
#include "astro/solar_body_record.h"
#include "framework/io/handle_stream.h"
#include "framework/io/memory_stream.h"
#include "platform/error_codes.h"
#include "platform/ticks.h"
#include "tests/support/program_resources.h"
#include "tests/astro/record_bytes.h"
#include "tests/support/code_of.h"
#include "tests/astro/astro_test_values.h"

namespace {

// Offsets inside a record's stream form.
constexpr std::size_t kDiameterOffset = kNameOffset + 40;
// Counted in stream order from the diameter: its 8 bytes, two 16-bit values, six doubles and 8
// more bytes, 68 in all. The frame code follows 12 bytes into the elements. If the stream form
// changes before these points, the offsets must change too, or the tests below damage the wrong
// field.
constexpr std::size_t kElementsOffset = kDiameterOffset + 8 + 2 * 2 + 8 * 6 + 8;
constexpr std::size_t kFrameCodeOffset = kElementsOffset + 4 + 8;

using Bytes = std::vector<unsigned char>;

// A slot: kind byte, big-endian length, the record's bytes.
void AppendSlot(Bytes& file, std::uint8_t kind, const Bytes& record, std::int32_t length)
{
    // The length is a separate argument so that a test can state a wrong one.
    file.push_back(kind);
    for (int shift = 24; shift >= 0; shift -= 8) {
        // The cast to unsigned makes the shifts well defined for negative lengths: -1 is written
        // as four 0xFF bytes, and 300 as 0, 0, 1, 44.
        file.push_back(static_cast<unsigned char>(static_cast<std::uint32_t>(length) >> shift));
    }
    file.insert(file.end(), record.begin(), record.end());
}

void AppendSlot(Bytes& file, std::uint8_t kind, const Bytes& record)
{
    AppendSlot(file, kind, record, static_cast<std::int32_t>(record.size()));
}

// Takes the bytes by value, since the stream wants a writable buffer and the caller's vector must
// stay as it is. The buffer goes at the end of the call, so the record may not refer to it. The 12
// is the resource file number that the record should report.
std::unique_ptr<TSolarBodyRecord> ReadOne(Bytes bytes, std::int32_t* endMarker = nullptr)
{
    LMemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    std::unique_ptr<TSolarBodyRecord> record = CreateSolarBodyRecord(stream, 12);
    if (endMarker != nullptr) {
        *endMarker = stream.GetMarker();
    }
    return record;
}

// An Earth-like record: a kind-0 record with 'KSSS' elements at 1 au.
std::unique_ptr<TSolarBodyRecord> EarthLike()
{
    auto earth = std::make_unique<TSolarBodyRecord>(4, 1);
    earth->SetName("Earth");
    // Eccentricity 0.0167 and perihelion distance 0.9833 give a semi-major axis of 0.9833 / (1 -
    // 0.0167) = 1 and an aphelion distance of 1.0167, which the extent test relies on.
    earth->SetElements(std::make_unique<TElementsKSSS>(0.0167, 0.9833, 102.9, 0.0, 0.0, 2451547.5, 1.0));
    earth->SetRadius(4.2635e-05);
    return earth;
}

// Holds the tick count still for as long as the object lives. The destructor installs an empty
// function, so the fixed count does not reach later tests.
class TickSource {
public:
    explicit TickSource(std::uint32_t ticks)
    {
        platform::SetTickSourceForTesting([ticks] { return ticks; });
    }
    TickSource(const TickSource&) = delete;
    TickSource& operator=(const TickSource&) = delete;
    ~TickSource() { platform::SetTickSourceForTesting({}); }
};

// Counts the notes posted while it is installed.
class RecordNoteCounter : public TNotePoster {
public:
    void PostNote(std::int16_t, std::int16_t) override { ++notes; }

    int notes = 0;
};

TEST(SolarBodyRecord, WrittenRecordReadsBackEqual)
{
    ProgramResources resources;
    const TickSource ticks(5000);
    auto earth = EarthLike();
    const std::unique_ptr<TSolarBodyRecord> copy = TSolarBodyRecord::MakeUserCopy(*earth, {});
    Bytes file;
    // The kind is in the slot's first byte and not in the record's own bytes, so it has to be
    // passed here for the record to come back as a user object.
    AppendSlot(file, kRecordUserObject, RecordBytes(*copy));
    const std::unique_ptr<TSolarBodyRecord> read = ReadOne(file);

    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsUserObject());
    EXPECT_EQ(read->GetId(), copy->GetId());
    EXPECT_EQ(read->GetParentId(), 4);
    EXPECT_EQ(read->GetName(), "Untitled Object");
    EXPECT_EQ(read->GetBodyColour(), copy->GetBodyColour());
    EXPECT_EQ(read->GetOrbitColour(), copy->GetOrbitColour());
    EXPECT_EQ(read->GetPictureId(), copy->GetPictureId());
    EXPECT_EQ(read->GetIconId(), copy->GetIconId());
    // Comes from the argument of the read and not from the stream; the copy itself has -1.
    EXPECT_EQ(read->GetResourceFile(), 12);
    EXPECT_EQ(read->GetMass(), copy->GetMass());
    EXPECT_EQ(read->GetDiameter(), copy->GetDiameter());
    EXPECT_EQ(read->GetRadius(), copy->GetRadius());
    EXPECT_EQ(read->GetExtentRadius(), read->GetRadius());
    EXPECT_EQ(read->GetPole(), copy->GetPole());
    EXPECT_EQ(read->GetDrawValue(0), copy->GetDrawValue(0));
    EXPECT_EQ(read->GetElementTolerance(), 100000.0);
    EXPECT_EQ(read->GetLightTimeOverPerihelion(), copy->GetLightTimeOverPerihelion());
    EXPECT_EQ(read->GetMaximumAngularRate(), copy->GetMaximumAngularRate());
    // A fresh user copy is hidden, but that state is not stored, so the record read back is shown.
    EXPECT_FALSE(read->IsHidden());
    EXPECT_FALSE(read->HasUnsavedChanges());
    // Comparing the whole stream form also covers stored fields that have no check of their own
    // above.
    EXPECT_EQ(RecordBytes(*read), RecordBytes(*copy));
    EXPECT_GT(read->GetExtra(), copy->GetExtra());  // a new serial
}

TEST(SolarBodyRecord, CloneKeepsSerialAndFieldsAndMapsTheKind)
{
    auto earth = EarthLike();
    Bytes file;
    AppendSlot(file, kRecordCircularOrbit, RecordBytes(*earth));
    const std::unique_ptr<TSolarBodyRecord> circular = ReadOne(file);
    ASSERT_EQ(circular->GetKind(), kRecordCircularOrbit);

    const std::unique_ptr<TSolarBodyRecord> clone = circular->Clone();
    EXPECT_EQ(clone->GetKind(), kRecordOrbitElements);
    // A clone stands for the same record and keeps its serial, whereas reading from a stream hands
    // out a new one.
    EXPECT_EQ(clone->GetExtra(), circular->GetExtra());
    // The elements must be a separate object, or editing the clone would change the original.
    EXPECT_NE(clone->GetElements(), circular->GetElements());
    EXPECT_EQ(RecordBytes(*clone), RecordBytes(*circular));

    const std::unique_ptr<TSolarBodyRecord> user = TSolarBodyRecord::MakeUserCopy(*earth, {});
    EXPECT_EQ(user->Clone()->GetKind(), kRecordUserObject);
}

TEST(SolarBodyRecord, UnknownKindsAreSkippedByTheirLength)
{
    Bytes file;
    AppendSlot(file, 200, Bytes(13, 0xAB));
    AppendSlot(file, kRecordDeleted, Bytes(3, 0));
    AppendSlot(file, kRecordOrbitElements, RecordBytes(*EarthLike()));
    LMemoryStream stream(file.data(), static_cast<std::int32_t>(file.size()));
    EXPECT_EQ(CreateSolarBodyRecord(stream, 1), nullptr);
    // Kind byte 1 + length 4 + 13 skipped bytes = 18. A skipped slot gives null without an error,
    // and the stream stands at the next slot, so a caller can go on reading.
    EXPECT_EQ(stream.GetMarker(), 18);
    EXPECT_EQ(CreateSolarBodyRecord(stream, 1), nullptr);
    const std::unique_ptr<TSolarBodyRecord> earth = CreateSolarBodyRecord(stream, 1);
    ASSERT_NE(earth, nullptr);
    EXPECT_EQ(earth->GetName(), "Earth");
    EXPECT_EQ(stream.GetMarker(), stream.GetLength());
}

TEST(SolarBodyRecord, DamagedSlotsAreRefused)
{
    const Bytes record = RecordBytes(*EarthLike());
    struct Case {
        const char* what;
        Bytes file;
    };
    std::vector<Case> cases;
    {
        Bytes file;
        // One byte short, so the reader would have to run past the end of the slot to finish the
        // record.
        AppendSlot(file, 0, record, static_cast<std::int32_t>(record.size()) - 1);
        cases.push_back({"record longer than its length", file});
    }
    {
        Bytes file;
        // Here the record itself fits, but the slot claims one byte more than the stream holds.
        AppendSlot(file, 0, record, static_cast<std::int32_t>(record.size()) + 1);
        cases.push_back({"slot past the end of the file", file});
    }
    {
        Bytes file;
        // Kind 200 would be skipped by its length, so the length must be checked before the kind
        // matters; skipping by -1 would move the stream backwards.
        AppendSlot(file, 200, record, -1);
        cases.push_back({"negative length", file});
    }
    {
        Bytes bad = record;
        PutDouble(bad, kDiameterOffset, std::numeric_limits<double>::quiet_NaN());
        Bytes file;
        AppendSlot(file, 0, bad);
        cases.push_back({"diameter not a number", file});
    }
    {
        Bytes bad = record;
        // Past the diameter (8), the two 16-bit values (4) and two doubles (16) lies the third of
        // the six doubles.
        PutDouble(bad, kDiameterOffset + 8 + 4 + 8 * 2, std::numeric_limits<double>::infinity());
        Bytes file;
        AppendSlot(file, 0, bad);
        cases.push_back({"infinite pole declination", file});
    }
    {
        Bytes bad = record;
        // Changes the first letter of the class code, so 'KSSS' becomes a code that no element
        // class has.
        bad[kElementsOffset] = 'X';
        Bytes file;
        AppendSlot(file, 0, bad);
        cases.push_back({"unknown element kind", file});
    }
    // A kind byte and two of the four length bytes.
    cases.push_back({"slot header cut short", Bytes{0, 0, 0}});
    for (const Case& c : cases) {
        EXPECT_EQ(CodeOf([&] { ReadOne(c.file); }), kStreamDataError) << c.what;
    }
}

TEST(SolarBodyRecord, LongNameIsCutAndBadFrameIsCorrectedWithOneNote)
{
    Bytes record = RecordBytes(*EarthLike());
    // The name field is 40 bytes: a length byte and up to 39 characters. A length of 200 would
    // reach far into the following fields, so reading must cut it.
    record[kNameOffset] = 200;
    record[kFrameCodeOffset] = 7;
    Bytes file;
    AppendSlot(file, 0, record);
    RecordNoteCounter counter;
    std::unique_ptr<TSolarBodyRecord> read;
    {
        // Installed just around the read, so the count covers nothing else.
        const platform::ScopedInstall<TNotePoster> installed(&counter);
        read = ReadOne(file);
    }
    EXPECT_EQ(read->GetName().size(), kLongestBodyName);
    EXPECT_EQ(read->GetName().substr(0, 5), "Earth");
    // Reading mends a bad code to the ecliptic of date, unlike SetFrameCode, which stores the
    // ecliptic of J2000 for codes above five.
    EXPECT_EQ(read->GetElements()->GetFrameCode(), kElementsEclipticOfDate);
    EXPECT_EQ(counter.notes, 1);

    TSolarBodyRecord named(1000, 1);
    named.SetName(std::string(60, 'x'));
    EXPECT_EQ(named.GetName(), std::string(39, 'x'));
}

TEST(SolarBodyRecord, RadiusExtentAndShadow)
{
    auto sun = std::make_unique<TSolarBodyRecord>(1, 0);
    // Released because the record joins the sun's tree through SetParent; the test does not delete
    // it.
    TSolarBodyRecord* earth = EarthLike().release();
    earth->SetParent(sun.get());
    EXPECT_NEAR(sun->GetExtentRadius(), 0.0167 * 0 + earth->GetElements()->GetAphelionDistance(), 1e-12);

    // A larger radius widens the extent; with children far out it stays.
    sun->SetRadius(0.5);
    // The extent is the larger of the own radius and the farthest reach of the children, here the
    // Earth's aphelion at 1.0167. Once the radius is 2.0 it wins.
    EXPECT_NEAR(sun->GetExtentRadius(), 1.0167, 1e-4);
    sun->SetRadius(2.0);
    EXPECT_EQ(sun->GetExtentRadius(), 2.0);
    EXPECT_EQ(sun->GetRadiusSquared(), 4.0);
    EXPECT_EQ(sun->GetDiameter(), 4.0);
    // The radius also sets the diameter and the mass; the expected 64 is the diameter 4 cubed.
    EXPECT_DOUBLE_EQ(sun->GetMass(), 64.0 / 8.056030989265921e-07);

    // The Earth's umbra: 1.1 q r / (Sun's radius - r + 1e-6).
    const double r = 4.2635e-05;
    // The Sun's radius in this formula is the constant 0.0046524, not the 2.0 given to the root
    // record above.
    EXPECT_NEAR(earth->GetShadowLength(), 1.1 * 0.9833 * r / (0.0046524 - r + 1e-06), 1e-12);
    // A moon's q is the larger of its own and its planet's.
    auto* moon = new TSolarBodyRecord(5, 4);
    moon->SetElements(std::make_unique<TElementsKSSS>(0.05, 0.0024, 0.0, 0.0, 5.0, 2451545.0, 3e-6));
    moon->SetParent(earth);
    moon->SetRadius(1.16e-05);
    // The moon's own 0.0024 is its distance from the planet, so the planet's 0.9833 is the larger
    // value and goes into the formula.
    EXPECT_NEAR(moon->GetShadowLength(), 1.1 * 0.9833 * 1.16e-05 / (0.0046524 - 1.16e-05 + 1e-06), 1e-12);
}

// The original counts its copies, and the n-th one orbits at sqrt(mass) * (1 + 0.1 n), but not
// closer than 1.2 radii. For the Earth sqrt(mass) is about 8.8e-4, far above that limit of about
// 5.1e-5. The rotation rate times the period in years is 2 pi * 100, so the rate is in radians per
// century.
TEST(SolarBodyRecord, UserCopiesCircleFartherEachTime)
{
    ProgramResources resources;
    const TickSource ticks(123456);
    auto earth = EarthLike();
    const double mass = earth->GetMass();
    const std::unique_ptr<TSolarBodyRecord> first = TSolarBodyRecord::MakeUserCopy(*earth, {});
    const std::unique_ptr<TSolarBodyRecord> second = TSolarBodyRecord::MakeUserCopy(*earth, {});
    EXPECT_EQ(earth->GetCopyCount(), 2);
    const double least = 1.2 * earth->GetRadius();
    EXPECT_NEAR(first->GetElements()->GetSemiMajorAxis(), std::max(std::sqrt(mass) * 1.1, least), 1e-15);
    EXPECT_NEAR(second->GetElements()->GetSemiMajorAxis(), std::max(std::sqrt(mass) * 1.2, least), 1e-15);
    EXPECT_EQ(first->GetElements()->GetClassId(), TElementsKSSS::kClassId);

    // The id is the tick count itself, and the picture id is 11000 + (123456 mod 10000) = 14456.
    EXPECT_EQ(first->GetId(), 123456);
    EXPECT_EQ(first->GetParentId(), 4);
    EXPECT_EQ(first->GetPictureId(), 11000 + 3456);
    EXPECT_EQ(first->GetIconId(), first->GetPictureId());
    EXPECT_EQ(first->GetResourceFile(), -1);
    EXPECT_EQ(first->GetBodyType(), kBodyMoon);
    EXPECT_EQ(first->GetOrbitColour(), (TRGBColour{0xFFFF, 0, 0}));
    // Mass and radius are scaled down from the original but have a lower bound; for the Earth both
    // scaled values lie above it.
    EXPECT_DOUBLE_EQ(first->GetMass(), std::max(3.707683344611238e-16, mass * 1e-06));
    EXPECT_DOUBLE_EQ(first->GetRadius(), std::max(6.68458712405579e-08, earth->GetRadius() * 0.01));
    EXPECT_EQ(first->GetDrawValue(0), earth->GetDrawValue(0) + 1200);
    EXPECT_TRUE(first->IsHidden());
    EXPECT_EQ(first->GetName(), "Untitled Object");
    // One turn per orbit.
    EXPECT_NEAR(first->GetPole()[kRotationRate] * first->GetElements()->GetPeriodYears(0.0), 628.3185307179587,
                1e-9);

    TSolarBodyRecord sun(1, 0);
    sun.SetRadius(0.0046524);
    const std::unique_ptr<TSolarBodyRecord> fromSun = TSolarBodyRecord::MakeUserCopy(sun, {});
    EXPECT_EQ(fromSun->GetBodyColour(), (TRGBColour{0xDDDD, 0xDDDD, 0xFFFF}));
    EXPECT_EQ(fromSun->GetDrawValue(0), 600);
    // A copy of the Sun takes the smallest mass outright. A millionth of the Sun's mass would be
    // far larger, so this is a case of its own and not the bound used above.
    EXPECT_EQ(fromSun->GetMass(), 3.707683344611238e-16);
    EXPECT_EQ(fromSun->GetElements()->GetInclination(0.0), 0.0);
}

TEST(SolarBodyRecord, UserCopyIdsAvoidEveryRecordInUse)
{
    ProgramResources resources;
    TSolarBodyRecord sun(1, 0);
    (new TSolarBodyRecord(1000, 1))->SetParent(&sun);
    (new TSolarBodyRecord(1001, 1))->SetParent(&sun);
    // The search for free ids goes through the whole tree under each root, which is why the
    // children count as taken. The tests that pass an empty list have no ids to avoid.
    TSolarBodyRecord* roots[] = {&sun};

    // Ticks below 1000 start at 1000; 1000 and 1001 are taken.
    const TickSource ticks(17);
    const std::unique_ptr<TSolarBodyRecord> copy = TSolarBodyRecord::MakeUserCopy(sun, roots);
    EXPECT_EQ(copy->GetId(), 1002);
    EXPECT_EQ(copy->GetPictureId(), 11000 + 1002);

    // The picture id steps past those in use, wrapping within 11000 to 20999.
    for (std::int16_t picture : {12002, 12003}) {
        // Adding 3000 keeps these record ids away from 1002, so that the next copy clashes by
        // picture id alone.
        auto* clash = new TSolarBodyRecord(3000 + picture, 1);
        clash->SetPictureId(picture);
        clash->SetParent(&sun);
    }
    const std::unique_ptr<TSolarBodyRecord> again = TSolarBodyRecord::MakeUserCopy(sun, roots);
    // The first copy was not added to the tree, so its id is free again.
    EXPECT_EQ(again->GetId(), 1002);
    EXPECT_EQ(again->GetPictureId(), 12004);

    // Replaces the earlier source. 29999 leads to 11000 + 9999 = 20999, which is taken by the
    // record below, so the search wraps to 11000.
    const TickSource lateTicks(29999);
    auto* last = new TSolarBodyRecord(4000, 1);
    last->SetPictureId(20999);
    last->SetParent(&sun);
    EXPECT_EQ(TSolarBodyRecord::MakeUserCopy(sun, roots)->GetPictureId(), 11000);
}

TEST(SolarBodyRecord, VisibilityPairsRoundTripAndAShortListFails)
{
    TSolarBodyRecord sun(1, 0);
    auto* earth = new TSolarBodyRecord(4, 1);
    earth->SetParent(&sun);
    (new TSolarBodyRecord(5, 4))->SetParent(earth);
    (new TSolarBodyRecord(6, 1))->SetParent(&sun);
    sun.SetChildrenListed(true);
    earth->SetChildrenListed(true);

    LHandleStream stream;
    sun.WriteVisibility(stream);
    // WriteVisibility does not write the closing 0, so more pairs can be added behind it. An id
    // that matches no record must be passed over on reading.
    stream.WriteSInt32(99);  // names no record
    stream.WriteBoolean(true);
    stream.WriteSInt32(0);
    // Five pairs of a 4-byte id and a 1-byte flag, four from the tree and the extra one, and then
    // the 4-byte 0.
    EXPECT_EQ(stream.GetLength(), 5 * 5 + 4);

    earth->SetChildrenListed(false);
    sun.SetChildrenListed(false);
    stream.SetMarker(0, platform::PositionMode::FromStart);
    TSolarBodyRecord::ReadVisibility(sun, stream);
    EXPECT_TRUE(sun.ChildrenListed());
    EXPECT_TRUE(earth->ChildrenListed());
    EXPECT_EQ(stream.GetMarker(), stream.GetLength());

    // Cuts off the closing 0, so that the list stops after a complete pair.
    stream.SetLength(stream.GetLength() - 4);
    stream.SetMarker(0, platform::PositionMode::FromStart);
    EXPECT_EQ(CodeOf([&] { TSolarBodyRecord::ReadVisibility(sun, stream); }), kStreamDataError);
}

TEST(SolarBodyRecord, ChangesAreFoundDepthFirst)
{
    TSolarBodyRecord sun(1, 0);
    auto* earth = new TSolarBodyRecord(4, 1);
    earth->SetParent(&sun);
    auto* moon = new TSolarBodyRecord(5, 4);
    moon->SetParent(earth);
    auto* comet = new TSolarBodyRecord(2000, 1);
    comet->SetParent(&sun);
    EXPECT_FALSE(sun.HasUnsavedChanges());

    // Either kind of change puts a record on the saved list. The Earth is deleted, yet the walk
    // still goes down to its moon, which comes before the comet because children are visited
    // before the next sibling.
    moon->SetPicturesChanged(true);
    comet->SetDataChanged(true);
    earth->SetDeleted(true);
    EXPECT_TRUE(sun.HasUnsavedChanges());
    std::vector<TSolarBodyRecord*> deleted;
    std::vector<TSolarBodyRecord*> saved;
    sun.CollectChanges(deleted, saved);
    EXPECT_EQ(deleted, (std::vector<TSolarBodyRecord*>{earth}));
    EXPECT_EQ(saved, (std::vector<TSolarBodyRecord*>{moon, comet}));
}

TEST(SolarBodyRecord, BodyScaleTables)
{
    InitBodyScaleTables();
    // Each threshold but the last is 0.22 of the one before it, truncated: 1012 * 0.22 = 222.64
    // gives 222. The time ranges equal 4000 * (k / 3)^3 for k = 1 to 3, also truncated.
    EXPECT_EQ(gBodyScaleThresholds, (std::array<std::int32_t, 5>{4600, 1012, 222, 48, 0}));
    EXPECT_EQ(gBodyTimeRanges, (std::array<std::int32_t, 3>{148, 1185, 4000}));
}

// The location database keeps the fixed points under picture id 20000, so
// no user copy may take it: a copy whose id leads there takes the next one.
TEST(SolarBodyRecord, UserCopiesNeverTakeTheFixedPlacesPictureId)
{
    ProgramResources resources;
    const TickSource ticks(29000);
    auto earth = EarthLike();
    // The list of roots is empty, so nothing is in use and 20000 is skipped purely because it is
    // reserved.
    const std::unique_ptr<TSolarBodyRecord> copy = TSolarBodyRecord::MakeUserCopy(*earth, {});
    EXPECT_EQ(copy->GetId() % 10000, 9000);
    EXPECT_EQ(copy->GetPictureId(), 20001);
}

// What the orbit editor writes through: every value goes into the stream
// form and reads back; values a file could not hold again are mended.
TEST(SolarBodyRecord, EditedFieldsAreWrittenAndReadBack)
{
    ProgramResources resources;
    const TickSource ticks(5000);
    auto earth = EarthLike();
    const std::unique_ptr<TSolarBodyRecord> edited = TSolarBodyRecord::MakeUserCopy(*earth, {});
    edited->SetBodyType(kBodyComet);
    edited->SetOrbitColour(TRGBColour{1, 2, 3});
    edited->SetBodyColour(TRGBColour{0xAAAA, 0xBBBB, 0xCCCC});
    edited->SetAbsoluteMagnitude(-1050);
    edited->SetPoleRightAscension(1.25);
    edited->SetPoleDeclination(-0.5);
    edited->SetMeridianOffset(2.5);
    edited->SetRotationRate(-3000.0);
    edited->SetElementTolerance(1e-5);
    edited->GetElements()->SetFrameCode(kElementsEquatorOfDate);
    Bytes file;
    AppendSlot(file, kRecordUserObject, RecordBytes(*edited));
    const std::unique_ptr<TSolarBodyRecord> read = ReadOne(file);

    EXPECT_EQ(read->GetBodyType(), kBodyComet);
    EXPECT_EQ(read->GetOrbitColour(), (TRGBColour{1, 2, 3}));
    EXPECT_EQ(read->GetBodyColour(), (TRGBColour{0xAAAA, 0xBBBB, 0xCCCC}));
    EXPECT_EQ(read->GetAbsoluteMagnitude(), -1050);
    // The draw value 0 and the absolute magnitude are the same stored number.
    EXPECT_EQ(read->GetDrawValue(0), -1050);
    EXPECT_EQ(read->GetPole()[kPoleRa], 1.25);
    EXPECT_EQ(read->GetPole()[kPoleDec], -0.5);
    EXPECT_EQ(read->GetMeridianOffset(), 2.5);
    EXPECT_EQ(read->GetRotationRate(), -3000.0);
    EXPECT_EQ(read->GetElementTolerance(), 1e-5);
    EXPECT_EQ(read->GetElements()->GetFrameCode(), kElementsEquatorOfDate);
    EXPECT_EQ(RecordBytes(*read), RecordBytes(*edited));

    const double notANumber = std::numeric_limits<double>::quiet_NaN();
    // The setters turn values that are not finite into 0. Reading refuses such numbers, so a
    // record saved with one could not be loaded again.
    edited->SetPoleRightAscension(notANumber);
    edited->SetPoleDeclination(std::numeric_limits<double>::infinity());
    edited->SetMeridianOffset(notANumber);
    edited->SetRotationRate(-std::numeric_limits<double>::infinity());
    for (const std::size_t value : {kPoleRa, kPoleDec, kRotationW0, kRotationRate}) {
        EXPECT_EQ(edited->GetPole()[value], 0.0) << value;
    }
    Bytes mended;
    AppendSlot(mended, kRecordUserObject, RecordBytes(*edited));
    EXPECT_NE(ReadOne(mended), nullptr);

    struct TypeCase {
        std::int32_t given;
        std::int32_t kept;
    };
    // Types outside the range are moved to its nearer end: 0 and -5 become a planet, 8 becomes the
    // Sun.
    for (const TypeCase& type : {TypeCase{0, kBodyPlanet}, TypeCase{kBodySun, kBodySun}, TypeCase{8, kBodySun},
                                 TypeCase{-5, kBodyPlanet}}) {
        edited->SetBodyType(type.given);
        EXPECT_EQ(edited->GetBodyType(), type.kept) << type.given;
    }
}

TEST(SolarBodyRecord, FrameCodesAboveFiveStoreTheEclipticOfJ2000)
{
    TOrbitElements elements(0.0, kElementsEclipticOfDate);
    struct Case {
        std::uint8_t given;
        std::uint8_t kept;
    };
    for (const Case& code : {Case{0, 0}, Case{1, 1}, Case{3, 3}, Case{5, 5}, Case{6, 0}, Case{255, 0}}) {
        // Starts each row from another code, so that a resulting 0 must come from the call under
        // test and not from the row before.
        elements.SetFrameCode(kElementsEclipticOfDate);
        elements.SetFrameCode(code.given);
        EXPECT_EQ(elements.GetFrameCode(), code.kept) << int{code.given};
    }
}

// The picture id given to a user body without one: 11000 + (id mod 10000),
// then the next free one, never 20000, wrapping after 20999.
TEST(SolarBodyRecord, FreeUserPictureIdsSkipUsedOnesAndTheFixedPlacesId)
{
    TSolarBodyRecord root(kSunId, 0);
    for (const std::int16_t used : {std::int16_t{12234}, std::int16_t{20999}, std::int16_t{11000}}) {
        auto record = std::make_unique<TSolarBodyRecord>(used, kSunId);
        record->SetPictureId(used);
        record.release()->SetParent(&root);
    }
    TSolarBodyRecord* roots[] = {&root};
    struct Case {
        std::int32_t bodyId;
        std::int16_t pictureId;
    };
    // 5678 is free at once. 31234 leads to 12234, which is used, so 12235. 9000 leads to the
    // reserved 20000, so 20001. 19999 leads to the used 20999, wraps to the used 11000 and ends at
    // 11001. A negative id must also stay within the range.
    for (const Case& body : {Case{5678, 16678}, Case{31234, 12235}, Case{9000, 20001}, Case{19999, 11001},
                             Case{-1, 11001}}) {
        EXPECT_EQ(TSolarBodyRecord::FreeUserPictureId(body.bodyId, roots), body.pictureId) << body.bodyId;
    }
}

} // namespace
