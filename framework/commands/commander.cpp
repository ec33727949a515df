/*
 * Implements the tree of commanders and the movement of the target within it. Commands, status
 * questions, keys and actions pass through a commander's attachments first, then its own handler,
 * whose default hands them to the super-commander. SwitchTarget moves the on-duty chain with
 * PutOnDuty and TakeOffDuty, then calls SetTarget; the latent marks left behind let RestoreTarget
 * find the way down again. Target, default super-commander, application and update flag are shared
 * by all commanders.
 */
#include "framework/commands/commander.h"

#include <memory>

#include "framework/core/array_iterator.h"
#include "framework/ports/application_shell.h"
#include "framework/core/attachment.h"
#include "framework/commands/undoable_action.h"
#include "platform/code_exception.h"

LCommander* gTarget = nullptr;
LCommander* gDefaultSuperCommander = nullptr;
LCommander* gApplication = nullptr;

namespace {

bool gUpdateCommandStatus = false;

// The search begins above the given commander, so a commander does not count as its own
// super-commander, and null has none.
bool IsAmongSuperCommanders(const LCommander* commander, const LCommander* of)
{
    for (const LCommander* above = of == nullptr ? nullptr : of->GetSuperCommander(); above != nullptr;
         above = above->GetSuperCommander()) {
        if (above == commander) {
            return true;
        }
    }
    return false;
}

} // namespace

LCommander::LCommander() : LCommander(gDefaultSuperCommander)
{
}

LCommander::LCommander(LCommander* superCommander)
{
    // During construction this call runs LCommander's own version, even for a derived class that
    // overrides it.
    SetSuperCommander(superCommander);
    gDefaultSuperCommander = this;
}

LCommander::~LCommander()
{
    LCommander* const formerSuper = superCommander_;
    if (IsOnDuty()) {
        LCommander* const target = gTarget != nullptr ? gTarget : this;
        if (gTarget != nullptr) {
            gTarget->StopBeingTarget();
        }
        // Takes off duty everything from the target up to this commander. With R above W above F
        // and F the target, deleting W leaves F latent and W off, while R stays on duty and
        // becomes the target.
        TakeOffDuty(target, formerSuper);
        // Detaching comes first, so the former super-commander no longer lists this object when
        // BecomeTarget runs.
        SetSuperCommander(nullptr);
        SetTarget(formerSuper);
    } else if (gTarget == this) {
        // A target set without the duty chain must not outlive its commander.
        SetSuperCommander(nullptr);
        SetTarget(formerSuper);
    }

    LCommander* sub = nullptr;
    // The last entry is fetched afresh on each turn and leaves the list before it is deleted, so
    // the loop advances whatever the destructor does to the list.
    while (subCommanders_.GetItem(kArrayIndexLast, &sub)) {
        subCommanders_.RemoveAt(1, kArrayIndexLast);
        delete sub;
    }

    // Clearing this keeps the next commander built without a super-commander from joining a
    // destroyed one; it starts with none instead.
    if (gDefaultSuperCommander == this) {
        gDefaultSuperCommander = nullptr;
    }
    if (gApplication == this) {
        gApplication = nullptr;
    }
    SetSuperCommander(nullptr);
}

// Joining the same super-commander again moves this one to the end of its list, which changes the
// order of quitting and deletion. Duty states are not touched.
void LCommander::SetSuperCommander(LCommander* superCommander)
{
    if (superCommander_ != nullptr) {
        superCommander_->RemoveSubCommander(this);
    }
    superCommander_ = superCommander;
    if (superCommander != nullptr) {
        superCommander->AddSubCommander(this);
    }
}

bool LCommander::AllowSubCommanderRemoval(LCommander*)
{
    return true;
}

bool LCommander::AttemptQuit(platform::FourCC option)
{
    // Quitting a subcommander may delete it; the iterator survives that.
    LArrayIterator iterator(subCommanders_);
    LCommander* sub = nullptr;
    while (iterator.Next(&sub)) {
        // A refusal does not undo what earlier subcommanders did when they agreed.
        if (!sub->AttemptQuit(option)) {
            return false;
        }
    }
    return AttemptQuitSelf(option);
}

void LCommander::RestoreTarget()
{
    // With no latent subcommander, this commander itself becomes the target.
    LCommander* target = this;
    for (LCommander* latent = GetLatentSub(); latent != nullptr; latent = latent->GetLatentSub()) {
        target = latent;
    }
    SwitchTarget(target);
}

