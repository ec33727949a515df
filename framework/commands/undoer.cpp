/*
 * Holds at most one action and drives it from the messages that reach the attachment. A posted
 * action is run first and then replaces the held one, which is committed and deleted. The undo
 * command flips the held action between done and not done, and a status request reads that same
 * state to choose the menu text. Each message also settles whether the host still handles it.
 */
#include "framework/commands/undoer.h"

#include <memory>

#include "framework/commands/commander.h"
#include "framework/core/pascal_string.h"
#include "framework/commands/undoable_action.h"
#include "platform/code_exception.h"

namespace {

void CommitIgnoringErrors(LUndoableAction& action)
{
    try {
        action.Commit();
    } catch (const platform::CodeException&) {
    }
}

} // namespace

LUndoer::LUndoer() : LAttachment(kMsgAttachAnyMessage, true)
{
}

LUndoer::~LUndoer()
{
    try {
        // Inside a destructor this virtual call runs this class's PostAction, even when a subclass
        // overrides it.
        PostAction(nullptr);
    } catch (...) {
        // Posting nothing runs no Redo; only a commit could fail, and its
        // errors are ignored.
    }
}

void LUndoer::PostAction(LUndoableAction* action)
{
    std::unique_ptr<LUndoableAction> posted(action);
    // Null shares this branch: nothing is run, held_ becomes null and the former action is
    // committed.
    if (posted == nullptr || posted->IsUndoable()) {
        // The new action is carried out before the old one is committed, so
        // that a failure leaves the old one as it was.
        if (posted != nullptr) {
            try {
                posted->Redo();
            } catch (const platform::CodeException&) {
                CommitIgnoringErrors(*posted);
                throw;
            }
        }
        std::unique_ptr<LUndoableAction> previous(held_);
        // held_ names the new action before the old one is committed, so code run by that Commit
        // already finds the new state; previous deletes the old action on return.
        held_ = posted.release();
        LCommander::SetUpdateCommandStatus(true);
        if (previous != nullptr) {
            CommitIgnoringErrors(*previous);
        }
        return;
    }
    std::int32_t error = 0;
    try {
        posted->Redo();
    } catch (const platform::CodeException& exception) {
        // The code is kept so that the action is committed and deleted before the error goes on to
        // the caller.
        error = exception.Code();
    }
    CommitIgnoringErrors(*posted);
    posted.reset();
    platform::ThrowIfError(error);
}

void LUndoer::ToggleAction()
{
    if (held_ == nullptr) {
        return;
    }
    // With the base tests exactly one of the two holds, as both read done_; a subclass that
    // refuses both makes the command do nothing.
    if (held_->CanUndo()) {
        held_->Undo();
    } else if (held_->CanRedo()) {
        held_->Redo();
    }
}

void LUndoer::FindUndoStatus(SCommandStatus& status)
{
    *status.enabled = false;
    if (held_ != nullptr) {
        LPascalString255 redoText;
        LPascalString255 undoText;
        if (held_->CanRedo()) {
            *status.enabled = true;
            held_->GetDescription(redoText, undoText);
            *status.name = redoText;
        } else if (held_->CanUndo()) {
            *status.enabled = true;
            held_->GetDescription(redoText, undoText);
            *status.name = undoText;
        }
    }
    // Covers an empty undoer as well as a held action that refuses both directions.
    if (!*status.enabled) {
        status.name->AssignIndexedString(LUndoableAction::kUndoStringsList, LUndoableAction::kCantUndoIndex);
    }
}

void LUndoer::ExecuteSelf(std::int32_t message, void* param)
{
    switch (message) {
    case kMsgAttachPostAction:
        SetExecuteHost(false);
        PostAction(static_cast<LUndoableAction*>(param));
        return;
    case kMsgAttachCommandStatus:
        if (static_cast<SCommandStatus*>(param)->command == LCommander::kCmdUndo) {
            SetExecuteHost(false);
            FindUndoStatus(*static_cast<SCommandStatus*>(param));
        } else {
            SetExecuteHost(true);
        }
        return;
    case LCommander::kCmdUndo:
        SetExecuteHost(false);
        ToggleAction();
        return;
    default:
        SetExecuteHost(true);
        return;
    }
}
