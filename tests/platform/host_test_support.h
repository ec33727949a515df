/*
 * Gives window tests a running widget application, a client that records its calls, and a fixture
 * with a synchronous window system. A test makes a window through the fixture, sends it events or
 * changes, and then reads the lists and counters of the client. The fixture installs its window
 * system before each test and removes it afterwards, so windows should be gone by the end of the
 * test body.
 */
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include <functional>
#include <memory>
#include <vector>

#include "platform/host_window.h"
#include "platform/qt/host_window_qt.h"
#include "platform/regions.h"
#include "platform/qt/regions_qt.h"
#include "platform/stacking_record.h"
#include "platform/widget_application.h"
#include "platform/window_kinds.h"
#include "platform/window_system.h"

namespace host_test {

// Windows need the widget application; it is made before the first test so
// that no plainer Qt application comes first.
class WidgetApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override { platform::EnsureWidgetApplication(); }
};
// An inline variable is made once per program however many test files include this header.
// GoogleTest takes ownership of the environment, so it must not be deleted here.
inline ::testing::Environment* const kWidgetApplication =
        ::testing::AddGlobalTestEnvironment(new WidgetApplicationEnvironment);

// A client that records what its window tells it; each hook may be replaced.
struct RecordingClient : platform::HostWindowClient {
    std::vector<QRegion> drawn;
    std::vector<QSize> sizes;
    int closeRequests = 0;
    int activations = 0;
    int refusals = 0;
    std::vector<platform::ToolboxPoint> downs;
    std::function<void(platform::RegionHandle)> onDraw;
    std::function<void()> onClose;
    std::function<void()> onDown;
    bool sizeBox = false;

    void DrawInvalidRegion(platform::RegionHandle region) override
    {
        // The region is converted and stored before the hook runs, so a hook already sees this
        // call in the list. The other hooks follow the same order.
        drawn.push_back(platform::QtRegionOf(region));
        if (onDraw) {
            onDraw(region);
        }
    }
    void ClientResized(std::int32_t width, std::int32_t height) override { sizes.emplace_back(width, height); }
    void SystemActivated() override { ++activations; }
    void CloseRequested() override
    {
        ++closeRequests;
        if (onClose) {
            onClose();
        }
    }
    // The answer is fixed by the test and ignores the point.
    bool PointInSizeBox(platform::ToolboxPoint) override { return sizeBox; }
    void MouseDown(platform::MouseButton, platform::ToolboxPoint portPoint, const platform::ToolboxEvent&) override
    {
        downs.push_back(portPoint);
        if (onDown) {
            onDown();
        }
    }
    void InputRefused() override { ++refusals; }
};

inline platform::HostWindowSpec DocumentSpec(platform::DeviceRect content = {100, 100, 300, 250})
{
    platform::HostWindowSpec spec;
    spec.kind = *platform::WindowKindForDefinition(0);
    spec.closable = true;
    spec.title = "Test";
    spec.content = content;
    return spec;
}

// Every test gets the synchronous window system, so nothing depends on a
// real window manager.
class HostTest : public ::testing::Test {
protected:
    void SetUp() override { platform::SetWindowSystem(&system); }
    void TearDown() override
    {
        // Pending releases are flushed while the window system is still installed; only then is it
        // taken away.
        platform::FlushDeferredReleases();
        platform::SetWindowSystem(nullptr);
    }

    std::unique_ptr<platform::HostWindow> MakeWindow(platform::HostWindowSpec spec = DocumentSpec(),
            platform::HostWindowClient* client = nullptr)
    {
        auto window = std::make_unique<platform::HostWindow>(spec);
        // The client is passed as a plain pointer and stays owned by the test.
        window->SetClient(client);
        return window;
    }

    // Sends a left press and release straight to the client widget. Both are handled before this
    // returns, so the client can be checked at once. The point is in widget coordinates, and the
    // release lists no button as still held.
    static void Press(platform::HostWindow& window, QPoint at)
    {
        QWidget* client = platform::ClientWidgetOf(window);
        QMouseEvent press(QEvent::MouseButtonPress, at, client->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(client, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, client->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(client, &release);
    }

    // A member of the fixture, so it exists before SetUp installs its address and until after
    // TearDown has removed it.
    platform::StackingRecord system;
};

} // namespace host_test
