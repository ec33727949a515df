#include "platform/key_filter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include "platform/accelerators.h"
#include "platform/host_guard.h"
#include "platform/installed.h"
#include "platform/qt/host_window_qt.h"
#include "platform/input_events.h"
#include "platform/qt/input_events_qt.h"
#include "platform/qt/input_state_internal.h"
#include "platform/ticks.h"

namespace platform {

namespace {

constexpr std::uint8_t kCharReturn = 13;
constexpr std::uint8_t kCharEscape = 27;
constexpr std::uint8_t kKeyCodeEscape = 0x35;

// Whether the widget lies in one of our host windows, and not in a window
// of its own (a dialog, popup or tool tip parented to one of ours).
bool InOwnWindow(const QObject* receiver)
{
    return HostOfOwnWindow(qobject_cast<const QWidget*>(receiver)) != nullptr;
}

// Whether the key comes without Control, Alt or Meta (Shift and the keypad
// do not count).
bool IsUnchorded(const QKeyEvent& event)
{
    return (event.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) == Qt::NoModifier;
}

// The push button of a modal window that takes Return or Enter while it has
// the keyboard focus; null for any other key or receiver.
QPushButton* FocusedModalPushButton(QObject* receiver, const QKeyEvent& event)
{
    if ((event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter) || !IsUnchorded(event)) {
        return nullptr;
    }
    auto* button = qobject_cast<QPushButton*>(receiver);
    if (button == nullptr || button->window()->focusWidget() != button || !button->isEnabled()) {
        return nullptr;
    }
    const HostWindow* host = HostOfWidget(button);
    return host != nullptr && host->Layer() == WindowLayer::Modal ? button : nullptr;
}

// The record Return, Enter or Escape become; kind 0 for other keys.
ToolboxEvent DialogKeyRecord(const QKeyEvent& event)
{
    ToolboxEvent record;
    if (!IsUnchorded(event)) {
        return record;
    }
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        record.message = kCharReturn;
        break;
    case Qt::Key_Escape:
        record.message = MakeKeyMessage(kKeyCodeEscape, kCharEscape);
        break;
    default:
        return record;
    }
    record.kind = event.isAutoRepeat() ? kAutoKeyEvent : kKeyDownEvent;
    record.time = Ticks();
    record.where = GlobalMousePosition();
    record.modifiers = HeldModifiers();
    return record;
}

class KeyFilter final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        KeyRouter* router = Installed<KeyRouter>::Find();
        if (event->type() != QEvent::KeyPress || router == nullptr || !InOwnWindow(receiver)) {
            return false;
        }
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (QPushButton* button = FocusedModalPushButton(receiver, key)) {
            button->click();
            return true;
        }
        bool taken = true;
        GuardedCall("key filter", [&] { taken = Route(*router, receiver, key); });
        return taken;
    }

private:
    static bool Route(KeyRouter& router, QObject* receiver, const QKeyEvent& key)
    {
        const ToolboxEvent dialogKey = DialogKeyRecord(key);
        if (dialogKey.kind != kNullEvent && router.DialogKey(dialogKey)) {
            return true;
        }
        const QKeyCombination combination(key.modifiers() & ~Qt::KeypadModifier, static_cast<Qt::Key>(key.key()));
        const std::int32_t command = AcceleratorCommandForKey(combination.toCombined());
        if (command == 0) {
            return false;
        }
        // No command runs in the middle of a tracking loop or animated move:
        // the key waits with the loop's other input and sends its command
        // after the loop, in order.
        if (input_internal::IsKeepingInput()) {
            input_internal::KeepAcceleratorKey(receiver, key, command);
            return true;
        }
        return router.AcceleratorCommand(command);
    }
};

QPointer<KeyFilter>& Filter()
{
    static QPointer<KeyFilter> filter;
    return filter;
}

} // namespace

void EnsureKeyFilter()
{
    if (Installed<KeyRouter>::Find() == nullptr || !Filter().isNull() || QCoreApplication::instance() == nullptr) {
        return;
    }
    // Filters installed later run first: ours sees keys before the input
    // filter turns them into records for the window.
    InstallInputFilter();
    Filter() = new KeyFilter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(Filter().data());
}

} // namespace platform
