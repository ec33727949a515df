#pragma once

#include <QCoreApplication>
#include <QInputDevice>
#include <QKeyEvent>
#include <QObject>
#include <QPointingDevice>

#include "platform/input_events.h"
#include "platform/qt/input_events_qt.h"

namespace scripted_keys {

enum class Typed { kPeriod, kEscape, kSpace, kLetter, kKeypadPeriod };

// Keys typed as the window system would send them, seen by the input
// filter's held state. Every key counts as released before and after.
class ScriptedKeys {
public:
    ScriptedKeys()
    {
        platform::InstallInputFilter();
        platform::ReleaseAllInput();
    }
    ScriptedKeys(const ScriptedKeys&) = delete;
    ScriptedKeys& operator=(const ScriptedKeys&) = delete;
    ~ScriptedKeys()
    {
        QCoreApplication::sendPostedEvents();
        platform::ReleaseAllInput();
        // Synthetic events make Qt's primary devices, which must not outlive
        // the test.
        delete QInputDevice::primaryKeyboard();
        delete QPointingDevice::primaryPointingDevice();
    }

    // Pressed and released at once.
    void Type(Typed key)
    {
        switch (key) {
        case Typed::kPeriod:
            return Tap(Qt::Key_Period, ".");
        case Typed::kEscape:
            return Tap(Qt::Key_Escape, "\x1b");
        case Typed::kSpace:
            return Tap(Qt::Key_Space, " ");
        case Typed::kLetter:
            return Tap(Qt::Key_A, "a");
        case Typed::kKeypadPeriod:
            return Tap(Qt::Key_Period, ".", Qt::KeypadModifier);
        }
    }

    void Press(int qtKey, const char* text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, QString::fromLatin1(text));
        QCoreApplication::sendEvent(&receiver_, &press);
    }
    void Release(int qtKey, const char* text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers, QString::fromLatin1(text));
        QCoreApplication::sendEvent(&receiver_, &release);
    }
    void Tap(int qtKey, const char* text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Press(qtKey, text, modifiers);
        Release(qtKey, text, modifiers);
    }
    // Press and release wait in the event queue for the next poll.
    void PostTyped(int qtKey, const char* text)
    {
        QCoreApplication::postEvent(&receiver_, new QKeyEvent(QEvent::KeyPress, qtKey, Qt::NoModifier, QString::fromLatin1(text)));
        QCoreApplication::postEvent(&receiver_, new QKeyEvent(QEvent::KeyRelease, qtKey, Qt::NoModifier, QString::fromLatin1(text)));
    }

private:
    QObject receiver_;
};

} // namespace scripted_keys
