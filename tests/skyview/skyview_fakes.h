#pragma once

#include <cstdint>
#include <vector>

#include "skyview/ports/palettes.h"
#include "skyview/ports/shell_dialogs.h"

class TSkyState;

// A Tools palette that counts what it is told.
class CountingToolsPalette : public TToolsPaletteInterface {
public:
    void UpdateElevationControls() override { ++elevationUpdates; }
    void RefreshLocation() override { ++captionUpdates; }
    void ClickHome() override { ++homeClicks; }

    int elevationUpdates = 0;
    int captionUpdates = 0;
    int homeClicks = 0;
};

// Options dialogs that record every opening.
class RecordingOptionsDialogs : public TOptionsDialogsInterface {
public:
    void OpenOptionsDialog(TSkyState* state, std::int32_t panelId, bool flag) override
    {
        optionsOpened.push_back({state, panelId, flag});
    }
    void OpenMagnitudeDialog(TSkyState* state) override { magnitudesOpened.push_back(state); }

    // The states the Options dialog was opened for, in order.
    std::vector<TSkyState*> OptionsStates() const
    {
        std::vector<TSkyState*> states;
        for (const OptionsCall& call : optionsOpened) {
            states.push_back(call.state);
        }
        return states;
    }

    struct OptionsCall {
        TSkyState* state;
        std::int32_t panelId;
        bool flag;
    };
    std::vector<OptionsCall> optionsOpened;
    std::vector<TSkyState*> magnitudesOpened;
};
