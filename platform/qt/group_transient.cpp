/*
 * Sets an X11 window's transient-for property to the root window, which window managers take by
 * convention as transient for the whole window group. Without the xcb platform, a connection or a
 * geometry reply, nothing is set.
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
    // Other platforms may answer the X11 interface too (the offscreen one
    // does), without X11 windows behind their widgets.
    if (topLevel == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) {
        return;
    }
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) {
        return;
    }
    // winId() makes the native window if there is none yet, so there is an id to ask about.
    const auto window = static_cast<xcb_window_t>(topLevel->winId());
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr), &std::free);
    if (geometry == nullptr) {
        return;
    }
    // The geometry reply names the root of the window's own screen.
    const xcb_window_t root = geometry->root;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &root);
    xcb_flush(connection);
}

} // namespace platform
