#pragma once

#include <set>
#include <vector>

#include "platform/window_system.h"

namespace platform {

// The window system kept as a record: the stacking list and the states of
// the windows, changed synchronously by every operation and touching no real
// window. Tests install one as the window system; the Qt window system keeps
// one as its own record.
class StackingRecord : public WindowSystem {
public:
    std::vector<HostWindow*> StackingList() const override { return stack_; }
    bool IsVisible(const HostWindow* window) const override;
    bool IsInputEnabled(const HostWindow* window) const override;
    bool IsTopmost(const HostWindow* window) const override;
    HostWindow* ActiveWindow() const override { return active_; }

    void Show(HostWindow* window, bool activate) override;
    void Hide(HostWindow* window) override;
    void Raise(HostWindow* window) override;
    void PlaceBelow(HostWindow* window, HostWindow* above) override;
    void RequestActivation(HostWindow* window) override;
    void SetInputEnabled(HostWindow* window, bool enabled) override;
    void SetTopmost(HostWindow* window, bool topmost) override;
    bool NoteSystemActivation(HostWindow* window) override;
    void Forget(HostWindow* window) override;

private:
    void Remove(HostWindow* window);
    // Where the top of a window's band lies in the list.
    std::size_t TopOfBand(bool topmost) const;

    std::vector<HostWindow*> stack_;
    std::set<const HostWindow*> blocked_;
    std::set<const HostWindow*> topmost_;
    HostWindow* active_ = nullptr;
};

} // namespace platform
