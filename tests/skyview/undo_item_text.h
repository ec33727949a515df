#pragma once

#include <cstdint>
#include <string>

#include "framework/commands/commander.h"
#include "framework/core/pascal_string.h"
#include "skyview/sky_state.h"
#include "skyview/undo_history.h"

// The undo or redo item's text of the state's history ("Undo Selection"),
// without its shortcut; empty when nothing can be undone or redone.
inline std::string HistoryItemText(TSkyState& state, bool undo)
{
    bool enabled = false;
    bool usesMark = false;
    std::uint16_t mark = 0;
    LPascalString255 name;
    SCommandStatus status {&enabled, &usesMark, &mark, &name, 0};
    if (undo) {
        state.GetUndoHistory().FindUndoStatus(status);
    } else {
        state.GetUndoHistory().FindRedoStatus(status);
    }
    if (!enabled) {
        return {};
    }
    const std::string text(name.Text());
    return text.substr(0, text.find('\t'));
}
inline std::string UndoHistoryItemText(TSkyState& state)
{
    return HistoryItemText(state, true);
}

// The Edit menu's Undo item of the sky as the state shows it, without its key.
inline std::string UndoMenuItemText(TSkyState& state)
{
    bool enabled = false;
    bool usesMark = false;
    std::uint16_t mark = 0;
    LPascalString255 name;
    state.ProcessCommandStatus(LCommander::kCmdUndo, enabled, usesMark, mark, name);
    const std::string text(name.Text());
    return text.substr(0, text.find('\t'));
}
