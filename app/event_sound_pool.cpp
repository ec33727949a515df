/*
 * Forwards the event sounds' pool calls to the graphics library's sound-channel functions. The
 * forwarding object has no fields of its own, so the channels' state lies with those functions.
 */
#include "app/event_sound_pool.h"

#include "graphics/sound_channels.h"

namespace {

class TSoundChannelPool final : public TEventSoundPool {
public:
    platform::ErrorCode Open(std::uint8_t* completionFlag, std::int16_t channelCount) override
    {
        return InitSoundChannels(completionFlag, channelCount);
    }
    platform::ErrorCode Play(std::int16_t id, std::int32_t& playNumber) override
    {
        return PlaySoundResource(id, &playNumber);
    }
    void ReleaseFinished() override { IdleSoundChannels(); }
    void StopAll() override { StopAllSounds(); }
    void Close() override { ShutdownSoundChannels(); }
};

} // namespace

TEventSoundPool& SoundChannelPool()
{
    // Built on the first call; later calls return the same object.
    static TSoundChannelPool pool;
    return pool;
}
