#pragma once

#include <cstdint>

#include "framework/core/listener.h"
#include "framework/panes/view.h"

class LBroadcaster;
class TSkyState;

// A view that shows something of one sky state: it redraws itself when the
// state's location or time changes, and forgets the state when the state
// goes first.
class TSkyStateView : public LView, public LListener {
public:
    TSkyStateView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, TSkyState& state);
    ~TSkyStateView() override;

    // The state shown; null once it has gone.
    TSkyState* GetSkyState() const { return state_; }

    void ListenToMessage(std::int32_t message, void* param) override;

private:
    TSkyState* state_;
    // The state as the broadcaster it announces its end as.
    LBroadcaster* stateBroadcaster_;
};
