/*
 * Writes a one-track .mov file with libavformat, whose output is routed through callbacks into a
 * MovieOutput. NewTrack and NewMedia only record the frame size and time scale; the first
 * AddSample writes the header from them and from the sample's description, and Finish writes the
 * trailer and then commits the output. The State keeps the first write or set-up error, and later
 * samples are refused with it. A time scale must be set before the first sample.
 */
#include <cerrno>
#include <optional>
#include <utility>

extern "C" {
#include <libavformat/avformat.h>
}

#include "platform/movies/ffmpeg_movie_work.h"
#include "platform/movies/movie_description.h"

namespace platform {

namespace {

constexpr int kMovieBufferBytes = 64 * 1024;

// Null when hidden or not built into the library; WriteHeader turns that into kErrBadParameter.
const AVOutputFormat* MovFormat(bool muxerHidden)
{
    return muxerHidden ? nullptr : av_guess_format("mov", nullptr, nullptr);
}

// The muxer writes through an I/O context whose callbacks use the file's
// atomic replacement, keeping the first toolbox error they meet.
struct State {
    std::unique_ptr<MovieOutput> file;
    bool muxerHidden = false;
    AVFormatContext* format = nullptr;
    AVStream* stream = nullptr;
    std::shared_ptr<const MovieSampleDescription> description;
    // The offset of the next write, while size is the furthest offset reached. After 1000 bytes,
    // going back to 40 and writing 4 leaves position 44 and size 1000.
    std::int64_t position = 0;
    std::int64_t size = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t timeScale = 0;
    std::int32_t sampleCount = 0;
    // The sum of the accepted durations, which is also the start time of the next sample.
    std::int64_t duration = 0;
    ErrorCode error = kNoError;
    bool headerWritten = false;
    bool finished = false;

    // error reads the member, not the emptied parameter; this works because file is declared
    // before error and so initialised first. An output that could not be opened is thus an error
    // from the start.
    State(std::unique_ptr<MovieOutput> output, bool hidden)
        : file(std::move(output)), muxerHidden(hidden), error(file->Status())
    {
        SilenceMovieLibraries();
    }

    // Neither writes a trailer nor commits, so an unfinished movie is never put in place.
    ~State()
    {
        if (format != nullptr) {
            if (format->pb != nullptr) {
                // The library may have replaced the buffer it was given, so the current one is
                // freed through the context. avio_context_free does not free it, and
                // avformat_free_context leaves a custom context to its owner.
                av_freep(&format->pb->buffer);
                avio_context_free(&format->pb);
            }
            avformat_free_context(format);
        }
    }

    // Later errors are often just consequences of the first, so they don't overwrite it. Passing
    // kNoError changes nothing.
    void Fail(ErrorCode code)
    {
        if (error == kNoError) {
            error = code;
        }
    }

    static int WritePacket(void* opaque, std::uint8_t* bytes, int size)
    {
        State& s = *static_cast<State*>(opaque);
        const ErrorCode written = s.file->Write(bytes, size);
        if (written != kNoError) {
            s.Fail(written);
            // The muxer sees only a general I/O error; the exact toolbox number survives in error.
            return AVERROR(EIO);
        }
        s.position += size;
        s.size = std::max(s.size, s.position);
        return size;
    }

    static std::int64_t SeekTo(void* opaque, std::int64_t offset, int whence)
    {
        State& s = *static_cast<State*>(opaque);
        std::int64_t target = offset;
        // AVSEEK_FORCE is a flag added to the mode and has to be masked off. SEEK_SET takes the
        // default branch, with the offset as target.
        switch (whence & ~AVSEEK_FORCE) {
        case AVSEEK_SIZE:
            // A question about the size, which must not move the position.
            return s.size;
        case SEEK_CUR:
            target = s.position + offset;
            break;
        case SEEK_END:
            // The offset is usually negative here: size 1000 and offset -8 give 992.
            target = s.size + offset;
            break;
        default:
            break;
        }
        const ErrorCode moved = s.file->Seek(target);
        if (moved != kNoError) {
            s.Fail(moved);
            return AVERROR(EIO);
        }
        s.position = target;
        return target;
    }

    ErrorCode WriteHeader(const std::shared_ptr<const MovieSampleDescription>& first)
    {
        const AVOutputFormat* mov = MovFormat(muxerHidden);
        if (mov == nullptr || avformat_alloc_output_context2(&format, mov, nullptr, nullptr) < 0) {
            return kErrBadParameter;
        }
        auto* buffer = static_cast<unsigned char*>(av_malloc(kMovieBufferBytes));
        // The context keeps this pointer for its callbacks, so the State must not move;
        // FfmpegMovieFile holds it on the heap.
        format->pb = buffer != nullptr
            ? avio_alloc_context(buffer, kMovieBufferBytes, 1, this, nullptr, &State::WritePacket, &State::SeekTo)
            : nullptr;
        if (format->pb == nullptr) {
            // No context took the buffer over, so the destructor would not find it. av_free
            // accepts null.
            av_free(buffer);
            return kErrOutOfMemory;
        }
        stream = avformat_new_stream(format, nullptr);
        if (stream == nullptr || avcodec_parameters_copy(stream->codecpar, first->parameters) < 0) {
            return kErrOutOfMemory;
        }
        // Zero lets the muxer choose the tag that suits .mov; a tag carried over from elsewhere
        // could make it refuse the header.
        stream->codecpar->codec_tag = 0;
        // The track's size wins over the description's, which serves only when NewTrack was not
        // called.
        stream->codecpar->width = width > 0 ? width : stream->codecpar->width;
        stream->codecpar->height = height > 0 ? height : stream->codecpar->height;
        // Only a wish: avformat_write_header may choose a finer time base, so AddSample converts
        // its times to whatever the stream ended up with.
        stream->time_base = AVRational {1, timeScale};
        if (avformat_write_header(format, nullptr) < 0) {
            // An error met by the callbacks says more than the muxer's result, so it goes first.
            return error != kNoError ? error : kErrBadParameter;
        }
        description = first;
        headerWritten = true;
        return kNoError;
    }
};

class FfmpegMovieFile final : public MovieFileWork {
public:
    FfmpegMovieFile(std::unique_ptr<MovieOutput> output, bool muxerHidden)
        : state_(std::make_unique<State>(std::move(output), muxerHidden))
    {
    }

