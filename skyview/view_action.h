#pragma once

#include <cstdint>

#include "framework/commands/undoable_action.h"
#include "platform/four_cc.h"

class TSkyState;

// The string list of the view actions' redo texts; their undo texts are in
// the next list.
inline constexpr std::int16_t kViewActionRedoStrings = 11000;
inline constexpr std::int16_t kViewActionUndoStrings = 11001;

// An undoable change of a sky: it holds one saved value, and Swap exchanges
// it with the sky's current value, so that Undo and Redo both swap. The tag
// names the kind of action.
class TViewAction : public LUndoableAction {
public:
    static constexpr platform::FourCC kTag = platform::MakeFourCC("TOGG");

    // The texts are item stringIndex of stringList and of the next list.
    TViewAction(platform::FourCC tag, std::int16_t stringIndex, bool done,
                std::int16_t stringList = kViewActionRedoStrings);

    platform::FourCC GetTag() const { return tag_; }

protected:
    // Exchanges the saved value with the sky's current one.
    virtual void Swap() = 0;
    void RedoSelf() override;
    // Swaps, then blanks the last-action tag of the action's own sky state,
    // so that the next arrow-key scroll starts a new step.
    void UndoSelf() override;
    // The sky state whose last-action tag an undo blanks; null for none.
    virtual TSkyState* GetTagState() const = 0;

private:
    platform::FourCC tag_;
};
