#pragma once

// The program's busy cursor: long computations spin it now and then.
class TBusyCursor {
public:
    virtual ~TBusyCursor() = default;

    // Advances the animation, at most once every 16 ticks.
    virtual void Spin() = 0;
};

// The busy cursor; null while none is made.
inline TBusyCursor* gBusyCursor = nullptr;
