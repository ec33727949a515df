#pragma once

#include <cstdint>

#include "framework/core/pointer_array.h"

class LBroadcaster;

// Receives the messages of the broadcasters it is linked to. Destroying a
// listener unlinks it from all of them.
class LListener {
public:
    LListener() = default;
    LListener(const LListener&) = delete;
    LListener& operator=(const LListener&) = delete;
    virtual ~LListener();

    virtual void ListenToMessage(std::int32_t message, void* param) = 0;

    bool IsListeningTo(LBroadcaster* broadcaster) const;

    // While listening is off, broadcasts pass this listener by.
    void StartListening() { listening_ = true; }
    void StopListening() { listening_ = false; }
    bool IsListening() const { return listening_; }

private:
    friend class LBroadcaster;

    void AddBroadcaster(LBroadcaster* broadcaster);
    void RemoveBroadcaster(LBroadcaster* broadcaster);

    LPointerArray broadcasters_;
    bool listening_ = true;
};
