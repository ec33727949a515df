/*
 * Turns a "-" typed in a degree or minute field into a request to switch hemisphere, and replaces
 * out-of-range minutes with a default.
 */
#include "palettes/location_entry_fields.h"

#include <cmath>

#include "palettes/location_messages.h"
#include "platform/beep.h"

namespace {

void EntryFieldBroadcastHemisphereSwitch(TValidationField& field)
{
    // The message carries the address of this local, so a listener must read the id during the
    // broadcast and not keep the pointer.
    std::int32_t paneId = field.GetPaneID();
    field.BroadcastMessage(kMsgSwitchHemisphere, &paneId);
}

} // namespace

bool TIntegerEntryField::HandleMinusKey()
{
    EntryFieldBroadcastHemisphereSwitch(*this);
    return true;
}

void TFixedEntryField::SetRange(double defaultValue, double minimum, double maximum)
{
    default_ = defaultValue;
    minimum_ = minimum;
    maximum_ = maximum;
    SetValue(std::round(defaultValue));
}

void TFixedEntryField::SetValue(double value)
{
    // The negated test also catches NaN, which fails both comparisons.
    if (!(value >= minimum_ && value <= maximum_)) {
        platform::SysBeep(1);
        value = default_;
    }
    TFloatField::SetValue(value);
}

bool TFixedEntryField::HandleMinusKey()
{
    EntryFieldBroadcastHemisphereSwitch(*this);
    return true;
}
