#include "platform/qt/wheel_lines.h"

#include <QApplication>
#include <QWheelEvent>

namespace platform {

namespace {

// One step of a common wheel, in eighths of a degree.
constexpr int kStepAngle = 120;

} // namespace

QPoint WheelLines::Take(const QWheelEvent& event)
{
    // The angle grows when the wheel turns away from the user, which
    // scrolls up (or left).
    rest_ -= event.angleDelta() * QApplication::wheelScrollLines();
    const QPoint lines(rest_.x() / kStepAngle, rest_.y() / kStepAngle);
    rest_ -= lines * kStepAngle;
    return lines;
}

} // namespace platform
