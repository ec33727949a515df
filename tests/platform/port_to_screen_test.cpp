/*
 * Checks that RectLocalToGlobal subtracts the current port's origin and adds the screen position
 * of the port's window, if it has one.
 */
#include <gtest/gtest.h>

#include "host_test_support.h"
#include "platform/draw_port.h"
#include "platform/port_to_screen.h"

namespace {

using host_test::HostTest;
using platform::ToolboxRect;

TEST_F(HostTest, RectanglesGoToTheScreenThroughTheCurrentPortsWindow)
{
    auto window = MakeWindow(host_test::DocumentSpec({100, 120, 300, 270}));
    platform::Port* const previous = platform::CurrentPort();
    platform::SetCurrentPort(window->GetPort());
    platform::SetPortOrigin(-20, 10);   // local (-20, 10) is the client's top-left

    // The content starts at 100 across and 120 down, so the top becomes 15 - 10 + 120 = 125 and
    // the left -10 + 20 + 100 = 110.
    ToolboxRect rect {15, -10, 45, 30};
    platform::RectLocalToGlobal(rect);
    EXPECT_EQ(rect, (ToolboxRect {125, 110, 155, 150}));

    // The same port must follow its window: 10 - 10 + 300 = 300 down.
    window->MoveContentTo(400, 300);
    rect = {10, -20, 20, -10};
    platform::RectLocalToGlobal(rect);
    EXPECT_EQ(rect, (ToolboxRect {300, 400, 310, 410}));

    // A port of no window moves by its origin alone.
    platform::SetCurrentPort(previous);
    platform::Port offscreen;
    // Opening a port makes it current, so the origin set next is its own.
    platform::OpenDrawPort(&offscreen);
    platform::SetPortOrigin(5, 7);
    rect = {7, 5, 17, 25};
    platform::RectLocalToGlobal(rect);
    EXPECT_EQ(rect, (ToolboxRect {0, 0, 10, 20}));
    platform::CloseDrawPort(&offscreen);
    platform::SetCurrentPort(previous);
}

} // namespace
