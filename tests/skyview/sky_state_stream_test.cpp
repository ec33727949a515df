// The sky state's stream: round trips, older versions built by hand, and the
// refusals that leave the state and its history as they were.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "astro/planet_surface_location.h"
#include "astro/reference_frames.h"
#include "astro/sky_messages.h"
#include "astro/solar_body.h"
#include "astro/space_flight_location.h"
#include "astro/space_location.h"
#include "astro/time_flow.h"
#include "framework/ports/program_values.h"
#include "platform/code_exception.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/layers/sky_point_selection.h"
#include "skydata/messier/messier_selection.h"
#include "skydata/options/option_set_list.h"
#include "skydata/stars/sao_star_selection.h"
#include "skydata/stars/star_options.h"
#include "skyview/time_actions.h"
#include "skyview/undo_history.h"
#include "solarsystem/planet_options.h"
#include "solarsystem/solar_body_selection.h"
#include "tests/skyview/sky_fixture.h"

namespace {

// Holds the sky state's stream to three promises: a furnished state reads back to the same bytes,
// streams put together by hand in older layouts still read, and damaged ones are refused with the
// state, its undo history and the shared option sets unchanged. StreamBytes and StreamRecord make
// the pieces, while the fixed clock length plus the size of the location record give the offsets
// at which tests cut and patch. Streams go through Read on an existing state and, in many tests,
// through the stream constructor too, because both must agree. The option sets and stream version
// are globals, so tests compare them before and after.
constexpr double kStreamJulianDay = 2460000.25;
constexpr std::int32_t kStreamMarsId = 6;
constexpr std::int32_t kStreamJupiterId = 9;
// The clock's record: tag, Julian day, real-time byte, step length, step
// count, step unit and rate.
constexpr std::size_t kStreamClockBytes = 4 + 8 + 1 + 8 + 4 + 1 + 8;

// Bytes of a stream built by hand, big-endian.
class StreamBytes {
public:
    // Tag and Zeros both end here. The length comes from the string object, so zero bytes inside
    // it are kept, and returning the builder lets the calls chain in stream order.
    StreamBytes& Raw(const std::string& bytes)
    {
        text += bytes;
        return *this;
    }
    // Sends the highest byte first with shifts of 24, 16, 8 and 0, so 777 (0x309) becomes 00 00 03
    // 09. Casting to unsigned before the shift keeps a negative value's bit pattern without
    // relying on a signed shift.
    StreamBytes& Int32(std::int32_t value)
    {
        for (int shift = 24; shift >= 0; shift -= 8) {
            text.push_back(static_cast<char>((static_cast<std::uint32_t>(value) >> shift) & 0xFF));
        }
        return *this;
    }
    // Copies the bit pattern instead of converting the number, then sends the high half before the
    // low half. For example 1.0, whose bits are 0x3FF0000000000000, becomes 3F F0 00 00 00 00 00
    // 00.
    StreamBytes& Double(double value)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        Int32(static_cast<std::int32_t>(bits >> 32));
        return Int32(static_cast<std::int32_t>(bits & 0xFFFFFFFF));
    }
    // Takes exactly four characters, so the literal must have at least that many and its closing
    // zero is not written.
    StreamBytes& Tag(const char* tag) { return Raw(std::string(tag, 4)); }
    StreamBytes& Zeros(std::size_t count) { return Raw(std::string(count, '\0')); }

    // Public so that a chain can end in .text. Storing that in a std::string copies the bytes
    // before the temporary builder is destroyed at the end of the statement.
    std::string text;
};

// Turns a refusal into a number that a test can compare: the code of a CodeException, or 0 when
// the call returns normally. Any other kind of exception passes through and fails the test, so a
// refusal counts only if it comes as a CodeException.
std::int32_t StreamErrorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const platform::CodeException& error) {
        return error.Code();
    }
    return 0;
}

