#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>

#include "host_test_support.h"
#include "platform/qt/host_window_qt.h"

namespace {

using host_test::HostTest;
using host_test::RecordingClient;

// Runs Qt's pending work for a short while, so that activation answers
// from the (offscreen) window system arrive.
void Settle()
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 50) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

// Several activation requests in one pass reach the window system as one:
// the last. An earlier request answered late would otherwise look like the
// user activating that window, and the framework would answer it with
// requests of its own, forever.
TEST_F(HostTest, OnlyTheLastActivationRequestOfAPassReachesTheWindowSystem)
{
    platform::SetWindowSystem(nullptr);
    platform::WindowSystem& qt = platform::CurrentWindowSystem();
    RecordingClient firstClient;
    RecordingClient secondClient;
    auto first = MakeWindow(host_test::DocumentSpec({0, 0, 200, 100}), &firstClient);
    auto second = MakeWindow(host_test::DocumentSpec({300, 0, 500, 100}), &secondClient);
    qt.Show(first.get(), false);
    qt.Show(second.get(), false);
    Settle();
    firstClient.activations = 0;
    secondClient.activations = 0;

    qt.RequestActivation(first.get());
    qt.RequestActivation(second.get());
    Settle();

    EXPECT_EQ(qt.ActiveWindow(), second.get());
    EXPECT_EQ(QApplication::activeWindow(), platform::FrameWidgetOf(*second));
    EXPECT_EQ(firstClient.activations, 0);
    EXPECT_EQ(secondClient.activations, 0);   // its own request, not the user's

    qt.Hide(first.get());
    qt.Hide(second.get());
}

// A client that answers the window manager's activation as the framework
// does: by asking for the window's activation again.
struct EchoingActivationClient : RecordingClient {
    platform::HostWindow* self = nullptr;
    void SystemActivated() override
    {
        RecordingClient::SystemActivated();
        platform::CurrentWindowSystem().RequestActivation(self);
    }
};

// The window manager activates a palette as it maps it, while the program
// asks for its new document window: the framework's echo of the palette's
// activation must not take the focus back from the document.
TEST_F(HostTest, TheEchoOfASystemActivationDoesNotOutrunTheProgramsRequest)
{
    platform::SetWindowSystem(nullptr);
    platform::WindowSystem& qt = platform::CurrentWindowSystem();
    EchoingActivationClient paletteClient;
    RecordingClient documentClient;
    auto palette = MakeWindow(host_test::DocumentSpec({0, 0, 200, 100}), &paletteClient);
    auto document = MakeWindow(host_test::DocumentSpec({300, 0, 500, 100}), &documentClient);
    paletteClient.self = palette.get();
    qt.Show(palette.get(), false);
    qt.Show(document.get(), false);
    qt.RequestActivation(palette.get());
    Settle();
    ASSERT_EQ(QApplication::activeWindow(), platform::FrameWidgetOf(*palette));
    paletteClient.activations = 0;

    qt.RequestActivation(document.get());
    QEvent activation(QEvent::WindowActivate);
    QApplication::sendEvent(platform::FrameWidgetOf(*palette), &activation);
    EXPECT_EQ(paletteClient.activations, 1);
    Settle();

    EXPECT_EQ(QApplication::activeWindow(), platform::FrameWidgetOf(*document));
    EXPECT_EQ(qt.ActiveWindow(), document.get());

    qt.Hide(palette.get());
    qt.Hide(document.get());
}

} // namespace
