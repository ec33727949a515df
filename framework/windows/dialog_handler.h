#pragma once

#include <cstdint>
#include <initializer_list>

#include "framework/commands/commander.h"
#include "framework/application/event_dispatcher.h"
#include "framework/core/listener.h"

class LPascalString255;
class LWindow;

// Runs a modal dialog built from a layout: the caller makes the handler,
// fills and shows its window, calls DoDialog until a message ends the
// dialog, reads the panes and destroys the handler (and with it the
// window). Every control listed in the layout's 'RidL' reports here.
class LDialogHandler : public LEventDispatcher, public LCommander, public LListener {
public:
    static constexpr std::int32_t kMsgOK = 900;
    static constexpr std::int32_t kMsgCancel = 901;

    // Builds the window of layout `layoutID` (hidden) under this handler,
    // links the layout's controls to it and gives the window an undoer.
    LDialogHandler(std::int16_t layoutID, LCommander* superCommander);
    ~LDialogHandler() override;

    // One pass of the modal loop; answers the message recorded in it (0 for
    // none), Cancel once a signal has asked the program to end.
    virtual std::int32_t DoDialog();
    // Passes of the modal loop until one records a message of the list;
    // answers that message.
    std::int32_t DoDialogUntil(std::initializer_list<std::int32_t> endings);
    // The dialog window may not go: it is hidden and 901 is recorded. Any
    // other subcommander may.
    virtual bool AllowDialogRemoval(LCommander* sub);
    // Records the message.
    void ListenToMessage(std::int32_t message, void* param) override;

    bool AllowSubCommanderRemoval(LCommander* sub) override;
    // Only 101 is enabled while the dialog runs; nothing is asked above.
    void FindCommandStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                           LPascalString255& name) override;

    LWindow* GetDialog() const { return dialog_; }
    std::int32_t GetSleepTime() const { return sleepUnit_; }
    void SetSleepTime(std::int32_t unit) { sleepUnit_ = unit; }

private:
    LWindow* dialog_ = nullptr;
    std::int32_t message_ = 0;
    std::int32_t sleepUnit_ = 6;
};
