/*
 * Each dialog runs inside an LModalBracket that lives until the dialog has answered; the printer
 * query opens no dialog and needs no bracket.
 */
#include "framework/printing/printing_dialogs.h"

#include "framework/windows/window_layering.h"
#include "platform/print_dialogs.h"

bool RunPrintDialog(platform::PrintRecord& record)
{
    const LModalBracket bracket;
    return platform::CurrentPrintDialogs().RunPrintDialog(record);
}

bool RunPageSetupDialog()
{
    const LModalBracket bracket;
    return platform::CurrentPrintDialogs().RunPageSetupDialog();
}

bool PrinterAvailable()
{
    return platform::CurrentPrintDialogs().PrinterAvailable();
}
