/*
 * Checks the two status panes of a sky window, one for the time and one for the place, against the
 * sky state the fixture builds. Most tests change the clock or the viewing location and then ask
 * the pane for its text or for the values a drag would carry, so a pane that kept stale copies
 * would fail. One test builds the plain time pane without a sky, where the times and the object
 * come from setters instead. The last sends presses through the panes and watches where a double
 * click ends up: with the state's commander or with the installed dialog opener.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "astro/calendar.h"
#include "astro/planet_surface_location.h"
#include "astro/sky_messages.h"
#include "astro/space_location.h"
#include "astro/time_flow.h"
#include "framework/drawing/draw_context.h"
#include "platform/installed.h"
#include "skydata/layers/sky_point_selection.h"
#include "skyview/ports/drag_support.h"
#include "skyview/ports/shell_dialogs.h"
#include "skyview/sky_drag_sources.h"
#include "skyview/sky_status_panes.h"
#include "tests/skyview/sky_view_fixture.h"

namespace {

// Records the commands that reach the sky state's owner.
class StatusPaneCommandRecorder : public LCommander {
public:
    StatusPaneCommandRecorder() : LCommander(nullptr) {}
    bool ObeyCommand(std::int32_t command, void* /*param*/) override
    {
        commands.push_back(command);
        return true;
    }
    std::vector<std::int32_t> commands;
};

class StatusPaneDialogOpener : public TLocationDialogOpener {
public:
    void OpenLocationDialog(TSkyState& state) override { states.push_back(&state); }
    std::vector<TSkyState*> states;
};

std::string StatusPaneText(const LPascalString& text)
{
    // A Pascal string keeps its length in the first byte, so the characters start one further on.
    // The length is passed explicitly, so no terminating zero is needed.
    return {reinterpret_cast<const char*>(text.RawString()) + 1, text.Length()};
}

class SkyStatusPanesTest : public SkyViewFixture {
protected:
    SkyStatusPanesTest() : window_(MakeWindow()) {}

    SPaneInfo PaneInfo(std::int16_t width = 165)
    {
        // The pane lies at left 1, top 100 and is 17 high, so it ends at 117; a second pane in the
        // same window needs a top beyond that.
        SPaneInfo info = window_test::PaneFrame(window_, 1, 100, width, 17);
        info.bindings = {true, false, false, true};
        return info;
    }

    // Two presses close together: a double click, or the first of them.
    static void ClickOn(LPane& pane, std::uint32_t when)
    {
        // The press goes straight to the pane, 5 pixels in from its top left corner. Its time is
        // the caller's number, so whether two presses pair up does not depend on how fast the test
        // runs.
        platform::ToolboxRect frame {};
        pane.CalcPortFrameRect(frame);
        MouseDownRecord record;
        record.portPoint = {static_cast<std::int16_t>(frame.top + 5), static_cast<std::int16_t>(frame.left + 5)};
        record.localPoint = record.portPoint;
        record.event.time = when;
        pane.Click(record);
    }

    LWindow& window_;
};

