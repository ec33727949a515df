#pragma once

#include <QImage>
#include <QWidget>

#include "platform/host_window.h"

namespace platform {

// The Qt side of a host window, for platform code and tests.

// The top-level widget and the client widget inside it (port (0, 0) is the
// client widget's top-left).
QWidget* FrameWidgetOf(HostWindow& window);
QWidget* ClientWidgetOf(HostWindow& window);
// The backing image. Ends any open painter on it; see ImageOf.
QImage& BackingImageOf(HostWindow& window);
// Puts a menu bar (taken over by the window) into the slot above the client
// area; the client area keeps its size and place on the screen.
void SetMenuBarWidget(HostWindow& window, QWidget* menuBar);

// The host window whose frame or client widget holds the widget (or is it);
// null for any other widget.
HostWindow* HostOfWidget(const QWidget* widget);

// The host window in whose own window the widget lies; null for a widget in a
// window of its own (a dialog, popup or tool tip parented to one of ours).
HostWindow* HostOfOwnWindow(const QWidget* widget);
// The window whose client area the mouse was last seen over, and the window
// that took the mouse-down still held; null when none.
// The window whose activation by the window manager the program is taking
// in, while it does; null otherwise. A request to activate that window
// meanwhile only echoes the window manager's own choice.
HostWindow* WindowBeingSystemActivated();

HostWindow* HostUnderMouse();
HostWindow* HostTakingMouseDown();

} // namespace platform
