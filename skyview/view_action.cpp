/*
 * Maps both redo and undo to Swap; only undo also blanks the last-action tag, once the values are
 * exchanged.
 */
#include "skyview/view_action.h"

#include "skyview/sky_state.h"

TViewAction::TViewAction(platform::FourCC tag, std::int16_t stringIndex, bool done, std::int16_t stringList)
    : LUndoableAction(stringList, stringIndex, done), tag_(tag)
{
}

void TViewAction::RedoSelf()
{
    Swap();
}

void TViewAction::UndoSelf()
{
    Swap();
    if (TSkyState* state = GetTagState()) {
        state->SetLastActionTag(kNoActionTag);
    }
}
