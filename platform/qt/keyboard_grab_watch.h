#pragma once

#include <QAbstractNativeEventFilter>

namespace platform::input_internal {

// Watches the X server's focus events for keyboard grabs. While a client
// grabs the keyboard (the window manager moving a window by its title bar,
// say) the server lends it the focus of our window, and Qt reports the
// application inactive as it does when another program comes in front. The
// watch tells the input state when the focus is lent and when the grab
// gives it back or hands it elsewhere (input_state.cpp).
class KeyboardGrabWatch final : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
};

// The input state's side: the focus of one of our windows is lent to a
// grab; it is back with one of our windows; it moved to another window.
void NoteFocusLentToGrab();
void NoteFocusBack();
void NoteFocusGone();

} // namespace platform::input_internal
