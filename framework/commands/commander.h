#pragma once

#include <cstdint>

#include "framework/core/attachable.h"
#include "framework/core/pointer_array.h"
#include "platform/four_cc.h"
#include "platform/toolbox_event.h"

class LPascalString255;
class LUndoableAction;

// The parameter of kMsgAttachCommandStatus: the four answers of a status
// question, then the command asked about.
struct SCommandStatus {
    bool* enabled;
    bool* usesMark;
    std::uint16_t* mark;
    LPascalString255* name;
    std::int32_t command;
};

// An object that receives menu commands and keys. Commanders form a tree
// whose root is the application; requests start at the target and travel up
// through the super-commanders until one handles them. The duty state marks
// the chain from the root to the target (on duty) and remembers, in inactive
// windows, the way back to their former target (latent). Attachments see
// every command, status question, key and posted action first.
class LCommander : public virtual LAttachable {
public:
    // Commands that travel the commander chain and that several kinds of
    // commander send or obey: Close, Undo, and the focus offer of Tab.
    static constexpr std::int32_t kCmdClose = 104;
    static constexpr std::int32_t kCmdUndo = 111;
    static constexpr std::int32_t kCmdTabSelect = 201;

    enum DutyState : std::uint8_t {
        kDutyOff = 0,
        kDutyLatent = 1,
        kDutyOn = 2,
    };

    // Joins gDefaultSuperCommander (or the given super-commander) and then
    // becomes gDefaultSuperCommander, so that unless told otherwise the next
    // commander built joins this one.
    LCommander();
    explicit LCommander(LCommander* superCommander);
    // When on duty, the target moves to the super-commander; every
    // subcommander is deleted, last first.
    ~LCommander() override;

    virtual void SetSuperCommander(LCommander* superCommander);
    virtual bool AllowSubCommanderRemoval(LCommander* sub);
    // Asks the subcommanders in order and stops at the first refusal; when
    // all agree, answers AttemptQuitSelf.
    virtual bool AttemptQuit(platform::FourCC option);
    // Follows the latent subcommanders down and makes the last one reached
    // the target.
    virtual void RestoreTarget();
    virtual LCommander* GetLatentSub() const;
    // Makes sub the way back to the target of this commander's branch while
    // this commander is not on duty.
    virtual void SetLatentSub(LCommander* sub);
    virtual bool ProcessCommand(std::int32_t command, void* param);
    virtual bool ObeyCommand(std::int32_t command, void* param);
    virtual void ProcessCommandStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                                      LPascalString255& name);
    virtual void FindCommandStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                                   LPascalString255& name);
    virtual bool ProcessKeyPress(const platform::ToolboxEvent& event);
    virtual bool HandleKeyPress(const platform::ToolboxEvent& event);
    // Offers the action to the attachments, then passes it up; the root
    // carries it out, deletes it, and rethrows any error code raised.
    // Takes ownership of the action.
    virtual void PostAction(LUndoableAction* action);
    virtual void AddSubCommander(LCommander* sub);
    virtual void RemoveSubCommander(LCommander* sub);
    virtual bool AttemptQuitSelf(platform::FourCC option);
    virtual bool AllowTargetChange(LCommander* newTarget);
    virtual void BecomeTarget();
    virtual void StopBeingTarget();
    virtual void DutyTaken();
    virtual void DutyLost();

    LCommander* GetSuperCommander() const { return superCommander_; }
    const LPointerArray& GetSubCommanders() const { return subCommanders_; }
    DutyState GetDutyState() const { return dutyState_; }
    bool IsOnDuty() const { return dutyState_ == kDutyOn; }
    bool IsTarget() const;

    static LCommander* GetTarget();
    // Sets the target without touching duty states.
    static void SetTarget(LCommander* target);
    // Makes target the target, moving the duty chain; answers false and
    // changes nothing when the on-duty ancestor refuses the change.
    static bool SwitchTarget(LCommander* target);
    static void PutOnDuty(LCommander* commander);
    // Takes the chain from commander up to (not including) stop off duty:
    // all latent except the topmost, which goes off.
    static void TakeOffDuty(LCommander* commander, LCommander* stop);

    // A menu item without a command number of its own sends
    // -((menu << 16) + item). True only for a negative number whose menu id
    // is positive; menu and item are set for every negative number.
    static bool IsSyntheticCommand(std::int32_t command, std::int16_t& menu, std::int16_t& item);

    // Raised when a command's enabled state, mark or text may have changed;
    // the loop re-computes the menus and clears it.
    static void SetUpdateCommandStatus(bool update);
    static bool GetUpdateCommandStatus();

private:
    LCommander* superCommander_ = nullptr;
    LPointerArray subCommanders_;
    DutyState dutyState_ = kDutyOff;
};

// The current target commander, null at start.
extern LCommander* gTarget;
// The super-commander of a commander built without an explicit one.
extern LCommander* gDefaultSuperCommander;
// The framework application (the root commander); it sets this itself.
extern LCommander* gApplication;
