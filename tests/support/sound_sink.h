/*
 * Takes the place of the platform's sound output, so that a test sees what is played and decides
 * when each sound ends. NewChannel hands out channels, and each Play appends an entry to played,
 * whose index the channel keeps. The entries belong to the output and outlast the channels, but a
 * channel refers back to the output, which must therefore outlive it.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/sound_channel.h"

// A sound output for tests: records what each channel plays and completes a
// sound only when the test says so. Installed for its lifetime.
class RecordingSoundOutput : public platform::SoundOutput {
public:
    struct Played {
        std::int32_t sampleRate = 0;
        std::size_t sampleBytes = 0;
        // Empty once the sound has been completed or stopped or its channel has gone, so it runs
        // at most once.
        std::function<void()> onFinished;
        bool stopped = false;
        bool open = true;
    };

    RecordingSoundOutput() { platform::SetSoundOutputForTesting(this); }
    ~RecordingSoundOutput() override { platform::SetSoundOutputForTesting(nullptr); }
    RecordingSoundOutput(const RecordingSoundOutput&) = delete;
    RecordingSoundOutput& operator=(const RecordingSoundOutput&) = delete;

    std::unique_ptr<platform::SoundChannel> NewChannel(platform::ErrorCode& error) override
    {
        // A test sets newChannelError to make this call fail with that code and a null channel.
        error = newChannelError;
        if (error != platform::kNoError) {
            return nullptr;
        }
        return std::make_unique<Channel>(*this);
    }

    // Finishes sound `index` (in the order played) as the audio device would.
    void Complete(std::size_t index)
    {
        // The callback is taken out of the entry before it runs. It may then start another sound,
        // which can move the entries of played, and a second Complete for the same index does
        // nothing. The index must be below played.size().
        if (auto finished = std::exchange(played[index].onFinished, nullptr)) {
            finished();
        }
    }

    // Counts entries of played, so a channel that has not played yet adds nothing.
    std::size_t OpenChannels() const
    {
        std::size_t open = 0;
        for (const Played& p : played) {
            open += p.open ? 1 : 0;
        }
        return open;
    }

    std::vector<Played> played;
    platform::ErrorCode newChannelError = platform::kNoError;

private:
    class Channel : public platform::SoundChannel {
    public:
        explicit Channel(RecordingSoundOutput& output) : output_(output) {}
        ~Channel() override
        {
            // An index of -1 means that nothing was played. Dropping the callback keeps a later
            // Complete from calling into an owner that may be gone.
            if (index_ >= 0) {
                output_.played[static_cast<std::size_t>(index_)].open = false;
                output_.played[static_cast<std::size_t>(index_)].onFinished = nullptr;
            }
        }
        platform::ErrorCode Play(const platform::WavSound& sound, std::function<void()> onFinished) override
        {
            // The size before the append is the new entry's index: 0 for the first sound, 1 for
            // the second. An index stays good when the vector grows, where a pointer would not.
            index_ = static_cast<std::int32_t>(output_.played.size());
            output_.played.push_back({sound.sampleRate, sound.sampleBytes, std::move(onFinished)});
            return platform::kNoError;
        }
        void Stop() override
        {
            if (index_ >= 0) {
                // The callback is dropped without a call, so a stopped sound never reports that it
                // finished.
                output_.played[static_cast<std::size_t>(index_)].stopped = true;
                output_.played[static_cast<std::size_t>(index_)].onFinished = nullptr;
            }
        }

    private:
        RecordingSoundOutput& output_;
        std::int32_t index_ = -1;
    };
};
