#pragma once

#include "framework/broadcaster.h"

class TTimeFlow;
class TViewingLocation;
class TReferenceFrames;

// The owner of one sky's clock, viewing location and reference frames. It
// broadcasts the orientation commands and the location and time messages
// the frames and locations listen to.
class TSkyState : public LBroadcaster {
public:
    virtual TTimeFlow* GetTimeFlow() const = 0;
    virtual TViewingLocation* GetViewingLocation() const = 0;
    virtual TReferenceFrames* GetReferenceFrames() const = 0;
};

// The sky state whose document or option stream is being read: the owner
// given to the objects created from that stream. Null outside reading.
inline TSkyState* gStreamingSkyState = nullptr;
