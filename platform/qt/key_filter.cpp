#include "platform/key_filter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <optional>

#include "platform/accelerators.h"
#include "platform/host_guard.h"
#include "platform/installed.h"
#include "platform/qt/host_window_qt.h"
#include "platform/input_events.h"
#include "platform/qt/input_events_qt.h"
#include "platform/qt/input_state_internal.h"
#include "platform/ticks.h"
#include "platform/toolbox_event_codes.h"

namespace platform {

namespace {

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

// The key record an accelerator chord would give its window; kind 0 when
// the key gives none.
ToolboxEvent ChordRecord(const QKeyEvent& event)
{
    const std::optional<InputRecord> record = MakeKeyRecord(event, Ticks(), GlobalMousePosition(),
                  static_cast<std::uint16_t>(HeldModifiers() & (kModifierCapsLock | kModifierPrimaryButton)));
    return record ? record->event : ToolboxEvent {};
}

// How the filter routes one key: the focused push button it clicks, the
// dialog key record it offers, the accelerator command it sends unless the
// active window claims the chord. Made when the key is pressed; run then,
// or after the tracking loop that polls.
class KeyRouting {
public:
    KeyRouting(QObject* receiver, const QKeyEvent& key)
        : receiver_(receiver),
          button_(FocusedModalPushButton(receiver, key)),
          dialogKey_(DialogKeyRecord(key)),
          command_(AcceleratorCommandForKey(
                  QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, static_cast<Qt::Key>(key.key())).toCombined())),
          chord_(command_ != 0 ? ChordRecord(key) : ToolboxEvent {})
    {
    }

    // Whether the filter acts on the key at all.
    bool Acts() const { return !button_.isNull() || dialogKey_.kind != kNullEvent || command_ != 0; }

    // Answers whether the key is taken. A key whose window has gone by
    // then still sends its command, but clicks and offers to no window.
    bool operator()() const
    {
        KeyRouter* router = Installed<KeyRouter>::Find();
        if (router == nullptr) {
            return false;
        }
        if (InOwnWindow(receiver_.data())) {
            if (!button_.isNull() && button_->isEnabled()) {
                button_->click();
                return true;
            }
            if (dialogKey_.kind != kNullEvent && router->DialogKey(dialogKey_)) {
                return true;
            }
        }
        if (command_ == 0) {
            return false;
        }
        // A chord the active window claims is its own key, delivered as
        // any other.
        if (chord_.kind != kNullEvent && router->WindowClaimsChord(chord_)) {
            return false;
        }
        return router->AcceleratorCommand(command_);
    }

private:
    QPointer<QObject> receiver_;
    QPointer<QPushButton> button_;
    ToolboxEvent dialogKey_;
    std::int32_t command_;
    ToolboxEvent chord_;
};

class KeyFilter final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || Installed<KeyRouter>::Find() == nullptr || !InOwnWindow(receiver)) {
            return false;
        }
        const auto& key = *static_cast<QKeyEvent*>(event);
        KeyRouting routing(receiver, key);
        if (!routing.Acts()) {
            return false;
        }
        // Nothing the filter routes acts in the middle of a tracking loop or
        // animated move: the key waits with the loop's other input and is
        // routed after the loop, in order.
        if (input_internal::IsKeepingInput()) {
            input_internal::KeepRoutedKey(receiver, key, std::move(routing));
            return true;
        }
        bool taken = true;
        GuardedCall("key filter", [&] { taken = routing(); });
        return taken;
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
