#pragma once

#include "platform/installed.h"

// The show-tool-tips setting of the program's application object, which
// the application shell installs at start.
class TToolTipSetting {
public:
    static constexpr const char* kServiceName = "tool-tip setting";

    virtual ~TToolTipSetting() = default;
    virtual bool ShowsToolTips() const = 0;
};

// Whether tool tips show: a setting is installed and it is on. Until the
// shell installs one (and in tests that install none) tool tips are off.
inline bool ToolTipsWanted()
{
    const TToolTipSetting* setting = platform::Installed<TToolTipSetting>::Find();
    return setting != nullptr && setting->ShowsToolTips();
}
