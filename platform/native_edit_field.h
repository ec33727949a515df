#pragma once

#include <memory>

#include "platform/fonts.h"
#include "platform/toolbox_event.h"

namespace platform {

class HostWindow;
class NativeChild;

// Receives what happens in a native edit field. Each call comes from inside
// the widget's own event handling, behind the exception boundary; after
// every call the widget touches nothing more when the client was detached
// meanwhile (the field died).
class EditFieldClient {
public:
    // A key the user typed, as a toolbox key record (kind key down or
    // auto-key; characters of the input method as key-down records with
    // key code 0xFF). True: the field took the key and the widget drops it.
    virtual bool EditFieldKeyPress(const ToolboxEvent& event) = 0;
    // The widget processed a key the field let through.
    virtual void EditFieldCharacterTyped() = 0;
    // The text changed, typed or set by the program.
    virtual void EditFieldTextChanged() = 0;
    // The widget took the keyboard focus: given by the user (a click, or
    // Tab), or by the system (the window activating, the program).
    virtual void EditFieldFocused(bool byUser) = 0;

protected:
    ~EditFieldClient() = default;
};

struct EditFieldStyle {
    bool box = true;   // a frame around the text
};

// Makes a one-line edit field as a child of the window's client area:
// hidden, disabled and parked until its pane places it, with no text.
// Characters without a Windows-1252 form are refused with the beep when
// typed; pasted ones stay and read back as '?'.
std::unique_ptr<NativeChild> MakeEditField(HostWindow& window, const EditFieldStyle& style, EditFieldClient* client);

// Cuts the link to the client; the field does this first thing in its
// destructor.
void DetachEditField(NativeChild& field);

// The most characters the field takes (below 1: 255).
void SetEditFieldMaxLength(NativeChild& field, int maxLength);
// Null: the default font.
void SetEditFieldFont(NativeChild& field, FontHandle font);
// Selects the whole text; the selection shows once the field has the focus,
// which comes with the target.
void SelectAllInEditField(NativeChild& field);
// Gives the widget the keyboard focus (of its window, when that window is
// not active).
void FocusEditField(NativeChild& field);
// Gives the keyboard focus back to the client area of the field's window.
void FocusEditFieldWindow(NativeChild& field);
void RedrawEditField(NativeChild& field);

} // namespace platform
