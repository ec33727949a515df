#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/class_registry.h"
#include "framework/core/listener.h"
#include "platform/four_cc.h"

class LBroadcaster;
class LControl;
class LStream;

// Keeps one control of a set switched on: when a member broadcasts
// kMsgRadioTurnedOn, the member that was on is set to 0. The group is owned
// by nobody: it deletes itself when the last control it listens to dies.
//
// Layout record: count (16-bit), then that many pane ids (32-bit each) of
// controls built before it in the current default view.
class LRadioGroup : public virtual LRegistrable, public LListener {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("radg");

    // An empty group: no controls, none current.
    LRadioGroup();
    // Adds the named controls with the pen hidden, so that switching one on
    // draws nothing. Ids that name no control in the default view are passed
    // over.
    explicit LRadioGroup(LStream& stream);
    ~LRadioGroup() override;

    void ListenToMessage(std::int32_t message, void* param) override;

    // Null is ignored. The first control added is switched on and becomes
    // current; a later one already on takes over from the current one.
    virtual void AddRadio(LControl* control);
    // The pane id of the control that is on; 0 when none.
    virtual std::int32_t GetCurrentRadioID() const;

    LControl* GetCurrentRadio() const { return current_; }

private:
    void TurnedOn(LControl* control);
    // Deletes the group when the dying member was the last one linked to it.
    void MemberDied(LBroadcaster* member);

    LControl* current_ = nullptr;
    // Every control added, as its broadcaster part: a dying member is only
    // compared by this pointer, never called.
    std::vector<LBroadcaster*> members_;
};