// One record's bytes as written in that version.
template <typename Record>
std::string StreamRecord(const Record& record, std::int32_t version)
{
    // The writers take no version argument here, so the version must be set globally before the
    // record is written.
    const ScopedOptionsStreamVersion scoped(version);
    LHandleStream stream;
    // Locations write through WriteToStream and the other records through Write. The test also
    // holds when Record is TViewingLocation itself, as in LocationRecord, because is_base_of is
    // true for a class and itself.
    if constexpr (std::is_base_of_v<TViewingLocation, Record>) {
        record.WriteToStream(stream);
    } else {
        record.Write(stream);
    }
    // The length is taken while the stream is complete, and the marker then goes back to the
    // start. Writing left it behind the last byte, where a read would find nothing.
    std::string bytes(static_cast<std::size_t>(stream.GetLength()), '\0');
    stream.SetMarker(0, platform::PositionMode::FromStart);
    stream.ReadBlock(bytes.data(), stream.GetLength());
    return bytes;
}

// Adds ready-made skies to the fixture: Furnish sets a state apart from a new one for the round
// trips, and SkyWithHistory gives the refusal tests a selection and an undo step that must
// survive.
class SkyStateStream : public SkyFixture {
protected:
    // A sky with every part set apart from a new one's: time, step, flow,
    // the location, orientation Ecliptic, three selections of different
    // kinds, the stars hidden, chart view, an orbit and a trail shown.
    void Furnish(TSkyState& state, std::unique_ptr<TViewingLocation> location)
    {
        state.GetTimeFlow()->SetJulianDay(kStreamJulianDay, false);
        state.GetTimeFlow()->SetStep(3, 2);
        state.GetTimeFlow()->SetFlowMode(kFlowForward, false);
        location->SetName("Round trip");
        state.SetViewingLocation(std::move(location));
        state.ObeyCommand(kCmdOrientEcliptic, nullptr);
        // SetSelection starts the list afresh and each AddToSelection puts its object in front.
        // The finished order is therefore sky point, Mars, Messier object, the reverse of these
        // three lines, and the round trip test expects that order after reading.
        state.SetSelection(std::make_unique<TMessierSelection>(31));
        state.AddToSelection(std::make_unique<TSolarBodySelection>(*state.FindBody(kStreamMarsId)));
        state.AddToSelection(std::make_unique<TSkyPointSelection>(FixedVector3 {0, 0x7FFFFFFF, 0}));
        state.FindLayerEntry(kStarLayerId)->options->shown = false;
        state.GetSkyOptions().chartView = true;
        // Flipping the flag instead of setting it makes it differ from a new state's value
        // whichever way that value stands, so a reader that skipped the orbit toggle would be
        // noticed.
        state.FindBody(kStreamMarsId)->SetShowOrbit(!state.FindBody(kStreamMarsId)->GetShowOrbit());
        state.FindBody(kStreamJupiterId)->ToggleTrailA();
    }

    // A small sky with one selection and one undoable step, with its
    // stream and a reader that must refuse.
    std::unique_ptr<TSkyState> SkyWithHistory()
    {
        // Posting the action leaves one entry in the history with the current position at 1, the
        // two numbers the refusal test looks for again after a failed read.
        std::unique_ptr<TSkyState> state = MakeState();
        state->SetSelection(std::make_unique<TSkyPointSelection>(FixedVector3 {0x7FFFFFFF, 0, 0}));
        state->PostAction(std::make_unique<TTimeAction>(*state, kStreamJulianDay, 19, false));
        return state;
    }

    // Used in two ways: as bytes to splice into a stream built by hand, and for its size, which
    // tells where the field after the location begins. The version matters to both, so it must be
    // that of the stream in question.
    static std::string LocationRecord(TSkyState& state, std::int32_t version)
    {
        return StreamRecord(*state.GetViewingLocation(), version);
    }
};

