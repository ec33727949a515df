#pragma once

#include <cstdint>

class LPascalString;

// A change the user can undo: it does itself again (Redo) and takes itself
// back (Undo), knows whether it is done, and names itself in the menus with
// item `index` of two string lists: `list` holds the redo texts, list + 1
// the undo texts.
class LUndoableAction {
public:
    // The framework's lists: redo texts, then undo texts ("Can’t Redo" and
    // "Can’t Undo" at item 1, then Redo/Undo, Cut, Copy, Paste, Clear,
    // Typing).
    static constexpr std::int16_t kRedoStringsList = 150;
    static constexpr std::int16_t kUndoStringsList = 151;
    static constexpr std::int16_t kCantUndoIndex = 1;

    LUndoableAction(std::int16_t stringList, std::int16_t stringIndex, bool done = false);
    LUndoableAction(const LUndoableAction&) = delete;
    LUndoableAction& operator=(const LUndoableAction&) = delete;
    virtual ~LUndoableAction() = default;

    // The action becomes permanent; nothing here.
    virtual void Commit() {}
    // RedoSelf when it can be redone; then done.
    virtual void Redo();
    // UndoSelf when it can be undone; then not done.
    virtual void Undo();
    // An action that is not undoable is carried out and discarded, never
    // kept.
    virtual bool IsUndoable() const { return true; }
    virtual bool CanRedo() const { return !done_; }
    virtual bool CanUndo() const { return done_; }
    // The redo and undo texts.
    virtual void GetDescription(LPascalString& redoText, LPascalString& undoText) const;
    // The list of the text that describes the next step (the undo list once
    // done), and the index.
    virtual void GetDescriptionIndex(std::int16_t& list, std::int16_t& index) const;

    bool IsDone() const { return done_; }

protected:
    virtual void RedoSelf() = 0;
    virtual void UndoSelf() = 0;

private:
    std::int16_t stringList_;
    std::int16_t stringIndex_;
    bool done_;
};
