#pragma once

// A change the user can undo. The commander chain needs only two of its
// operations: an action that no keeper takes is carried out at once with
// Redo and made permanent with Commit. The undo layer completes the class.
class LUndoableAction {
public:
    LUndoableAction() = default;
    LUndoableAction(const LUndoableAction&) = delete;
    LUndoableAction& operator=(const LUndoableAction&) = delete;
    virtual ~LUndoableAction() = default;

    virtual void Commit() {}
    virtual void Redo() = 0;
};
