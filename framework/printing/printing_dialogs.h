#pragma once

#include "platform/print_record.h"

// The print and page-setup dialogs of the platform, each run as a modal
// operation: every window of ours is blocked while it is up, and the front
// windows come back afterwards. True when the user confirmed.
bool RunPrintDialog(platform::PrintRecord& record);
bool RunPageSetupDialog();
// Whether any printer is set up to print to.
bool PrinterAvailable();
