/*
 * Sends messages to listeners and keeps the links that AddListener and RemoveListener make and cut
 * on both sides. On destruction the farewell message goes out first, and only then is each
 * listener told to drop its link.
 */
#include "framework/core/broadcaster.h"

#include "framework/core/array_iterator.h"
#include "framework/core/listener.h"

LBroadcaster::~LBroadcaster()
{
    BroadcastMessage(kMsgBroadcasterDied, this);
    LListener* listener = nullptr;
    for (std::int32_t index = 1; listeners_.GetItem(index, &listener); ++index) {
        listener->RemoveBroadcaster(this);
    }
}

void LBroadcaster::AddListener(LListener* listener)
{
    if (listener == nullptr || HasListener(listener)) {
        return;
    }
    listeners_.InsertAt(1, kArrayIndexLast, &listener);
    listener->AddBroadcaster(this);
}

void LBroadcaster::RemoveListener(LListener* listener)
{
    if (listener == nullptr) {
        return;
    }
    listeners_.RemoveItem(&listener);
    listener->RemoveBroadcaster(this);
}

bool LBroadcaster::HasListener(LListener* listener) const
{
    return listeners_.IndexOf(&listener) != 0;
}

void LBroadcaster::BroadcastMessage(std::int32_t message, void* param)
{
    if (!broadcasting_) {
        return;
    }
    // A listener may remove itself or another while it handles the message; the attached iterator
    // adjusts its place, where a plain index would skip one.
    LArrayIterator iterator(listeners_);
    LListener* listener = nullptr;
    while (iterator.Next(&listener)) {
        if (listener->IsListening()) {
            listener->ListenToMessage(message, param);
        }
    }
}
