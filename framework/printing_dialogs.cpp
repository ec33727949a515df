#include "framework/printing_dialogs.h"

#include "framework/window_layering.h"
#include "platform/print_dialogs.h"

namespace {

// Blocks the other windows for the life of a platform dialog, also when it
// throws.
class ModalBracket {
public:
    ModalBracket() { DisableOtherWindows(nullptr); }
    ~ModalBracket() { ActivateTopModalWindow(); }
    ModalBracket(const ModalBracket&) = delete;
    ModalBracket& operator=(const ModalBracket&) = delete;
};

} // namespace

bool RunPrintDialog(platform::PrintRecord& record)
{
    const ModalBracket bracket;
    return platform::CurrentPrintDialogs().RunPrintDialog(record);
}

bool RunPageSetupDialog()
{
    const ModalBracket bracket;
    return platform::CurrentPrintDialogs().RunPageSetupDialog();
}
