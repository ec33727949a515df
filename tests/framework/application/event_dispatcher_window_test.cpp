#include <vector>

#include "framework/application/event_dispatcher.h"
#include "platform/cursors.h"
#include "platform/regions.h"
#include "tests/framework/window_test_support.h"

namespace {

using namespace window_test;

// Keeps the points its AdjustCursor gets and counts activations.
class CursorWindow : public LWindow {
public:
    using LWindow::LWindow;
    void AdjustCursor(platform::ToolboxPoint portPoint, const platform::ToolboxEvent&) override
    {
        points.push_back(portPoint);
    }
    void ActivateSelf() override
    {
        ++activations;
        LWindow::ActivateSelf();
    }
    void DeactivateSelf() override
    {
        ++deactivations;
        LWindow::DeactivateSelf();
    }
    std::vector<platform::ToolboxPoint> points;
    int activations = 0;
    int deactivations = 0;
};

using EventDispatcherWindows = WindowFixture;

TEST_F(EventDispatcherWindows, CursorFollowsTheActiveWindowUnderTheMouse)
{
    auto* window = new CursorWindow(Info(kDocument, 2));
    window->Show();
    ASSERT_TRUE(window->IsActive());
    LEventDispatcher dispatcher;
    platform::ToolboxEvent event;
    event.where = {120, 150};   // v, h: inside the content at (100, 100)
    dispatcher.AdjustCursor(event);
    ASSERT_EQ(window->points.size(), 1u);
    EXPECT_EQ(window->points[0], (platform::ToolboxPoint {20, 50}));
    EXPECT_EQ(platform::RegionBounds(dispatcher.GetMouseRegion()), (platform::ToolboxRect {120, 150, 121, 151}));

    platform::SetCursor(platform::GetCursorResource(1));
    event.where = {700, 900};   // over no window: the arrow
    dispatcher.AdjustCursor(event);
    EXPECT_EQ(window->points.size(), 1u);
    EXPECT_EQ(platform::CurrentCursor(), nullptr);
    EXPECT_EQ(platform::RegionBounds(dispatcher.GetMouseRegion()), (platform::ToolboxRect {700, 900, 701, 901}));
}

TEST_F(EventDispatcherWindows, ActivateRecordsNameTheirWindow)
{
    auto* window = new CursorWindow(Info(kDocument, 2));
    window->Show();
    LEventDispatcher dispatcher;
    platform::ToolboxEvent event;
    event.kind = platform::kActivateEvent;
    event.message = WindowEventMessage(window);
    ASSERT_NE(event.message, 0u);
    EXPECT_EQ(WindowFromEventMessage(event.message), window);
    EXPECT_EQ(WindowFromEventMessage(event.message + 1), nullptr);

    const int activations = window->activations;
    LCommander::SetUpdateCommandStatus(true);
    dispatcher.HandleActivate(event);   // no activate bit
    EXPECT_EQ(window->deactivations, 1);
    EXPECT_FALSE(LCommander::GetUpdateCommandStatus());
    event.modifiers = kActivateFlag;
    dispatcher.HandleActivate(event);
    EXPECT_EQ(window->activations, activations + 1);
    EXPECT_TRUE(LCommander::GetUpdateCommandStatus());
}

} // namespace