// Runs the same furnished sky once for each kind of location. Equal bytes after a second writing
// cover all that the writer puts out, but a part the writer itself left out would be equal too, so
// the single parts are checked by value as well.
TEST_F(SkyStateStream, RoundTripRestoresEveryPartForEachLocationKind)
{
    // Holds functions instead of finished locations because a location is constructed with a
    // pointer to its sky, and each pass makes a new one.
    const std::vector<std::function<std::unique_ptr<TViewingLocation>(TSkyState&)>> locations = {
        [](TSkyState& state) {
            auto location = std::make_unique<TPlanetSurfaceLocation>(&state, TPlanetSurfaceLocation::kEarthId);
            location->SetLatitude(0.6);
            return std::unique_ptr<TViewingLocation>(std::move(location));
        },
        [](TSkyState& state) { return std::unique_ptr<TViewingLocation>(std::make_unique<TSpaceLocation>(&state)); },
        [](TSkyState& state) {
            return std::unique_ptr<TViewingLocation>(std::make_unique<TSpaceFlightLocation>(&state));
        },
    };
    for (const auto& makeLocation : locations) {
        std::unique_ptr<TSkyState> written = MakeState();
        Furnish(*written, makeLocation(*written));
        const std::string bytes = WriteSkyStateBytes(*written);
        const platform::FourCC kind = written->GetViewingLocation()->GetClassId();
        SCOPED_TRACE(std::string(reinterpret_cast<const char*>(&kind), 4));

        // Starts from a new state without Furnish, so the values checked below can only have come
        // from the stream.
        std::unique_ptr<TSkyState> read = MakeState();
        read->Read(*SkyStreamOf(bytes), kCurrentStreamVersion);
        EXPECT_EQ(WriteSkyStateBytes(*read), bytes) << "the read state writes the same stream";
        EXPECT_EQ(read->GetTimeFlow()->GetJulianDay(), kStreamJulianDay);
        EXPECT_EQ(read->GetTimeFlow()->GetFlowMode(), kFlowForward);
        double length = 0.0;
        std::int32_t count = 0;
        std::uint8_t unit = 0;
        read->GetTimeFlow()->GetStep(length, count, unit);
        EXPECT_EQ(count, 3);
        EXPECT_EQ(unit, 2);
        EXPECT_EQ(read->GetViewingLocation()->GetClassId(), kind);
        EXPECT_EQ(read->GetViewingLocation()->GetName(), "Round trip");
        EXPECT_EQ(read->GetOrientation(), kCmdOrientEcliptic);
        ASSERT_EQ(read->GetSelectionCount(), 3);
        EXPECT_EQ(read->GetSelection()[0]->tag, TSkyPointSelection::kClassId);
        EXPECT_EQ(read->GetSelection()[1]->tag, TSolarBodySelection::kClassId);
        EXPECT_EQ(read->GetSelection()[2]->tag, TMessierSelection::kClassId);
        EXPECT_FALSE(read->FindLayerEntry(kStarLayerId)->options->shown);
        EXPECT_TRUE(read->IsChartView());
        // Compared with the written state and not with a constant, since Furnish flips the flag
        // from whatever it was.
        EXPECT_EQ(read->FindBody(kStreamMarsId)->GetShowOrbit(), written->FindBody(kStreamMarsId)->GetShowOrbit());
        EXPECT_NE(read->FindBody(kStreamJupiterId)->GetTrailA(), nullptr);

        // The second way in builds a state straight from the stream, with no earlier state to fall
        // back on. Writing it again must give the same bytes as well.
        TSkyState opened(*SkyStreamOf(bytes), kCurrentStreamVersion, nullptr);
        EXPECT_EQ(WriteSkyStateBytes(opened), bytes) << "the stream constructor reads the same";
    }
}

