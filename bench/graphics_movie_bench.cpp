// Times movie recording: AddMovieFrame of 100 frames of a 1280 x 720 sky
// image with each compressor, written to a .mov file in the temporary folder.
//
// Usage: graphics_movie_bench [--limit-ms N]; prints milliseconds per frame
// for each compressor and exits with 1 when the default (Animation) takes
// more than N.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "framework/drawing/draw_context.h"
#include "graphics/compression_settings.h"
#include "graphics/offscreen_image.h"
#include "graphics/ports/saved_compression_settings.h"
#include "platform/draw_port.h"
#include "platform/memory.h"
#include "platform/widget_application.h"

namespace {

constexpr std::int16_t kWidth = 1280;
constexpr std::int16_t kHeight = 720;
constexpr int kFrames = 100;
constexpr std::int32_t kFrameDuration = 100;

// A dusk sky with a horizon glow and stars that drift a pixel a frame, so
// every frame differs from the last as a recorded sky does.
void PaintFrame(TOffscreenImage& image, int n)
{
    std::uint8_t* base = image.GetBaseAddress();
    for (std::int32_t v = 0; v < kHeight; ++v) {
        auto* row = reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(v) * image.RowBytes());
        const std::uint32_t glow = static_cast<std::uint32_t>(v * 200 / kHeight);
        const std::uint32_t sky = (glow * 3 / 4) << 16 | (glow / 2) << 8 | (40 + glow / 4);
        for (std::int32_t h = 0; h < kWidth; ++h) {
            const std::uint32_t hash = static_cast<std::uint32_t>((h + n) * 7919 + v * 104729) * 2654435761u;
            row[h] = (hash >> 24) == 0 ? 0x00F0F0FFu : sky;
        }
    }
}

double MillisecondsPerFrame(TOffscreenImage& image, platform::FourCC compressor)
{
    const platform::MovieSettingsBlock block =
        platform::EncodeMovieSettings({compressor, 700, 15 * platform::kFixedOne, 15});
    platform::FreeHandle(gSavedCompressionSettings);
    gSavedCompressionSettings = platform::AllocateHandle(static_cast<std::int32_t>(block.size()));
    std::memcpy(*gSavedCompressionSettings, block.data(), block.size());

    const std::filesystem::path path = std::filesystem::temp_directory_path() / "orvanta-movie-bench.mov";
    TCompressionSettings settings;
    platform::MovieFile movie(path);
    movie.NewTrack(kWidth, kHeight);
    movie.NewMedia(1500);
    double seconds = 0;
    for (int n = 0; n < kFrames; ++n) {
        PaintFrame(image, n);
        const auto start = std::chrono::steady_clock::now();
        if (image.AddMovieFrame(movie, {0, 0, kHeight, kWidth}, kFrameDuration) != platform::kNoError) {
            std::fprintf(stderr, "graphics_movie_bench: a frame failed\n");
            std::exit(2);
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    movie.Finish();
    settings.Close();
    std::filesystem::remove(path);
    return seconds * 1000.0 / kFrames;
}

} // namespace

int main(int argc, char** argv)
{
    double limit = 0;
    if (argc == 3 && std::strcmp(argv[1], "--limit-ms") == 0) {
        limit = std::atof(argv[2]);
    }
    platform::UseOffscreenDisplayUnlessChosen();
    platform::EnsureWidgetApplication();
    platform::Port screen;
    platform::OpenDrawPort(&screen);
    gDrawContext.SetGWorld(&screen, nullptr);
    TOffscreenImage image;
    if (!image.SetUpInFormat(TOffscreenImage::kModeAllocate, {0, 0, kHeight, kWidth}, {0, 0}, nullptr, 0)) {
        std::fprintf(stderr, "graphics_movie_bench: no image\n");
        return 2;
    }
    const struct {
        const char* name;
        platform::FourCC code;
    } compressors[] = {{"Animation", platform::kCompressorAnimation},
                       {"PNG", platform::kCompressorPng},
                       {"Photo-JPEG", platform::kCompressorPhotoJpeg},
                       {"H.264", platform::kCompressorH264}};
    double animation = 0;
    for (const auto& compressor : compressors) {
        const double ms = MillisecondsPerFrame(image, compressor.code);
        if (compressor.code == platform::kCompressorAnimation) {
            animation = ms;
        }
        std::printf("%-10s %7.2f ms per 1280 x 720 frame%s\n", compressor.name, ms,
                    compressor.code == platform::kCompressorAnimation ? " (target 30 ms)" : "");
    }
    image.Free();
    gDrawContext.SetGWorld(platform::DefaultScreenPort(), nullptr);
    platform::CloseDrawPort(&screen);
    return limit > 0 && animation > limit ? 1 : 0;
}