TEST_F(SkyStatusPanesTest, ClockPaneShowsTheLocalTimeOfASurfaceAndUniversalTimeInSpace)
{
    auto surface = std::make_unique<TPlanetSurfaceLocation>(state_.get(), TPlanetSurfaceLocation::kEarthId);
    // The offset must not be zero, or the local and universal days would be equal and the
    // inequality below would fail.
    surface->SetZoneOffset(36000);
    state_->SetViewingLocation(std::move(surface));
    state_->GetTimeFlow()->SetJulianDay(2460000.25, false);
    TClockStatusPane pane(PaneInfo(), *state_, true);

    EXPECT_FALSE(pane.ShowsUniversalTime());
    EXPECT_DOUBLE_EQ(pane.UniversalJulianDay(), 2460000.25);
    // AddZoneOffset changes its argument in place, so the expected local day starts as a copy of
    // the universal one.
    double local = 2460000.25;
    state_->GetViewingLocation()->AddZoneOffset(local);
    EXPECT_DOUBLE_EQ(pane.LocalJulianDay(), local);
    EXPECT_NE(pane.LocalJulianDay(), pane.UniversalJulianDay());

    // The expected texts come from the same formatter, so this checks which day and which time
    // scale the pane picks, not how a date is written.
    const auto expectTexts = [&](double julianDay, bool universal) {
        CalendarDate date;
        DateFromJulianDay(julianDay, date);
        LPascalString255 date0;
        LPascalString255 time0;
        FormatDateTime(date, date0, time0, false, universal);
        LPascalString255 dateText;
        LPascalString255 timeText;
        pane.GetTimeTexts(dateText, timeText);
        EXPECT_EQ(StatusPaneText(dateText), StatusPaneText(date0));
        EXPECT_EQ(StatusPaneText(timeText), StatusPaneText(time0));
    };
    expectTexts(local, false);

    // The clock moves: the pane follows.
    state_->GetTimeFlow()->SetJulianDay(2460100.5, false);
    EXPECT_DOUBLE_EQ(pane.UniversalJulianDay(), 2460100.5);
    expectTexts(pane.LocalJulianDay(), false);

    // An observer in space keeps no local time.
    state_->SetViewingLocation(std::make_unique<TSpaceLocation>(state_.get()));
    EXPECT_TRUE(pane.ShowsUniversalTime());
    expectTexts(2460100.5, true);
    LPascalString255 dateText;
    LPascalString255 timeText;
    // The comparison above would also pass if the formatter left the mark out of both texts, so
    // the mark is looked for directly.
    pane.GetTimeTexts(dateText, timeText);
    EXPECT_NE(StatusPaneText(timeText).find("UT"), std::string::npos);
}

TEST_F(SkyStatusPanesTest, ClockPaneFollowsTheFlowAndStepWithTheirIcons)
{
    TClockStatusPane pane(PaneInfo(), *state_, true);
    struct Case {
        std::int32_t mode;
        std::int16_t icon;
    };
    const Case cases[] = {
        {kFlowBackward, kFlowIconRewind},
        {kFlowStopped, kFlowIconStop},
        {kFlowForward, kFlowIconPlay},
        {kFlowRealTime, kFlowIconSystemPlay},
    };
    for (const Case& test : cases) {
        state_->GetTimeFlow()->SetFlowMode(test.mode, false);
        EXPECT_EQ(pane.FlowMode(), test.mode);
        EXPECT_EQ(pane.DragFlowMode(), test.mode);
        EXPECT_EQ(TTimeStatusPane::FlowIconFor(test.mode), test.icon);
    }
    EXPECT_EQ(TTimeStatusPane::FlowIconFor(0), 0);

    // The count and the unit differ, so a pane that swapped them would be noticed.
    state_->GetTimeFlow()->SetStep(3, 5);
    EXPECT_EQ(pane.DragStepCount(), 3);
    EXPECT_EQ(pane.DragStepUnit(), 5);
    EXPECT_TRUE(pane.CarriesFlow());
    EXPECT_EQ(pane.DragSkyState(), state_.get());
    EXPECT_EQ(pane.DragObject(), nullptr);
    EXPECT_EQ(FindDragSource(pane.Serial()), &pane);
    EXPECT_DOUBLE_EQ(pane.DragUniversalJulianDay(), state_->GetTimeFlow()->GetJulianDay());

    // It draws, with or without the icons in the resources.
    window_.UpdatePort();
}

TEST_F(SkyStatusPanesTest, TimePaneWithoutASkyCarriesItsOwnTimeAndObject)
{
    auto pane = std::make_unique<TTimeStatusPane>(PaneInfo(), nullptr, false);
    // The times lie half a day apart, so the drag check below shows that the first one is taken as
    // universal.
    pane->SetTimes(2451545.0, 2451545.5, false);
    TSkyPointSelection object(FixedVector3 {0x7FFFFFFF, 0, 0});
    pane->SetObject(&object);
    EXPECT_EQ(pane->DragSkyState(), nullptr);
    EXPECT_FALSE(pane->CarriesFlow());
    EXPECT_DOUBLE_EQ(pane->DragUniversalJulianDay(), 2451545.0);
    EXPECT_EQ(pane->DragObject(), &object);
    // The serial is copied now because the pane is gone when it is looked up again. A serial that
    // outlives its pane must then find nothing, not a dangling pointer.
    const std::uint32_t serial = pane->Serial();
    EXPECT_EQ(FindDragSource(serial), pane.get());
    pane.reset();
    EXPECT_EQ(FindDragSource(serial), nullptr);
}

