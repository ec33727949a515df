/*
 * Answers a press by broadcasting the control's value message, ignoring the press record.
 */
#include "app/click_away_control.h"

TClickAwayControl::TClickAwayControl(LStream& stream) : LControl(stream) {}

TClickAwayControl::~TClickAwayControl() = default;

void TClickAwayControl::ClickSelf(const MouseDownRecord&)
{
    BroadcastValueMessage();
}
