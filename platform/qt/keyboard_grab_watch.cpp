#include "platform/qt/keyboard_grab_watch.h"

#include <QByteArray>

#include <xcb/xcb.h>

#include <cstdint>

namespace platform::input_internal {

bool KeyboardGrabWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result)
{
    static_cast<void>(result);
    if (eventType != QByteArrayLiteral("xcb_generic_event_t")) {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const std::uint8_t type = event->response_type & 0x7f;
    if (type != XCB_FOCUS_IN && type != XCB_FOCUS_OUT) {
        return false;
    }
    // Focus in and focus out events share one layout.
    const auto* focus = static_cast<const xcb_focus_in_event_t*>(message);
    // Sent only because the pointer is over the window: the focus is
    // elsewhere and stays there.
    if (focus->detail == XCB_NOTIFY_DETAIL_POINTER) {
        return false;
    }
    if (type == XCB_FOCUS_IN) {
        NoteFocusBack();
    } else if (focus->mode == XCB_NOTIFY_MODE_GRAB) {
        NoteFocusLentToGrab();
    } else if (focus->mode != XCB_NOTIFY_MODE_UNGRAB) {
        // A focus out at the end of a grab goes to the grab's own window,
        // whose focus was never lent; the focus window hears of the end.
        NoteFocusGone();
    }
    return false;
}

} // namespace platform::input_internal
