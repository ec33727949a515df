/*
 * Repeats the handler's DoDialog, passing over other messages, until one is OK or Cancel.
 */
#include "web/dialog_run.h"

#include "framework/windows/dialog_handler.h"

std::int32_t RunDialogUntilClosed(LDialogHandler& handler)
{
    std::int32_t message = 0;
    while (message != LDialogHandler::kMsgOK && message != LDialogHandler::kMsgCancel) {
        message = handler.DoDialog();
    }
    return message;
}
