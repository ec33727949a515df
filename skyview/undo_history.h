#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/commands/commander.h"
#include "framework/core/attachment.h"
#include "astro/ports/sky_application.h"
#include "framework/core/pascal_string.h"

class LUndoableAction;
struct SCommandStatus;

// The Edit menu's Redo command, beside the commander chain's LCommander::kCmdUndo.
inline constexpr std::int32_t kCmdRedo = 3000;

// The last Undo and Redo texts given to the menu, without their shortcuts;
// the sky window's toolbar shows them as tool tips.
inline LPascalString255 gUndoText;
inline LPascalString255 gRedoText;

// The bounds of the first reservation, whatever the preference says; the
// Preferences dialog keeps the number of undo levels within them.
inline constexpr std::int32_t kLeastUndoReservation = 2;
inline constexpr std::int32_t kMostUndoReservation = 10000;

// Multi-level Undo and Redo of one sky state: an attachment of every message
// of the state, which keeps every action posted since it was last emptied.
// Actions 1 to current are done; those after it can be redone.
class TUndoHistory : public LAttachment {
public:
    // Reserves room for the preference's number of undo levels.
    TUndoHistory();
    ~TUndoHistory() override;

    // Discards the redo tail and performs and appends the action; a null
    // action empties the history. When the action fails, the history is as
    // it was and the error passes on.
    void PostAction(std::unique_ptr<LUndoableAction> action);
    void Undo();
    void Redo();
    void FindUndoStatus(SCommandStatus& status);
    void FindRedoStatus(SCommandStatus& status);
    // Commits and deletes every action, last first.
    void Clear();

    std::int32_t GetCount() const { return static_cast<std::int32_t>(actions_.size()); }
    std::int32_t GetCurrent() const { return current_; }
    // The number of actions there is room for before the next reservation.
    std::int32_t GetReservedCount() const { return static_cast<std::int32_t>(actions_.capacity()); }

protected:
    void ExecuteSelf(std::int32_t message, void* param) override;

private:
    std::vector<std::unique_ptr<LUndoableAction>> actions_;
    std::int32_t current_ = 0;
    std::int32_t reservationStep_ = kDefaultUndoLevels;
};
