#pragma once

#include <cstdint>

namespace platform {

// The buttons of a window's toolbar, as the menu refresh keeps them in step
// with the commands: how many, the command of each (0 for a separator), and
// their enabled and checked states. Indexes from 0.
class ToolbarButtons {
public:
    virtual ~ToolbarButtons() = default;
    virtual std::int32_t ButtonCount() const = 0;
    virtual std::int32_t ButtonCommand(std::int32_t index) const = 0;
    virtual void EnableButton(std::int32_t index, bool enabled) = 0;
    virtual void CheckButton(std::int32_t index, bool checked) = 0;
};

} // namespace platform
