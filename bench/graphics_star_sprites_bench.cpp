// Times the pixel engine on a 1920 x 1080 32-bit offscreen image: small star
// sprites, sparkling bright stars and keyed quad blits.
//
// Usage: graphics_star_sprites_bench [--min-small N]; prints one line per
// figure and exits with 1 when the small sprites per second stay below N.

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/bench_frame_size.h"
#include "graphics/blitter.h"
#include "graphics/offscreen_image.h"
#include "graphics/star_sprites.h"
#include "platform/draw_port.h"
#include "platform/widget_application.h"

namespace {

constexpr int kSmallStars = 2'000'000;
constexpr int kSparkleStars = 100'000;
constexpr int kBlits = 60;
constexpr std::int16_t kLimit = 800;

// A small linear congruential generator, so every run draws the same.
class Sequence {
public:
    std::uint32_t Next(std::uint32_t limit)
    {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) % limit;
    }

private:
    std::uint32_t state_ = 2024;
};

struct Star {
    std::int32_t v;
    std::int32_t h;
    std::int16_t magnitude;
    std::uint32_t colour;
};

std::vector<Star> MakeStars(int count, std::uint32_t lowestDifference, std::uint32_t differenceRange, const TOffscreenImage& image)
{
    Sequence sequence;
    const std::uint32_t colours[] = {image.PixelValueFromRGB({0xFFFF, 0xC000, 0x8000}),
                                     image.PixelValueFromRGB({0x9000, 0xB000, 0xFFFF})};
    std::vector<Star> stars;
    stars.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Star star {};
        star.v = static_cast<std::int32_t>(sequence.Next(kBenchFrameHeight * 256));
        star.h = static_cast<std::int32_t>(sequence.Next(kBenchFrameWidth * 256));
        star.magnitude = static_cast<std::int16_t>(kLimit - lowestDifference - sequence.Next(differenceRange + 1));
        star.colour = sequence.Next(4) == 0 ? colours[sequence.Next(2)] : 0;
        stars.push_back(star);
    }
    return stars;
}

template <typename Work>
double Seconds(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double StarsPerSecond(TOffscreenImage& image, const std::vector<Star>& stars, bool cap)
{
    image.BeginPixelAccess();
    const double seconds = Seconds([&] {
        for (const Star& star : stars) {
            DrawStar(image, star.v, star.h, star.magnitude, kLimit, cap, star.colour);
        }
    });
    return static_cast<double>(stars.size()) / seconds;
}

double BlitMegapixelsPerSecond(TOffscreenImage& image)
{
    TOffscreenImage source;
    source.SetUpInFormat(TOffscreenImage::kModeAllocate, {0, 0, 256, 256}, {0, 0}, nullptr, kPixelFormatBGRA);
    source.BeginDrawing();
    source.BeginPixelAccess();
    for (std::int32_t v = 0; v < 256; ++v) {
        for (std::int32_t h = 0; h < 256; ++h) {
            source.PutPixel(h, v, ((v / 16 + h / 16) % 3 == 0) ? 0x00FF00FFu : static_cast<std::uint32_t>(v << 8 | h));
        }
    }
    source.BuildRowTable();
    constexpr double kSide = 400.0;
    constexpr double kAngle = 0.5;
    const Fixed16 pixel = 0x10000;
    const auto fixed = [pixel](double value) { return static_cast<Fixed16>(value * pixel); };
    image.BeginPixelAccess();
    std::uint8_t* base = image.GetBaseAddress();
    const double seconds = Seconds([&] {
        for (int i = 0; i < kBlits; ++i) {
            const double top = 100.0 + (i % 5) * 60.0;
            const double left = 400.0 + (i % 7) * 100.0;
            BlitQuad(&image, base, {fixed(top), fixed(left)},
                     {fixed(top + kSide * std::sin(kAngle)), fixed(left + kSide * std::cos(kAngle))},
                     {fixed(top + kSide * std::cos(kAngle)), fixed(left - kSide * std::sin(kAngle))}, &source,
                     source.GetBaseAddress(), {0, 0, 256 * pixel, 256 * pixel}, source.GetRowTable(), 1, 0x00FF00FF,
                     kBlitKeyed, 0x10000, 0, 0, false);
        }
    });
    source.EndPixelAccess();
    source.EndDrawing();
    return kBlits * kSide * kSide / 1e6 / seconds;
}

} // namespace

int main(int argc, char** argv)
{
    double minimumSmall = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--min-small") == 0) {
            minimumSmall = std::atof(argv[i + 1]);
        }
    }
    platform::UseOffscreenDisplayUnlessChosen();
    TOffscreenImage image;
    platform::SetCurrentPort(platform::DefaultScreenPort());
    if (!image.SetUpInFormat(TOffscreenImage::kModeAllocate, {0, 0, kBenchFrameHeight, kBenchFrameWidth}, {0, 0}, nullptr, kPixelFormatBGRA)) {
        std::fprintf(stderr, "cannot allocate the image\n");
        return 2;
    }
    image.BeginDrawing();
    const std::vector<Star> small = MakeStars(kSmallStars, 0, 500, image);
    const std::vector<Star> sparkles = MakeStars(kSparkleStars, 700, 200, image);
    const double smallRate = StarsPerSecond(image, small, false);
    const double sparkleRate = StarsPerSecond(image, sparkles, true);
    const double blitRate = BlitMegapixelsPerSecond(image);
    image.EndDrawing();

    std::printf("small sprites per second: %.0f\n", smallRate);
    std::printf("sparkle stars per second: %.0f\n", sparkleRate);
    std::printf("BlitQuad mode 200 megapixels per second: %.1f\n", blitRate);
    if (minimumSmall > 0 && smallRate < minimumSmall) {
        std::printf("below the minimum of %.0f small sprites per second\n", minimumSmall);
        return 1;
    }
    return 0;
}
