/*
 * Keeps the listener's side of its links to broadcasters, holding each broadcaster at most once,
 * and undoes the links on destruction.
 */
#include "framework/core/listener.h"

#include "framework/core/broadcaster.h"

LListener::~LListener()
{
    LBroadcaster* broadcaster = nullptr;
    // The loop ends only because RemoveListener leads to the entry leaving broadcasters_.
    while (broadcasters_.GetItem(kArrayIndexLast, &broadcaster)) {
        broadcaster->RemoveListener(this);
    }
}

bool LListener::IsListeningTo(LBroadcaster* broadcaster) const
{
    return broadcasters_.IndexOf(&broadcaster) != 0;
}

void LListener::AddBroadcaster(LBroadcaster* broadcaster)
{
    if (!IsListeningTo(broadcaster)) {
        broadcasters_.InsertAt(1, kArrayIndexLast, &broadcaster);
    }
}

void LListener::RemoveBroadcaster(LBroadcaster* broadcaster)
{
    broadcasters_.RemoveItem(&broadcaster);
}
