extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
}

#include "platform/movies/ffmpeg_movie_work.h"
#include "platform/movies/movie_description.h"

namespace platform {

namespace {

// Decodes one sample into packed 32-bit pixels of the given size.
std::vector<std::uint32_t> DecodeSample(const MovieSample& sample, std::int32_t width, std::int32_t height)
{
    // The decoder is set up from the sample's own description, because the encoder puts its set-up
    // data there and not in the packets.
    const AVCodecParameters& parameters = *sample.description->parameters;
    const AVCodec* codec = avcodec_find_decoder(parameters.codec_id);
    AVCodecContext* context = codec != nullptr ? avcodec_alloc_context3(codec) : nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    std::vector<std::uint32_t> pixels;
    // The allocations above are checked together here. Any failure skips to the frees below, which
    // accept null, and the empty vector is the answer.
    if (context != nullptr && packet != nullptr && frame != nullptr
        && avcodec_parameters_to_context(context, &parameters) >= 0 && avcodec_open2(context, codec, nullptr) >= 0
        && av_new_packet(packet, static_cast<int>(sample.data.size())) >= 0) {
        // Copied instead of pointing at the sample: av_new_packet adds the zeroed padding that
        // decoders may read beyond the data.
        std::copy(sample.data.begin(), sample.data.end(), packet->data);
        packet->flags = AV_PKT_FLAG_KEY;
        // The null packet marks the end of the stream, so a decoder that holds frames back for
        // reordering gives this one out. The frame may be larger than asked, such as 322 by 242
        // for a padded 321 by 241 image; only its top-left part is converted. A smaller one is
        // refused, as the conversion would read past its edge.
        if (avcodec_send_packet(context, packet) >= 0 && avcodec_send_packet(context, nullptr) >= 0
            && avcodec_receive_frame(context, frame) >= 0 && frame->width >= width && frame->height >= height) {
            SwsContext* scaler = sws_getContext(width, height, static_cast<AVPixelFormat>(frame->format), width,
                                                height, AV_PIX_FMT_BGR0, SWS_POINT, nullptr, nullptr, nullptr);
            if (scaler != nullptr) {
                pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
                std::uint8_t* planes[1] = {reinterpret_cast<std::uint8_t*>(pixels.data())};
                const int strides[1] = {width * 4};
                sws_scale(scaler, frame->data, frame->linesize, 0, height, planes, strides);
                sws_freeContext(scaler);
            }
        }
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&context);
    return pixels;
}

} // namespace

std::vector<std::uint32_t> FfmpegCompressedPreview(const MovieSettings& settings,
                                                   const std::vector<std::uint32_t>& pixels, std::int32_t width,
                                                   std::int32_t height)
{
    // Encode reads height rows of width * 4 bytes without knowing the vector's length, so the
    // count has to match exactly.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return {};
    }
    // A new encoder for each preview makes its one image the first of a sequence, which can be
    // decoded without any other.
    const std::unique_ptr<MovieEncoderWork> encoder = NewFfmpegMovieEncoder();
    MovieSample sample;
    if (encoder->Begin(settings, width, height) != kNoError
        || encoder->Encode(reinterpret_cast<const std::uint8_t*>(pixels.data()), width * 4, sample) != kNoError) {
        return {};
    }
    return DecodeSample(sample, width, height);
}

} // namespace platform
