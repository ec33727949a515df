#pragma once

#include <cstdint>

#include "platform/installed.h"

// The player of the event sounds (astro/event_sound_ids.h), which the shell
// offers while a sound set is open.
class TEventSoundPlayer {
public:
    static constexpr const char* kServiceName = "event sound player";

    virtual ~TEventSoundPlayer() = default;

    // Plays the sound of an event when sounds are on and a sound set is open.
    virtual void PlayEventSound(std::int16_t eventId) = 0;
    // Whether the open sound set has a sound of the event; none while sounds
    // are off.
    virtual bool HasEventSound(std::int16_t /*eventId*/) const { return false; }
    // Stops every event sound still playing and frees its channel.
    virtual void ServiceSoundChannels() {}
};

// The installed sound player; null when none is.
inline TEventSoundPlayer* EventSoundPlayer()
{
    return platform::Installed<TEventSoundPlayer>::Find();
}

// Plays the event sound through the installed player; nothing while there
// is none.
inline void PlayApplicationSound(std::int16_t eventId)
{
    if (TEventSoundPlayer* player = EventSoundPlayer()) {
        player->PlayEventSound(eventId);
    }
}
