#pragma once

#include <QCoreApplication>
#include <QInputDevice>
#include <QPointingDevice>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/qt/input_events_qt.h"
#include "platform/ticks.h"

namespace input_test {

// Synthetic events make Qt's primary keyboard and pointer, children of the
// application. The test application lives until the program's exit, when
// the device list they leave has gone already: they are deleted after each
// test instead (and made again when needed).
inline void DeletePrimaryInputDevices()
{
    delete QInputDevice::primaryKeyboard();
    delete QPointingDevice::primaryPointingDevice();
}

// A watched receiver standing in for a window's client widget, the records it
// is dispatched, and a manual tick source.
class InputFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::InstallInputFilter();
        platform::ReleaseAllInput();
        platform::WatchInputWindow(&receiver_, &windowToken_);
        platform::SetInputDispatcher([this](const platform::InputRecord& record) { dispatched_.push_back(record); });
        platform::SetTickSourceForTesting([this] { return ticks_; });
    }

    void TearDown() override
    {
        QCoreApplication::sendPostedEvents();
        platform::DeliverKeptInput();
        platform::UnwatchInputWindow(&receiver_);
        platform::SetInputDispatcher({});
        platform::SetTickSourceForTesting({});
        platform::SetGlobalToLocalHook({});
        platform::ReleaseAllInput();
        DeletePrimaryInputDevices();
    }

    static QKeyEvent* Key(QEvent::Type type, int qtKey, const char* text = "",
                          Qt::KeyboardModifiers modifiers = Qt::NoModifier, std::uint32_t scanCode = 0)
    {
        return new QKeyEvent(type, qtKey, modifiers, scanCode, 0, 0, QString::fromLatin1(text));
    }

    static QMouseEvent* Mouse(QEvent::Type type, int x, int y, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        return new QMouseEvent(type, QPointF(x, y), QPointF(x + 100, y + 200), button, buttons, Qt::NoModifier);
    }

    // Sends at once, through the application's event filters.
    void Send(QObject* receiver, QEvent* event)
    {
        QCoreApplication::sendEvent(receiver, event);
        delete event;
    }
    void Send(QEvent* event) { Send(&receiver_, event); }
    // Queued for the next pass of event processing.
    void Post(QEvent* event) { QCoreApplication::postEvent(&receiver_, event); }

    QObject receiver_;
    int windowToken_ = 0;
    std::vector<platform::InputRecord> dispatched_;
    std::uint32_t ticks_ = 1000;
};

} // namespace input_test
