/*
 * Checks the coordinate texts of the location read-out, then drives its latitude and longitude
 * fields by clicks and keys over a real sky. An edit test places the observer, clicks a field,
 * presses keys and compares both the texts shown and the location the sky holds, because a key
 * moves the observer at once while the undoable change is posted when the edit ends. The fixture
 * supplies the sky, the read-out and the tick count that separates one typed entry from the next.
 * The last tests take the sky away or swap it in the middle of an edit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "astro/core/constants.h"
#include "astro/planet_surface_location.h"
#include "astro/space_location.h"
#include "framework/commands/commander.h"
#include "framework/commands/tab_group.h"
#include "framework/core/pascal_string.h"
#include "palettes/coordinate_field.h"
#include "palettes/location_readout.h"
#include "palettes/location_readout_text.h"
#include "platform/input_events.h"
#include "platform/ticks.h"
#include "platform/toolbox_event_codes.h"
#include "skyview/sky_state.h"
#include "skyview/undo_history.h"
#include "tests/palettes/location_readout_fixture.h"

namespace {

// -- The X, Y and Z texts --

TEST(ReadoutCoordinateText, SixCharactersThatKeepTheMagnitude)
{
    struct Row {
        double au;
        const char* text;
    };
    // Plain notation cuts digits and does not round: 12.345678 gives 12.345. A value whose sign
    // and whole digits need more than six characters goes to an exponent, so 123456.7 stays 123456
    // but -100000 becomes -1.0e5. The exponent form rounds: 9.999e9 carries into 1.0e10, and
    // -1.5e12 gives up its decimal to fit, as -2e12. Values that are not finite show a question
    // mark.
    const std::vector<Row> rows = {
        {0.5, "0.5000"},
        {-0.123456, "-0.123"},
        {12.345678, "12.345"},
        {12345.678, "12345."},
        {-1234.5, "-1234."},
        {123456.7, "123456"},
        {1234567.0, "1.23e6"},
        {-100000.0, "-1.0e5"},
        {1.5e12, "1.5e12"},
        {-1.5e12, "-2e12"},
        {9.999e9, "1.0e10"},
        {-1.7e308, "-2e308"},
        {std::numeric_limits<double>::quiet_NaN(), "?"},
        {-std::numeric_limits<double>::infinity(), "?"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.au);
        const std::string text = FormatReadoutCoordinate(row.au);
        EXPECT_EQ(text, row.text);
        EXPECT_LE(text.size(), kReadoutCoordinateWidth);
    }
}

// -- The read-out over a real sky --

// One key of an edit, and what both fields show after it.
struct ReadoutStep {
    std::uint8_t key;
    const char* latitude;
    const char* longitude;
};

// One edit of one field. The start texts are checked before the click, and the steps are pressed
// in order, so a step's texts depend on the keys before it.
struct ReadoutEditRow {
    const char* name;
    double latitude;
    double longitude;
    bool onLongitude;
    const char* startLatitude;
    const char* startLongitude;
    std::vector<ReadoutStep> steps;
};

// The Macintosh character codes of the up and down arrow keys, which step a field by one degree as
// + and - do.
constexpr std::uint8_t kReadoutUpKey = 30;
constexpr std::uint8_t kReadoutDownKey = 31;

TEST_F(ReadoutFixture, EditsMoveTheObserverKeyByKey)
{
    // A digit that would pass the limit starts the number over and keeps the hemisphere: 45 S then
    // 9 would be 459, so it shows 9 S. Texts are rounded but steps work on the exact value: 179.6
    // shows as 180 E, and one step east makes 180.6, which wraps to -179.4 or 179 W. Likewise -0.4
    // shows as 0 S and steps to 0.6, shown as 1 N. Exactly 0 has no hemisphere letter.
    const std::vector<ReadoutEditRow> rows = {
        {"digits then S, then digits past 90", 10.0, 20.0, false, "10 N", "20 E",
         {{'4', "4 N", "20 E"}, {'5', "45 N", "20 E"}, {'S', "45 S", "20 E"}, {'9', "9 S", "20 E"},
          {'5', "5 S", "20 E"}, {'n', "5 N", "20 E"}, {'N', "5 N", "20 E"}}},
        {"longitude past 180 starts over", 10.0, 20.0, true, "10 N", "20 E",
         {{'1', "10 N", "1 E"}, {'9', "10 N", "19 E"}, {'0', "10 N", "0"}, {'W', "10 N", "0"}}},
        {"90 N stepped up stays", 90.0, 0.0, false, "90 N", "0", {{kReadoutUpKey, "90 N", "0"}}},
        {"90 S stepped down stays", -90.0, 0.0, false, "90 S", "0", {{kReadoutDownKey, "90 S", "0"}}},
        {"179.6 E stepped east wraps west", 0.0, 179.6, true, "0", "180 E", {{kReadoutUpKey, "0", "179 W"}}},
        {"179.6 W stepped west wraps east", 0.0, -179.6, true, "0", "180 W", {{'-', "0", "179 E"}}},
        {"just south of the equator", -0.4, -0.4, false, "0 S", "0 W", {{'+', "1 N", "0 W"}}},
        {"exactly 0 refuses S until a digit", 0.0, 0.0, false, "0", "0", {{'S', "0", "0"}, {'7', "7 N", "0"}}},
    };
    for (const ReadoutEditRow& row : rows) {
        SCOPED_TRACE(row.name);
        PlaceAt(row.latitude, row.longitude);
        EXPECT_EQ(LatitudeShown(), row.startLatitude);
        EXPECT_EQ(LongitudeShown(), row.startLongitude);
        // The casts give both arms of the conditional the same base type, so either field can be
        // passed to Click.
        Click(row.onLongitude ? static_cast<TStepperField&>(readout_->LongitudeField())
                              : static_cast<TStepperField&>(readout_->LatitudeField()));
        for (const ReadoutStep& step : row.steps) {
            SCOPED_TRACE(std::string(1, static_cast<char>(step.key)));
            // The key counts as handled even when it changes nothing, as with S at exactly 0.
            EXPECT_TRUE(Press(step.key));
            EXPECT_EQ(LatitudeShown(), step.latitude);
            EXPECT_EQ(LongitudeShown(), step.longitude);
            // Every accepted key has already moved the observer.
            EXPECT_EQ(ReadoutShown(ReadoutDegrees(Place().latitude), 'S', 'N'), step.latitude);
            EXPECT_EQ(ReadoutShown(ReadoutDegrees(Place().longitude), 'W', 'E'), step.longitude);
        }
        Leave();
    }
}

TEST_F(ReadoutFixture, ALatitudeEditKeepsTheZoneAndALongitudeEditDerivesIt)
{
    // A zone of 3600 does not match a west longitude (12 W gives -3600 below), so it would change
    // if the latitude edit derived the zone.
    PlaceAt(51.5, -3.7, 3600);
    Click(readout_->LatitudeField());
    Press('5');
    Press('2');
    EXPECT_NEAR(Place().latitude, 52.0, 1e-9);
    EXPECT_NEAR(Place().longitude, -3.7, 1e-9);
    EXPECT_EQ(Surface().GetZoneOffset(), 3600);

    Press(9);
    ASSERT_EQ(LCommander::GetTarget(), &readout_->LongitudeField());
    // Without this pause the 1 and 2 could be taken as a continuation of the digits typed just
    // before.
    ticks_ += TStepperField::kNewEntryTicks;
    Press('1');
    Press('2');
    EXPECT_NEAR(Place().longitude, -12.0, 1e-9);
    EXPECT_EQ(Surface().GetZoneOffset(), ZoneFromLongitude(ReadoutDegrees(-12.0)));
    // At 15 degrees an hour 12 W is 0.8 of an hour, which goes to the whole hour, -3600 seconds.
    // The literal also catches an error in ZoneFromLongitude, which the line above would share.
    EXPECT_EQ(Surface().GetZoneOffset(), -3600);
}

TEST_F(ReadoutFixture, WhileHoveringALatitudeEditLeavesLongitudeAndZone)
{
    PlaceAt(20.0, -3.7, 3600);
    Surface().SetElevation(2.0e6);
    Surface().SetFixedInSpace(true);
    // A read-out that first meets the location while it hovers.
    delete readout_;
    readout_ = MakeReadout(state_.get());
    EXPECT_TRUE(readout_->IsHovering());
    EXPECT_FALSE(readout_->LongitudeField().IsEnabled());
    EXPECT_EQ(readout_->EditedLongitude(), 0.0);
    // Read after the elevation and the fixing in space are set, so that the comparison below
    // covers the latitude edit alone.
    const double longitude = Place().longitude;

    Click(readout_->LatitudeField());
    Press('3');
    Press('5');
    EXPECT_NE(readout_->EditedLatitude(), ReadoutDegrees(20.0));
    EXPECT_NEAR(Place().longitude, longitude, 1e-6);
    EXPECT_EQ(Surface().GetZoneOffset(), 3600);
    Leave();
    EXPECT_EQ(state_->GetUndoHistory().GetCount(), 1);
}

TEST_F(ReadoutFixture, WhileHoveringATypedLatitudeReadsBackAsTyped)
{
    // The location is set up before the read-out is made again, so at both elevations the read-out
    // first loads an observer who is already hovering.
    for (const double elevation : {1.0e5, 2.0e6}) {
        SCOPED_TRACE(elevation);
        PlaceAt(20.0, -3.7, 3600);
        Surface().SetElevation(elevation);
        Surface().SetFixedInSpace(true);
        delete readout_;
        readout_ = MakeReadout(state_.get());
        Click(readout_->LatitudeField());
        Press('3');
        Press('5');
        Leave();
        EXPECT_NEAR(Place().latitude, 35.0, 1e-6);
        // Load takes the value back from the location, so the next check covers the whole round
        // trip and not just the typed number left in the field.
        readout_->Load();
        EXPECT_NEAR(readout_->EditedLatitude(), ReadoutDegrees(35.0), 1e-8);
    }
}

TEST_F(ReadoutFixture, OneFinishedEditIsOneUndoableChange)
{
    PlaceAt(48.9, 2.3, 3600);
    const SphericalPosition before = Place();
    TUndoHistory& history = state_->GetUndoHistory();

    // Leaving without a change posts nothing.
    Click(readout_->LatitudeField());
    Press(13);
    EXPECT_EQ(history.GetCount(), 0);

    Click(readout_->LatitudeField());
    Press('4');
    Press('5');
    Press('S');
    // Tab moves on to the longitude without ending the edit as a whole: the count of 1 below
    // covers the changes to both fields.
    Press(9);
    ticks_ += TStepperField::kNewEntryTicks;
    Press('1');
    Press('0');
    Press('W');
    Press(13);
    EXPECT_EQ(LCommander::GetTarget(), &application_);
    ASSERT_EQ(history.GetCount(), 1);
    EXPECT_NEAR(Place().latitude, -45.0, 1e-9);
    EXPECT_NEAR(Place().longitude, -10.0, 1e-9);
    EXPECT_EQ(Surface().GetZoneOffset(), -3600);
    bool enabled = false;
    bool usesMark = false;
    std::uint16_t mark = 0;
    LPascalString255 undoText;
    state_->ProcessCommandStatus(LCommander::kCmdUndo, enabled, usesMark, mark, undoText);
    EXPECT_TRUE(enabled);
    // Compares the start of the text only, since the menu item may carry a shortcut after the
    // name.
    EXPECT_EQ(std::string(undoText.Text()).rfind("Undo Lat/Long Change", 0), 0u) << undoText.Text();

    history.Undo();
    // Exact equality, without a tolerance: Undo has to bring back the very values held before the
    // edit.
    EXPECT_EQ(Place().latitude, before.latitude);
    EXPECT_EQ(Place().longitude, before.longitude);
    EXPECT_EQ(Surface().GetZoneOffset(), 3600);
    // The read-out shows what the sky holds once reloaded.
    readout_->Load();
    // 48.9 rounded to whole degrees.
    EXPECT_EQ(LatitudeShown(), "49 N");
}

TEST_F(ReadoutFixture, OffTheSurfaceTheFieldsAreOutOfUse)
{
    state_->SetViewingLocation(std::make_unique<TSpaceLocation>(state_.get()));
    readout_->Load();
    EXPECT_FALSE(readout_->IsOnSurface());
    EXPECT_FALSE(readout_->LatitudeField().IsEnabled());
    EXPECT_FALSE(readout_->LongitudeField().IsVisible());
    // A refused select command keeps Tab from landing on a field that is out of use.
    EXPECT_FALSE(readout_->LatitudeField().ObeyCommand(LTabGroup::kCmdTabSelect, nullptr));
}

// -- The target's lifetime --

TEST_F(ReadoutFixture, ASkyThatGoesWhileEditedIsForgottenWithoutAnAction)
{
    PlaceAt(10.0, 20.0);
    Click(readout_->LatitudeField());
    Press('3');
    // The sky is destroyed with a typed change still unposted, so the read-out must drop its
    // pointer and the pending change together.
    state_.reset();
    EXPECT_EQ(readout_->GetShownTarget(), nullptr);
    EXPECT_FALSE(readout_->LatitudeField().IsVisible());
    // Keys and leaving reach nothing that is gone.
    if (LCommander::GetTarget() == &readout_->LatitudeField()) {
        Press('4');
    }
    Leave();
    // With no target both calls must simply return; the test passes here by not reaching the
    // destroyed sky.
    readout_->Load();
    readout_->Apply();
}

TEST_F(ReadoutFixture, AChangeOfSkyMidEditPostsIntoTheOldSky)
{
    std::unique_ptr<TSkyState> other = OnEarth();
    PlaceAt(10.0, 20.0);
    Click(readout_->LatitudeField());
    Press('3');
    // The edit has to be finished before the target is replaced. In the other order the typed 3
    // would be posted to the new sky's history.
    readout_->SetTarget(other.get());
    EXPECT_EQ(state_->GetUndoHistory().GetCount(), 1);
    EXPECT_EQ(other->GetUndoHistory().GetCount(), 0);
    EXPECT_NE(LCommander::GetTarget(), &readout_->LatitudeField());
    // The new sky is not moved by what was typed into the old one.
    EXPECT_NEAR(Place().latitude, 3.0, 1e-9);
    SphericalPosition position;
    Surface(*other).GetSurfacePosition(position);
    EXPECT_EQ(position.latitude, 0.0);
    // The other sky is local to this test while the read-out belongs to the fixture, so the
    // read-out lets go of it first.
    readout_->SetTarget(nullptr);
    other.reset();
}

} // namespace
