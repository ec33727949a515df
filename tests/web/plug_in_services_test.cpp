/*
 * Drives the services a plug-in can ask of the program: moving the location, aiming the front view
 * and finding an object. Each test writes a request into the probe's script, gives idle time, and
 * then reads the outcome from the location, the view, the sounds or the lock. StartProbe has to
 * come first, since the idle calls need a loaded plug-in and the checks need a view. ProbeIdle
 * calls the plug-in directly, while the inherited Idle goes through the list of idlers, which the
 * test of nested idling uses.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "astro/core/constants.h"
#include "astro/planet_surface_location.h"
#include "tests/web/plug_in_sky_fixture.h"

namespace {

// In radians, so about 0.2 of an arc second.
constexpr double kServiceTolerance = 1e-6;

class PlugInServices : public PlugInSkyTest {
protected:
    // One idle call of the probe alone: the sky's clock stays.
    void ProbeIdle()
    {
        const platform::ToolboxEvent event {};
        PlugIn(0).SpendTime(event);
    }
    // The view and one idling probe.
    ProbeCopy& StartProbe()
    {
        View();
        ProbeCopy& probe = folder_.AddProbe("service.plug");
        probe.Script().wishes.wantsIdle = 1;
        folder_.Load();
        return probe;
    }
    PlugInViewRecord Centre()
    {
        PlugInViewRecord record;
        TPlugInManager::FillViewRecord(View(), record);
        return record;
    }
    // Looks the location up on each call, so it stays right after a change or an Undo. The cast to
    // a reference throws std::bad_cast when the location is of another type.
    TPlanetSurfaceLocation& Location() const
    {
        return dynamic_cast<TPlanetSurfaceLocation&>(*sky_->GetViewingLocation());
    }
};

// The difference brought into the range from -pi to pi, so that directions on either side of the
// zero meridian compare as close: 6.28 and 0.01 differ by 6.27, which comes out as about -0.013.
double PlugInAngleDifference(double a, double b)
{
    return std::remainder(a - b, kTwoPi);
}

// A new location with a 40-character name keeps 31 of them, plays the
// plug-in location sound, and one Undo gives the old place back.
TEST_F(PlugInServices, ChangeLocationIsOneUndoableStep)
{
    ProbeCopy& probe = StartProbe();
    SphericalPosition before;
    Location().GetSurfacePosition(before);
    PlugInLocationRequest& request = probe.Script().location;
    SetPlugInFieldText(request.name, std::string(40, 'N'));
    request.latitude = -0.5;
    request.longitude = 2.5;
    request.elevation = 1200.0;
    request.zoneOffset = -3600 * 5;
    probe.Script().request = kPlugInRequestChangeLocation;
    // Emptied just before the request, so that the list compared below holds only what came after
    // it.
    app_->sounds.clear();
    ProbeIdle();

    EXPECT_EQ(std::string(Location().GetName()), std::string(31, 'N'));
    SphericalPosition after;
    Location().GetSurfacePosition(after);
    EXPECT_NEAR(after.latitude, -0.5, kServiceTolerance);
    EXPECT_NEAR(after.longitude, 2.5, kServiceTolerance);
    EXPECT_NEAR(Location().GetElevation(), 1200.0, 1e-9);
    EXPECT_EQ(Location().GetZoneOffset(), -18000);
    EXPECT_EQ(app_->sounds, (std::vector<std::int16_t>{9000}));

    Undo();
    SphericalPosition undone;
    Location().GetSurfacePosition(undone);
    EXPECT_NEAR(undone.latitude, before.latitude, kServiceTolerance);
    EXPECT_NEAR(undone.longitude, before.longitude, kServiceTolerance);
}

// The two aims centre the front view on an equatorial position or on one of
// the sky's orientation frame, at the view's scale or the given field of
// view, at once or panning.
TEST_F(PlugInServices, AimsCentreTheFrontView)
{
    struct Case {
        const char* what;
        std::uint8_t request;
        double longitude;
        double latitude;
        std::uint8_t setFieldOfView;
        double fieldOfView;
        std::uint8_t usePan;
        std::uint8_t pan;
    };
    const std::vector<Case> cases = {
        {"equatorial", kPlugInRequestAimEquatorial, 1.0, 0.3, 0, 0.0, 1, 0},
        {"equatorial with a field of view", kPlugInRequestAimEquatorial, 4.0, -0.2, 1, 0.5, 1, 0},
        {"equatorial panning", kPlugInRequestAimEquatorial, 1.2, 0.5, 0, 0.0, 1, 1},
        {"in the orientation frame", kPlugInRequestAimInFrame, 2.0, 0.4, 0, 0.0, 0, 0},
    };
    ProbeCopy& probe = StartProbe();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read afresh for each case, as the cases share one view: the second changes the scale and
        // the third has to keep the changed one.
        const double scale = View().GetProjection()->GetScale();
        PlugInAimRequest& aim = probe.Script().aim;
        aim = {};
        aim.longitude = c.longitude;
        aim.latitude = c.latitude;
        aim.setFieldOfView = c.setFieldOfView;
        aim.fieldOfView = c.fieldOfView;
        aim.usePan = c.usePan;
        aim.pan = c.pan;
        probe.Script().request = c.request;
        ProbeIdle();
        // Read after a single idle call, so a panning aim too has to have arrived by the time that
        // call returns.
        const PlugInViewRecord centre = Centre();
        if (c.request == kPlugInRequestAimEquatorial) {
            EXPECT_NEAR(PlugInAngleDifference(centre.rightAscension, c.longitude), 0.0, kServiceTolerance);
            EXPECT_NEAR(centre.declination, c.latitude, kServiceTolerance);
        } else {
            // The view record's longitude runs the opposite way to the request's: an aim at 2.0
            // has to come back as 2 pi - 2.0, about 4.283.
            EXPECT_NEAR(PlugInAngleDifference(kTwoPi - centre.longitude, c.longitude), 0.0, kServiceTolerance);
            EXPECT_NEAR(centre.latitude, c.latitude, kServiceTolerance);
        }
        const double expectedScale = c.setFieldOfView != 0 ? View().ScaleForFieldOfView(c.fieldOfView) : scale;
        EXPECT_NEAR(View().GetProjection()->GetScale(), expectedScale, expectedScale * 1e-9);
        EXPECT_EQ(View().GetViewSelection(), nullptr);
    }
}

// A find request searches the front view; with its again byte it goes on
// from the last find.
TEST_F(PlugInServices, FindContinuesWithItsAgainByte)
{
    ProbeCopy& probe = StartProbe();
    AddWalkLayer({"Probe One", "Probe Two"});
    PlugInFindRequest& find = probe.Script().find;
    // Lower case and only part of the names, yet it has to match both objects in turn.
    SetPlugInFieldText(find.name, "probe");
    probe.Script().request = kPlugInRequestFind;
    ProbeIdle();
    EXPECT_EQ(LockedName(), "Probe One");
    // The name stays in the script, so only this byte tells the continued find from a new one.
    find.again = 1;
    probe.Script().request = kPlugInRequestFind;
    ProbeIdle();
    EXPECT_EQ(LockedName(), "Probe Two");
    EXPECT_TRUE(unexpectedAlerts_.empty());
}

// Requests the program cannot take change nothing; those with bad values
// say so on standard error.
TEST_F(PlugInServices, RefusedRequestsChangeNothing)
{
    struct Case {
        const char* what;
        std::uint8_t request;
        bool nullData;
        bool reported;
        void (*prepare)(ProbeScript&);
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The prepare functions are plain function pointers, so their lambdas cannot capture; they
    // reach the NaN through this static variable.
    static double sNaN;
    sNaN = nan;
    // The first two are to be dropped without a word, the others reported. The latitude of 1.6
    // lies just beyond pi / 2, about 1.571, and 60,000 s is 16 hours 40 minutes.
    const std::vector<Case> cases = {
        {"an unknown request", 6, false, false, [](ProbeScript&) {}},
        {"no data", kPlugInRequestAimEquatorial, true, false, [](ProbeScript& s) { s.aim.latitude = 0.1; }},
        {"a NaN latitude", kPlugInRequestAimEquatorial, false, true, [](ProbeScript& s) { s.aim.latitude = sNaN; }},
        {"a latitude beyond the pole", kPlugInRequestAimInFrame, false, true,
         [](ProbeScript& s) { s.aim.latitude = 1.6; }},
        {"a zero field of view", kPlugInRequestAimEquatorial, false, true,
         [](ProbeScript& s) {
             s.aim.setFieldOfView = 1;
             s.aim.fieldOfView = 0.0;
         }},
        {"a zone of 60,000 s", kPlugInRequestChangeLocation, false, true,
         [](ProbeScript& s) { s.location.zoneOffset = 60000; }},
        {"a NaN elevation", kPlugInRequestChangeLocation, false, true,
         [](ProbeScript& s) { s.location.elevation = sNaN; }},
    };
    ProbeCopy& probe = StartProbe();
    const PlugInViewRecord before = Centre();
    const std::string place(Location().GetName());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProbeScript& script = probe.Script();
        script.aim = {};
        script.aim.longitude = 0.5;
        script.location = {};
        c.prepare(script);
        script.request = c.request;
        script.requestNullData = c.nullData ? 1 : 0;
        testing::internal::CaptureStderr();
        ProbeIdle();
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(errors.find("service.plug") != std::string::npos, c.reported) << errors;
        const PlugInViewRecord after = Centre();
        // Compared exactly, without a tolerance: a refused request may not move the view at all.
        EXPECT_EQ(after.rightAscension, before.rightAscension);
        EXPECT_EQ(after.declination, before.declination);
        EXPECT_EQ(std::string(Location().GetName()), place);
    }
    // Without a front view nothing is served.
    SetActiveSkyView(nullptr);
    // An aim that is good in itself, so that only the missing front view can keep it from being
    // served.
    probe.Script().aim = {};
    probe.Script().aim.longitude = 2.0;
    probe.Script().requestNullData = 0;
    probe.Script().request = kPlugInRequestAimEquatorial;
    ProbeIdle();
    EXPECT_EQ(Centre().rightAscension, before.rightAscension);
}

// While a find of the plug-in shows the "not found" note, whose loop gives
// idle time, that plug-in gets none.
TEST_F(PlugInServices, NoIdleCallWhileItsRequestIsServed)
{
    ProbeCopy& probe = StartProbe();
    AddWalkLayer({"Somewhere"});
    SetPlugInFieldText(probe.Script().find.name, "nowhere at all");
    probe.Script().request = kPlugInRequestFind;
    // Both counts start equal, so comparing them proves nothing unless noteShown confirms that the
    // handler ran.
    std::size_t idleCallsBefore = 0;
    std::size_t idleCallsDuring = 0;
    bool noteShown = false;
    // Queued before the idle call that opens the note, and run from inside the note's own loop.
    // The inner Idle must add no call to the probe's list, and the click on OK lets the note end
    // so that the outer call can return.
    events_.Add(true, [&] {
        noteShown = GetActiveModalWindow() != nullptr;
        idleCallsBefore = probe.Selectors().size();
        Idle();
        idleCallsDuring = probe.Selectors().size();
        std::string text;
        alert_fixtures::ClickFrontQuestionButton(LDialogHandler::kMsgOK, text);
    });
    Idle();
    EXPECT_TRUE(noteShown);
    EXPECT_EQ(idleCallsDuring, idleCallsBefore);
    // With the request finished, the plug-in has to get idle calls again.
    Idle();
    EXPECT_EQ(probe.Selectors().back(), kPlugInIdle);
}

} // namespace
