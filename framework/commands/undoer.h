#pragma once

#include <cstdint>

#include "framework/core/attachment.h"

class LUndoableAction;
struct SCommandStatus;

// The single-level keeper of undoable actions: an attachment of a commander
// that holds the last action posted below it, answers the status of the
// Undo command (111) with the action's texts, and undoes or redoes it with
// that same command.
class LUndoer : public LAttachment {
public:
    LUndoer();
    // Commits and deletes the held action.
    ~LUndoer() override;

    // Carries the new action out and holds it; the action held before is
    // committed and deleted. When the new action fails, it is committed and
    // deleted instead, the one held before stays as it was, and the error
    // is thrown again. An action that is not undoable is carried out and
    // discarded. Takes ownership; null only commits and drops the held one.
    virtual void PostAction(LUndoableAction* action);
    // Undo when the held action can be undone, else Redo.
    virtual void ToggleAction();
    // Enabled with the redo or undo text, or disabled with "Can’t Undo".
    virtual void FindUndoStatus(SCommandStatus& status);

    LUndoableAction* GetHeldAction() const { return held_; }

protected:
    void ExecuteSelf(std::int32_t message, void* param) override;

private:
    LUndoableAction* held_ = nullptr;
};
