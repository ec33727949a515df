// Times the constellation layer from the program's own resources: the whole
// sky in a 1920 x 1080 32-bit image at the smallest scale of the full-sky
// zoom (boundaries, Tav's figures and names, 50 frames after a warm-up),
// and FindConstellationAt over 1,000,000 directions from a fixed seed.
// Prints the median milliseconds per frame and the microseconds per call.
//
// Usage: skydata_constellation_bench [DATA_FOLDER] [--targets]
// DATA_FOLDER defaults to the "Orvanta Data" folder beside the program. With
// --targets it exits with 1 when a figure passes its target: 3 ms per frame,
// 3 microseconds per call.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "astro/sky_messages.h"
#include "astro/standard_projection.h"
#include "astro/time_flow.h"
#include "bench/bench_layers_view.h"
#include "bench/bench_resource_file.h"
#include "bench/bench_sky.h"
#include "bench/bench_sky_data_program.h"
#include "framework/drawing/draw_context.h"
#include "graphics/clipped_pen.h"
#include "graphics/graphics_services.h"
#include "graphics/offscreen_image.h"
#include "graphics/pixel_format.h"
#include "platform/draw_port.h"
#include "skydata/constellation_layer.h"
#include "skydata/constellation_layer_type.h"
#include "skydata/constellation_options.h"
#include "skydata/constellation_selection.h"
#include "skydata/options/magnitude_limits.h"
#include "skydata/ports/sky_state.h"

namespace {

constexpr std::int16_t kWidth = 1920;
constexpr std::int16_t kHeight = 1080;
// These frames are drawn but not timed, so that work done only on first use stays out of the
// median.
constexpr int kWarmUpFrames = 3;
constexpr int kTimedFrames = 50;
constexpr int kFindCalls = 1000000;
// Both targets are always printed with the figures, but they affect the exit code only with
// --targets.
constexpr double kFrameTargetMs = 3.0;
constexpr double kFindTargetUs = 3.0;

// A sky holding the constellation layer alone.
class ConstellationBenchState : public TSkyStateLayersInterface {
public:
    // The frames are given this state before the layer list and the limits are constructed, as
    // these are declared after them.
    ConstellationBenchState()
        : timeFlow_(std::make_unique<TTimeFlow>()), frames_(std::make_unique<TReferenceFrames>(this))
    {
        timeFlow_->SetJulianDay(kJulianDayJ2000, false);
    }

    TTimeFlow* GetTimeFlow() const override { return timeFlow_.get(); }
    // No observer and no bodies: the view is oriented to the equator, not to a place, so code
    // working with this state has to accept null here and from the body getters.
    TViewingLocation* GetViewingLocation() const override { return nullptr; }
    TReferenceFrames* GetReferenceFrames() const override { return frames_.get(); }
    std::uint32_t GetEphemerisStamp() const override { return 1; }
    TSolarBody* FindBody(std::int32_t /*id*/) const override { return nullptr; }
    TSolarBody* GetRootBody() const override { return nullptr; }
    void SetRootBody(TSolarBody* /*root*/) override {}
    const std::vector<TSkyLayer*>& GetLayers() const override { return layers_; }
    const std::vector<TSkyLayer*>& GetLayersByOrder() const override { return layers_; }
    TSkyLayer* FindLayerEntry(std::int32_t /*layerId*/) const override { return nullptr; }
    MagnitudeLimits& GetMagnitudeLimits() const override { return limits_; }
    void SetSelection(std::unique_ptr<TSkyObjectSelection> /*object*/) override {}
    TSkyObjectSelection* GetSelectedObject() const override { return nullptr; }
    void PostAction(std::unique_ptr<LUndoableAction> /*action*/) override {}
    void SetChanged(bool /*changed*/) override {}
    std::uint32_t GetDrawingStamp() const override { return 1; }

private:
    std::unique_ptr<TTimeFlow> timeFlow_;
    std::unique_ptr<TReferenceFrames> frames_;
    std::vector<TSkyLayer*> layers_;
    // Mutable because the const getter above hands out a reference through which the limits can be
    // changed.
    mutable MagnitudeLimits limits_;
};

} // namespace