// A sky has options of its own besides the sets held by the options manager. The written sky hides
// its stars and turns on chart view, so if saving or reading went through the shared sets and left
// its values there, their records would no longer equal the copy taken first.
TEST_F(SkyStateStream, SavingAndReadingKeepTheirOptionsOutOfTheSharedSets)
{
    const std::vector<std::string> shared = OptionSetRecords(gOptionsManager->GetCurrentSets());
    std::unique_ptr<TSkyState> written = MakeState();
    Furnish(*written, std::make_unique<TSpaceLocation>(written.get()));
    const std::string bytes = WriteSkyStateBytes(*written);
    EXPECT_EQ(OptionSetRecords(gOptionsManager->GetCurrentSets()), shared) << "saving";

    std::unique_ptr<TSkyState> read = MakeState();
    read->Read(*SkyStreamOf(bytes), kCurrentStreamVersion);
    const TSkyState opened(*SkyStreamOf(bytes), kCurrentStreamVersion, nullptr);
    EXPECT_EQ(OptionSetRecords(gOptionsManager->GetCurrentSets()), shared) << "reading";
    // The cast gives both list entries the type const TSkyState*. Without it one would be a plain
    // pointer and the other a pointer to const, and the list's type could not be deduced.
    for (const TSkyState* sky : {static_cast<const TSkyState*>(read.get()), &opened}) {
        EXPECT_FALSE(sky->FindLayerEntry(kStarLayerId)->options->shown);
        EXPECT_TRUE(sky->IsChartView());
    }

    // A document without option sets leaves a sky's own options as they
    // were, whatever the shared sets hold.
    const std::string withoutSets = StreamBytes()
                                        .Raw(bytes.substr(0, kStreamClockBytes))
                                        .Raw(LocationRecord(*written, 3))
                                        .Int32(0)
                                        .Int32(0)
                                        .Int32(0)
                                        .text;
    // Version 3 has no orientation field, so the three zeros are the selection count, the option
    // set count and the terminator. The state still has hidden stars and chart view from the read
    // above, and a count of zero sets must not reset either.
    read->Read(*SkyStreamOf(withoutSets), 3);
    EXPECT_FALSE(read->FindLayerEntry(kStarLayerId)->options->shown);
    EXPECT_TRUE(read->IsChartView());
}

// An empty part still takes up its bytes, since a reader finds each field only by passing over the
// one before it. The test looks at the stream of a plain sky, then at a sky made without a planet
// database.
TEST_F(SkyStateStream, EmptyPartsStillWriteTheirCountsAndTerminator)
{
    std::unique_ptr<TSkyState> state = MakeState();
    const std::string bytes = WriteSkyStateBytes(*state);
    // The last 4 is the orientation field, which lies between the location record and the
    // selection count.
    const std::size_t count = kStreamClockBytes + LocationRecord(*state, kCurrentStreamVersion).size() + 4;
    EXPECT_EQ(bytes.substr(count, 4), std::string(4, '\0')) << "no selection: a count of 0";
    EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string(4, '\0'));

    // The database is taken away only while this one state is constructed, then put back for the
    // states made later. Without it the state has no root body and starts from a space location.
    platform::Installed<TPlanetDatabase>::Remove(database_);
    std::unique_ptr<TSkyState> bodiless = MakeState();
    platform::Installed<TPlanetDatabase>::Install(database_);
    EXPECT_EQ(bodiless->GetRootBody(), nullptr);
    EXPECT_EQ(bodiless->GetViewingLocation()->GetClassId(), TSpaceLocation::kClassId);
    const std::string plain = WriteSkyStateBytes(*bodiless);
    EXPECT_EQ(plain.substr(plain.size() - 4), std::string(4, '\0')) << "the terminator without bodies";
    EXPECT_EQ(WriteSkyStateBytes(*bodiless, 2).back(), '\0') << "one byte in version 2";

    // Toggles read into a state without bodies are passed over.
    std::unique_ptr<TSkyState> furnished = MakeState();
    furnished->FindBody(kStreamJupiterId)->ToggleTrailA();
    const std::string withToggles = WriteSkyStateBytes(*furnished);
    // Makes sure the trail really added bytes to the stream. Otherwise the read below would have
    // no toggles to pass over and would prove nothing.
    ASSERT_GT(withToggles.size(), bytes.size());
    const std::unique_ptr<LHandleStream> stream = SkyStreamOf(withToggles);
    bodiless->Read(*stream, kCurrentStreamVersion);
    // A marker at the very end shows that the toggles were read through, not left behind in the
    // stream.
    EXPECT_EQ(stream->GetMarker(), stream->GetLength());
}

