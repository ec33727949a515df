#pragma once

#include <cstdint>
#include <string>

#include "framework/commands/commander.h"
#include "framework/core/pascal_string.h"
#include "skyview/sky_state.h"
#include "skyview/undo_history.h"

// The undo item's text of the state's history ("Undo Selection"), without
// its shortcut; empty when nothing can be undone.
inline std::string UndoHistoryItemText(TSkyState& state)
{
    bool enabled = false;
    bool usesMark = false;
    std::uint16_t mark = 0;
    LPascalString255 name;
    SCommandStatus status {&enabled, &usesMark, &mark, &name, 0};
    state.GetUndoHistory().FindUndoStatus(status);
    if (!enabled) {
        return {};
    }
    const std::string text(name.Text());
    return text.substr(0, text.find('\t'));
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
