#include "framework/commands/tab_group.h"

#include "framework/io/stream.h"
#include "platform/toolbox_event_codes.h"

namespace {

// Command (Alt), option (Alt) and control: Tab with any of them is not ours.
constexpr std::uint16_t kForeignModifiers =
        platform::kModifierAltCommand | platform::kModifierAltOption | platform::kModifierControl;

} // namespace

LTabGroup::LTabGroup(LStream&)
{
    BecomeLatentSub();
}

LTabGroup::LTabGroup(LCommander* superCommander) : LCommander(superCommander)
{
    BecomeLatentSub();
}

void LTabGroup::BecomeLatentSub()
{
    if (LCommander* super = GetSuperCommander()) {
        super->SetLatentSub(this);
    }
}

bool LTabGroup::HandleKeyPress(const platform::ToolboxEvent& event)
{
    if ((event.message & platform::kCharacterMask) == platform::kCharTab && (event.modifiers & kForeignModifiers) == 0) {
        RotateTarget((event.modifiers & platform::kModifierShift) != 0);
        return true;
    }
    return LCommander::HandleKeyPress(event);
}

void LTabGroup::BecomeTarget()
{
    RotateTarget(false);
}

void LTabGroup::RotateTarget(bool backwards)
{
    const LPointerArray& subs = GetSubCommanders();
    const std::int32_t count = subs.Count();
    LCommander* current = GetOnDutySub();
    const std::int32_t start = current != nullptr ? subs.IndexOf(&current) : count;
    if (start <= 0) {
        return;
    }
    std::int32_t index = start;
    LCommander* accepted = nullptr;
    do {
        if (backwards) {
            index = index - 1 == 0 ? count : index - 1;
        } else {
            index = index + 1 > count ? 1 : index + 1;
        }
        LCommander* sub = nullptr;
        // A subcommander that left while it was asked ends the round.
        if (!subs.GetItem(index, &sub)) {
            return;
        }
        if (sub->ProcessCommand(kCmdTabSelect, nullptr)) {
            accepted = sub;
        }
    } while (accepted == nullptr && index != start);
    if (accepted != nullptr) {
        SwitchTarget(accepted);
    }
}

LCommander* LTabGroup::GetOnDutySub() const
{
    const LPointerArray& subs = GetSubCommanders();
    LCommander* sub = nullptr;
    for (std::int32_t index = 1; subs.GetItem(index, &sub); ++index) {
        if (sub->GetDutyState() == kDutyOn) {
            return sub;
        }
    }
    return nullptr;
}
