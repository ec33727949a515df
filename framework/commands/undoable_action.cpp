/*
 * Keeps the done flag in step with the redo and undo work that subclasses supply, and derives both
 * menu texts from one base list and item.
 */
#include "framework/commands/undoable_action.h"

#include "framework/core/pascal_string.h"

LUndoableAction::LUndoableAction(std::int16_t stringList, std::int16_t stringIndex, bool done)
    : stringList_(stringList), stringIndex_(stringIndex), done_(done)
{
}

void LUndoableAction::Redo()
{
    if (CanRedo()) {
        RedoSelf();
    }
    // Reached only when RedoSelf returns, so an exception from it leaves the flag unchanged.
    done_ = true;
}

void LUndoableAction::Undo()
{
    if (CanUndo()) {
        UndoSelf();
    }
    done_ = false;
}

void LUndoableAction::GetDescription(LPascalString& redoText, LPascalString& undoText) const
{
    redoText.AssignIndexedString(stringList_, stringIndex_);
    undoText.AssignIndexedString(static_cast<std::int16_t>(stringList_ + 1), stringIndex_);
}

void LUndoableAction::GetDescriptionIndex(std::int16_t& list, std::int16_t& index) const
{
    list = static_cast<std::int16_t>(stringList_ + (done_ ? 1 : 0));
    index = stringIndex_;
}
