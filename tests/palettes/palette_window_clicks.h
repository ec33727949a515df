#pragma once

#include <QCoreApplication>
#include <QMouseEvent>

#include "framework/panes/pane.h"
#include "framework/windows/window.h"
#include "platform/input_events.h"
#include "platform/qt/host_window_qt.h"

// A click at a point of a window's content, as the window system delivers
// it: the release waits in the queue for the press's tracking.
inline void ClickWindowAt(LWindow& window, int h, int v, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* client = platform::ClientWidgetOf(*window.GetHostWindow());
    const platform::ToolboxRect content = window.GetContentRectOnScreen();
    const QPointF local(h, v);
    const QPointF global(content.left + local.x(), content.top + local.y());
    QCoreApplication::postEvent(client, new QMouseEvent(QEvent::MouseButtonRelease, local, global, Qt::LeftButton,
                                                        Qt::NoButton, modifiers));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(client, &press);
    QCoreApplication::sendPostedEvents();
    platform::DeliverKeptInput();
}

// A click at the middle of a pane of the window.
inline void ClickWindowPane(LWindow& window, const LPane& pane)
{
    platform::ToolboxRect frame {};
    pane.CalcPortFrameRect(frame);
    ClickWindowAt(window, (frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
}