// Each block puts together one older layout from a shared clock and records written in that
// version, then checks what the reader fills in, drops or passes over.
TEST_F(SkyStateStream, OlderVersionsReadAsBuilt)
{
    std::unique_ptr<TSkyState> donor = MakeState();
    donor->SetViewingLocation(std::make_unique<TSpaceLocation>(donor.get()));
    // The clock record comes first in the stream, so its 34 bytes can be cut off the front and
    // reused for each version.
    const std::string clock = WriteSkyStateBytes(*donor).substr(0, kStreamClockBytes);
    const TSkyPointSelection point(FixedVector3 {0, 0, 0x7FFFFFFF});

    // Version 3: no orientation (Local), 32-bit terminator.
    {
        const std::string v3 = StreamBytes()
                                   .Raw(clock)
                                   .Raw(LocationRecord(*donor, 3))
                                   .Int32(1)
                                   .Raw(StreamRecord(point, 3))
                                   .Int32(0)
                                   .Int32(0)
                                   .text;
        std::unique_ptr<TSkyState> state = MakeState();
        // Moves the state away from Local first, so that finding Local afterwards shows that the
        // read set it.
        state->ObeyCommand(kCmdOrientEquatorial, nullptr);
        const std::unique_ptr<LHandleStream> stream = SkyStreamOf(v3);
        state->Read(*stream, 3);
        EXPECT_EQ(state->GetOrientation(), kCmdOrientLocal);
        EXPECT_EQ(state->GetSelectionCount(), 1);
        EXPECT_EQ(stream->GetMarker(), stream->GetLength());

        // A bare clock record gives its Julian day alone.
        const std::string bare = StreamBytes().Tag("Time").Double(kStreamJulianDay).text + v3.substr(clock.size());
        // The bare record is 12 bytes, a tag and a double, instead of 34, and the location follows
        // at once. The odd step set here must survive the read, because the short record says
        // nothing about steps.
        state->GetTimeFlow()->SetStep(7, 5);
        state->Read(*SkyStreamOf(bare), 3);
        EXPECT_EQ(state->GetTimeFlow()->GetJulianDay(), kStreamJulianDay);
        double length = 0.0;
        std::int32_t count = 0;
        std::uint8_t unit = 0;
        state->GetTimeFlow()->GetStep(length, count, unit);
        EXPECT_EQ(count, 7);
        EXPECT_EQ(unit, 5);
        const TSkyState opened(*SkyStreamOf(bare), 3, nullptr);
        EXPECT_EQ(opened.GetTimeFlow()->GetJulianDay(), kStreamJulianDay);
    }
    // Version 2: the legacy block is passed over, the toggles end with one
    // byte, and the marker returns to the window state after the location.
    {
        const std::string head = StreamBytes().Raw(clock).Raw(LocationRecord(*donor, 2)).text;
        const std::string v2 = StreamBytes()
                                   .Raw(head)
                                   .Zeros(24)
                                   .Int32(1)
                                   .Raw(StreamRecord(point, 2))
                                   .Int32(1)
                                   .Raw(StreamRecord(point, 2))
                                   .Int32(0)
                                   .Zeros(1)
                                   .text;
        std::unique_ptr<TSkyState> state = MakeState();
        const std::unique_ptr<LHandleStream> stream = SkyStreamOf(v2);
        state->Read(*stream, 2);
        // The marker stops in front of the 24 zero bytes, not at the end of the stream, so the
        // usual comparison with the length would fail for this version.
        EXPECT_EQ(stream->GetMarker(), static_cast<std::int32_t>(head.size()));
        // The stream has two counted lists of one point each, yet the selection comes out as one.
        EXPECT_EQ(state->GetSelectionCount(), 1);
        EXPECT_EQ(state->GetOrientation(), kCmdOrientLocal);

        // The first stream's marker has already moved, so the constructor gets a stream of its
        // own.
        const std::unique_ptr<LHandleStream> again = SkyStreamOf(v2);
        const TSkyState opened(*again, 2, nullptr);
        EXPECT_EQ(again->GetMarker(), static_cast<std::int32_t>(head.size()));
        EXPECT_EQ(opened.GetSelectionCount(), 1);
    }
    // Version 5: an 'SSel' reads, a 'USel' of a missing catalogue is dropped
    // and the rest reads.
    {
        const TSAOStarSelection star(SAOStarRecord {}, LPascalString255("SAO 1"));
        const std::string missing = StreamBytes().Tag("USel").Int32(0).Int32(424242).Zeros(24).text;
        const std::string v5 = StreamBytes()
                                   .Raw(clock)
                                   .Raw(LocationRecord(*donor, 5))
                                   .Int32(kCmdOrientEquatorial)
                                   .Int32(3)
                                   .Raw(StreamRecord(star, 5))
                                   .Raw(missing)
                                   .Raw(StreamRecord(point, 5))
                                   .Int32(0)
                                   .Int32(0)
                                   .text;
        std::unique_ptr<TSkyState> state = MakeState();
        const std::unique_ptr<LHandleStream> stream = SkyStreamOf(v5);
        state->Read(*stream, 5);
        // Of the three stored records the middle one is dropped, and the others stay in stream
        // order. Its 36 bytes must still be consumed exactly, or the sky point behind it would not
        // be found.
        ASSERT_EQ(state->GetSelectionCount(), 2);
        EXPECT_EQ(state->GetSelection()[0]->tag, TSAOStarSelection::kClassId);
        EXPECT_EQ(state->GetSelection()[1]->tag, TSkyPointSelection::kClassId);
        EXPECT_EQ(state->GetOrientation(), kCmdOrientEquatorial);
        EXPECT_EQ(stream->GetMarker(), stream->GetLength());
    }
    // Version 19, as the writer writes it.
    {
        std::unique_ptr<TSkyState> written = MakeState();
        Furnish(*written, std::make_unique<TSpaceLocation>(written.get()));
        const std::string v19 = WriteSkyStateBytes(*written, 19);
        std::unique_ptr<TSkyState> state = MakeState();
        state->Read(*SkyStreamOf(v19), 19);
        // Both sides are written as version 19, because the version decides the layout.
        EXPECT_EQ(WriteSkyStateBytes(*state, 19), v19);
    }
}

