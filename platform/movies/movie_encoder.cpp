/*
 * Compresses 32-bit images into movie samples through FFmpeg's encoders. Begin maps the compressor
 * to an encoder, opens it and builds a complete State before keeping it. Encode then takes each
 * image through edge padding where needed, conversion to the encoder's pixel format, and one frame
 * in, one packet out. The samples of a sequence share the description made in Begin, which the
 * movie file later reads for its header and compares between samples. Encode needs a Begin that
 * succeeded.
 */
#include <cmath>
#include <cstring>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include "platform/movies/ffmpeg_movie_work.h"
#include "platform/movies/movie_description.h"

namespace platform {

namespace {

// evenSize marks the 4:2:0 formats, where one chroma sample covers a block of 2 by 2 pixels and an
// odd edge would leave half a block.
struct CompressorChoice {
    const char* encoder;
    AVPixelFormat pixelFormat;
    bool evenSize;
};

CompressorChoice ChoiceFor(FourCC compressor)
{
    if (compressor == kCompressorPng) {
        return {"png", AV_PIX_FMT_RGB24, false};
    }
    if (compressor == kCompressorPhotoJpeg) {
        return {"mjpeg", AV_PIX_FMT_YUVJ420P, true};
    }
    if (compressor == kCompressorH264) {
        return {"libx264", AV_PIX_FMT_YUV420P, true};
    }
    // Every compressor not matched above ends up here, so an unknown code gives run-length samples
    // instead of an error.
    return {"qtrle", AV_PIX_FMT_RGB24, false};
}

std::int32_t RoundedEven(std::int32_t size)
{
    // The low bit is 1 just for odd sizes: 321 becomes 322, while 320 stays.
    return size + (size & 1);
}

} // namespace

bool MovieSampleDescription::SameAs(const MovieSampleDescription& other) const
{
    const AVCodecParameters& a = *parameters;
    const AVCodecParameters& b = *other.parameters;
    // The sizes are compared before the bytes, so memcmp stays inside both buffers; it is skipped
    // for size 0, where the pointers may be null.
    return a.codec_id == b.codec_id && a.width == b.width && a.height == b.height && a.format == b.format
        && a.extradata_size == b.extradata_size
        && (a.extradata_size == 0 || std::memcmp(a.extradata, b.extradata, static_cast<std::size_t>(a.extradata_size)) == 0);
}

namespace {

struct State {
    AVCodecContext* context = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    // Shared with every sample handed out, so it outlives the encoder while a sample or movie file
    // still holds it.
    std::shared_ptr<MovieSampleDescription> description;
    std::vector<std::uint8_t> padded;   // the frame with its edge repeated to an even size
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int64_t framesSent = 0;

    // The free functions accept null, so a State that Begin gives up halfway is released here as
    // well.
    ~State()
    {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&context);
    }
};

class FfmpegMovieEncoder final : public MovieEncoderWork {
public:
    ErrorCode Begin(const MovieSettings& settings, std::int32_t width, std::int32_t height) override;
    ErrorCode Encode(const std::uint8_t* pixels, std::int32_t rowBytes, MovieSample& sample) override;

private:
    std::unique_ptr<State> state_;
};

ErrorCode FfmpegMovieEncoder::Begin(const MovieSettings& settings, std::int32_t width, std::int32_t height)
{
    // The previous sequence goes first: after a failed Begin there is no state, and Encode answers
    // kErrBadParameter.
    state_.reset();
    SilenceMovieLibraries();
    if (width <= 0 || height <= 0) {
        return kErrBadParameter;
    }
    const CompressorChoice choice = ChoiceFor(settings.compressor);
    const AVCodec* codec = avcodec_find_encoder_by_name(choice.encoder);
    if (codec == nullptr) {
        return kErrBadParameter;
    }
    auto state = std::make_unique<State>();
    state->width = width;
    state->height = height;
    state->context = avcodec_alloc_context3(codec);
    state->frame = av_frame_alloc();
    state->packet = av_packet_alloc();
    if (state->context == nullptr || state->frame == nullptr || state->packet == nullptr) {
        return kErrOutOfMemory;
    }
    AVCodecContext& c = *state->context;
    c.width = choice.evenSize ? RoundedEven(width) : width;
    c.height = choice.evenSize ? RoundedEven(height) : height;
    c.pix_fmt = choice.pixelFormat;
    // The rate is held in hundredths of a frame: 29.97 frames per second gives 2997 and a time
    // base of 100/2997. The lower limit of 1 keeps the denominator from being zero.
    const int timeScale = std::max(1, static_cast<int>(std::lround(settings.FramesPerSecond() * 100.0)));
    c.time_base = AVRational {100, timeScale};
    c.framerate = AVRational {timeScale, 100};
    // B-frames would make the encoder hold frames back and reorder them; Encode expects a packet
    // at once, and AddSample gives each packet equal decode and display times.
    c.max_b_frames = 0;
    c.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;   // the .mov header carries the set-up data
    const double q = settings.quality / static_cast<double>(kHighestMovieQuality);
    AVDictionary* options = nullptr;
    if (settings.compressor == kCompressorPhotoJpeg) {
        // A lower scale means finer JPEG quantisation: q = 1 gives 2, q = 0.5 gives 16.5, rounded
        // to 17, and q = 0 gives 31. Equal qmin and qmax pin the encoder to it.
        const int scale = static_cast<int>(std::lround(2.0 + 29.0 * (1.0 - q)));
        c.flags |= AV_CODEC_FLAG_QSCALE;
        c.global_quality = FF_QP2LAMBDA * scale;
        c.qmin = c.qmax = scale;
    } else if (settings.compressor == kCompressorH264) {
        c.gop_size = settings.keyFrameInterval;
        av_dict_set(&options, "preset", "veryfast", 0);
        av_dict_set(&options, "tune", "zerolatency", 0);
        // The rate factor also falls as quality rises: 40 at q = 0, 25 at 0.5, 10 at 1.
        av_dict_set(&options, "crf", std::to_string(std::lround(40.0 - 30.0 * q)).c_str(), 0);
    }
    const int opened = avcodec_open2(&c, codec, &options);
    // avcodec_open2 leaves the options it did not use in the dictionary, so it is freed whether or
    // not opening succeeded.
    av_dict_free(&options);
    if (opened < 0) {
        return kErrBadParameter;
    }
    // av_frame_get_buffer works out the planes from these three fields, so they must be set first.
    state->frame->format = c.pix_fmt;
    state->frame->width = c.width;
    state->frame->height = c.height;
    if (av_frame_get_buffer(state->frame, 0) < 0) {
        return kErrOutOfMemory;
    }
    // Both sizes are the same: this changes the pixel format, not the dimensions.
    state->scaler = sws_getContext(c.width, c.height, AV_PIX_FMT_BGR0, c.width, c.height, c.pix_fmt, SWS_POINT,
                                   nullptr, nullptr, nullptr);
    state->description = std::make_shared<MovieSampleDescription>();
    if (state->scaler == nullptr || state->description->parameters == nullptr
        || avcodec_parameters_from_context(state->description->parameters, &c) < 0) {
        return kErrOutOfMemory;
    }
    // The copied parameters hold the padded size. A 321 by 241 image is encoded as 322 by 242 but
    // described as 321 by 241.
    state->description->parameters->width = width;
    state->description->parameters->height = height;
    if (c.width != width || c.height != height) {
        // An empty buffer is also how Encode knows that the caller's pixels can be used directly.
        state->padded.resize(static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height) * 4);
    }
    state_ = std::move(state);
    return kNoError;
}

