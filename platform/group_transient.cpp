/*
 * Sets a window's X11 transient hint to the root window, and does nothing without an X11
 * application or a window.
 */
#include "platform/group_transient_qt.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace platform {

void MakeTransientForProgram(QWidget* topLevel)
{
    const auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 == nullptr || topLevel == nullptr) {
        return;
    }
    xcb_connection_t* connection = x11->connection();
    const auto window = static_cast<xcb_window_t>(topLevel->winId());
    // The reply is needed only for its root window; xcb allocates it with malloc, so free releases
    // it.
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr), &std::free);
    if (geometry == nullptr) {
        return;
    }
    const xcb_window_t root = geometry->root;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &root);
    // xcb buffers requests, so the change is sent now.
    xcb_flush(connection);
}

} // namespace platform
