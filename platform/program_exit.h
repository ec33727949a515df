#pragma once

#include <functional>

namespace platform {

// Ends the program with the status, through the installed exit hook when
// one is. A hook that returns (tests record the call) hands control back to
// the caller, which then stops what it was doing.
void ExitProgram(int status);

// Replaces the exit hook; an empty hook restores the real exit.
void SetExitHook(std::function<void(int status)> hook);

} // namespace platform
