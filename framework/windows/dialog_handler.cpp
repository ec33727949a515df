/*
 * Runs a dialog window modally for a caller that polls it. Controls report through
 * ListenToMessage, which stores the message, and DoDialog clears that field, pumps events and
 * returns what came in. The handler is the window's super-commander, so it is asked before the
 * window closes and refuses, which keeps the panes readable until the handler itself is destroyed.
 */
#include "framework/windows/dialog_handler.h"

#include "framework/ports/application_shell.h"
#include "framework/panes/layout_reader.h"
#include "framework/core/pascal_string.h"
#include "framework/application/application.h"
#include "framework/application/periodical.h"
#include "framework/io/resource_holder.h"
#include "framework/commands/undoer.h"
#include "framework/windows/window.h"
#include "platform/event_pump.h"
#include "platform/termination_signals.h"

namespace {

// Multiplied by the sleep unit: the initial 6 gives a wait of 96 ms.
constexpr std::int32_t kSleepUnitMilliseconds = 16;

bool HasListenerList(std::int16_t layoutID)
{
    const ResourceHolder list(platform::MakeFourCC("RidL"), layoutID, false, false);
    return list.Get() != nullptr;
}

} // namespace

LDialogHandler::LDialogHandler(std::int16_t layoutID, LCommander* superCommander) : LCommander(superCommander)
{
    dialog_ = CreateWindow(layoutID, this);
    try {
        // A layout may come without such a list; linking is then skipped.
        if (HasListenerList(layoutID)) {
            LinkListenersToControls(this, dialog_, layoutID);
        }
        dialog_->AddAttachment(new LUndoer, nullptr, true);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the window has to be deleted
        // here.
        delete dialog_;
        throw;
    }
}

LDialogHandler::~LDialogHandler()
{
    // The window is a subcommander; it is deleted here, before the parts,
    // unless it went already.
    LCommander* window = dialog_;
    // IndexOf wants the address of an item of the list's own type, hence the LCommander pointer.
    // Positions count from 1, so 0 means the window is gone.
    if (window != nullptr && GetSubCommanders().IndexOf(&window) != 0) {
        delete dialog_;
    }
}

std::int32_t LDialogHandler::DoDialog()
{
    SetUpdateCommandStatus(false);
    // Cleared before the pump, since messages arrive while it runs. If several come in one pass,
    // the last one stays.
    message_ = 0;
    const bool taken = platform::PumpPendingEvents();
    const platform::ToolboxEvent event = platform::CurrentToolboxEvent();
    if (!taken) {
        UseIdleTime(event);
        // Waits only after a pass without an event, and not when idle work wants to run
        // continuously.
        if (ProgramApplication() != nullptr && !WantsContinuousIdle() && sleepUnit_ > 0) {
            platform::PumpWaitForEvents(kSleepUnitMilliseconds * sleepUnit_);
        }
    }
    LPeriodical::DevoteTimeToRepeaters(event);
    if (LCommander::IsOnDuty() && GetUpdateCommandStatus()) {
        UpdateMenus();
    }
    // A signal that asks the program to end dismisses the dialog as Cancel;
    // the run loop then quits.
    if (message_ == 0 && platform::TerminationSignalWatch::IsRequestPending()) {
        message_ = kMsgCancel;
    }
    return message_;
}

// Messages outside the list are dropped and the loop goes on. Include kMsgCancel if the close box
// or a termination signal is to end it.
std::int32_t LDialogHandler::DoDialogUntil(std::initializer_list<std::int32_t> endings)
{
    for (;;) {
        const std::int32_t message = DoDialog();
        for (const std::int32_t ending : endings) {
            if (message == ending) {
                return message;
            }
        }
    }
}

bool LDialogHandler::AllowDialogRemoval(LCommander* sub)
{
    if (sub != nullptr && sub == dialog_) {
        dialog_->Hide();
        message_ = kMsgCancel;
        // Refusing stops the window's AttemptClose before it deletes anything, so dialog_ stays
        // valid.
        return false;
    }
    return true;
}

void LDialogHandler::ListenToMessage(std::int32_t message, void*)
{
    message_ = message;
}

bool LDialogHandler::AllowSubCommanderRemoval(LCommander* sub)
{
    return AllowDialogRemoval(sub);
}

void LDialogHandler::FindCommandStatus(std::int32_t command, bool& enabled, bool&, std::uint16_t&, LPascalString255&)
{
    enabled = command == LApplication::kCmdAbout;
}
