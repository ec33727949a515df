#pragma once

#include <optional>

namespace platform {

// Restricting the process to one CPU, so that a benchmark's figures do not
// depend on how the scheduler spreads its threads.

// The number of CPUs the process may run on now (at least 1).
int AllowedCpuCount();

// Restricts the process to one of the CPUs it may run on: the highest
// numbered, since the lowest ones take most of the machine's interrupts and
// housekeeping. The CPU's number, or none when the system refuses. The set
// of CPUs it had before the first pin is kept for UnpinCpus.
std::optional<int> PinToOneCpu();

// Gives back the CPUs the process had before the first PinToOneCpu; nothing
// when it was never pinned.
void UnpinCpus();

} // namespace platform
