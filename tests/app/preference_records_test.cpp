/*
 * Pins down the byte layout, validation and repair of the preference, saved-state and
 * window-placement records, and of the planet-list expansion item. Small helpers turn a record
 * into bytes and back through an in-memory handle stream, so a test can compare exact bytes or
 * patch single offsets before reading. Damaged input is handled at two levels:
 * CheckPreferenceRecords throws on some values, while ReplaceOutOfRangePreferences repairs others
 * one field at a time. The two fixture builders supply records that differ from the defaults, so a
 * skipped or wrongly reset field shows up in the comparison.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "app/preference_records.h"
#include "astro/solar_body_record.h"
#include "framework/io/handle_stream.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"

namespace {

using PreferenceRecordBytes = std::vector<std::uint8_t>;

// Parses whitespace-separated hex numbers into bytes, so "ff ec" gives {0xFF, 0xEC}. Extra spaces
// are harmless, which lets the expected strings group their fields. Empty text gives an empty
// vector.
PreferenceRecordBytes PreferenceRecordHex(const std::string& text)
{
    std::istringstream in(text);
    PreferenceRecordBytes bytes;
    unsigned value = 0;
    // Extraction stops at the end of the text or at the first token that is not hex, so a typing
    // slip in an expected string shortens the result rather than raising an error.
    while (in >> std::hex >> value) {
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return bytes;
}

// Returns the stream's whole contents wherever its marker stands. The marker is moved to the start
// first, because after writing it sits at the end and a read from there would find nothing.
PreferenceRecordBytes PreferenceRecordContents(LHandleStream& stream)
{
    PreferenceRecordBytes bytes(static_cast<std::size_t>(stream.GetLength()));
    stream.SetMarker(0, platform::PositionMode::FromStart);
    stream.ReadBlock(bytes.data(), stream.GetLength());
    return bytes;
}

// The record type is deduced from both the record and the function pointer, so pairing a record
// with another record's writer does not compile.
template <typename Record>
PreferenceRecordBytes PreferenceRecordWritten(const Record& record,
                                              void (*write)(LStream&, const Record&))
{
    LHandleStream stream;
    write(stream, record);
    return PreferenceRecordContents(stream);
}

// Feeds the bytes to a reader through a fresh stream. The record starts out default-constructed,
// so a field the reader forgets keeps its default and fails a comparison with a fixture that holds
// something else.
template <typename Record>
Record PreferenceRecordRead(const PreferenceRecordBytes& bytes, void (*read)(LStream&, Record&))
{
    LHandleStream stream;
    stream.WriteBlock(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    // Writing leaves the marker after the last byte, so it has to go back before the reader can
    // see the data.
    stream.SetMarker(0, platform::PositionMode::FromStart);
    Record record;
    read(stream, record);
    // The reader must consume the record exactly. Stopping short or running over would shift
    // whatever follows the record in a longer stream.
    EXPECT_EQ(stream.GetMarker(), stream.GetLength());
    return record;
}

// A preferences record with every field away from its default.
PreferencesBlock PreferenceRecordChangedPreferences()
{
    // The values must also be acceptable ones: the replacement test uses this record as its
    // baseline and expects the fields a case does not touch to survive. A new field needs a value
    // here that is both in range and different from its default.
    PreferencesBlock block;
    block.allowMaximumZoomOut = 1;
    block.soundSetLoaded = 1;
    block.elevationStep = 0.5;
    // Deliberately not 0.5 / 1.5, the ratio that replacement derives from the step of 0.5 above,
    // so a kept ratio and a recomputed one can be told apart.
    block.elevationStepRatio = 0.25;
    block.showZenithAndNadir = 0;
    block.saveWarnings = 0;
    block.magnifyFoundObjects = 0;
    block.enlargeMoon = 0;
    block.dynamicScrolling = 0;
    block.panToFoundObjects = 0;
    block.reservedFlag = 1;
    block.panningSpeed = 250;
    block.zoomStep = 0.3;
    block.planetPathLength = 90;
    block.animationDelay = 12;
    block.realTimeUpdateInterval = 600;
    block.undoLevels = 7;
    block.sunHaloMode = 3;
    return block;
}

// A saved-state record with every field away from its default.
SavedStateBlock PreferenceRecordChangedState()
{
    // As with the preferences fixture, these values must pass the checks and lie inside their
    // fields' own ranges, or the replacement test would see untouched fields change.
    SavedStateBlock block;
    block.firstWord = 77;
    block.selectFoundObjects = 0;
    block.selectCentredObjects = 0;
    block.homeGazeAzimuth = 1.25;
    block.homeGazeAltitude = -0.5;
    block.optionsPanelIndex = 4;
    block.scrollBars = 0;
    block.colourDepthReminder = 0;
    block.savedTool = 6;
    block.planetSettingsTab = 1;
    block.messierSettingsTab = 2;
    // Negative on purpose: this tab is expected to survive replacement, whereas -1 in the planet,
    // Messier, constellation or comet tab becomes 0.
    block.spareTab = -3;
    block.constellationSettingsTab = 3;
    block.cometSettingsTab = 4;
    block.highlightName = 0;
    block.highlightBoundary = 1;
    block.highlightFigure = 1;
    block.highlightPicture = 0;
    block.timeStepUnit = 7;
    block.timeStepCount = -12;
    block.flowMode = 10111;
    block.screenMode = 2;
    block.altitudeFormat = 3;
    block.azimuthFormat = 9;
    block.rightAscensionFormat = 1;
    block.declinationFormat = 3;
    block.labelArrows = 0;
    block.standardFieldOfView = 0.75;
    // Three different 16-bit components reveal a swapped channel or a lost high byte.
    block.highlightColour = TRGBColour {0x1234, 0x5678, 0x9ABC};
    block.soundSetItem = 4;
    // The elements differ from one another, so a round trip also catches words stored in the wrong
    // order.
    block.spareWords = {-1, 2, 3, 4};
    block.infoWindowViewport = 0;
    block.toolbar = 0;
    block.dragFullWindows = 1;
    block.spareFlag = 1;
    block.advanceTimeDuringHandDrag = 1;
    block.printWithViewProportions = 0;
    block.spareFlagsSet = {0, 1, 0, 1, 0};
    block.spareFlagsClear = {1, 0};
    block.toolTips = 0;
    block.defaultOrientation = 4807;
    block.defaultFlip = 5810;
    return block;
}

// Turns the throwing check into a yes or no answer. A refusal must carry the assertion code;
// another code is reported as a failure but still returns false, and an exception of another type
// escapes to the test framework.
bool PreferenceRecordsPass(const PreferencesBlock& preferences, const SavedStateBlock& state)
{
    try {
        CheckPreferenceRecords(preferences, state);
        return true;
    } catch (const platform::CodeException& error) {
        EXPECT_EQ(error.Code(), static_cast<std::int32_t>(platform::kCodeAssertion));
        return false;
    }
}

} // namespace

// Fixes the stored format: big-endian numbers packed without padding, with one byte for a flag.
// For example, 3f d5 c2 8f 5c 28 f5 c3 at offset 2 is the elevation step 0.34, and 00 00 00 64 at
// offset 25 is the panning speed 100. Changing a default or the order of fields breaks this test.
TEST(PreferenceRecords, TheDefaultsAreWrittenByteForByte)
{
    EXPECT_EQ(PreferenceRecordWritten(PreferencesBlock {}, WritePreferencesBlock),
              PreferenceRecordHex("00 00 3f d5 c2 8f 5c 28 f5 c3 3f d0 3d 22 63 57 e1 6f 01 01 01 01 01 01 00 00 "
                                  "00 00 64 3f be b8 51 eb 85 1e b8 00 00 00 96 00 00 00 00 00 00 01 2c 00 00 "
                                  "00 32 00 02"));
    // Field widths vary: the options panel takes two bytes at offset 22, while the saved tool
    // takes four at offset 26. The last eight bytes are the orientation 0x12C5 (4805) and the flip
    // 0x16B4 (5812).
    EXPECT_EQ(PreferenceRecordWritten(SavedStateBlock {}, WriteSavedStateBlock),
              PreferenceRecordHex(
                  "00 00 00 01 01 01 40 09 21 fb 54 44 2d 18 3f db ec dc d1 e5 b1 d0 00 01 01 01 00 00 00 02 00 00 "
                  "00 00 00 00 00 00 00 00 01 00 00 01 00 00 00 02 00 00 00 03 00 00 27 81 00 00 00 00 00 02 00 05 "
                  "00 02 00 02 01 3f fc 00 00 00 00 00 00 dd dd 00 00 00 00 00 03 00 00 00 01 00 00 00 00 00 00 00 "
                  "00 00 00 00 00 01 01 00 00 00 01 01 01 01 01 01 00 00 01 00 00 12 c5 00 00 16 b4"));
    // Ties the published size constants to what the writers really emit, 55 bytes here and 123 for
    // the saved state, so a field added to a writer without updating its constant is caught.
    EXPECT_EQ(PreferenceRecordWritten(PreferencesBlock {}, WritePreferencesBlock).size(),
              static_cast<std::size_t>(kPreferencesBlockSize));
    EXPECT_EQ(PreferenceRecordWritten(SavedStateBlock {}, WriteSavedStateBlock).size(),
              static_cast<std::size_t>(kSavedStateBlockSize));
}

// Round trips alone would miss an error made the same way in reader and writer, such as two fields
// swapped in both. The byte comparisons in the other tests cover that side.
TEST(PreferenceRecords, EveryFieldComesBackAsWritten)
{
    const PreferencesBlock preferences = PreferenceRecordChangedPreferences();
    EXPECT_EQ(PreferenceRecordRead(PreferenceRecordWritten(preferences, WritePreferencesBlock), ReadPreferencesBlock),
              preferences);
    const SavedStateBlock state = PreferenceRecordChangedState();
    EXPECT_EQ(PreferenceRecordRead(PreferenceRecordWritten(state, WriteSavedStateBlock), ReadSavedStateBlock), state);
    const WindowPlacement placement {-20, 30, 400, 500, 1, 1};
    const PreferenceRecordBytes placementBytes = PreferenceRecordWritten(placement, WriteWindowPlacement);
    // The four coordinates are signed 16-bit values and the last two fields are single bytes: -20
    // is stored as ff ec, and 400 as 01 90.
    EXPECT_EQ(placementBytes, PreferenceRecordHex("ff ec 00 1e 01 90 01 f4 01 01"));
    EXPECT_EQ(PreferenceRecordRead(placementBytes, ReadWindowPlacement), placement);
}

// Patches a default record at fixed offsets, reads it and writes it again. Reading keeps a flag's
// raw byte, while writing turns a non-zero flag into 1, so a record with odd flag bytes does not
// come back byte for byte.
TEST(PreferenceRecords, FlagsReadAsStoredAndWriteAsOneAndShortFieldsKeepTheirLowByte)
{
    // Starting from valid default bytes keeps the rest of the record sound. The offsets below
    // depend on the layout, so they must move if a field is inserted before them.
    PreferenceRecordBytes bytes = PreferenceRecordWritten(SavedStateBlock {}, WriteSavedStateBlock);
    // Offset 107 is the first of the five spareFlagsSet bytes, stored as 1 by default.
    bytes[107] = 2;
    // Saved tool, time-step unit and screen mode: 32-bit words of which
    // only the low byte counts.
    bytes[28] = 0x01;
    // With the byte before it, the word becomes 00 00 01 05, or 261. Keeping the low byte gives 5;
    // a full 32-bit read would give 261.
    bytes[29] = 0x05;
    bytes[46] = 0x01;
    bytes[47] = 0x03;
    bytes[58] = 0x7F;
    // The word is now 00 00 7F 01, which must read as 1, so the higher byte is dropped rather than
    // making the mode out of range.
    bytes[59] = 0x01;
    const SavedStateBlock state = PreferenceRecordRead(bytes, ReadSavedStateBlock);
    EXPECT_EQ(state.spareFlagsSet[0], 2);
    EXPECT_EQ(state.savedTool, 5);
    EXPECT_EQ(state.timeStepUnit, 3);
    EXPECT_EQ(state.screenMode, 1);
    const PreferenceRecordBytes written = PreferenceRecordWritten(state, WriteSavedStateBlock);
    EXPECT_EQ(written[107], 1);
    // The stray 0x01 must not return on writing: bytes 26 to 29 hold the saved tool as a clean
    // 32-bit 5.
    EXPECT_EQ(PreferenceRecordBytes(written.begin() + 26, written.begin() + 30), PreferenceRecordHex("00 00 00 05"));
    EXPECT_EQ(PreferenceRecordBytes(written.begin() + 44, written.begin() + 48), PreferenceRecordHex("00 00 00 03"));

    PreferencesBlock preferences;
    // 0x80 has its lowest bit clear, so a writer that merely masked with 1 would store 0. Testing
    // for non-zero gives the expected 1.
    preferences.enlargeMoon = 0x80;
    EXPECT_EQ(PreferenceRecordWritten(preferences, WritePreferencesBlock)[21], 1);
}

TEST(PreferenceRecords, ClearingAPlacementZeroesAllTenBytes)
{
    // Non-zero values in all six fields make a missed one visible after clearing.
    WindowPlacement placement {1, 2, 3, 4, 5, 6};
    ClearWindowPlacement(placement);
    // Ten bytes are four 16-bit coordinates plus two single-byte fields. The parentheses matter:
    // PreferenceRecordBytes {10, 0} would be a vector of two elements.
    EXPECT_EQ(PreferenceRecordWritten(placement, WriteWindowPlacement), PreferenceRecordBytes(10, 0));
}

// Covers the check that throws, one changed field at a time on top of the defaults. NaN needs its
// own cases because every ordered comparison with it is false: a test written as "below the
// minimum or above the maximum" lets NaN through, while a negated "within the range" refuses it.
TEST(PreferenceRecords, TheChecksRefuseDamagedValuesNaNIncluded)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Boundary cases come in pairs where possible. An elevation step of 1,000,000 passes and
    // 1,000,000.5 fails; a time-step count of -500 passes and 501 fails. The flag cases show that
    // a stored 2 is refused for the reserved and print flags, though other flags may read back as
    // 2.
    const struct {
        const char* name;
        std::function<void(PreferencesBlock&, SavedStateBlock&)> change;
        bool passes;
    } cases[] = {
        {"defaults", [](PreferencesBlock&, SavedStateBlock&) {}, true},
        {"elevation step 1,000,000", [](PreferencesBlock& p, SavedStateBlock&) { p.elevationStep = 1000000.0; },
         true},
        {"elevation step 1,000,000.5",
         [](PreferencesBlock& p, SavedStateBlock&) { p.elevationStep = 1000000.5; }, false},
        {"elevation step negative", [](PreferencesBlock& p, SavedStateBlock&) { p.elevationStep = -0.1; }, false},
        {"elevation step NaN", [nan](PreferencesBlock& p, SavedStateBlock&) { p.elevationStep = nan; }, false},
        {"zoom step NaN", [nan](PreferencesBlock& p, SavedStateBlock&) { p.zoomStep = nan; }, false},
        {"path length -1", [](PreferencesBlock& p, SavedStateBlock&) { p.planetPathLength = -1; }, false},
        {"path length 1,000,000", [](PreferencesBlock& p, SavedStateBlock&) { p.planetPathLength = 1000000; },
         true},
        {"undo levels -1", [](PreferencesBlock& p, SavedStateBlock&) { p.undoLevels = -1; }, false},
        {"reserved flag 2", [](PreferencesBlock& p, SavedStateBlock&) { p.reservedFlag = 2; }, false},
        {"azimuth -1,000,001", [](PreferencesBlock&, SavedStateBlock& s) { s.homeGazeAzimuth = -1000001.0; },
         false},
        {"altitude NaN", [nan](PreferencesBlock&, SavedStateBlock& s) { s.homeGazeAltitude = nan; }, false},
        {"field of view infinite",
         [](PreferencesBlock&, SavedStateBlock& s) { s.standardFieldOfView = std::numeric_limits<double>::infinity(); },
         false},
        {"time steps 501", [](PreferencesBlock&, SavedStateBlock& s) { s.timeStepCount = 501; }, false},
        {"time steps -500", [](PreferencesBlock&, SavedStateBlock& s) { s.timeStepCount = -500; }, true},
        {"sound-set item 501", [](PreferencesBlock&, SavedStateBlock& s) { s.soundSetItem = 501; }, false},
        {"sound-set item -500", [](PreferencesBlock&, SavedStateBlock& s) { s.soundSetItem = -500; }, true},
        {"print flag 2", [](PreferencesBlock&, SavedStateBlock& s) { s.printWithViewProportions = 2; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh records for each case stop one case's damage from deciding the next result.
        PreferencesBlock preferences;
        SavedStateBlock state;
        c.change(preferences, state);
        EXPECT_EQ(PreferenceRecordsPass(preferences, state), c.passes);
    }
}

// Covers the repair step, for values that pass the throwing check but make no sense for their
// field. The changed fixture is the baseline, so the expected result shows both that the bad field
// got its fallback and that its neighbours were not reset along with it.
TEST(PreferenceRecords, AFieldOutsideItsOwnRangeTakesItsDefaultAndTheOthersKeepTheirs)
{
    using Change = std::function<void(PreferencesBlock&, SavedStateBlock&)>;
    // Default records supply the fallback values. The lambdas capture them by reference, so they
    // must outlive the loop that calls those lambdas.
    const PreferencesBlock p0;
    const SavedStateBlock s0;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each case: the stored change, then what the record holds afterwards.
    const struct {
        // The cases sit at the edges of the ranges: panning speed keeps 20 and 400 but replaces 19
        // and 401, and flow mode keeps 10110 but replaces 10109 and 10114. Azimuth formats have
        // gaps: 4 and 7 are replaced, while 8 and the fixture's 9 stay.
        const char* name;
        Change change;
        // Usually the field's default, but the step ratio is derived from the record's own
        // elevation step as step / (1 + step). The fixture's step of 0.5 gives 0.5 / 1.5, about
        // 0.333, not the 0.34 / 1.34 of a default record.
        Change expected;
    } cases[] = {
        {"step ratio 1", [](auto& p, auto&) { p.elevationStepRatio = 1.0; },
         [](auto& p, auto&) { p.elevationStepRatio = 0.5 / 1.5; }},
        {"step ratio NaN", [nan](auto& p, auto&) { p.elevationStepRatio = nan; },
         [](auto& p, auto&) { p.elevationStepRatio = 0.5 / 1.5; }},
        {"step ratio negative", [](auto& p, auto&) { p.elevationStepRatio = -0.01; },
         [](auto& p, auto&) { p.elevationStepRatio = 0.5 / 1.5; }},
        {"step ratio 0 kept", [](auto& p, auto&) { p.elevationStepRatio = 0.0; },
         [](auto& p, auto&) { p.elevationStepRatio = 0.0; }},
        {"panning speed 19", [](auto& p, auto&) { p.panningSpeed = 19; },
         [&](auto& p, auto&) { p.panningSpeed = p0.panningSpeed; }},
        {"panning speed 401", [](auto& p, auto&) { p.panningSpeed = 401; },
         [&](auto& p, auto&) { p.panningSpeed = p0.panningSpeed; }},
        {"panning speed 20 kept", [](auto& p, auto&) { p.panningSpeed = 20; },
         [](auto& p, auto&) { p.panningSpeed = 20; }},
        {"panning speed 400 kept", [](auto& p, auto&) { p.panningSpeed = 400; },
         [](auto& p, auto&) { p.panningSpeed = 400; }},
        {"animation delay -1", [](auto& p, auto&) { p.animationDelay = -1; },
         [](auto& p, auto&) { p.animationDelay = 0; }},
        {"real-time interval 0", [](auto& p, auto&) { p.realTimeUpdateInterval = 0; },
         [&](auto& p, auto&) { p.realTimeUpdateInterval = p0.realTimeUpdateInterval; }},
        {"Sun halo 0", [](auto& p, auto&) { p.sunHaloMode = 0; },
         [&](auto& p, auto&) { p.sunHaloMode = p0.sunHaloMode; }},
        {"Sun halo 4", [](auto& p, auto&) { p.sunHaloMode = 4; },
         [&](auto& p, auto&) { p.sunHaloMode = p0.sunHaloMode; }},
        {"options panel 0", [](auto&, auto& s) { s.optionsPanelIndex = 0; },
         [&](auto&, auto& s) { s.optionsPanelIndex = s0.optionsPanelIndex; }},
        {"saved tool 8", [](auto&, auto& s) { s.savedTool = 8; },
         [&](auto&, auto& s) { s.savedTool = s0.savedTool; }},
        {"saved tool 0 kept", [](auto&, auto& s) { s.savedTool = 0; }, [](auto&, auto& s) { s.savedTool = 0; }},
        {"saved tool 7 kept", [](auto&, auto& s) { s.savedTool = 7; }, [](auto&, auto& s) { s.savedTool = 7; }},
        {"planet tab -1", [](auto&, auto& s) { s.planetSettingsTab = -1; },
         [](auto&, auto& s) { s.planetSettingsTab = 0; }},
        {"Messier tab -1", [](auto&, auto& s) { s.messierSettingsTab = -1; },
         [](auto&, auto& s) { s.messierSettingsTab = 0; }},
        {"constellation tab -1", [](auto&, auto& s) { s.constellationSettingsTab = -1; },
         [](auto&, auto& s) { s.constellationSettingsTab = 0; }},
        {"comet tab -1", [](auto&, auto& s) { s.cometSettingsTab = -1; },
         [](auto&, auto& s) { s.cometSettingsTab = 0; }},
        {"step unit 0", [](auto&, auto& s) { s.timeStepUnit = 0; },
         [&](auto&, auto& s) { s.timeStepUnit = s0.timeStepUnit; }},
        {"step unit 9", [](auto&, auto& s) { s.timeStepUnit = 9; },
         [&](auto&, auto& s) { s.timeStepUnit = s0.timeStepUnit; }},
        {"step unit 8 kept", [](auto&, auto& s) { s.timeStepUnit = 8; }, [](auto&, auto& s) { s.timeStepUnit = 8; }},
        {"flow mode 10109", [](auto&, auto& s) { s.flowMode = 10109; },
         [&](auto&, auto& s) { s.flowMode = s0.flowMode; }},
        {"flow mode 10114", [](auto&, auto& s) { s.flowMode = 10114; },
         [&](auto&, auto& s) { s.flowMode = s0.flowMode; }},
        {"flow mode 10110 kept", [](auto&, auto& s) { s.flowMode = 10110; },
         [](auto&, auto& s) { s.flowMode = 10110; }},
        {"screen mode 3", [](auto&, auto& s) { s.screenMode = 3; },
         [&](auto&, auto& s) { s.screenMode = s0.screenMode; }},
        {"altitude format 4", [](auto&, auto& s) { s.altitudeFormat = 4; },
         [&](auto&, auto& s) { s.altitudeFormat = s0.altitudeFormat; }},
        {"azimuth format 4", [](auto&, auto& s) { s.azimuthFormat = 4; },
         [&](auto&, auto& s) { s.azimuthFormat = s0.azimuthFormat; }},
        {"azimuth format 7", [](auto&, auto& s) { s.azimuthFormat = 7; },
         [&](auto&, auto& s) { s.azimuthFormat = s0.azimuthFormat; }},
        {"azimuth format 0", [](auto&, auto& s) { s.azimuthFormat = 0; },
         [&](auto&, auto& s) { s.azimuthFormat = s0.azimuthFormat; }},
        {"azimuth format 8 kept", [](auto&, auto& s) { s.azimuthFormat = 8; },
         [](auto&, auto& s) { s.azimuthFormat = 8; }},
        {"right-ascension format 0", [](auto&, auto& s) { s.rightAscensionFormat = 0; },
         [&](auto&, auto& s) { s.rightAscensionFormat = s0.rightAscensionFormat; }},
        {"declination format 4", [](auto&, auto& s) { s.declinationFormat = 4; },
         [&](auto&, auto& s) { s.declinationFormat = s0.declinationFormat; }},
        {"field of view 0", [](auto&, auto& s) { s.standardFieldOfView = 0.0; },
         [&](auto&, auto& s) { s.standardFieldOfView = s0.standardFieldOfView; }},
        {"field of view above two pi", [](auto&, auto& s) { s.standardFieldOfView = 6.3; },
         [&](auto&, auto& s) { s.standardFieldOfView = s0.standardFieldOfView; }},
        {"orientation 4809", [](auto&, auto& s) { s.defaultOrientation = 4809; },
         [&](auto&, auto& s) { s.defaultOrientation = s0.defaultOrientation; }},
        {"flip 5808", [](auto&, auto& s) { s.defaultFlip = 5808; },
         [&](auto&, auto& s) { s.defaultFlip = s0.defaultFlip; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PreferencesBlock preferences = PreferenceRecordChangedPreferences();
        SavedStateBlock state = PreferenceRecordChangedState();
        c.change(preferences, state);
        // The check has to accept the damaged value, or the repair would never be reached in this
        // order; even a NaN step ratio passes here. Being an ASSERT, a failure ends the test and
        // the remaining cases do not run.
        ASSERT_TRUE(PreferenceRecordsPass(preferences, state));
        ReplaceOutOfRangePreferences(preferences, state);
        // The expectation is built from a second, untouched fixture, so comparing whole records
        // also catches a change to a field the case never mentioned.
        PreferencesBlock expectedPreferences = PreferenceRecordChangedPreferences();
        SavedStateBlock expectedState = PreferenceRecordChangedState();
        c.expected(expectedPreferences, expectedState);
        EXPECT_EQ(preferences, expectedPreferences);
        EXPECT_EQ(state, expectedState);
    }
}

// The item is a 32-bit format number, 6, then pairs of a 32-bit record id and a flag byte, closed
// by an id of 0. Sun, Earth, Moon and Mars form a small tree in which only the Sun and Earth have
// children.
TEST(PreferenceRecords, ThePlanetListMarksExpandedRecordsWithChildrenAndReadsOnlyItsItem)
{
    TSolarBodyRecord sun(1, 0);
    auto* earth = new TSolarBodyRecord(4, 1);
    earth->SetParent(&sun);
    auto* moon = new TSolarBodyRecord(5, 4);
    moon->SetParent(earth);
    auto* mars = new TSolarBodyRecord(6, 1);
    mars->SetParent(&sun);
    sun.SetChildrenListed(true);
    earth->SetChildrenListed(true);
    // The Moon and Mars are marked as listed although they have no children. The writer must still
    // store 0 for them, so the flag byte means "expanded and has children".
    moon->SetChildrenListed(true);
    mars->SetChildrenListed(true);
    LHandleStream written;
    WritePlanetListExpansion(written, sun);
    // Ids 1 and 4 carry flag 1, ids 5 and 6 carry 0, and the final four zero bytes are the closing
    // id, which has no flag byte.
    EXPECT_EQ(PreferenceRecordContents(written),
              PreferenceRecordHex("00 00 00 06  00 00 00 01 01  00 00 00 04 01  00 00 00 05 00  00 00 00 06 00 "
                                  "00 00 00 00"));

    const struct {
        const char* name;
        // Only these bytes count towards the length passed to the reader. Id 63 is hex, so 99,
        // which no record in the tree has; the pair after it must still take effect.
        std::string item;
        // Bytes that follow the item in the stream, chosen to do visible damage if read. In the
        // cut pair, 00 00 from the item joined with 00 01 00 from here would spell id 1 with flag
        // 0 and collapse the Sun, which must stay listed.
        std::string after;
        bool sunListed;
        bool earthListed;
    } cases[] = {
        {"an unknown id is skipped", "00 00 00 06  00 00 00 63 01  00 00 00 04 00  00 00 00 00", "", true, false},
        {"format 5 is ignored", "00 00 00 05  00 00 00 01 00  00 00 00 04 00  00 00 00 00", "", true, true},
        {"no closing 0: the list ends with the item", "00 00 00 06  00 00 00 04 00",
         "00 00 00 01 00  00 00 00 00", true, false},
        {"a pair cut by the item's end", "00 00 00 06  00 00 00 04 00  00 00", "00 01 00  00 00 00 00", true,
         false},
        {"too short for a format", "00 00", "", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The tree is shared between cases, so both flags go back to true. The items try to clear
        // them, and a flag still true afterwards means its record was left alone.
        sun.SetChildrenListed(true);
        earth->SetChildrenListed(true);
        const PreferenceRecordBytes item = PreferenceRecordHex(c.item);
        PreferenceRecordBytes bytes = item;
        const PreferenceRecordBytes after = PreferenceRecordHex(c.after);
        bytes.insert(bytes.end(), after.begin(), after.end());
        LHandleStream stream;
        stream.WriteBlock(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        stream.SetMarker(0, platform::PositionMode::FromStart);
        // The length is that of the item, not of the stream, so the reader must stop by counting
        // bytes when no closing 0 arrives.
        ReadPlanetListExpansion(stream, static_cast<std::int32_t>(item.size()), sun);
        EXPECT_EQ(sun.ChildrenListed(), c.sunListed);
        EXPECT_EQ(earth->ChildrenListed(), c.earthListed);
    }
}
