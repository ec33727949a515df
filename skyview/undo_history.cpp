/*
 * Keeps the actions it owns in one vector, with current_ counting how many from the front are
 * done, so that 0 <= current_ <= GetCount() holds between calls. Messages arrive through
 * ExecuteSelf, which turns them into posting, undoing, redoing, menu status or clearing and says
 * whether the host should still handle them. Posting performs an action, cuts off what lay beyond
 * current_ and appends; undo and redo move current_ by one and delete nothing. An action is
 * committed before it is deleted.
 */
#include "skyview/undo_history.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "framework/commands/commander.h"
#include "framework/commands/undoable_action.h"
#include "platform/code_exception.h"
#include "skyview/sky_state.h"
#include "skyview/view_action.h"

namespace {


constexpr std::string_view kUndoShortcut = "\tCtrl+Z";
constexpr std::string_view kRedoShortcut = "\tCtrl+R";
constexpr std::int16_t kCantIndex = 1;

// Swallows only platform::CodeException, so that one action failing to commit does not keep the
// callers from dealing with the rest; other exceptions pass through.
void CommitIgnoringErrors(LUndoableAction& action)
{
    try {
        action.Commit();
    } catch (const platform::CodeException&) {
    }
}

void AppendShortcut(LPascalString255& text, std::string_view shortcut)
{
    text.Append(shortcut.data(), static_cast<std::int32_t>(shortcut.size()));
}

// The menu text of an action that can take the step, else the list's
// "Can't" text; kept without the shortcut in `last`.
void FindStepStatus(const LUndoableAction* action, bool canStep, std::int16_t cantList, SCommandStatus& status,
                    LPascalString255& last, std::string_view shortcut)
{
    *status.enabled = action != nullptr && canStep;
    if (*status.enabled) {
        std::int16_t list = 0;
        std::int16_t index = 0;
        action->GetDescriptionIndex(list, index);
        status.name->AssignIndexedString(list, index);
    } else {
        status.name->AssignIndexedString(cantList, kCantIndex);
    }
    // Copied before the shortcut is appended, which therefore reaches only the menu.
    last = *status.name;
    AppendShortcut(*status.name, shortcut);
}

} // namespace

TUndoHistory::TUndoHistory() : LAttachment(kMsgAttachAnyMessage, true)
{
    const TSkyApplicationInterface* application = SkyApplication();
    const std::int32_t levels = application != nullptr ? application->undoLevels : kDefaultUndoLevels;
    // The preference is limited before it becomes a size: 0 reserves 2 places and 50000 reserves
    // 10000. The same figure is the step by which the room grows later; it does not cap the length
    // of the history.
    reservationStep_ = std::clamp(levels, kLeastUndoReservation, kMostUndoReservation);
    actions_.reserve(static_cast<std::size_t>(reservationStep_));
}

TUndoHistory::~TUndoHistory()
{
    // The vector's own destruction would delete the actions without committing them.
    Clear();
}

void TUndoHistory::PostAction(std::unique_ptr<LUndoableAction> action)
{
    if (action == nullptr) {
        Clear();
        return;
    }
    // Requested before the action runs, so that the menu is brought up to date even if the action
    // fails.
    LCommander::SetUpdateCommandStatus(true);
    // The action is carried out before the history changes, so that a
    // failing one leaves the history as it was.
    try {
        action->Redo();
    } catch (...) {
        // A failed action is still committed; the unique_ptr then deletes it as the error passes
        // on.
        CommitIgnoringErrors(*action);
        throw;
    }
    // The action has been carried out but is not recorded, and the redo tail stays.
    if (!action->IsUndoable()) {
        CommitIgnoringErrors(*action);
        return;
    }
    // With five actions and current_ at 3, the fifth and then the fourth go: they could be redone
    // only from the state that the new action has just changed.
    while (GetCount() > current_) {
        std::unique_ptr<LUndoableAction> discarded = std::move(actions_.back());
        actions_.pop_back();
        CommitIgnoringErrors(*discarded);
    }
    // Room grows by the fixed step: a full 20 with a step of 20 asks for 40.
    if (actions_.size() == actions_.capacity()) {
        actions_.reserve(actions_.capacity() + static_cast<std::size_t>(reservationStep_));
    }
    actions_.push_back(std::move(action));
    current_ = GetCount();
}

void TUndoHistory::Undo()
{
    if (current_ < 1) {
        return;
    }
    LUndoableAction& action = *actions_[static_cast<std::size_t>(current_ - 1)];
    // An action that declines is stepped over, so that it cannot block the ones before it. If Undo
    // throws, current_ stays where it was.
    if (action.CanUndo()) {
        action.Undo();
    }
    --current_;
    LCommander::SetUpdateCommandStatus(true);
}

void TUndoHistory::Redo()
{
    if (current_ >= GetCount()) {
        return;
    }
    // current_ is a count and the vector starts at 0, so with current_ at 2 Undo takes index 1 and
    // Redo index 2.
    LUndoableAction& action = *actions_[static_cast<std::size_t>(current_)];
    if (action.CanRedo()) {
        action.Redo();
    }
    ++current_;
    LCommander::SetUpdateCommandStatus(true);
}

void TUndoHistory::FindUndoStatus(SCommandStatus& status)
{
    const LUndoableAction* action = current_ >= 1 ? actions_[static_cast<std::size_t>(current_ - 1)].get() : nullptr;
    FindStepStatus(action, action != nullptr && action->CanUndo(), kViewActionUndoStrings, status, gUndoText,
                   kUndoShortcut);
}

void TUndoHistory::FindRedoStatus(SCommandStatus& status)
{
    const LUndoableAction* action = current_ < GetCount() ? actions_[static_cast<std::size_t>(current_)].get() : nullptr;
    FindStepStatus(action, action != nullptr && action->CanRedo(), kViewActionRedoStrings, status, gRedoText,
                   kRedoShortcut);
}

void TUndoHistory::Clear()
{
    while (!actions_.empty()) {
        std::unique_ptr<LUndoableAction> action = std::move(actions_.back());
        actions_.pop_back();
        CommitIgnoringErrors(*action);
    }
    current_ = 0;
}

void TUndoHistory::ExecuteSelf(std::int32_t message, void* param)
{
    switch (message) {
    case kMsgAttachPostAction:
        SetExecuteHost(false);
        // The message carries a raw pointer, and the history takes ownership of it here, even if
        // posting fails.
        PostAction(std::unique_ptr<LUndoableAction>(static_cast<LUndoableAction*>(param)));
        return;
    case kMsgAttachCommandStatus: {
        auto& status = *static_cast<SCommandStatus*>(param);
        if (status.command == LCommander::kCmdUndo) {
            SetExecuteHost(false);
            FindUndoStatus(status);
        } else if (status.command == kCmdRedo) {
            SetExecuteHost(false);
            FindRedoStatus(status);
        } else {
            // The status of other commands is left to the host.
            SetExecuteHost(true);
        }
        return;
    }
    case LCommander::kCmdUndo:
        SetExecuteHost(false);
        Undo();
        return;
    case kCmdRedo:
        SetExecuteHost(false);
        Redo();
        return;
    case kMsgBeforeRead:
        SetExecuteHost(false);
        Clear();
        return;
    default:
        SetExecuteHost(true);
        return;
    }
}
