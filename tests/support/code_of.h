#pragma once

#include <cstdint>
#include <functional>

#include "platform/code_exception.h"

// The code an action throws, or 0 when it throws nothing.
inline std::int32_t CodeOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const platform::CodeException& error) {
        return error.Code();
    }
    return 0;
}
