/*
 * Passes text changes on to listeners, without calling the edit field's TextChanged.
 */
#include "framework/widgets/notifying_field.h"

void TNotifyingField::TextChanged()
{
    BroadcastMessage(GetPaneID(), this);
}
