#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/fonts.h"

namespace platform {

class HostWindow;
class NativeChild;

// The kinds of native controls a pane may own.
enum class NativeControlKind : std::uint8_t {
    kPushButton,
    kCheckBox,
    kRadioButton,
    kHorizontalScrollBar,
    kVerticalScrollBar,
    kPopup,   // a drop-down list of texts (native_popup.h)
};

// What the user did on a scroll bar.
enum class ScrollBarPart : std::uint8_t {
    kLineUp,
    kLineDown,
    kPageUp,
    kPageDown,
    kThumbTrack,     // the thumb is dragged; position is where it is
    kThumbRelease,   // the thumb was let go at position
    kMouseRelease,   // the button went up anywhere on the bar
};

// Receives the user's actions on a native control. Each call comes from a
// Qt signal, behind the exception boundary; the control touches its widget
// afterwards only while the client is still attached.
class NativeControlClient {
public:
    // A button was clicked.
    virtual void NativeControlClicked() {}
    virtual void NativeScrollBarAction(ScrollBarPart /*part*/, std::int32_t /*position*/) {}
    // The user chose an item of a popup; it is selected already.
    virtual void NativePopupChosen() {}

protected:
    ~NativeControlClient() = default;
};

// Makes a native control as a child of the window's client area: hidden,
// disabled and parked until its pane places it, with the title
// (Windows-1252; Greek letters in a symbol font) and font (null: the default
// font). Qt never changes a
// check mark or a scroll position on its own: the client decides them.
// Push buttons are never default by themselves.
std::unique_ptr<NativeChild> MakeNativeControl(HostWindow& window, NativeControlKind kind, std::string_view title,
                                               FontHandle font, NativeControlClient* client);

// Cuts the link to the client: the widget's signals reach nobody from then
// on. The pane does this first thing in its destructor.
void DetachNativeControl(NativeChild& control);

// Buttons.
void SetControlPressed(NativeChild& control, bool pressed);
bool IsControlPressed(NativeChild& control);
void SetControlChecked(NativeChild& control, bool checked);
// The default-button look (push buttons only).
void SetControlDefault(NativeChild& control, bool isDefault);
void FocusControl(NativeChild& control);

// Scroll bars.
struct ScrollBarState {
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    std::int32_t position = 0;
    std::int32_t pageStep = 0;
};
void SetScrollBarRange(NativeChild& control, std::int32_t minimum, std::int32_t maximum);
void SetScrollBarPosition(NativeChild& control, std::int32_t position);
void SetScrollBarPageStep(NativeChild& control, std::int32_t pageStep);
ScrollBarState GetScrollBarState(NativeChild& control);

} // namespace platform
