#include "platform/cursor_obscuring.h"
#include "platform/qt/input_state_internal.h"
#include "platform/qt/override_cursor_internal.h"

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
    override_cursor::SetHidden(true);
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
    override_cursor::SetHidden(false);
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
