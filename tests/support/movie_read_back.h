#pragma once

#include <filesystem>

extern "C" {
#include <libavformat/avformat.h>
}

// What a movie file holds, read back with libavformat; all zero when the
// file cannot be read or holds other than one track.
struct MovieReadBack {
    int frames = 0;
    double seconds = 0;
    int width = 0;
    int height = 0;
    AVCodecID codec = AV_CODEC_ID_NONE;
};

inline MovieReadBack ReadMovieBack(const std::filesystem::path& path)
{
    MovieReadBack movie;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) {
        return movie;
    }
    // The sizes are the track's, as the movie's header gives them (a decoder
    // would report the even size some compressors encode).
    if (format->nb_streams == 1) {
        const AVStream* stream = format->streams[0];
        movie.width = stream->codecpar->width;
        movie.height = stream->codecpar->height;
        movie.codec = stream->codecpar->codec_id;
        movie.seconds = static_cast<double>(stream->duration) * av_q2d(stream->time_base);
        AVPacket* packet = av_packet_alloc();
        while (av_read_frame(format, packet) >= 0) {
            ++movie.frames;
            av_packet_unref(packet);
        }
        av_packet_free(&packet);
    }
    avformat_close_input(&format);
    return movie;
}
