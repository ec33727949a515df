#include <QCursor>
#include <QGuiApplication>

#include "platform/cursor_obscuring.h"
#include "platform/qt/input_state_internal.h"

namespace platform {

namespace {

bool gCursorObscured = false;

} // namespace

void ObscureCursor()
{
    if (gCursorObscured) {
        return;
    }
    gCursorObscured = true;
    // An override cursor covers every window of the program at once and
    // leaves each window's own cursor in place for the restore.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
    }
}

bool IsCursorObscured()
{
    return gCursorObscured;
}

namespace input_internal {

void NoteMouseMoved()
{
    if (!gCursorObscured) {
        return;
    }
    gCursorObscured = false;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        QGuiApplication::restoreOverrideCursor();
    }
}

} // namespace input_internal

void MoveMouseForTesting(ToolboxPoint global)
{
    input_internal::InputState& state = input_internal::State();
    if (global != state.mouse) {
        state.mouse = global;
        input_internal::NoteMouseMoved();
    }
}

} // namespace platform