ErrorCode FfmpegMovieEncoder::Encode(const std::uint8_t* pixels, std::int32_t rowBytes, MovieSample& sample)
{
    if (state_ == nullptr || pixels == nullptr) {
        return kErrBadParameter;
    }
    State& s = *state_;
    const std::uint8_t* source = pixels;
    int sourceStride = rowBytes;
    if (!s.padded.empty()) {
        const std::int32_t paddedWidth = s.context->width;
        const std::size_t rowBytesOut = static_cast<std::size_t>(paddedWidth) * 4;
        for (std::int32_t row = 0; row < s.context->height; ++row) {
            // Past the last row the index stays at height - 1: with 241 rows, row 241 reads row
            // 240 again.
            const std::uint8_t* from = pixels + static_cast<std::ptrdiff_t>(std::min(row, s.height - 1)) * rowBytes;
            std::uint8_t* to = s.padded.data() + static_cast<std::size_t>(row) * rowBytesOut;
            std::memcpy(to, from, static_cast<std::size_t>(s.width) * 4);
            if (paddedWidth != s.width) {
                // Fills the added column with the row's last pixel, 4 bytes wide.
                std::memcpy(to + static_cast<std::size_t>(s.width) * 4, from + static_cast<std::size_t>(s.width - 1) * 4, 4);
            }
        }
        source = s.padded.data();
        sourceStride = static_cast<int>(rowBytesOut);
    }
    // The encoder may still hold a reference to the last frame's buffer; this gives the frame a
    // fresh one in that case, so the conversion can't change pixels still in use.
    if (av_frame_make_writable(s.frame) < 0) {
        return kErrOutOfMemory;
    }
    const std::uint8_t* planes[1] = {source};
    const int strides[1] = {sourceStride};
    sws_scale(s.scaler, planes, strides, 0, s.context->height, s.frame->data, s.frame->linesize);
    // Counts in units of the time base, so frame n stands at n * 100 / timeScale seconds.
    s.frame->pts = s.framesSent++;
    if (avcodec_send_frame(s.context, s.frame) < 0) {
        return kErrIo;
    }
    // A request for more input is also negative and fails here, because each frame has to give its
    // own packet at once.
    const int received = avcodec_receive_packet(s.context, s.packet);
    if (received < 0) {
        return kErrIo;
    }
    // The sample takes its own copy, since the packet's buffer is given back below and the packet
    // is used again for the next frame.
    sample.data.assign(s.packet->data, s.packet->data + s.packet->size);
    sample.keyFrame = (s.packet->flags & AV_PKT_FLAG_KEY) != 0;
    sample.description = s.description;
    av_packet_unref(s.packet);
    return kNoError;
}

} // namespace

std::unique_ptr<MovieEncoderWork> NewFfmpegMovieEncoder()
{
    return std::make_unique<FfmpegMovieEncoder>();
}

} // namespace platform
