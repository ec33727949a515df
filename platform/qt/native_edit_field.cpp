#include "platform/native_edit_field.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <optional>

#include "platform/beep.h"
#include "platform/qt/fonts_qt.h"
#include "platform/host_guard.h"
#include "platform/input_events.h"
#include "platform/qt/input_events_qt.h"
#include "platform/qt/native_child_qt.h"
#include "platform/text_encoding.h"

namespace platform {

namespace {

// The most characters a descriptor holds.
constexpr int kLongestFieldText = 255;

// The key code of characters that come as text, not from a key of the
// toolbox table (the input method, compose sequences, other layouts).
constexpr std::uint8_t kTextKeyCode = 0xFF;

// The held modifier bits that a Qt event does not carry.
std::uint16_t HeldExtraBits()
{
    return HeldModifiers() & (kModifierPrimaryButton | kModifierCapsLock);
}

// A QLineEdit whose keys the field decides first. Every key press, Tab
// included, becomes a toolbox key record offered to the client before Qt
// sees it: a key the client takes is dropped, any other one goes to the
// line edit as usual. The client link is read again after every call, so a
// field that died meanwhile is never called again and the widget only
// finishes the event.
class FieldWidget final : public QLineEdit {
public:
    explicit FieldWidget(EditFieldClient* client) : client_(client)
    {
        // Qt never gives the field the focus on its own (when the window
        // activates, say): the focus comes from a click, which makes the
        // field the target, or from the framework when it makes the field
        // the target. Tab moves are the framework's as well.
        setFocusPolicy(Qt::ClickFocus);
        connect(this, &QLineEdit::textChanged, this, [this] {
            GuardedCall("edit field text", [&] {
                if (client_ != nullptr) {
                    client_->EditFieldTextChanged();
                }
            });
        });
    }

    void Detach()
    {
        client_ = nullptr;
        wantsFocus_ = false;
    }

    // A hidden or disabled widget cannot join its window's focus chain: it
    // takes the focus once it is shown and enabled.
    void TakeFocus()
    {
        wantsFocus_ = !isEnabled() || isHidden();
        if (!wantsFocus_) {
            setFocus(Qt::OtherFocusReason);
        }
    }

    void GiveFocusToWindow()
    {
        wantsFocus_ = false;
        if (QWidget* area = parentWidget()) {
            area->setFocus(Qt::OtherFocusReason);
        }
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && client_ != nullptr && isEnabled()) {
            KeyPress(*static_cast<QKeyEvent*>(event));
            event->accept();
            return true;
        }
        const bool handled = QLineEdit::event(event);
        if (event->type() == QEvent::ShowToParent || event->type() == QEvent::EnabledChange) {
            TakePendingFocus();
        }
        return handled;
    }

    void inputMethodEvent(QInputMethodEvent* event) override
    {
        if (client_ == nullptr || event->commitString().isEmpty()) {
            QLineEdit::inputMethodEvent(event);
            return;
        }
        // The composition ends first; the committed characters then go
        // through the same decision as typed ones.
        const QString committed = event->commitString();
        QInputMethodEvent preedit(event->preeditString(), event->attributes());
        QLineEdit::inputMethodEvent(&preedit);
        TypeText(committed, Qt::NoModifier);
        event->accept();
    }

    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        if (client_ != nullptr) {
            GuardedCall("edit field focus", [&] { client_->EditFieldFocused(IsUserFocus(event->reason())); });
        }
    }

    // Qt moves the focus on to the next widget when the focused one is
    // hidden or disabled, as if the user had pressed Tab. The field's window
    // gets it back instead: who becomes the target is the framework's choice.
    bool focusNextPrevChild(bool next) override
    {
        if (isHidden() || !isEnabled()) {
            GiveFocusToWindow();
            return true;
        }
        return QLineEdit::focusNextPrevChild(next);
    }

private:
    // The focus asked for while the widget could not take it, unless its
    // window gave the focus to another widget meanwhile.
    void TakePendingFocus()
    {
        if (!wantsFocus_ || !isEnabled() || isHidden()) {
            return;
        }
        wantsFocus_ = false;
        const QWidget* current = window()->focusWidget();
        if (current == nullptr || current == this || current == parentWidget()) {
            setFocus(Qt::OtherFocusReason);
        }
    }

