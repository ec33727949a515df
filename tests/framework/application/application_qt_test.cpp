/*
 * Runs the application's event loop on real Qt events and checks that a failing key handler is
 * reported without stopping the loop, and that an event from another thread ends the idle sleep.
 * In the first test a periodical posts key events to the window, which records them, throws on one
 * and quits on another, and that ends Run.
 */
#include <QCoreApplication>
#include <QInputDevice>
#include <QKeyEvent>
#include <QPointingDevice>
#include <QWidget>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "framework/application/application.h"
#include "framework/core/pascal_string.h"
#include "framework/application/periodical.h"
#include "platform/application_state.h"
#include "platform/error_codes.h"
#include "platform/event_pump.h"
#include "platform/qt/host_window_qt.h"
#include "platform/input_events.h"
#include "tests/framework/window_test_support.h"

namespace {

// A window whose commander fails on 'x' and quits the application on 'q'.
class KeyWindow : public LWindow {
public:
    using LWindow::LWindow;
    bool HandleKeyPress(const platform::ToolboxEvent& event) override
    {
        const char character = static_cast<char>(event.message & 0xFF);
        // Recorded before the throw, so the failing key appears in the list too.
        keys += character;
        if (character == 'x') {
            platform::ThrowCode(platform::kErrFileNotFound);
        }
        // The pointer stays null until a test sets it.
        if (character == 'q' && application != nullptr) {
            application->DoQuit(platform::MakeFourCC("ask "));
        }
        return true;
    }
    std::string keys;
    LApplication* application = nullptr;
};

class AlertCountingApplication : public LApplication {
public:
    // Keeps the text instead of showing an alert, so nothing waits for a click.
    void ShowErrorAlert(const LPascalString255& text) override { alerts.emplace_back(text.Text()); }
    std::vector<std::string> alerts;
};

// Types into the window once the loop runs (the loop makes the application
// the target first).
class Typist : public LPeriodical {
public:
    explicit Typist(KeyWindow& window) : window_(window) { StartRepeating(); }
    void SpendTime(const platform::ToolboxEvent&) override
    {
        // Pass 1 posts x and y together, so that y is already waiting when x fails. Pass 3 sends
        // q.
        ++passes_;
        QWidget* client = platform::ClientWidgetOf(*window_.GetHostWindow());
        if (passes_ == 1) {
            LCommander::SwitchTarget(&window_);
            Type(client, 'x');
            Type(client, 'y');
        } else if (passes_ == 3) {
            // Quitting in the failing pass would leave no running loop to
            // show the alert.
            StopRepeating();
            Type(client, 'q');
        }
    }

private:
    static void Type(QWidget* client, char key)
    {
        // Posting only queues the event, which Qt then owns and deletes, so the handler runs from
        // the loop and not inside SpendTime. The key code is counted from Key_A and thus fits only
        // the letters a to z.
        QCoreApplication::postEvent(client, new QKeyEvent(QEvent::KeyPress, Qt::Key_A + (key - 'a'), Qt::NoModifier,
                                                          QString(QChar(key))));
    }

    KeyWindow& window_;
    int passes_ = 0;
};

class RunLoopOnQt : public window_test::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        platform::SetApplicationStateSourceForTesting(&state_);
    }
    void TearDown() override
    {
        WindowFixture::TearDown();
        // The source points to a member of this fixture and must be cleared before that is
        // destroyed.
        platform::SetApplicationStateSourceForTesting(nullptr);
        platform::ReleaseAllInput();
        delete QInputDevice::primaryKeyboard();
        delete QPointingDevice::primaryPointingDevice();
    }

    platform::ManualApplicationState state_;
};

TEST_F(RunLoopOnQt, AFailingKeyHandlerIsReportedAndDeliveryAndTheLoopGoOn)
{
    AlertCountingApplication application;
    gDefaultSuperCommander = nullptr;
    auto* window = new KeyWindow(Info(window_test::kDocument, 2, LWindow::kAttrEnabled | LWindow::kAttrTargetable));
    window->application = &application;
    window->Show();
    Typist typist(*window);
    testing::internal::CaptureStderr();
    // Returns only after q has reached the window and asked the application to quit.
    application.Run();
    const std::string errors = testing::internal::GetCapturedStderr();

    EXPECT_EQ(window->keys, "xyq") << "Qt delivery goes on after the failure";
    ASSERT_EQ(application.alerts.size(), 1u);
    // -43 is the code of kErrFileNotFound, which the window threw.
    EXPECT_NE(application.alerts[0].find("(-43)"), std::string::npos);
    EXPECT_NE(errors.find("error -43 while handling"), std::string::npos) << errors;
}

// Counts the posted events it receives.
class Receiver : public QObject {
public:
    // Needs no lock: the receiver belongs to the main thread, so Qt delivers its events there.
    int received = 0;

protected:
    void customEvent(QEvent*) override { ++received; }
};

TEST_F(RunLoopOnQt, AnEventArrivingDuringTheIdleSleepIsHandledInThatPass)
{
    LApplication application;
    // An idle sleep longer than the test may run: the pass can only end
    // because the event arrived.
    application.SetSleepTime(60 * 60 * 1000 / LApplication::kSleepUnitMilliseconds);
    // Nothing pending any more: the next pass is idle and sleeps.
    while (platform::PumpPendingEvents()) {
    }
    Receiver receiver;
    // The main thread is about to block, so another has to post. The 10 milliseconds give it time
    // to fall asleep first.
    std::thread poster([&receiver] {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    });
    application.ProcessNextEvent();
    // The thread uses receiver by reference and must end before that goes.
    poster.join();
    EXPECT_EQ(receiver.received, 1);
}

} // namespace
