#include <QCursor>
#include <QGuiApplication>

#include "platform/qt/override_cursor_internal.h"

namespace platform::override_cursor {

namespace {

bool gHidden = false;
bool gWaiting = false;
bool gApplied = false;

// Brings the application's override stack to what the two wishes ask for,
// with one entry at most; without a GUI application there is no stack.
void Apply()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return;
    }
    if (!gHidden && !gWaiting) {
        if (gApplied) {
            QGuiApplication::restoreOverrideCursor();
            gApplied = false;
        }
        return;
    }
    const QCursor shape(gWaiting ? Qt::WaitCursor : Qt::BlankCursor);
    if (gApplied) {
        QGuiApplication::changeOverrideCursor(shape);
    } else {
        QGuiApplication::setOverrideCursor(shape);
        gApplied = true;
    }
}

} // namespace

void SetHidden(bool hidden)
{
    gHidden = hidden;
    Apply();
}

void SetWaiting(bool waiting)
{
    gWaiting = waiting;
    Apply();
}

} // namespace platform::override_cursor
