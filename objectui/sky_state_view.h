#pragma once

#include <cstdint>

#include "framework/core/listener.h"
#include "framework/panes/view.h"

class LBroadcaster;
class TSkyState;

// A view that shows something of one sky state: it redraws itself when the
// state's location or time changes (a kind of view may follow other
// messages of the state its own way), and forgets the state when the state
// goes first.
class TSkyStateView : public LView, public LListener {
public:
    TSkyStateView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, TSkyState& state);
    ~TSkyStateView() override;

    // The state shown; null once it has gone.
    TSkyState* GetSkyState() const { return state_; }

    void ListenToMessage(std::int32_t message, void* param) override;

protected:
    // A message of the state, its end aside: a location or time change
    // redraws the view.
    virtual void SkyStateChanged(std::int32_t message);

private:
    TSkyState* state_;
    // The state as the broadcaster it announces its end as.
    LBroadcaster* stateBroadcaster_;
};
