#pragma once

#include <cstdint>

#include "platform/installed.h"

// The tab each settings panel last showed, which the shell keeps with its
// preferences so that the panel opens on it again.
class TSettingsPanelTabs {
public:
    static constexpr const char* kServiceName = "settings panel tabs";

    virtual ~TSettingsPanelTabs() = default;

    // The planet and comet settings panels.
    std::int16_t planetSettingsTab = 0;
    std::int16_t cometSettingsTab = 0;
    // The Messier settings panel.
    std::int16_t messierSettingsTab = 0;
    // The constellation settings panel.
    std::int16_t constellationSettingsTab = 0;
};

// The installed settings panel tabs; null when none are.
inline TSettingsPanelTabs* SettingsPanelTabs()
{
    return platform::Installed<TSettingsPanelTabs>::Find();
}
