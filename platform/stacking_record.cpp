/*
 * Keeps window order and states in plain containers: the list runs from front to back, and a
 * window is visible exactly when it is in it. Topmost windows form a band at the front, and Show,
 * Raise and SetTopmost insert at the head of the window's own band. RequestActivation leaves the
 * order alone, while NoteSystemActivation also moves a visible window forward.
 */
#include "platform/stacking_record.h"

#include <algorithm>

#include "platform/host_window.h"

namespace platform {

namespace {

int Rank(WindowLayer layer)
{
    return static_cast<int>(layer);   // Modal 0, Floating 1, Regular 2
}

} // namespace

bool StackingRecord::IsVisible(const HostWindow* window) const
{
    return std::find(stack_.begin(), stack_.end(), window) != stack_.end();
}

bool StackingRecord::IsInputEnabled(const HostWindow* window) const
{
    return !blocked_.contains(window);
}

bool StackingRecord::IsTopmost(const HostWindow* window) const
{
    return topmost_.contains(window);
}

void StackingRecord::Remove(HostWindow* window)
{
    stack_.erase(std::remove(stack_.begin(), stack_.end(), window), stack_.end());
}

std::size_t StackingRecord::TopOfBand(bool topmost) const
{
    if (topmost) {
        return 0;
    }
    std::size_t index = 0;
    // With two topmost windows leading the list, the band of the others starts at index 2.
    while (index < stack_.size() && IsTopmost(stack_[index])) {
        ++index;
    }
    return index;
}

void StackingRecord::Show(HostWindow* window, bool activate)
{
    static_cast<void>(activate);
    // A window already shown keeps its place, and showing never changes the active window.
    if (!IsVisible(window)) {
        stack_.insert(stack_.begin() + static_cast<std::ptrdiff_t>(TopOfBand(IsTopmost(window))), window);
    }
}

void StackingRecord::Hide(HostWindow* window)
{
    Remove(window);
    // No successor is chosen; there is no active window until the next activation.
    if (active_ == window) {
        active_ = nullptr;
    }
}

void StackingRecord::Raise(HostWindow* window)
{
    if (IsVisible(window)) {
        Remove(window);
        stack_.insert(stack_.begin() + static_cast<std::ptrdiff_t>(TopOfBand(IsTopmost(window))), window);
    }
}

void StackingRecord::PlaceBelow(HostWindow* window, HostWindow* above)
{
    if (window == above || !IsVisible(window) || !IsVisible(above)) {
        return;
    }
    // Erasing shifts the list, so the position of above is looked up only afterwards.
    Remove(window);
    const auto at = std::find(stack_.begin(), stack_.end(), above);
    stack_.insert(at + 1, window);
}

void StackingRecord::RequestActivation(HostWindow* window)
{
    active_ = window;
}

void StackingRecord::SetInputEnabled(HostWindow* window, bool enabled)
{
    if (enabled) {
        blocked_.erase(window);
    } else {
        blocked_.insert(window);
    }
}

void StackingRecord::SetTopmost(HostWindow* window, bool topmost)
{
    if (topmost) {
        topmost_.insert(window);
    } else {
        topmost_.erase(window);
    }
    // Moves a visible window into its new band; a hidden one gets its place when shown.
    Raise(window);
}

bool StackingRecord::NoteSystemActivation(HostWindow* window)
{
    if (window == active_) {
        return false;
    }
    active_ = window;
    if (IsVisible(window)) {
        Remove(window);
        // Goes before the first window of the same or a later layer, but a window that is not
        // topmost passes topmost ones. With modal, floating, regular A, regular B, activating B
        // gives modal, floating, B, A.
        const auto at = std::find_if(stack_.begin(), stack_.end(), [&](const HostWindow* other) {
            return Rank(other->Layer()) >= Rank(window->Layer()) && !(IsTopmost(other) && !IsTopmost(window));
        });
        stack_.insert(at, window);
    }
    return true;
}

// Drops every pointer to the window, so that a later window at the same address does not inherit
// its states.
void StackingRecord::Forget(HostWindow* window)
{
    Hide(window);
    blocked_.erase(window);
    topmost_.erase(window);
}

} // namespace platform
