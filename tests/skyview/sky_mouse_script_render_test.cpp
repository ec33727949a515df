/*
 * Drives a sky window with scripted mouse input and checks what the selection, the Undo item, the
 * projection and the backing image hold afterwards. The fixture points the view midway between two
 * catalogue stars, so tests work out where to click from sky directions instead of fixed pixels.
 * In the drag tests the moves and the release are queued first and Press comes last, because the
 * checks that follow it expect the whole gesture to be over. Expected values such as the old gaze,
 * scale and image are read before the gesture, since the gesture changes them.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "astro/core/constants.h"
#include "astro/core/fixed_vector.h"
#include "astro/core/vector3.h"
#include "astro/planet_surface_location.h"
#include "astro/sky_projection.h"
#include "astro/time_flow.h"
#include "framework/commands/undoer.h"
#include "platform/popup_menu.h"
#include "platform/qt/host_window_qt.h"
#include "skydata/stars/sao_star_selection.h"
#include "skyview/sky_document.h"
#include "skyview/sky_state.h"
#include "skyview/undo_history.h"
#include "skyview/sky_tracker_measuring.h"
#include "skyview/sky_view.h"
#include "tests/skyview/mouse_script_fixture.h"

namespace {

// J2000.0, the time that stands still in the script's sky.
constexpr double kMouseScriptJulianDay = 2451545.0;
// The observer: 80 degrees north, where the Sun stays far below the horizon
// in January, at the longitude that puts Deneb high in the north-west.
constexpr double kMouseScriptLatitude = 80.0;
constexpr double kMouseScriptLongitude = -179.2;
// S1 and S2: Deneb and 61 Cygni of the fixture table, 7.6 degrees apart.
constexpr std::int32_t kMouseScriptFirstStar = 49941;
constexpr std::int32_t kMouseScriptSecondStar = 70919;
// The context menu's "Centre".
constexpr std::int32_t kMouseScriptCentreCommand = 1003;

// The fixture star's J2000.0 direction, the frame of objects' directions.
FixedVector3 MouseScriptStarDirection(const datawriter::SAOStarInput& star)
{
    // Turns right ascension and declination, both in radians, into a unit vector: 0 and 0 give (1,
    // 0, 0), and a declination of 90 degrees gives (0, 0, 1).
    return VectorToFixed(Vector3(std::cos(star.declination) * std::cos(star.rightAscension),
                                 std::cos(star.declination) * std::sin(star.rightAscension),
                                 std::sin(star.declination)));
}

// The Edit menu's Undo item of the sky, without its shortcut.
std::string MouseScriptUndoText(TSkyState& state)
{
    // The status call fills all four answers, but only the text is used here.
    bool enabled = false;
    bool usesMark = false;
    std::uint16_t mark = 0;
    LPascalString255 name;
    state.ProcessCommandStatus(LCommander::kCmdUndo, enabled, usesMark, mark, name);
    const std::string text(name.Text());
    // The shortcut follows a tab. A text without a tab is returned whole, since find then gives
    // npos and substr takes everything.
    return text.substr(0, text.find('\t'));
}

// Degrees of an angle written as degrees, minutes and seconds: the numbers
// of the text in order, whatever marks stand between them.
double MouseScriptDegreesOf(const std::string& text)
{
    // For example, 7, 36 and 18 in the text give 7 + 36/60 + 18/3600 = 7.605 degrees. A minus sign
    // is skipped like other marks, so the result is never negative, and a text without digits
    // gives 0.
    std::vector<double> numbers;
    for (std::size_t at = 0; at < text.size();) {
        // The cast is needed because isdigit is undefined for negative values, which the bytes of
        // a degree sign can be where char is signed.
        if (std::isdigit(static_cast<unsigned char>(text[at])) != 0) {
            std::size_t end = at;
            // A point continues a number but cannot begin one, so ".5" would be read as 5.
            while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) != 0 || text[end] == '.')) {
                ++end;
            }
            numbers.push_back(std::atof(text.substr(at, end - at).c_str()));
            at = end;
        } else {
            ++at;
        }
    }
    double degrees = 0.0;
    double unit = 1.0;
    for (const double number : numbers) {
        degrees += number * unit;
        unit /= 60.0;
    }
    return degrees;
}

// A sky document of the small sky in an 800 x 600 window, the sky at
// J2000.0 with its time stopped, looking between S1 and S2.
class SkyMouseScript : public SkyMouseScriptFixture {
protected:
    // The base fixture is set up first, then the home location, the document, the stopped time and
    // the gaze. The mouse comes last because it needs the window's widget and position.
    void SetUp() override
    {
        SkyMouseScriptFixture::SetUp();
        home_.SetLatitude(kMouseScriptLatitude * kRadiansPerDegree);
        home_.SetLongitude(kMouseScriptLongitude * kRadiansPerDegree, true);
        document_ = new TSkyDocument(&application_);
        LWindow& window = *document_->GetWindow();
        // The bounds run top, left, bottom, right, so the height belongs to the third value and
        // the width to the fourth.
        window.DoSetBounds({100, 100, static_cast<std::int16_t>(100 + kWindowHeight),
                            static_cast<std::int16_t>(100 + kWindowWidth)});
        TSkyState& state = document_->GetSkyState();
        // Time is stopped before the day is set, so it cannot run on from that day while the test
        // works.
        state.GetTimeFlow()->Stop();
        state.GetTimeFlow()->SetJulianDay(kMouseScriptJulianDay, false);
        // A fatal failure here ends SetUp, and gtest then skips the test body, which would
        // otherwise find mouse_ still null.
        ASSERT_NE(dynamic_cast<TPlanetSurfaceLocation*>(state.GetViewingLocation()), nullptr)
            << "the new sky stands on the Earth";
        first_ = MouseScriptStarDirection(SmallSkyData::Get().Star(kMouseScriptFirstStar));
        second_ = MouseScriptStarDirection(SmallSkyData::Get().Star(kMouseScriptSecondStar));
        // The normalised sum of two unit vectors points halfway along the arc between them, here
        // about 3.8 degrees from each star. This works only for directions that are not opposite,
        // whose sum would be zero.
        Vector3 between = AddVectors(FixedToVector(first_), FixedToVector(second_));
        NormalizeVector(between);
        View().PointAt(VectorToFixed(between));
        Draw();
        // PortToGlobalPoint changes the point in place, so origin then holds the global position
        // of the port's (0, 0).
        platform::ToolboxPoint origin {0, 0};
        window.PortToGlobalPoint(origin);
        mouse_ = std::make_unique<ScriptedMouse>(*platform::ClientWidgetOf(*window.GetHostWindow()), origin);
    }

    TSkyState& State() { return document_->GetSkyState(); }
    TSkyView& View() { return *document_->GetSkyView(); }
    TSkyProjection& Projection() { return *View().GetProjection(); }
    ScriptedMouse& Mouse() { return *mouse_; }

    // A full drawing through the paint cycle; the window's backing image.
    QImage Draw()
    {
        // The whole sky is marked for drawing first, so that UpdatePort has all of it to redraw.
        View().InvalidateSky();
        document_->GetWindow()->UpdatePort();
        return Backing();
    }
    QImage Backing() const
    {
        // The deep copy keeps its pixels when the window draws again, which a before-and-after
        // comparison relies on.
        return platform::BackingImageOf(*document_->GetWindow()->GetHostWindow()).copy();
    }

    // Where a direction (J2000.0) lies in the view, local coordinates.
    LongPoint LocalPointOf(const FixedVector3& direction)
    {
        // A direction out of view records a failure, but the test goes on with whatever the point
        // holds. The 4 is also what the tests pass to ScreenToSky, so a direction from there can
        // be given back here.
        LongPoint point {};
        EXPECT_TRUE(Projection().SkyToScreenLong(4, direction, point)) << "the direction is in view";
        return point;
    }

    // The port point (the window's client coordinates) of a local point of
    // the view, moved by (dh, dv).
    platform::ToolboxPoint PortPoint(const LongPoint& local, std::int32_t dh = 0, std::int32_t dv = 0)
    {
        // ToolboxPoint takes v before h and holds 16-bit values. LocalToPortPoint then shifts the
        // point in place.
        platform::ToolboxPoint point {static_cast<std::int16_t>(local.v + dv), static_cast<std::int16_t>(local.h + dh)};
        View().LocalToPortPoint(point);
        return point;
    }

    // The SAO numbers of the sky's selection, newest first.
    std::vector<std::int32_t> SelectedNumbers()
    {
        std::vector<std::int32_t> numbers;
        for (const auto& object : State().GetSelection()) {
            const auto* star = dynamic_cast<const TSAOStarSelection*>(object.get());
            // An object that is not an SAO star becomes -1 instead of being left out, so an
            // unexpected selection makes the comparison fail.
            numbers.push_back(star != nullptr ? star->Record().SAONumber() : -1);
        }
        return numbers;
    }

    void Undo() { State().ProcessCommand(LCommander::kCmdUndo, nullptr); }

    TSkyDocument* document_ = nullptr;
    FixedVector3 first_ {};
    FixedVector3 second_ {};
    std::unique_ptr<ScriptedMouse> mouse_;
};

// The first click lands one pixel beside the star, so selecting has to tolerate a small miss. Each
// click is expected to be an action of its own, hence two undos back to the empty selection.
TEST_F(SkyMouseScript, ClickSelectsAStarAndShiftClickAddsTheSecond)
{
    tools_.SetTool(kObjectSelectionTool);
    Mouse().Click(PortPoint(LocalPointOf(first_), 1, 0));
    EXPECT_EQ(SelectedNumbers(), std::vector<std::int32_t> {kMouseScriptFirstStar});
    EXPECT_EQ(MouseScriptUndoText(State()), "Undo Selection");

    Mouse().Click(PortPoint(LocalPointOf(second_)), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(SelectedNumbers(), (std::vector<std::int32_t> {kMouseScriptSecondStar, kMouseScriptFirstStar}));

    Undo();
    Undo();
    EXPECT_TRUE(SelectedNumbers().empty());
}

// The press is 2 pixels and the release 3 pixels beside the stars, yet the exact separation of the
// stars is expected, so both ends of the measurement must settle on the stars themselves.
TEST_F(SkyMouseScript, MeasuringFromStarToStarShowsTheirSeparationAndLeavesNoTrace)
{
    tools_.SetTool(kAngularSeparationTool);
    const QImage before = Draw();
    const LongPoint start = LocalPointOf(first_);
    const LongPoint end = LocalPointOf(second_);
    for (int step = 1; step <= 4; ++step) {
        // The product is formed before the integer division. A distance of 100 gives 25, 50, 75
        // and 100, whereas step / 4 on its own would be 0 until the last step. LongPoint is filled
        // v first.
        Mouse().AddMove(PortPoint({start.v + (end.v - start.v) * step / 4, start.h + (end.h - start.h) * step / 4},
                                  step == 4 ? 3 : 0));
    }
    std::string separation;
    // The probe is queued after the last move and before the release, so it reads the labels while
    // the measurement is still on show.
    Mouse().AddProbe([&separation] { separation = TMeasuringTracker::LastLabelTexts().separation; });
    Mouse().AddRelease(PortPoint(end, 3));
    Mouse().Press(PortPoint(start, 2));

    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN; the
    // clamp prevents that.
    const double expected =
        std::acos(std::clamp(DotProduct(FixedToVector(first_), FixedToVector(second_)), -1.0, 1.0)) / kRadiansPerDegree;
    ASSERT_FALSE(separation.empty()) << "the probe ran while the button was down";
    // The tolerance is one arc second.
    EXPECT_NEAR(MouseScriptDegreesOf(separation), expected, 1.0 / 3600.0) << separation;
    EXPECT_TRUE(Backing() == before) << "the labels and the line leave no trace";
}

// The scripted answer stands in for the user's choice while centre is in scope. The menu must open
// exactly once, and centring must add exactly one action.
TEST_F(SkyMouseScript, ContextMenuCentresTheStar)
{
    tools_.SetTool(kObjectSelectionTool);
    const platform::ScriptedPopupAnswer centre(kMouseScriptCentreCommand);
    const std::int32_t actions = State().GetUndoHistory().GetCount();
    Mouse().Click(PortPoint(LocalPointOf(second_)), Qt::RightButton);

    ASSERT_EQ(centre.Shown().size(), 1u);
    EXPECT_EQ(State().GetUndoHistory().GetCount(), actions + 1);
    EXPECT_EQ(MouseScriptUndoText(State()), "Undo Find & Lock");
    SDimension16 frame {};
    View().GetFrameSize(frame);
    const LongPoint centred = LocalPointOf(second_);
    // The two offsets are added, so one pixel off in one direction passes, but one pixel off in
    // both does not.
    EXPECT_LE(std::abs(centred.h - frame.width / 2) + std::abs(centred.v - frame.height / 2), 1);
}

// The direction under the pointer is noted before the drag and must afterwards lie 120 pixels
// further right and 80 further up, within 4 pixels for both offsets together.
TEST_F(SkyMouseScript, HandDragKeepsTheGrabbedSkyUnderThePointer)
{
    tools_.SetTool(kGrabberTool);
    const LongPoint press {300, 300};
    FixedVector3 grabbed {};
    ASSERT_TRUE(Projection().ScreenToSky({static_cast<std::int16_t>(press.v), static_cast<std::int16_t>(press.h)}, 4,
                                         grabbed));
    FixedVector3 gaze {};
    Projection().GetGazeVector(1, gaze);
    // Ten moves of 12 pixels right and 8 up end at (120, -80), the same place as the release.
    for (int step = 1; step <= 10; ++step) {
        Mouse().AddMove(PortPoint(press, 12 * step, -8 * step));
    }
    Mouse().AddRelease(PortPoint(press, 120, -80));
    Mouse().Press(PortPoint(press));

    const LongPoint now = LocalPointOf(grabbed);
    EXPECT_LE(std::abs(now.h - (press.h + 120)) + std::abs(now.v - (press.v - 80)), 4);
    EXPECT_EQ(MouseScriptUndoText(State()), "Undo Scroll");
    Undo();
    FixedVector3 restored {};
    Projection().GetGazeVector(1, restored);
    // The comparison is exact, so Undo has to bring back the very gaze from before and not one
    // scrolled back by about the same amount.
    EXPECT_EQ(restored, gaze);
}

TEST_F(SkyMouseScript, ZoomBoxFillsTheFrame)
{
    tools_.SetTool(kMagnificationTool);
    SDimension16 frame {};
    View().GetFrameSize(frame);
    // The order is v, h: the box starts 250 across and 200 down. It is 160 wide and 100 high, so
    // its centre lies 80 further right and 50 further down.
    const LongPoint corner {200, 250};
    const double scale = Projection().GetScale();
    const double radiansPerPixel = Projection().GetRadiansPerPixel();
    FixedVector3 gaze {};
    Projection().GetGazeVector(1, gaze);
    FixedVector3 boxCentre {};
    ASSERT_TRUE(Projection().ScreenToSky({static_cast<std::int16_t>(corner.v + 50), static_cast<std::int16_t>(corner.h + 80)},
                                         4, boxCentre));
    for (int step = 1; step <= 4; ++step) {
        Mouse().AddMove(PortPoint(corner, 40 * step, 25 * step));
    }
    Mouse().AddRelease(PortPoint(corner, 160, 100));
    Mouse().Press(PortPoint(corner));

    // radiansPerPixel dates from before the zoom, so the divisor is the angle the box's width
    // covered. In a frame of 800 by 600 the width allows a factor of 5 and the height 6; the
    // expected scale follows the width, which keeps the whole box in view.
    EXPECT_NEAR(Projection().GetScale(), frame.width / (160.0 * radiansPerPixel), 0.005 * Projection().GetScale());
    const LongPoint centred = LocalPointOf(boxCentre);
    EXPECT_LE(std::abs(centred.h - frame.width / 2), 1);
    EXPECT_LE(std::abs(centred.v - frame.height / 2), 1);
    EXPECT_EQ(MouseScriptUndoText(State()), "Undo Magnification Change");
    // One undo must restore both the scale and the gaze, since the box changed both.
    Undo();
    EXPECT_DOUBLE_EQ(Projection().GetScale(), scale);
    FixedVector3 restored {};
    Projection().GetGazeVector(1, restored);
    EXPECT_EQ(restored, gaze);
}

} // namespace
