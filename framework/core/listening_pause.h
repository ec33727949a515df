#pragma once

#include "framework/core/listener.h"

// Keeps a listener deaf for the length of a scope and gives it back the
// listening it had on every way out, exceptions included.
class ListeningPause {
public:
    explicit ListeningPause(LListener& listener) : listener_(listener), wasListening_(listener.IsListening())
    {
        listener_.StopListening();
    }
    ~ListeningPause()
    {
        if (wasListening_) {
            listener_.StartListening();
        }
    }
    ListeningPause(const ListeningPause&) = delete;
    ListeningPause& operator=(const ListeningPause&) = delete;

private:
    LListener& listener_;
    bool wasListening_;
};