LCommander* LCommander::GetLatentSub() const
{
    LCommander* sub = nullptr;
    for (std::int32_t index = 1; subCommanders_.GetItem(index, &sub); ++index) {
        if (sub->dutyState_ == kDutyLatent) {
            return sub;
        }
    }
    return nullptr;
}

void LCommander::SetLatentSub(LCommander* sub)
{
    if (IsOnDuty()) {
        return;
    }
    // If sub is null or not below this commander, the walk covers this commander alone: its latent
    // mark is cleared and no new one is set.
    LCommander* const start = IsAmongSuperCommanders(this, sub) ? sub : this;
    // Old marks are cleared along the whole path before new ones are set, or the new ones would be
    // wiped. For F below V below this commander, F and V end up latent and this commander's own
    // state stays as it was.
    for (LCommander* commander = start;; commander = commander->superCommander_) {
        if (LCommander* latent = commander->GetLatentSub()) {
            latent->dutyState_ = kDutyOff;
        }
        if (commander == this) {
            break;
        }
    }
    for (LCommander* commander = start; commander != this; commander = commander->superCommander_) {
        commander->dutyState_ = kDutyLatent;
    }
}

bool LCommander::ProcessCommand(std::int32_t command, void* param)
{
    // An attachment that refuses further handling has dealt with the command, so it counts as
    // handled.
    if (!ExecuteAttachments(command, param)) {
        return true;
    }
    return ObeyCommand(command, param);
}

bool LCommander::ObeyCommand(std::int32_t command, void* param)
{
    // Goes through ProcessCommand rather than ObeyCommand so that the super-commander's
    // attachments get their turn. False comes back when the root passes it on unhandled.
    return superCommander_ != nullptr && superCommander_->ProcessCommand(command, param);
}

void LCommander::ProcessCommandStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                                      LPascalString255& name)
{
    SCommandStatus status{&enabled, &usesMark, &mark, &name, command};
    // Attachments can answer through the pointers in status; when they refuse, their answers stand
    // and the chain is not asked.
    if (ExecuteAttachments(kMsgAttachCommandStatus, &status)) {
        FindCommandStatus(command, enabled, usesMark, mark, name);
    }
}

void LCommander::FindCommandStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                                   LPascalString255& name)
{
    if (superCommander_ != nullptr) {
        superCommander_->ProcessCommandStatus(command, enabled, usesMark, mark, name);
    } else {
        // Nobody up to the root knew the command, so it is disabled; mark and name keep the
        // caller's values.
        enabled = false;
        usesMark = false;
    }
}

bool LCommander::ProcessKeyPress(const platform::ToolboxEvent& event)
{
    // Attachments take a plain pointer; they only read the event.
    if (!ExecuteAttachments(kMsgAttachKeyPress, const_cast<platform::ToolboxEvent*>(&event))) {
        return true;
    }
    return HandleKeyPress(event);
}

bool LCommander::HandleKeyPress(const platform::ToolboxEvent& event)
{
    return superCommander_ != nullptr && superCommander_->ProcessKeyPress(event);
}

void LCommander::PostAction(LUndoableAction* action)
{
    if (!ExecuteAttachments(kMsgAttachPostAction, action)) {
        return;
    }
    if (superCommander_ != nullptr) {
        superCommander_->PostAction(action);
        return;
    }
    // Null is checked only at the root, so attachments on the way up can be handed a null action.
    if (action == nullptr) {
        return;
    }
    std::unique_ptr<LUndoableAction> owned(action);
    std::int32_t error = 0;
    try {
        owned->Redo();
        owned->Commit();
    } catch (const platform::CodeException& exception) {
        // Only the code is kept, so that the action can be deleted before the error is thrown
        // again. A failing Redo skips Commit.
        error = exception.Code();
    }
    owned.reset();
    // Every non-zero code is an error, whatever its low 16 bits.
    platform::ThrowIfError(error);
}

void LCommander::AddSubCommander(LCommander* sub)
{
    subCommanders_.InsertAt(1, kArrayIndexLast, &sub);
}

void LCommander::RemoveSubCommander(LCommander* sub)
{
    subCommanders_.RemoveItem(&sub);
}

bool LCommander::AttemptQuitSelf(platform::FourCC)
{
    return true;
}

bool LCommander::AllowTargetChange(LCommander* newTarget)
{
    return superCommander_ == nullptr || superCommander_->AllowTargetChange(newTarget);
}

