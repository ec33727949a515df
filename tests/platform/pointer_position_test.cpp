/*
 * Checks that PointerPositionNow asks the window system for the pointer, unlike
 * GlobalMousePosition, which here follows the mouse position set for testing. It also checks that
 * a ScopedPointerPosition replaces the answer until its scope ends.
 */
#include <gtest/gtest.h>

#include <QCursor>

#include "platform/cursor_obscuring.h"
#include "platform/input_events.h"
#include "platform/pointer_position.h"
#include "platform/widget_application.h"

namespace {

using platform::PointerPositionNow;
using platform::ScopedPointerPosition;
using platform::ToolboxPoint;

TEST(PointerPositionTest, AnswersTheWindowSystemsPointerNotTheLastMouseEvent)
{
    platform::EnsureWidgetApplication();
    // The test moves the real pointer, so its place is kept and put back at the end.
    const QPoint before = QCursor::pos();
    platform::MoveMouseForTesting({10, 20});
    QCursor::setPos(QPoint(345, 123));
    // Read back instead of assumed, since a window system may not put the pointer exactly where
    // asked.
    const QPoint placed = QCursor::pos();
    // ToolboxPoint takes the vertical coordinate first, QPoint the horizontal.
    EXPECT_EQ(PointerPositionNow(), (ToolboxPoint {static_cast<std::int16_t>(placed.y()), static_cast<std::int16_t>(placed.x())}));
    EXPECT_EQ(platform::GlobalMousePosition(), (ToolboxPoint {10, 20}));
    QCursor::setPos(before);
}

TEST(PointerPositionTest, OverridesAnswerForTheirLifeAndNest)
{
    const ToolboxPoint real = PointerPositionNow();
    {
        ScopedPointerPosition outer({-40, 4464});
        EXPECT_EQ(PointerPositionNow(), (ToolboxPoint {-40, 4464}));
        {
            ScopedPointerPosition inner({5, 6});
            EXPECT_EQ(PointerPositionNow(), (ToolboxPoint {5, 6}));
            // Moves the inner override only; the outer one's point must return unchanged.
            inner.MoveTo({7, 8});
            EXPECT_EQ(PointerPositionNow(), (ToolboxPoint {7, 8}));
        }
        EXPECT_EQ(PointerPositionNow(), (ToolboxPoint {-40, 4464}));
    }
    EXPECT_EQ(PointerPositionNow(), real);
}

} // namespace
