/*
 * Narrows the CPU affinity to one CPU and later restores it. PinToOneCpu and UnpinCpus share one
 * saved set, whose flag tells whether there is anything to give back.
 */
#include "platform/cpu_affinity.h"

#include <sched.h>

namespace platform {

namespace {

struct SavedCpuSet {
    cpu_set_t set;
    bool saved = false;
};

SavedCpuSet& Saved()
{
    static SavedCpuSet saved {};
    return saved;
}

} // namespace

int AllowedCpuCount()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0) {
        return 1;
    }
    const int count = CPU_COUNT(&set);
    return count > 0 ? count : 1;
}

std::optional<int> PinToOneCpu()
{
    SavedCpuSet& saved = Saved();
    // A repeated pin must not save again: the current set is then the single pinned CPU, and
    // UnpinCpus would restore just that.
    if (!saved.saved) {
        CPU_ZERO(&saved.set);
        if (sched_getaffinity(0, sizeof(saved.set), &saved.set) != 0) {
            return std::nullopt;
        }
        saved.saved = true;
    }
    int cpu = -1;
    // Searches the saved set from the top: with CPUs 0 to 3 allowed it stops at 3.
    for (int candidate = CPU_SETSIZE - 1; candidate >= 0; --candidate) {
        if (CPU_ISSET(candidate, &saved.set)) {
            cpu = candidate;
            break;
        }
    }
    if (cpu < 0) {
        return std::nullopt;
    }
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    if (sched_setaffinity(0, sizeof(one), &one) != 0) {
        return std::nullopt;
    }
    return cpu;
}

void UnpinCpus()
{
    SavedCpuSet& saved = Saved();
    if (!saved.saved) {
        return;
    }
    sched_setaffinity(0, sizeof(saved.set), &saved.set);
    saved.saved = false;
}

} // namespace platform
