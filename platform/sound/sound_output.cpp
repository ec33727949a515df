/*
 * Plays WAV samples through Qt Multimedia. Play creates a context object, fills a buffer and
 * starts a sink that pulls from it. The sink's state changes, or an unusable device, lead to
 * FinishLater, which queues the completion on the event loop. Stop undoes all of this and also
 * runs at the start of Play and in the destructor.
 */
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QObject>
#include <QTimer>

#include "platform/sound_channel.h"

namespace platform {

namespace {

QAudioFormat FormatOf(const WavSound& sound)
{
    QAudioFormat format;
    format.setSampleRate(sound.sampleRate);
    format.setChannelCount(sound.channels);
    // Any depth other than 8 is taken as signed 16-bit.
    format.setSampleFormat(sound.bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    return format;
}

// A channel over one QAudioSink pulling the copied samples. The sink's owner
// object is the context of every queued completion, so a stopped or
// destroyed channel never completes.
class QtSoundChannel final : public SoundChannel {
public:
    ErrorCode Play(const WavSound& sound, std::function<void()> onFinished) override
    {
        // Must come first: QBuffer refuses new data while open, and the former sound's completion
        // must not fire for this one.
        Stop();
        context_ = std::make_unique<QObject>();
        onFinished_ = std::move(onFinished);
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        const QAudioFormat format = FormatOf(sound);
        // A format the device refuses is treated like a missing device: nothing is heard, but the
        // caller still gets its completion.
        if (device.isNull() || !device.isFormatSupported(format)) {
            FinishLater();
            return kNoError;
        }
        samples_.setData(reinterpret_cast<const char*>(sound.samples), static_cast<qsizetype>(sound.sampleBytes));
        samples_.open(QIODevice::ReadOnly);
        sink_ = new QAudioSink(device, format, context_.get());
        QObject::connect(sink_, &QAudioSink::stateChanged, context_.get(), [this](QAudio::State state) {
            // Idle alone can also mean the sink ran short of data, so the buffer must be at its
            // end too.
            const bool drained = state == QAudio::IdleState && samples_.atEnd();
            const bool failed = state == QAudio::StoppedState && sink_->error() != QAudio::NoError;
            if (drained || failed) {
                FinishLater();
            }
        });
        sink_->start(&samples_);
        if (sink_->error() != QAudio::NoError) {
            FinishLater();
        }
        return kNoError;
    }

    void Stop() override
    {
        if (sink_ != nullptr) {
            sink_->stop();
        }
        context_.reset();   // drops the sink and any completion still queued
        sink_ = nullptr;
        samples_.close();
        onFinished_ = nullptr;
    }

    // Stops while all members still exist; by declaration order samples_ would otherwise be
    // destroyed before the sink that reads it.
    ~QtSoundChannel() override { Stop(); }

private:
    void FinishLater()
    {
        QTimer::singleShot(0, context_.get(), [this] {
            // Emptying the member first makes the callback run once even if several completions
            // were queued, and lets it call Play on this channel without overwriting itself.
            if (auto finished = std::exchange(onFinished_, nullptr)) {
                finished();
            }
        });
    }

    std::unique_ptr<QObject> context_;
    // A child of context_, which deletes it.
    QAudioSink* sink_ = nullptr;
    QBuffer samples_;
    std::function<void()> onFinished_;
};

class QtSoundOutput final : public SoundOutput {
public:
    std::unique_ptr<SoundChannel> NewChannel(ErrorCode& error) override
    {
        error = kNoError;
        return std::make_unique<QtSoundChannel>();
    }
};

SoundOutput* gTestSoundOutput = nullptr;

} // namespace

SoundOutput& CurrentSoundOutput()
{
    static QtSoundOutput output;
    return gTestSoundOutput != nullptr ? *gTestSoundOutput : output;
}

void SetSoundOutputForTesting(SoundOutput* output)
{
    gTestSoundOutput = output;
}

} // namespace platform