TEST_F(SkyStatusPanesTest, LocationPaneCutsTheNameTo77Pixels)
{
    TLocationStatusPane pane(PaneInfo(), *state_, nullptr);
    struct Case {
        const char* name;
        bool cut;
    };
    const Case cases[] = {
        {"Sydney", false},
        {"Llanfairpwllgwyngyll Anglesey W", true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        state_->GetViewingLocation()->SetName(test.name);
        // The name is cut by its drawn width, and the check below measures with the shared draw
        // context, so the pane takes the focus first.
        ASSERT_TRUE(pane.FocusDraw());
        LPascalString255 shown;
        pane.GetShownName(shown);
        const std::string text = StatusPaneText(shown);
        if (test.cut) {
            // The long name has 31 characters, so at most 30 may be shown, and three of those are
            // the dots.
            EXPECT_LT(text.size(), std::string(test.name).size());
            EXPECT_EQ(text.substr(text.size() - 3), "...");
        } else {
            EXPECT_EQ(text, test.name);
        }
        // The limit holds for the whole shown string, dots included.
        EXPECT_LE(gDrawContext.StringWidth(shown.RawString()), kLocationNameWidth);
    }
    EXPECT_EQ(pane.DragSkyState(), state_.get());
}

TEST_F(SkyStatusPanesTest, ToolTipTextsTellHowToDragWithTheAltKey)
{
    LPascalString255 location;
    LPascalString255 time;
    location.AssignIndexedString(kStatusPaneHelpList + 1000, kLocationStatusHelpIndex);
    time.AssignIndexedString(kStatusPaneHelpList + 1000, kTimeStatusHelpIndex);
    // The texts are compared whole, carriage returns included, so rewording the string resource
    // means changing them here too.
    EXPECT_EQ(StatusPaneText(location),
              "Shows your current location.\r\rTo set another window to this location, drag this location to that "
              "window.\r\rHint: to also copy the gaze direction, hold down the Alt key.");
    EXPECT_EQ(StatusPaneText(time),
              "Shows your current viewing time.\r\rTo set another window to this time, drag this time to that window.");
}

TEST_F(SkyStatusPanesTest, DoubleClicksToggleTheTimePaletteAndOpenTheLocationDialog)
{
    // The flag is global, so its old value is put back at the end for the tests that follow.
    const bool dragsWere = gDragSupported;
    gDragSupported = false;
    StatusPaneCommandRecorder owner;
    state_->SetSuperCommander(&owner);
    StatusPaneDialogOpener opener;
    // Declared after the opener, so it is destroyed first and the installation never outlasts the
    // object it points to.
    const platform::ScopedInstall<TLocationDialogOpener> installed(&opener);
    auto* time = new TClockStatusPane(PaneInfo(), *state_, true);
    SPaneInfo locationInfo = PaneInfo(100);
    locationInfo.top = 130;
    auto* location = new TLocationStatusPane(locationInfo, *state_, nullptr);

    // The last click is remembered outside any one pane, so a press left over from an earlier test
    // could otherwise pair with the first one here.
    LPane::ForgetLastClick();
    ClickOn(*time, 1000);
    EXPECT_TRUE(owner.commands.empty());
    ClickOn(*time, 1010);
    EXPECT_EQ(owner.commands, std::vector<std::int32_t> {kCmdToggleTimePalette});

    ClickOn(*location, 5000);
    EXPECT_TRUE(opener.states.empty());
    ClickOn(*location, 5010);
    EXPECT_EQ(opener.states, std::vector<TSkyState*> {state_.get()});
    // Still the single command from the clock: the location pane's double click went to the opener
    // only.
    EXPECT_EQ(owner.commands.size(), 1U);

    // The recorder is a local, while the state belongs to the fixture and outlives it, so the link
    // is cut before the recorder goes.
    state_->SetSuperCommander(nullptr);
    gDragSupported = dragsWere;
}

} // namespace
