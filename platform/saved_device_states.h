#pragma once

#include <cstddef>
#include <vector>

namespace platform {

// The saved drawing states behind a device's SaveState and RestoreState.
// Saving answers the new depth; restoring level n > 0 goes back to the state
// of the n-th save, level -n to the n-th last, and drops that save and every
// later one. Level 0 or one beyond the saves restores nothing.
template <typename State>
class SavedDeviceStates {
public:
    int Save(const State& state)
    {
        saved_.push_back(state);
        return static_cast<int>(saved_.size());
    }

    bool Restore(int level, State& state)
    {
        const int count = static_cast<int>(saved_.size());
        const int index = level > 0 ? level - 1 : count + level;
        if (level == 0 || index < 0 || index >= count) {
            return false;
        }
        state = saved_[static_cast<std::size_t>(index)];
        saved_.resize(static_cast<std::size_t>(index));
        return true;
    }

private:
    std::vector<State> saved_;
};

} // namespace platform
