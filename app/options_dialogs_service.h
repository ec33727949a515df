#pragma once

#include <cstdint>

#include "skyview/ports/shell_dialogs.h"

class TSkyApplication;

// The application's opener of the Options and Magnitude dialogs, which the
// sky states' and the application's commands reach through their port. The
// dialogs keep their places in the application's window placements and the
// Options dialog its remembered panel in the saved-state preferences.
class TOptionsDialogsService final : public TOptionsDialogsInterface {
public:
    explicit TOptionsDialogsService(TSkyApplication& application) : application_(application) {}

    void OpenOptionsDialog(TSkyState* state, std::int32_t panelId, bool flag) override;
    void OpenMagnitudeDialog(TSkyState* state) override;

private:
    TSkyApplication& application_;
};
