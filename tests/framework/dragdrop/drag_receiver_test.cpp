/*
 * Checks how a drag finds its receiver and what that receiver is told on the way. TrackDrag moves
 * the drag to a point and settles the current receiver, DropOnReceiver hands the data to it, and
 * ExitDrag leaves it. The receivers write into one shared log, whose order the tests compare. The
 * current receiver is global state, so the fixture clears it after each test.
 */
#include "framework/dragdrop/drag_receiver.h"

#include "tests/framework/drag_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/drawing/draw_context.h"
#include "framework/panes/view.h"
#include "framework/dragdrop/ole_data_object.h"
#include "platform/draw_port.h"

namespace {

using drag_test::FakeReceiver;
using drag_test::Log;

class DragReceivers : public ::testing::Test {
protected:
    // Runs after the receivers local to the test body are gone, so no current receiver is carried
    // into the next test.
    void TearDown() override { ClearCurrentDragReceiver(); }

    // The addresses of the two ports serve as receiver kinds; nothing is drawn into them here.
    platform::Port windowPort_;
    platform::Port otherWindowPort_;
    LOleDataObject drag_;
    Log log_;
};

constexpr platform::ToolboxRect kLeftArea {0, 0, 100, 100};
// Touches the left area without overlapping it, so each of the two inner points belongs to one
// area.
constexpr platform::ToolboxRect kRightArea {0, 100, 100, 200};
constexpr platform::ToolboxPoint kInLeft {50, 50};
constexpr platform::ToolboxPoint kInRight {50, 150};
constexpr platform::ToolboxPoint kOutside {500, 500};

TEST_F(DragReceivers, TheLaterRegisteredOfTwoOverlappingReceiversTakesTheDrop)
{
    FakeReceiver first("first", &windowPort_, kLeftArea, log_);
    FakeReceiver second("second", &windowPort_, kLeftArea, log_);
    TrackDrag(&windowPort_, &drag_, kInLeft);
    EXPECT_EQ(GetCurrentDragReceiver(), &second);
    EXPECT_EQ(DropOnReceiver(&drag_), platform::kNoError);
    // The first receiver covers the same area but does not appear in the log at all.
    EXPECT_EQ(log_, (Log {"second entered", "second show", "second received"}));
}

TEST_F(DragReceivers, OnlyReceiversOfTheKindCompete)
{
    FakeReceiver mine("mine", &windowPort_, kLeftArea, log_);
    FakeReceiver other("other", &otherWindowPort_, kLeftArea, log_);
    EXPECT_EQ(FindDragReceiver(&windowPort_, kInLeft, &drag_), &mine);
    EXPECT_EQ(FindDragReceiver(&otherWindowPort_, kInLeft, &drag_), &other);
    EXPECT_EQ(FindDragReceiver(&windowPort_, kOutside, &drag_), nullptr);
}

TEST_F(DragReceivers, TheFirstReceiverIsLeftBeforeTheSecondIsEntered)
{
    FakeReceiver left("left", &windowPort_, kLeftArea, log_);
    FakeReceiver right("right", &windowPort_, kRightArea, log_);
    TrackDrag(&windowPort_, &drag_, kInLeft);
    // A second move within the same receiver adds nothing to the log: it is entered once, not once
    // per move.
    TrackDrag(&windowPort_, &drag_, kInLeft);
    TrackDrag(&windowPort_, &drag_, kInRight);
    EXPECT_EQ(log_, (Log {"left entered", "left show", "left left", "left hide", "right entered", "right show"}));
    EXPECT_FALSE(left.IsAcceptable());
    EXPECT_FALSE(left.IsHighlighted());
    EXPECT_TRUE(right.IsAcceptable());
    EXPECT_TRUE(right.IsHighlighted());
}

TEST_F(DragReceivers, ARefusingReceiverIsNeverHighlightedNorGivenTheDrop)
{
    FakeReceiver refusing("refusing", &windowPort_, kLeftArea, log_, false);
    TrackDrag(&windowPort_, &drag_, kInLeft);
    EXPECT_EQ(GetCurrentDragReceiver(), nullptr);
    EXPECT_FALSE(refusing.IsHighlighted());
    // Refusing leaves no current receiver, so the drop has nowhere to go, although the pointer is
    // inside the area.
    EXPECT_EQ(DropOnReceiver(&drag_), platform::kErrDragNotAccepted);
    EXPECT_TRUE(log_.empty());
}

TEST_F(DragReceivers, ReleaseOutsideEveryReceiverIsNotAcceptedAndCallsNone)
{
    FakeReceiver left("left", &windowPort_, kLeftArea, log_);
    TrackDrag(&windowPort_, &drag_, kInLeft);
    TrackDrag(&windowPort_, &drag_, kOutside);
    // Entering and leaving were logged by the moves above; after this, the log can hold only what
    // the drop itself calls.
    log_.clear();
    EXPECT_EQ(DropOnReceiver(&drag_), platform::kErrDragNotAccepted);
    EXPECT_TRUE(log_.empty());
}

TEST_F(DragReceivers, ExitDragLeavesTheCurrentReceiver)
{
    FakeReceiver left("left", &windowPort_, kLeftArea, log_);
    TrackDrag(&windowPort_, &drag_, kInLeft);
    ExitDrag(&drag_);
    EXPECT_EQ(GetCurrentDragReceiver(), nullptr);
    EXPECT_EQ(log_.back(), "left hide");
    EXPECT_EQ(DropOnReceiver(&drag_), platform::kErrDragNotAccepted);
}

TEST_F(DragReceivers, ADeletedCurrentReceiverIsCurrentNoMore)
{
    {
        // The inner block destroys the receiver while it is still the current one. Afterwards it
        // must be neither current nor found at its old place, or the drop would call a dead
        // object.
        FakeReceiver left("left", &windowPort_, kLeftArea, log_);
        TrackDrag(&windowPort_, &drag_, kInLeft);
        EXPECT_EQ(GetCurrentDragReceiver(), &left);
    }
    EXPECT_EQ(GetCurrentDragReceiver(), nullptr);
    EXPECT_EQ(FindDragReceiver(&windowPort_, kInLeft, &drag_), nullptr);
    EXPECT_EQ(DropOnReceiver(&drag_), platform::kErrDragNotAccepted);
}

TEST_F(DragReceivers, TheDropKeepsTheDrawingPort)
{
    platform::Port kept;
    platform::Port changed;
    gDrawContext.OpenPort(&changed);
    // Opened last, so it is the current port when the drop begins.
    gDrawContext.OpenPort(&kept);
    FakeReceiver left("left", &windowPort_, kLeftArea, log_);
    // The receiver switches to this port while it takes the drop, and the drop has to put the
    // former one back.
    left.portDuringReceive = &changed;
    TrackDrag(&windowPort_, &drag_, kInLeft);
    EXPECT_EQ(DropOnReceiver(&drag_), platform::kNoError);
    EXPECT_EQ(gDrawContext.GetPort(), &kept);
    EXPECT_EQ(LView::GetFocusedView(), nullptr);
    // Moves the context back to the screen's port before the two local ports are closed, so it
    // does not keep pointing at one of them.
    gDrawContext.SetPort(platform::DefaultScreenPort());
    platform::CloseDrawPort(&kept);
    platform::CloseDrawPort(&changed);
}

} // namespace
