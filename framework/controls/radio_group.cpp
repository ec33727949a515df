/*
 * Links a set of controls through broadcasts instead of direct calls. AddRadio listens to each
 * control and records it; afterwards ListenToMessage routes a turned-on message to TurnedOn and a
 * death message to MemberDied. All of them work on current_, the control that is on, and members_.
 */
#include "framework/controls/radio_group.h"

#include <algorithm>

#include "framework/core/broadcaster.h"
#include "framework/panes/construction_context.h"
#include "framework/controls/control.h"
#include "framework/drawing/draw_state_savers.h"
#include "framework/io/stream.h"
#include "framework/panes/view.h"

LRadioGroup::LRadioGroup() = default;

LRadioGroup::LRadioGroup(LStream& stream)
{
    LView* const view = gDefaultSuperView;
    PenHider hidden;
    const std::int16_t count = stream.ReadSInt16();
    for (std::int16_t i = 0; i < count; ++i) {
        // The id is read even without a view, so the stream still advances past the whole record.
        const std::int32_t paneID = stream.ReadSInt32();
        if (view != nullptr) {
            AddRadio(dynamic_cast<LControl*>(view->FindPaneByID(paneID)));
        }
    }
}

LRadioGroup::~LRadioGroup() = default;

void LRadioGroup::AddRadio(LControl* control)
{
    if (control == nullptr) {
        return;
    }
    control->AddListener(this);
    LBroadcaster* member = control;
    if (std::find(members_.begin(), members_.end(), member) == members_.end()) {
        members_.push_back(member);
    }
    if (current_ == nullptr) {
        // The group already listens here, so a control such as LTextButton can reach TurnedOn from
        // within SetValue(1); the assignment below covers controls that send nothing.
        control->SetValue(1);
        current_ = control;
    } else if (control->GetValue() == 1) {
        TurnedOn(control);
    }
}

std::int32_t LRadioGroup::GetCurrentRadioID() const
{
    return current_ != nullptr ? current_->GetPaneID() : 0;
}

void LRadioGroup::ListenToMessage(std::int32_t message, void* param)
{
    if (message == kMsgRadioTurnedOn) {
        TurnedOn(static_cast<LControl*>(param));
    } else if (message == kMsgBroadcasterDied) {
        MemberDied(static_cast<LBroadcaster*>(param));
    }
}

void LRadioGroup::TurnedOn(LControl* control)
{
    if (control == current_) {
        return;
    }
    LControl* const previous = current_;
    // Changed before the old control is switched off, so code run by SetValue(0) already finds the
    // new one current.
    current_ = control;
    if (previous != nullptr) {
        previous->SetValue(0);
    }
}

void LRadioGroup::MemberDied(LBroadcaster* member)
{
    if (current_ != nullptr && static_cast<LBroadcaster*>(current_) == member) {
        current_ = nullptr;
    }
    // Counted before the erase, so the dying member is included: a count of 1 that is this member
    // means no other link remains.
    const auto linked = std::count_if(members_.begin(), members_.end(), [this](LBroadcaster* each) {
        return IsListeningTo(each);
    });
    std::erase(members_, member);
    if (linked == 1 && IsListeningTo(member)) {
        delete this;
    }
}
