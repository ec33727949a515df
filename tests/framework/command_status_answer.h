#pragma once

#include <cstdint>

#include "framework/commands/commander.h"
#include "framework/core/pascal_string.h"

// What a commander answers about a command, the item's text left out.
struct CommandStatusAnswer {
    bool enabled = false;
    bool usesMark = false;
    std::uint16_t mark = 0;
};

// The commander's own answer about the command, asked without its chain.
inline CommandStatusAnswer CommandStatusOf(LCommander& commander, std::int32_t command)
{
    CommandStatusAnswer answer;
    LPascalString255 name;
    commander.FindCommandStatus(command, answer.enabled, answer.usesMark, answer.mark, name);
    return answer;
}