// Damages two of three selection records so that their form stays right but their numbers lead
// nowhere. Unlike an unknown tag, this is no reason to refuse the whole document.
TEST_F(SkyStateStream, SelectionsThatNameNothingAreDroppedAndTheRestReads)
{
    std::unique_ptr<TSkyState> written = MakeState();
    written->SetSelection(std::make_unique<TMessierSelection>(31));
    written->AddToSelection(std::make_unique<TSolarBodySelection>(*written->FindBody(kStreamMarsId)));
    written->AddToSelection(std::make_unique<TSkyPointSelection>(FixedVector3 {0, 0x7FFFFFFF, 0}));
    std::string bytes = WriteSkyStateBytes(*written);
    const std::string messier = StreamRecord(TMessierSelection(31), kCurrentStreamVersion);
    const std::string mars = StreamRecord(TSolarBodySelection(*written->FindBody(kStreamMarsId)), kCurrentStreamVersion);
    const std::size_t messierAt = bytes.find(messier);
    const std::size_t marsAt = bytes.find(mars);
    // Without these checks a record that was not found would give npos, and the offsets worked out
    // from it below would be meaningless.
    ASSERT_NE(messierAt, std::string::npos);
    ASSERT_NE(marsAt, std::string::npos);
    // M0 fails the validity test; body 777 is in no planet file.
    bytes.replace(messierAt + messier.size() - 4, 4, StreamBytes().Int32(0).text);
    // In both records the number is the last four bytes. Overwriting it in place leaves all
    // lengths alone, so the offset of Mars found earlier is still right after the Messier record
    // was changed.
    bytes.replace(marsAt + mars.size() - 4, 4, StreamBytes().Int32(777).text);

    std::unique_ptr<TSkyState> state = MakeState();
    state->Read(*SkyStreamOf(bytes), kCurrentStreamVersion);
    ASSERT_EQ(state->GetSelectionCount(), 1);
    EXPECT_EQ(state->GetSelection()[0]->tag, TSkyPointSelection::kClassId);
    const TSkyState opened(*SkyStreamOf(bytes), kCurrentStreamVersion, nullptr);
    EXPECT_EQ(opened.GetSelectionCount(), 1);
}