int main(int argc, char** argv)
{
    // With a bare program name the parent path is empty, and the default becomes "Orvanta Data" in
    // the current directory.
    std::filesystem::path folder = std::filesystem::path(argv[0]).parent_path() / "Orvanta Data";
    bool checkTargets = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--targets") == 0) {
            checkTargets = true;
        } else {
            // Every argument other than --targets is taken as the folder, and the last one wins.
            folder = argv[i];
        }
    }
    const BenchSkyDataProgram program;
    const ScopedGraphicsServices graphics;
    const BenchResourceFile resources(folder / "OVData.qtr");
    const std::unique_ptr<TSkyLayerType> made = MakeConstellationLayerType();
    // Both are checked before the cast below, which needs a type that was really made.
    if (!resources.IsOpen() || made == nullptr) {
        std::fprintf(stderr, "no constellation resources in %s\n", folder.c_str());
        return 2;
    }
    auto& type = static_cast<TConstellationLayerType&>(*made);

    ConstellationBenchState state;
    state.BroadcastMessage(kCmdOrientEquatorial, nullptr);
    // The scale of 1.0 is only a start: the minimum scale is asked of the projection itself, so it
    // must exist first, and the next line then sets it.
    TStandardProjection projection(SkyViewSize{kHeight, kWidth}, 0.0, 0.0, 1.0, state.GetReferenceFrames());
    projection.SetScale(projection.GetMinimumScale());
    // In the J2000 equator frame this vector points to right ascension 11.3 degrees, atan(0.3 /
    // 1.5), and declination 33.2 degrees.
    projection.SetGazeDirection(kFrameEquatorJ2000, {1.5, 0.3, 1.0}, false);
    BenchLayersView view(state, projection, kHeight, kWidth);
    // The pen is global and knows nothing of this image, so its clip has to be given the image's
    // bounds, in the order top, left, bottom, right.
    gSkyPen.SetClipRect(LongRect(0, 0, kHeight, kWidth));

    platform::Port screen;
    platform::OpenDrawPort(&screen);
    // The global context now points at a local port, so it must be set back before that port is
    // closed at the end.
    gDrawContext.SetGWorld(&screen, nullptr);
    TOffscreenImage image;
    if (!image.SetUpInFormat(TOffscreenImage::kModeAllocate, {0, 0, kHeight, kWidth}, {0, 0}, nullptr,
                             kPixelFormatBGRA)) {
        std::fprintf(stderr, "cannot allocate the image\n");
        return 2;
    }
    TConstellationLayer layer(state, type);
    TConstellationOptions& options = layer.ConstellationOptions();
    // The copy comes first; made after the switches below, it would overwrite them with the type's
    // own settings.
    options.CopyFrom(*type.currentOptions);
    options.shown = true;
    options.labelsShown = true;
    options.boundaries = true;
    options.figures = true;

    image.BeginDrawing();
    // One frame is the layer's drawing followed by its labels. The warm-up and the timed loop
    // share it, so both do the same work.
    const auto frame = [&] {
        layer.Draw(view, image, {0, 0, kHeight, kWidth}, false);
        layer.DrawLabels(view);
    };
    for (int i = 0; i < kWarmUpFrames; ++i) {
        frame();
    }
    std::vector<double> times;
    for (int i = 0; i < kTimedFrames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    image.EndDrawing();
    std::sort(times.begin(), times.end());
    // Of 50 sorted times this is entry 25, the upper of the two middle ones.
    const double frameMs = times[times.size() / 2];
    std::printf("whole sky, boundaries, figures and names: %.2f ms per frame (target %.1f)\n", frameMs,
                kFrameTargetMs);

    // The fixed seed repeats the same directions on each run. The generator's numbers are set by
    // the C++ standard but the distribution's are not, so checksums compare only between builds
    // with the same standard library.
    std::mt19937_64 random(18750101);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<FixedVector3> directions;
    directions.reserve(kFindCalls);
    for (int i = 0; i < kFindCalls; ++i) {
        const double ra = 2.0 * std::numbers::pi * unit(random);
        // The sine of the declination is drawn evenly, not the angle, which spreads the directions
        // evenly over the sphere: a draw of 0.5 gives 0 degrees, 0.75 gives 30. Even angles would
        // crowd the poles.
        const double dec = std::asin(2.0 * unit(random) - 1.0);
        // The conversion to fixed point happens here, ahead of the clock, so that the timed loop
        // measures the search alone.
        directions.push_back(
            VectorToFixed(Vector3(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec))));
    }
    std::int64_t sum = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const FixedVector3& direction : directions) {
        // The selection returned is freed at the end of each pass, so its release counts towards
        // the time of a call.
        const std::unique_ptr<TConstellationSelection> found = layer.FindConstellationAt(direction);
        // Adding up the numbers, with -1 for a direction without a constellation, uses every
        // result. A changed sum for the same directions and data shows that the search answers
        // differently.
        sum += found != nullptr ? found->number : -1;
    }
    // This is a mean, not a median: a single call is too short to time by itself. Three
    // microseconds per call amount to three seconds for the loop.
    const double findUs =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / kFindCalls;
    std::printf("FindConstellationAt: %.3f us per call (target %.1f; checksum %lld)\n", findUs, kFindTargetUs,
                static_cast<long long>(sum));

    image.Free();
    // The context goes back to the default port first, so that it does not keep pointing at the
    // port closed next.
    gDrawContext.SetGWorld(platform::DefaultScreenPort(), nullptr);
    platform::CloseDrawPort(&screen);
    // Either figure above its target is enough for 1; one exactly on target passes.
    return checkTargets && (frameMs > kFrameTargetMs || findUs > kFindTargetUs) ? 1 : 0;
}
