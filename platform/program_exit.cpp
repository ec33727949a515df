/*
 * Ends the process with std::exit unless a hook is set; the hook then gets the status, and its
 * return ends the call.
 */
#include "platform/program_exit.h"

#include <cstdlib>
#include <utility>

namespace platform {

namespace {

std::function<void(int)>& ExitHook()
{
    static std::function<void(int)> hook;
    return hook;
}

} // namespace

void ExitProgram(int status)
{
    if (ExitHook()) {
        ExitHook()(status);
        return;
    }
    std::exit(status);
}

void SetExitHook(std::function<void(int status)> hook)
{
    ExitHook() = std::move(hook);
}

} // namespace platform