// Each case damages one thing in an otherwise good stream. Reading must fail with the assertion
// code both ways, and state, history, shared sets and list of open skies must be as before.
TEST_F(SkyStateStream, DamagedStreamsAreRefusedWithNothingChanged)
{
    std::unique_ptr<TSkyState> source = SkyWithHistory();
    const std::string good = WriteSkyStateBytes(*source);
    const std::size_t location = kStreamClockBytes;
    const std::size_t orientation = location + LocationRecord(*source, kCurrentStreamVersion).size();
    const std::size_t selectionCount = orientation + 4;
    const std::size_t selectionTag = selectionCount + 4;
    LHandleStream optionList;
    gOptionsManager->WriteOptionSets(optionList, kCurrentStreamVersion);
    // Found from the back, because the list is followed only by the 4-byte terminator while no
    // orbit or trail is toggled. With a stream of 2000 bytes and a list of 1000, it starts at 996.
    // The assertion below confirms the place by the set count found there.
    const std::size_t options = good.size() - static_cast<std::size_t>(optionList.GetLength()) - 4;
    ASSERT_EQ(good.substr(options, 4), StreamBytes().Int32(static_cast<std::int32_t>(
                                                           gOptionsManager->GetCurrentSets().size()))
                                           .text);
    // Overwrites as many bytes as it is given and inserts none, so the offsets worked out above
    // hold for every patched copy.
    const auto patched = [&good](std::size_t at, const std::string& bytes) {
        std::string copy = good;
        copy.replace(at, bytes.size(), bytes);
        return copy;
    };
    // The first option record one byte shorter than its stored length.
    std::string shortRecord = good;
    {
        const std::size_t lengthAt = options + 4;
        // The bytes go through uint8_t first because char may be signed, and a byte such as 0xC8
        // would otherwise spread ones over the higher bits. 00 00 01 2C gives 300.
        const auto length = static_cast<std::int32_t>(
            (static_cast<std::uint8_t>(good[lengthAt]) << 24) | (static_cast<std::uint8_t>(good[lengthAt + 1]) << 16) |
            (static_cast<std::uint8_t>(good[lengthAt + 2]) << 8) | static_cast<std::uint8_t>(good[lengthAt + 3]));
        shortRecord.replace(lengthAt, 4, StreamBytes().Int32(length + 1).text);
        // The padding byte keeps the following records in step with the raised length, so only the
        // mismatch inside this record can cause the refusal. The 8 covers the length field and
        // four bytes it does not count: with lengthAt 100 and length 300 the byte goes in at 408.
        shortRecord.insert(lengthAt + 8 + static_cast<std::size_t>(length), 1, '\0');
    }
    const std::string v2Unknown = StreamBytes()
                                      .Raw(good.substr(0, orientation))
                                      .Zeros(24)
                                      .Int32(0)
                                      .Int32(0)
                                      .Int32(1)
                                      .Tag("Qqqq")
                                      .Zeros(16)
                                      .Zeros(1)
                                      .text;
    struct Case {
        const char* what;
        std::string bytes;
        std::int32_t version;
    };
    // The first two cases pass undamaged bytes, so only the version number can be refused. The
    // last one keeps the 4-byte set count and six bytes more, which ends the stream inside the
    // first option record.
    const Case cases[] = {
        {"version 1", good, 1},
        {"version 21", good, 21},
        {"clock tag Xxxx", patched(0, "Xxxx"), kCurrentStreamVersion},
        {"location tag of an option set", patched(location, "PlOp"), kCurrentStreamVersion},
        {"unregistered selection tag", patched(selectionTag, "Zzzz"), kCurrentStreamVersion},
        {"selection count 0x7FFFFFFF", patched(selectionCount, StreamBytes().Int32(0x7FFFFFFF).text),
         kCurrentStreamVersion},
        {"orientation 4809", patched(orientation, StreamBytes().Int32(4809).text), kCurrentStreamVersion},
        {"v2 list with an unknown option tag", v2Unknown, 2},
        {"option record shorter than its length", shortRecord, kCurrentStreamVersion},
        {"cut inside the option list", good.substr(0, options + 10), kCurrentStreamVersion},
    };
    for (const Case& c : cases) {
        std::unique_ptr<TSkyState> state = SkyWithHistory();
        const std::string before = WriteSkyStateBytes(*state);
        const std::vector<std::string> globals = OptionSetRecords(gOptionsManager->GetCurrentSets());
        EXPECT_EQ(StreamErrorOf([&] { state->Read(*SkyStreamOf(c.bytes), c.version); }),
                  static_cast<std::int32_t>(platform::kCodeAssertion))
            << c.what;
        EXPECT_EQ(WriteSkyStateBytes(*state), before) << c.what;
        EXPECT_EQ(OptionSetRecords(gOptionsManager->GetCurrentSets()), globals) << c.what;
        EXPECT_EQ(state->GetUndoHistory().GetCount(), 1) << c.what;
        // Count and current position both 1 mean that the step is still there and still counts as
        // done, ready to be undone.
        EXPECT_EQ(state->GetUndoHistory().GetCurrent(), 1) << c.what;
        EXPECT_EQ(StreamErrorOf([&] { const TSkyState opened(*SkyStreamOf(c.bytes), c.version, nullptr); }),
                  static_cast<std::int32_t>(platform::kCodeAssertion))
            << c.what << " (new state)";
        // The two are source and state. A constructor that throws gets no destructor call for its
        // object, so the failed state must already be off the list by itself.
        EXPECT_EQ(TSkyState::AllSkyStates().size(), 2U) << "a refused new state leaves no trace";
    }
}

// The outer version 17 differs from the 5 being read and written, so a global left at 5 would
// show. The results of StreamErrorOf are ignored on purpose: the whole stream and the half one
// must both leave 17 behind.
TEST_F(SkyStateStream, StreamGlobalsAreRestoredWhateverTheOutcome)
{
    std::unique_ptr<TSkyState> source = MakeState();
    const std::string v5 = WriteSkyStateBytes(*source, 5);
    for (const std::string& bytes : {v5, v5.substr(0, v5.size() / 2)}) {
        const ScopedOptionsStreamVersion outer(17);
        std::unique_ptr<TSkyState> state = MakeState();
        StreamErrorOf([&] { state->Read(*SkyStreamOf(bytes), 5); });
        EXPECT_EQ(gOptionsStreamVersion, 17);
        StreamErrorOf([&] { const TSkyState opened(*SkyStreamOf(bytes), 5, nullptr); });
        EXPECT_EQ(gOptionsStreamVersion, 17);
        WriteSkyStateBytes(*state, 5);
        EXPECT_EQ(gOptionsStreamVersion, 17);
    }
}

} // namespace
