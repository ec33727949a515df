#pragma once

#include <QMouseEvent>
#include <QPointF>

// A mouse event for a test to post, which keeps its own screen position
// until it is delivered.
//
// Qt links a new mouse event's point to its device's current point until
// the next mouse event is made, whose constructor writes its own screen
// position into that point first: a posted event would be delivered with
// the position of whatever mouse event is made after it (the next posted
// one, or one Qt makes while delivering). A throwaway event at the same
// position takes the link over, so later events change nothing here.
inline QMouseEvent* NewPostedMouseEvent(QEvent::Type type, QPointF local, QPointF global, Qt::MouseButton button,
                                        Qt::MouseButtons buttons)
{
    auto* event = new QMouseEvent(type, local, global, button, buttons, Qt::NoModifier);
    const QMouseEvent takeOver(QEvent::MouseMove, local, global, Qt::NoButton, buttons, Qt::NoModifier);
    return event;
}
