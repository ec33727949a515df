#pragma once

#include <QPoint>

class QWheelEvent;

namespace platform {

// Turns the wheel's turns into whole lines to scroll, the system's lines per
// wheel step included (as the platform's own scroll bars scroll): x to the
// right, y downwards. What a fine-grained wheel turns short of a line is
// kept for the next event.
class WheelLines {
public:
    QPoint Take(const QWheelEvent& event);

private:
    // Lines times one wheel step's angle, not yet taken.
    QPoint rest_;
};

} // namespace platform
