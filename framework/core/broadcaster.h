#pragma once

#include <cstdint>

#include "framework/core/pointer_array.h"

class LListener;

// Sent by a broadcaster that is being destroyed, with the broadcaster as the
// parameter. It goes out from the base destructor, after the derived parts
// of the broadcaster are gone: a listener may compare the pointer with the
// ones it keeps, but must never cast it or call through it.
constexpr std::int32_t kMsgBroadcasterDied = 202;

// Sends numbered messages with one pointer parameter to the listeners that
// registered with it, in the order they were added. Links are two-way, so
// either side may be destroyed first.
class LBroadcaster {
public:
    LBroadcaster() = default;
    LBroadcaster(const LBroadcaster&) = delete;
    LBroadcaster& operator=(const LBroadcaster&) = delete;
    // Broadcasts kMsgBroadcasterDied while every link is still in place,
    // then cuts the links.
    virtual ~LBroadcaster();

    // Adding a listener twice, or a null one, does nothing.
    void AddListener(LListener* listener);
    // Removing a listener that is not linked does nothing.
    void RemoveListener(LListener* listener);
    bool HasListener(LListener* listener) const;

    // Nothing while broadcasting is off; otherwise every listener whose
    // listening flag is on hears the message. A listener removed during the
    // broadcast before its turn is not called.
    void BroadcastMessage(std::int32_t message, void* param);

    void StartBroadcasting() { broadcasting_ = true; }
    void StopBroadcasting() { broadcasting_ = false; }

private:
    LPointerArray listeners_;
    bool broadcasting_ = true;
};
