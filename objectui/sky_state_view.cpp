#include "objectui/sky_state_view.h"

#include "astro/sky_messages.h"
#include "framework/core/broadcaster.h"
#include "skyview/sky_state.h"

TSkyStateView::TSkyStateView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, TSkyState& state)
    : LView(paneInfo, viewInfo), state_(&state), stateBroadcaster_(&state)
{
    state.AddListener(this);
}

TSkyStateView::~TSkyStateView() = default;

void TSkyStateView::ListenToMessage(std::int32_t message, void* param)
{
    switch (message) {
    case kMsgLocationChanged:
    case kMsgTimeChanged:
        Refresh();
        break;
    case kMsgBroadcasterDied:
        if (param == stateBroadcaster_) {
            state_ = nullptr;
            stateBroadcaster_ = nullptr;
        }
        break;
    default: break;
    }
}
