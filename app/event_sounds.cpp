/*
 * Gates event sounds on two conditions and passes them to a channel pool. OpenChannels comes
 * first; the pool then raises soundFinished_ when a sound ends, and SpendTime, called repeatedly,
 * answers by releasing channels.
 */
#include "app/event_sounds.h"

#include "graphics/sound_channels.h"
#include "platform/resource_manager.h"

TEventSounds::TEventSounds(std::uint8_t& soundSetLoaded, TEventSoundPool& pool)
    : soundSetLoaded_(soundSetLoaded), pool_(pool)
{
}

TEventSounds::~TEventSounds()
{
    // The pool was given the address of soundFinished_, so it is closed before that field goes
    // away.
    if (channelsOpen_) {
        pool_.Close();
    }
}

platform::ErrorCode TEventSounds::OpenChannels(std::int16_t channelCount)
{
    if (channelsOpen_) {
        pool_.Close();
        channelsOpen_ = false;
    }
    const platform::ErrorCode error = pool_.Open(&soundFinished_, channelCount);
    channelsOpen_ = error == platform::kNoError;
    if (!channelsOpen_) {
        // Success does not switch sounds on: that is left to SetSoundsAvailable.
        soundsAvailable_ = false;
    }
    return error;
}

platform::ErrorCode TEventSounds::PlayEventSound(std::int16_t id)
{
    if (!SoundsOn()) {
        currentSound_.reset();
        return platform::kNoError;
    }
    std::int32_t playNumber = 0;
    const platform::ErrorCode error = pool_.Play(id, playNumber);
    if (error == platform::kNoError) {
        currentSound_ = playNumber;
    }
    return error;
}

bool TEventSounds::HasEventSound(std::int16_t id) const
{
    if (id == 0 || !SoundsOn()) {
        return false;
    }
    // Only whether the resource exists matters: its bytes stay in the file.
    const bool loading = platform::ResourceLoading();
    // Loading is switched off just for this lookup, and the earlier setting is put back for other
    // users of the resource chain.
    platform::SetResourceLoading(false);
    const bool found = platform::LookUpResource(kSoundResourceType, id) != nullptr;
    platform::SetResourceLoading(loading);
    return found;
}

void TEventSounds::ServiceSoundChannels()
{
    pool_.StopAll();
}

void TEventSounds::SpendTime()
{
    if (SoundsOn() && soundFinished_ != 0) {
        pool_.ReleaseFinished();
    }
}
