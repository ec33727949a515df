#pragma once

#include "app/ports/preferences_dialog.h"

// The application's opener of the Preferences dialog: the Preferences
// command, the arrow tool's double click and the opening of the program's
// own preferences file reach the dialog through it.
class TApplicationPreferencesDialogOpener final : public TPreferencesDialogOpener {
public:
    void OpenPreferencesDialog() override;
};
