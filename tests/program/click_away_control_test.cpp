/*
 * Opens the about window and sends it mouse events to check when the click-away control broadcasts
 * its message. Click delivers a press and a release to the client widget, and PressLog, listening
 * to the control, stores what it hears during either. Events are sent synchronously, so their
 * handlers have run when Click returns.
 */
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "app/click_away_control.h"
#include "app/program/program_registrar.h"
#include "framework/core/listener.h"
#include "framework/windows/window.h"
#include "platform/qt/host_window_qt.h"
#include "platform/widget_application.h"
#include "tests/support/program_resources.h"

namespace {

constexpr std::int16_t kAboutLayout = 3021;
// Serves both as the pane id that finds the control and as the message expected from it.
constexpr std::int32_t kAwayMessage = static_cast<std::int32_t>(platform::MakeFourCC("Away"));

// The messages heard, and whether the mouse button was still down then.
class PressLog : public LListener {
public:
    void ListenToMessage(std::int32_t message, void*) override
    {
        messages.push_back(message);
        heardBeforeRelease.push_back(!released);
    }

    std::vector<std::int32_t> messages;
    std::vector<bool> heardBeforeRelease;
    // Set by Click between the two events, so a message heard while it is false came from handling
    // the press.
    bool released = false;
};

void Send(QWidget* client, QEvent::Type type, QPointF point)
{
    // Qt reports the buttons held after the event, so releasing the left button leaves none.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, point, client->mapToGlobal(point), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(client, &event);
}

class AboutWindowClicks : public testing::Test {
protected:
    AboutWindowClicks()
    {
        platform::EnsureWidgetApplication();
        RegisterProgramClasses();
        window_.reset(CreateWindow(kAboutLayout, nullptr));
        window_->Show();
        auto* away = dynamic_cast<TClickAwayControl*>(window_->FindPaneByID(kAwayMessage));
        // Not fatal, since ASSERT cannot be used in a constructor; the check below keeps a missing
        // control from being dereferenced.
        EXPECT_NE(away, nullptr);
        if (away != nullptr) {
            away->AddListener(&log_);
        }
    }

    // A press and its release at a point of the window's content.
    void Click(QPointF point)
    {
        QWidget* client = platform::ClientWidgetOf(*window_->GetHostWindow());
        log_.released = false;
        Send(client, QEvent::MouseButtonPress, point);
        log_.released = true;
        Send(client, QEvent::MouseButtonRelease, point);
    }

    // Declared first, so it is ready before the constructor body creates the window and is
    // destroyed after window_.
    const ProgramResources resources_;
    std::unique_ptr<LWindow> window_;
    PressLog log_;
};

TEST_F(AboutWindowClicks, APressOnThePictureBroadcastsAwayAtOnce)
{
    Click({240, 60});
    ASSERT_EQ(log_.messages, std::vector<std::int32_t> {kAwayMessage});
    EXPECT_TRUE(log_.heardBeforeRelease[0]) << "on the press, not on the release";
}

TEST_F(AboutWindowClicks, APressOnTheCreditsButtonIsTheButtonsAlone)
{
    Click({60, 272});
    EXPECT_TRUE(log_.messages.empty());
}

} // namespace
