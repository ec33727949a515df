#pragma once

#include "framework/ports/tool_tip_setting.h"

// A tool-tip setting that is always on, installed for the life of the
// object.
class ToolTipsOn : public TToolTipSetting {
public:
    ToolTipsOn() { platform::Installed<TToolTipSetting>::Install(this); }
    ToolTipsOn(const ToolTipsOn&) = delete;
    ToolTipsOn& operator=(const ToolTipsOn&) = delete;
    ~ToolTipsOn() override { platform::Installed<TToolTipSetting>::Remove(this); }

    bool ShowsToolTips() const override { return true; }
};
