#pragma once

#include "framework/controls/control.h"

// An invisible control laid under a window's other panes (the About window)
// so that a press anywhere outside them closes the window: it broadcasts its
// value message at once on the press, without tracking the mouse,
// highlighting or waiting for the release. Built from the control record.
class TClickAwayControl : public LControl {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("Away");

    explicit TClickAwayControl(LStream& stream);
    ~TClickAwayControl() override;

    void ClickSelf(const MouseDownRecord& record) override;
};
