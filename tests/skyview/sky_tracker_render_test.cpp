/*
 * Runs a picture, a movie and a measuring drag over one shown view and compares the window's
 * backing image with a copy taken before the first press. The drags share that view and that copy,
 * so pixels left behind by one also fail the checks of the next.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <filesystem>
#include <string>

#include "platform/beep.h"
#include "skyview/sky_tracker_measuring.h"
#include "skyview/sky_tracker_rectangle.h"
#include "tests/skyview/tracker_fixture.h"

namespace {

using platform::ToolboxPoint;
using SkyTrackerTrace = TrackerFixture;

// Drags that mark nothing leave the window's backing image exactly as it was
// before the press: the rubber bands are drawn exclusive-or and the labels
// put back what they covered.
TEST_F(SkyTrackerTrace, DragsThatMarkNothingLeaveNoTrace)
{
    TSkyView& view = MakeShownView();
    int beeps = 0;
    platform::SetBeepHookForTesting([&beeps] { ++beeps; });
    // A deep copy keeps the old pixels, while the reference below goes on showing the live image.
    // The assertion proves that painting twice gives the same picture, without which the later
    // comparisons would mean nothing.
    const QImage before = Paint(view).copy();
    const QImage& backing = Paint(view);
    ASSERT_EQ(backing, before);

    {
        SCOPED_TRACE("a picture drag of 4 x 4 pixels");
        Press(view, {40, 40});
        ScriptedTracker<TPictureTracker> tracker(DragThrough(view, {{42, 42}, {44, 44}, {44, 44}}), view,
                                                 ToolboxPoint {40, 40});
        tracker.Track();
        EXPECT_EQ(tracker.GetRect(), (platform::ToolboxRect {40, 40, 44, 44}));
        EXPECT_FALSE(view.IsPictureOutlineShown());
        EXPECT_TRUE(backing == before);
    }
    {
        SCOPED_TRACE("a movie drag too small to record");
        Press(view, {20, 30});
        ScriptedTracker<TMovieTracker> tracker(DragThrough(view, {{60, 90}, {100, 120}, {100, 120}, {100, 120}}),
                                               view, ToolboxPoint {20, 30});
        tracker.Track();
        // The count runs from the start of the test, so one beep also means that the picture drag
        // was silent.
        EXPECT_EQ(beeps, 1);
        EXPECT_FALSE(view.IsRecording());
        EXPECT_TRUE(backing == before);
    }
    {
        SCOPED_TRACE("a measuring drag with its labels");
        Press(view, {30, 40});
        std::string separation;
        std::string positionAngle;
        bool drawnWhileDown = false;
        std::deque<std::function<void()>> script = DragThrough(view, {{60, 90}, {120, 200}, {120, 200}});
        // Goes in before the script's last step, so it runs while the button is still down.
        script.insert(script.end() - 1, [&] {
            separation = TMeasuringTracker::LastLabelTexts().separation;
            positionAngle = TMeasuringTracker::LastLabelTexts().positionAngle;
            // Without this a tracker that drew nothing at all would pass the final comparison.
            drawnWhileDown = backing != before;
            const std::filesystem::path folder = std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "skyview";
            std::filesystem::create_directories(folder);
            backing.save(QString::fromStdString((folder / "measuring-drag.png").string()));
        });
        ScriptedTracker<TMeasuringTracker> tracker(std::move(script), view, ToolboxPoint {30, 40});
        tracker.Track();
        EXPECT_TRUE(drawnWhileDown) << "the line and the labels show while the button is down";
        EXPECT_FALSE(separation.empty());
        EXPECT_NE(positionAngle.find("position angle"), std::string::npos) << positionAngle;
        EXPECT_TRUE(backing == before);
    }
    // The hook refers to the local counter, so it is removed before the counter goes out of scope.
    platform::SetBeepHookForTesting({});
}

} // namespace