    ErrorCode Status() const override { return state_->error; }
    ErrorCode NewTrack(std::int32_t width, std::int32_t height) override;
    ErrorCode NewMedia(std::int32_t timeScale) override;
    ErrorCode AddSample(const MovieSample& sample, std::int32_t duration) override;
    std::int32_t SampleCount() const override { return state_->sampleCount; }
    std::int32_t Duration() const override { return static_cast<std::int32_t>(state_->duration); }
    std::int32_t TimeScale() const override { return state_->timeScale; }
    ErrorCode Finish() override;

private:
    std::unique_ptr<State> state_;
};

// The size is read when the header is written, so a call after the first sample no longer affects
// the file.
ErrorCode FfmpegMovieFile::NewTrack(std::int32_t width, std::int32_t height)
{
    if (state_->error != kNoError) {
        return state_->error;
    }
    if (width <= 0 || height <= 0) {
        return kErrBadParameter;
    }
    state_->width = width;
    state_->height = height;
    return kNoError;
}

ErrorCode FfmpegMovieFile::NewMedia(std::int32_t timeScale)
{
    if (state_->error != kNoError) {
        return state_->error;
    }
    if (timeScale <= 0) {
        return kErrBadParameter;
    }
    state_->timeScale = timeScale;
    return kNoError;
}

ErrorCode FfmpegMovieFile::AddSample(const MovieSample& sample, std::int32_t duration)
{
    State& s = *state_;
    if (s.error != kNoError) {
        return s.error;
    }
    // These refusals are not stored in error, so the caller can go on with a valid sample.
    if (s.finished || sample.description == nullptr || duration <= 0 || s.timeScale <= 0 || sample.data.empty()) {
        return kErrBadParameter;
    }
    if (!s.headerWritten) {
        if (const ErrorCode started = s.WriteHeader(sample.description); started != kNoError) {
            // Stored because the format context may be half built; the next AddSample then stops
            // at the error instead of starting a second header.
            s.Fail(started);
            return started;
        }
    } else if (sample.description != s.description && !sample.description->SameAs(*s.description)) {
        // Samples of one sequence share a pointer and pass without a comparison; contents are
        // compared only when another Begin made the description.
        return kErrBadParameter;
    }
    AVPacket* packet = av_packet_alloc();
    if (packet == nullptr || av_new_packet(packet, static_cast<int>(sample.data.size())) < 0) {
        av_packet_free(&packet);
        return kErrOutOfMemory;
    }
    std::copy(sample.data.begin(), sample.data.end(), packet->data);
    packet->stream_index = s.stream->index;
    // Each sample starts where the one before it ended: durations 20, 20, 20 start at 0, 20, 40.
    // If the stream uses 1/19200 for a scale of 600, 20 becomes 640.
    packet->pts = packet->dts = av_rescale_q(s.duration, AVRational {1, s.timeScale}, s.stream->time_base);
    packet->duration = av_rescale_q(duration, AVRational {1, s.timeScale}, s.stream->time_base);
    packet->flags = sample.keyFrame ? AV_PKT_FLAG_KEY : 0;
    const int written = av_write_frame(s.format, packet);
    av_packet_free(&packet);
    if (written >= 0) {
        // Pushes the buffered bytes out now, so a full disk is reported for this sample and not
        // for a later one.
        avio_flush(s.format->pb);
    }
    if (written < 0 || s.format->pb->error < 0 || s.error != kNoError) {
        // Takes effect only if the callbacks stored nothing more exact, such as kErrDiskFull,
        // which is then what the caller gets.
        s.Fail(kErrIo);
        return s.error;
    }
    ++s.sampleCount;
    s.duration += duration;
    return kNoError;
}

ErrorCode FfmpegMovieFile::Finish()
{
    State& s = *state_;
    if (s.finished) {
        return kNoError;
    }
    // Set before any work, so the trailer is written at most once and later samples are refused.
    s.finished = true;
    if (s.error != kNoError) {
        return s.error;
    }
    if (!s.headerWritten) {
        return kNoError;   // no sample: nothing is written and no file made
    }
    // The flush runs only after a successful trailer, and the context's error is read after it, so
    // that failures of the last buffered bytes count too.
    if (av_write_trailer(s.format) < 0 || (avio_flush(s.format->pb), s.format->pb->error < 0)) {
        s.Fail(kErrIo);
        return s.error;
    }
    if (s.error != kNoError) {
        return s.error;
    }
    // Comes last because it replaces any existing file: every byte must have been accepted by
    // then.
    const ErrorCode committed = s.file->Commit();
    s.Fail(committed);
    return committed;
}

} // namespace

std::unique_ptr<MovieFileWork> NewFfmpegMovieFile(std::unique_ptr<MovieOutput> output, bool muxerHidden)
{
    return std::make_unique<FfmpegMovieFile>(std::move(output), muxerHidden);
}

} // namespace platform
