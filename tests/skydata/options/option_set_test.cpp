/*
 * Exercises the state shared by option sets: stream round trips in several versions, defaults and
 * reset, copying, and the show, hide and label toggles with the refreshes and messages they cause.
 * The stream tests write one set as a list entry and read it into a second set that holds other
 * values beforehand, so a field the reader leaves alone is noticed. The record classes are
 * registered before each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/drawing/text_style.h"
#include "framework/io/handle_stream.h"
#include "framework/ports/program_values.h"
#include "skydata/options/option_set.h"
#include "skydata/options/option_set_list.h"
#include "skydata/ports/sky_state.h"
#include "tests/skydata/options/test_option_sets.h"
#include "tests/support/layer_fakes.h"
#include "tests/support/options_fakes.h"
#include "tests/support/sky_fakes.h"

namespace {

// The two greys are the colour and the chart colour that SetDefaults gives. The bluish colour has
// three different components, so a swapped or repeated component would show in a comparison.
constexpr TRGBColour kLightGrey {0xCCCC, 0xCCCC, 0xCCCC};
constexpr TRGBColour kDarkGrey {0x3333, 0x3333, 0x3333};
constexpr TRGBColour kBluish {0x1000, 0x8000, 0xF000};

class OptionSetTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestOptionSets(); }
    // The stream version is a global that outlives a test, so it is put back for whichever test
    // runs next.
    void TearDown() override { gOptionsStreamVersion = kCurrentStreamVersion; }

    // The set written as a one-entry list in that version and read back into
    // the resident set.
    static void RoundTrip(TOptionSet& written, TOptionSet& resident, std::int32_t version)
    {
        LHandleStream stream;
        WriteOptionSetList({&written}, stream, version);
        // Writing leaves the marker behind the entry; the reader has to begin at the list's count.
        stream.SetMarker(0, platform::PositionMode::FromStart);
        ReadOptionSetList({&resident}, stream, version);
    }

    // Lets the set derive the colour itself, so the expectations hold no second copy of the
    // formula.
    static TRGBColour ChartColourOf(const TRGBColour& colour)
    {
        TOptionSet derived;
        derived.colour = colour;
        derived.DeriveChartColour();
        return derived.chartColour;
    }
};

} // namespace

TEST_F(OptionSetTest, BaseRecordsRoundTripInEveryVersionWithDefaultsForAbsentFields)
{
    TestGuideOptions written;
    written.SetDefaults();
    written.Hide();
    written.lessDetailWhileScrolling = true;
    written.labelsShown = true;
    written.colour = kBluish;
    // No version is expected to bring this value back: the chart colour read is either the default
    // or the one derived from the colour.
    written.chartColour = {1, 2, 3};
    written.textStyle->UseSystemFont();
    written.textStyle->SetSize(14);
    written.gridShown = true;

    struct Case {
        std::int32_t version;
        bool font;
        bool colour;
        bool labels;
    };
    // The flags say which fields a version holds. The font is there at 5 but not at 2, the colour
    // at 6 but not at 5, the labels at 8 but not at 6.
    const Case cases[] = {
        {1, false, false, false}, {2, false, false, false}, {5, true, false, false},
        {6, true, true, false},   {8, true, true, true},    {20, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        TestGuideOptions resident;
        resident.SetDefaults();
        // The resident set starts with values that are wrong for every case: the opposite label
        // flag, a red colour and size 30. Reading must replace them even when the version lacks
        // the field.
        resident.labelsShown = !c.labels;
        resident.colour = {0xFFFF, 0, 0};
        resident.textStyle->SetSize(30);
        RoundTrip(written, resident, c.version);

        EXPECT_FALSE(resident.shown);
        EXPECT_TRUE(resident.lessDetailWhileScrolling);
        EXPECT_TRUE(resident.gridShown);
        // Version 5, for example, gives size 14 and font 0 from the stream, but light grey, dark
        // grey and hidden labels from the defaults.
        EXPECT_EQ(resident.textStyle->GetSize(), c.font ? 14 : 9);
        EXPECT_EQ(resident.textStyle->GetFontNumber(), c.font ? 0 : 1);
        EXPECT_EQ(resident.colour, c.colour ? kBluish : kLightGrey);
        EXPECT_EQ(resident.chartColour, c.colour ? ChartColourOf(kBluish) : kDarkGrey);
        EXPECT_EQ(resident.labelsShown, c.labels);
    }
}

TEST_F(OptionSetTest, FontNumbersReadBackAsTheirFonts)
{
    struct Case {
        std::int16_t number;
        const char* name;
        std::int16_t readNumber;
        const LPascalString255& readName;
    };
    const Case cases[] = {
        {0, "", 0, gSystemFontName},
        {1, "", 1, gApplicationFontName},
        // Another number is looked up again by name; without one it is the
        // application font.
        {7, "", 1, gApplicationFontName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        TestGuideOptions written;
        written.textStyle->SetFontName(LPascalString255(c.name));
        written.textStyle->SetFontNumber(c.number);
        TestGuideOptions resident;
        // No case expects 5, so a font number that was not read would be noticed.
        resident.textStyle->SetFontNumber(5);
        RoundTrip(written, resident, kCurrentStreamVersion);
        EXPECT_EQ(resident.textStyle->GetFontNumber(), c.readNumber);
        LPascalString255 name;
        resident.textStyle->GetFontName(name);
        EXPECT_EQ(name, c.readName);
    }
}

TEST_F(OptionSetTest, ResetTurnsOffWhatTheSetsOwnDefaultsTurnOn)
{
    TestStarOptions stars;
    stars.colour = {0xFFFF, 0, 0};
    stars.textStyle->SetSize(20);
    stars.textStyle->UseSystemFont();
    stars.lessDetailWhileScrolling = true;

    stars.SetDefaults();
    EXPECT_TRUE(stars.shown);
    EXPECT_FALSE(stars.lessDetailWhileScrolling);
    EXPECT_TRUE(stars.labelsShown);
    EXPECT_EQ(stars.extra, TestStarOptions::kDefaultExtra);
    EXPECT_EQ(stars.colour, kLightGrey);
    EXPECT_EQ(stars.chartColour, kDarkGrey);
    EXPECT_EQ(stars.textStyle->GetSize(), 9);
    EXPECT_EQ(stars.textStyle->GetFontNumber(), 1);

    // Values are moved away from the defaults again, so Reset has something to restore. The labels
    // are still on from SetDefaults and must end up off.
    stars.Hide();
    stars.colour = {0xFFFF, 0, 0};
    stars.textStyle->SetSize(20);
    stars.Reset();
    EXPECT_TRUE(stars.shown);
    EXPECT_FALSE(stars.labelsShown);
    EXPECT_EQ(stars.extra, TestStarOptions::kDefaultExtra);
    EXPECT_EQ(stars.colour, kLightGrey);
    EXPECT_EQ(stars.chartColour, kDarkGrey);
    EXPECT_EQ(stars.textStyle->GetSize(), 9);
}

TEST_F(OptionSetTest, CopyFromTakesBothColoursAsTheyAre)
{
    TestStarOptions source;
    source.Hide();
    source.lessDetailWhileScrolling = true;
    source.labelsShown = true;
    source.colour = kBluish;
    // This is not the colour derived from kBluish, so it survives only if copying takes it over
    // without deriving it anew.
    source.chartColour = {1, 2, 3};
    source.textStyle->SetFontName(LPascalString255("Courier"));
    source.textStyle->SetFontNumber(7);
    source.textStyle->SetSize(12);
    source.extra = 99;

    TestStarOptions copy;
    copy.SetDefaults();
    copy.CopyFrom(source);
    EXPECT_FALSE(copy.shown);
    EXPECT_TRUE(copy.lessDetailWhileScrolling);
    EXPECT_TRUE(copy.labelsShown);
    EXPECT_EQ(copy.colour, kBluish);
    EXPECT_EQ(copy.chartColour, (TRGBColour {1, 2, 3}));
    EXPECT_EQ(copy.textStyle->GetFontNumber(), 7);
    EXPECT_EQ(copy.textStyle->GetSize(), 12);
    LPascalString255 name;
    copy.textStyle->GetFontName(name);
    EXPECT_EQ(name, LPascalString255("Courier"));
    EXPECT_EQ(copy.extra, 99);
}

TEST_F(OptionSetTest, ShowAndHideRefreshAnInstalledTogglerAfterAChange)
{
    TestStarOptions stars;
    // Without a palette there is nothing to refresh.
    stars.Show();
    // Leaves the set hidden, which makes the first Hide after the palette exists a call without a
    // change.
    stars.Hide();

    FakeSkyApplication application;
    FakeTogglerPalette toggler;
    stars.Hide();
    EXPECT_EQ(toggler.refreshed, 0);   // no change
    stars.Show();
    EXPECT_TRUE(stars.shown);
    EXPECT_EQ(toggler.refreshed, 1);
    stars.ToggleShown();
    EXPECT_FALSE(stars.shown);
    stars.ToggleShown();
    EXPECT_TRUE(stars.shown);
    // Show counts one refresh and the two toggles one each, 1 + 2 = 3; the Hide that changed
    // nothing adds none.
    EXPECT_EQ(toggler.refreshed, 3);
}

TEST_F(OptionSetTest, ShiftTogglesTheLabelsOfAShownSet)
{
    FakeSkyState state;
    MessageRecorder recorder;
    state.AddListener(&recorder);
    TestStarOptions stars;
    stars.Show();
    stars.labelsShown = false;

    // Without Shift the call returns false and touches neither the labels nor the state, so the
    // caller can go on with the ordinary toggle.
    EXPECT_FALSE(stars.ToggleAlternateWithShift(state));
    EXPECT_FALSE(stars.labelsShown);
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_FALSE(state.changed);

    // Shift counts as held until the end of the test, so the checks without it have to come first.
    const HeldShiftKey shift;
    EXPECT_TRUE(stars.ToggleAlternateWithShift(state));
    EXPECT_TRUE(stars.labelsShown);
    EXPECT_TRUE(stars.shown);
    // One toggle sends one message, and the set itself stays shown.
    EXPECT_EQ(recorder.messages, std::vector<std::int32_t> {kMsgSkyStateChanged});
    EXPECT_TRUE(state.changed);
    EXPECT_TRUE(stars.ToggleAlternateWithShift(state));
    EXPECT_FALSE(stars.labelsShown);

    // A hidden set gets its labels and leaves showing it to the caller.
    state.changed = false;
    // The two toggles above left messages behind, which would spoil the check that a hidden set
    // sends none.
    recorder.messages.clear();
    stars.Hide();
    // The labels go from off to on, yet the result is false, as it is without Shift.
    EXPECT_FALSE(stars.ToggleAlternateWithShift(state));
    EXPECT_TRUE(stars.labelsShown);
    EXPECT_FALSE(stars.shown);
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_FALSE(state.changed);
}