    // A click, or Tab traversal (the moves Qt makes when the focused field
    // is hidden or disabled never reach here, see focusNextPrevChild).
    static bool IsUserFocus(Qt::FocusReason reason)
    {
        return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
    }

    // Offers the record to the client: true when it took the key.
    bool Offer(const ToolboxEvent& record)
    {
        bool taken = true;
        GuardedCall("edit field key", [&] { taken = client_->EditFieldKeyPress(record); });
        return taken;
    }

    void CharacterTyped()
    {
        GuardedCall("edit field character", [&] {
            if (client_ != nullptr) {
                client_->EditFieldCharacterTyped();
            }
        });
    }

    void KeyPress(QKeyEvent& key)
    {
        const std::optional<InputRecord> record = MakeKeyRecord(key, 0, {}, HeldExtraBits());
        if (!record) {
            if (key.text().isEmpty()) {
                QLineEdit::event(&key);   // a key without a character of its own
            } else {
                TypeText(key.text(), key.modifiers());
            }
            return;
        }
        const bool taken = Offer(record->event);
        if (client_ == nullptr) {
            return;
        }
        if (taken) {
            update();
            return;
        }
        QLineEdit::event(&key);
        CharacterTyped();
    }

    // Each character of a text is offered on its own; one without a
    // Windows-1252 form is refused with the beep.
    void TypeText(const QString& text, Qt::KeyboardModifiers modifiers)
    {
        for (const char32_t character : text.toUcs4()) {
            const std::optional<std::uint8_t> byte = Win1252ByteOf(character);
            if (!byte) {
                SysBeep(1);
                continue;
            }
            ToolboxEvent record;
            record.kind = kKeyDownEvent;
            record.message = MakeKeyMessage(kTextKeyCode, *byte);
            record.modifiers = static_cast<std::uint16_t>(ModifierBitsOf(modifiers) | HeldExtraBits());
            const bool taken = Offer(record);
            if (client_ == nullptr) {
                return;
            }
            if (taken) {
                update();
                continue;
            }
            insert(QString::fromUcs4(&character, 1));
            CharacterTyped();
            if (client_ == nullptr) {
                return;
            }
        }
    }

    EditFieldClient* client_;
    bool wantsFocus_ = false;
};

FieldWidget* FieldOf(NativeChild& field)
{
    return dynamic_cast<FieldWidget*>(WidgetOf(field));
}

} // namespace

std::unique_ptr<NativeChild> MakeEditField(HostWindow& window, const EditFieldStyle& style, EditFieldClient* client)
{
    auto* widget = new FieldWidget(client);
    widget->setFrame(style.box);
    widget->setEnabled(false);
    return AdoptNativeChild(window, widget);
}

void DetachEditField(NativeChild& field)
{
    if (FieldWidget* widget = FieldOf(field)) {
        widget->Detach();
    }
}

void SetEditFieldMaxLength(NativeChild& field, int maxLength)
{
    if (FieldWidget* widget = FieldOf(field)) {
        widget->setMaxLength(maxLength < 1 ? kLongestFieldText : maxLength);
    }
}

void SetEditFieldFont(NativeChild& field, FontHandle font)
{
    if (FieldWidget* widget = FieldOf(field)) {
        widget->setFont(font != nullptr ? QtFontOf(font) : QFont());
    }
}

void SelectAllInEditField(NativeChild& field)
{
    if (FieldWidget* widget = FieldOf(field)) {
        widget->selectAll();
    }
}

void FocusEditField(NativeChild& field)
{
    if (FieldWidget* widget = FieldOf(field)) {
        widget->TakeFocus();
    }
}

void FocusEditFieldWindow(NativeChild& field)
{
    if (FieldWidget* widget = FieldOf(field)) {
        widget->GiveFocusToWindow();
    }
}

void RedrawEditField(NativeChild& field)
{
    if (FieldWidget* widget = FieldOf(field)) {
        widget->update();
    }
}

} // namespace platform