void LCommander::BecomeTarget()
{
}

void LCommander::StopBeingTarget()
{
}

void LCommander::DutyTaken()
{
}

void LCommander::DutyLost()
{
}

bool LCommander::IsTarget() const
{
    return gTarget == this;
}

LCommander* LCommander::GetTarget()
{
    return gTarget;
}

void LCommander::SetTarget(LCommander* target)
{
    // The target is stored before BecomeTarget runs, so IsTarget is already true inside it.
    gTarget = target;
    if (target != nullptr) {
        SetUpdateCommandStatus(true);
        target->BecomeTarget();
    }
}

bool LCommander::SwitchTarget(LCommander* target)
{
    LCommander* const oldTarget = gTarget;
    if (target == oldTarget) {
        return true;
    }
    // Giving up the target asks nobody for permission, unlike a move to another commander.
    if (target == nullptr) {
        oldTarget->StopBeingTarget();
        TakeOffDuty(oldTarget, nullptr);
        SetTarget(nullptr);
        return true;
    }
    if (oldTarget == nullptr) {
        PutOnDuty(target);
        SetTarget(target);
        return true;
    }

    // Finds the nearest commander on duty, starting with the new target itself; that is where the
    // old and new chains meet.
    LCommander* onDuty = target;
    while (onDuty != nullptr && !onDuty->IsOnDuty()) {
        onDuty = onDuty->superCommander_;
    }
    if (onDuty != nullptr && !onDuty->AllowTargetChange(target)) {
        return false;
    }

    oldTarget->StopBeingTarget();
    // If the new target lies below the old one, the chain only grows; if it lies above, it only
    // shrinks. Otherwise, with B and C both under A, moving from B to C turns B off and C on, and
    // A stays on duty throughout.
    if (onDuty == oldTarget) {
        PutOnDuty(target);
    } else if (onDuty == target) {
        TakeOffDuty(oldTarget, target);
    } else {
        TakeOffDuty(oldTarget, onDuty);
        PutOnDuty(target);
    }
    SetTarget(target);
    return true;
}

void LCommander::PutOnDuty(LCommander* commander)
{
    if (commander == nullptr || commander->IsOnDuty()) {
        return;
    }
    // The super-commander goes first, so DutyTaken runs from the top down. The order also matters
    // for the state: a super-commander coming on duty sets all its subcommanders to off, this one
    // included.
    PutOnDuty(commander->superCommander_);
    LCommander* sub = nullptr;
    for (std::int32_t index = 1; commander->subCommanders_.GetItem(index, &sub); ++index) {
        sub->dutyState_ = kDutyOff;
    }
    commander->dutyState_ = kDutyOn;
    commander->DutyTaken();
}

void LCommander::TakeOffDuty(LCommander* commander, LCommander* stop)
{
    while (commander != nullptr) {
        // DutyLost sees the commander as latent, even the topmost one, which is turned off only
        // afterwards.
        commander->dutyState_ = kDutyLatent;
        commander->DutyLost();
        if (commander->superCommander_ == stop) {
            commander->dutyState_ = kDutyOff;
            return;
        }
        commander = commander->superCommander_;
    }
}

bool LCommander::IsSyntheticCommand(std::int32_t command, std::int16_t& menu, std::int16_t& item)
{
    if (command >= 0) {
        return false;
    }
    // Negated in unsigned arithmetic, so the most negative number is safe.
    const std::uint32_t negated = 0u - static_cast<std::uint32_t>(command);
    // The high half is the menu and the low half the item: -8454146 gives menu 129, item 2. For -5
    // the menu is 0, and a high half of 0x8000 or more turns negative, so both answer false.
    menu = static_cast<std::int16_t>(negated >> 16);
    item = static_cast<std::int16_t>(negated & 0xFFFFu);
    return menu > 0;
}

void LCommander::SetUpdateCommandStatus(bool update)
{
    gUpdateCommandStatus = update;
}

bool LCommander::GetUpdateCommandStatus()
{
    return gUpdateCommandStatus;
}

bool IsProgramApplicationOnDuty()
{
    const LCommander* application = ProgramApplication();
    return application != nullptr && application->IsOnDuty();
}

// Falls back to the root commander when there is no program application; the result is null when
// neither exists.
LCommander* DialogSuperCommander()
{
    LCommander* application = ProgramApplication();
    return application != nullptr ? application : gApplication;
}
