// Times the background layer's drawing with the horizon glow: a 1920 x 1080
// 32-bit image whose view straddles the horizon (gaze altitude 0, the width
// spanning 60 degrees, local orientation), an observer on the Earth's
// surface from the shipped planet file, daylight and glow on, at dusk over
// Boston. Prints the median and the 95th percentile of 200 drawings in
// milliseconds.
//
// With --limit-ms N it prints the median against that target and exits
// with 1 when the median is above it.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "astro/core/constants.h"
#include "astro/planet_database.h"
#include "astro/planet_surface_location.h"
#include "astro/ports/solar_system_display.h"
#include "astro/reference_frames.h"
#include "astro/sky_messages.h"
#include "astro/solar_body.h"
#include "astro/standard_projection.h"
#include "astro/time_flow.h"
#include "bench/bench_frame_image.h"
#include "bench/bench_frame_size.h"
#include "bench/bench_layers_view.h"
#include "bench/bench_sky.h"
#include "framework/io/file_stream.h"
#include "framework/ports/toolbox_state.h"
#include "graphics/offscreen_image.h"
#include "graphics/scoped_graphics_services.h"
#include "platform/file_spec.h"
#include "platform/widget_application.h"
#include "skydata/background/background_layer.h"
#include "skydata/background/background_options.h"
#include "skydata/ports/sky_state.h"
#include "skydata/ports/sky_view.h"

namespace {

// main picks its figures by index from the sorted times, so this count fixes which entries they
// are: with 200 drawings the median is entry 100 and the 95th percentile entry 190.
constexpr int kDrawings = 200;
// Julian days change at noon, so one ending in .5 is a midnight UT. This is 01:00 UT on
// 2022-06-24, nine in the evening of the 23rd by Boston's summer time.
constexpr double kDuskJulianDay = 2459754.5 + 1.0 / 24.0;

// The planets shown, which lets the daylight sky through.
struct PlanetsShownFlags : TPlanetDisplayFlags {
    bool PlanetsShown() const override { return true; }
    bool CastShadowsShown() const override { return false; }
    bool EarthMoonTargetsShown() const override { return false; }
    bool PathsHiddenWhileScrolling() const override { return false; }
};

// A sky with the planets and the horizon shown and no other layer.
class BackgroundBenchState : public TSkyStateLayersInterface {
public:
    // The frames receive this state while it is still being built: the clock, declared before
    // them, exists by then, the location and the layers do not. Keep that order of the members.
    BackgroundBenchState() : timeFlow_(std::make_unique<TTimeFlow>()), frames_(std::make_unique<TReferenceFrames>(this))
    {
        timeFlow_->SetJulianDay(kDuskJulianDay, false);
    }
    // Runs before the members are destroyed, so the bodies go while the clock they were made with
    // still exists.
    ~BackgroundBenchState() override { delete root_; }

    TTimeFlow* GetTimeFlow() const override { return timeFlow_.get(); }
    TViewingLocation* GetViewingLocation() const override { return location_.get(); }
    TReferenceFrames* GetReferenceFrames() const override { return frames_.get(); }
    // A constant will do because the clock is set once, in the constructor, and main never moves
    // it.
    std::uint32_t GetEphemerisStamp() const override { return 1; }
    TSolarBody* FindBody(std::int32_t id) const override { return root_ != nullptr ? root_->FindBody(id) : nullptr; }
    TSolarBody* GetRootBody() const override { return root_; }
    // Takes ownership of a released pointer, which the destructor deletes. main calls it once,
    // while root_ is still null.
    void SetRootBody(TSolarBody* root) override { root_ = root; }
    const TPlanetDisplayFlags* GetPlanetOptions() const override { return &planets_; }
    bool IsHorizonShown() const override { return true; }
    // The list stays empty: main holds the background layer itself and calls its Draw directly.
    const std::vector<TSkyLayer*>& GetLayers() const override { return layers_; }
    const std::vector<TSkyLayer*>& GetLayersByOrder() const override { return layers_; }
    TSkyLayer* FindLayerEntry(std::int32_t /*layerId*/) const override { return nullptr; }
    void SetSelection(std::unique_ptr<TSkyObjectSelection> /*object*/) override {}
    TSkyObjectSelection* GetSelectedObject() const override { return nullptr; }
    void PostAction(std::unique_ptr<LUndoableAction> /*action*/) override {}
    void SetChanged(bool /*changed*/) override {}
    std::uint32_t GetDrawingStamp() const override { return 1; }

    void SetLocation(std::unique_ptr<TViewingLocation> location) { location_ = std::move(location); }

private:
    std::unique_ptr<TTimeFlow> timeFlow_;
    std::unique_ptr<TReferenceFrames> frames_;
    std::unique_ptr<TViewingLocation> location_;
    std::vector<TSkyLayer*> layers_;
    PlanetsShownFlags planets_;
    TSolarBody* root_ = nullptr;
};

class BackgroundBenchView : public BenchLayersView {
public:
    BackgroundBenchView(TSkyStateLayersInterface& state, TSkyProjection& projection, double field)
        : BenchLayersView(state, projection, kBenchFrameHeight, kBenchFrameWidth), field_(field)
    {
    }
    void GetFieldOfView(double& horizontal, double& vertical) const override
    {
        horizontal = field_;
        // Scales the width's angle by the image's shape: 60 degrees across 1920 pixels give 60 *
        // 1080 / 1920 = 33.75 degrees over the height, both held in radians.
        vertical = field_ * kBenchFrameHeight / kBenchFrameWidth;
    }

private:
    double field_;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PLANET_FILE [--limit-ms N]\n", argv[0]);
        return 2;
    }
    double limit = 0.0;
    // Options are read as pairs of name and value after the planet file. The bound i + 1 < argc
    // keeps the value within argv, so a last word without a value is passed over.
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--limit-ms") == 0) {
            limit = std::atof(argv[i + 1]);
        }
    }
    platform::UseOffscreenDisplayUnlessChosen();
    // The toolbox runs, so that the engine's handles are released again.
    gToolboxActive = true;
    BenchSkyApplication application;
    // The planet records' pictures are made by the graphics services' body
    // texture maker.
    const ScopedGraphicsServices graphics;
    // Declared after the graphics services and before the state, so that at the end the state's
    // bodies go first, then the database, then the services.
    TPlanetDatabase database;
    platform::FileSpec spec;
    if (platform::MakeFileSpec(std::filesystem::path(argv[1]), spec) != platform::kNoError) {
        std::fprintf(stderr, "cannot find %s\n", argv[1]);
        return 2;
    }
    database.AddFile(std::make_unique<LFileStream>(spec));
    database.RebuildRecords();
    const platform::ScopedInstall<TPlanetDatabase> installedDatabase(&database);
    BackgroundBenchState state;
    // The state must own the bodies, since its destructor deletes them; hence the release from the
    // unique pointer.
    state.SetRootBody(database.MakeBodies(state.GetTimeFlow(), &state).release());
    auto location = std::make_unique<TPlanetSurfaceLocation>(&state, TPlanetSurfaceLocation::kEarthId);
    location->SetLatitude(42.3601 * kRadiansPerDegree);
    // East counts as positive, so Boston's longitude is negative.
    location->SetLongitude(-71.0589 * kRadiansPerDegree, false);
    state.SetLocation(std::move(location));
    state.BroadcastMessage(kCmdOrientLocal, nullptr);

    const double field = 60.0 * kRadiansPerDegree;
    // The scale is in pixels per radian: 1920 / 1.0472 is about 1833. The projection counts
    // azimuth against the compass, so 50 degrees here is compass 310, the north-west, where the
    // Sun has set on a June evening.
    TStandardProjection projection({kBenchFrameHeight, kBenchFrameWidth}, 0.0, 50.0 * kRadiansPerDegree, kBenchFrameWidth / field, state.GetReferenceFrames());
    BackgroundBenchView view(state, projection, field);
    TBackgroundLayerType type;
    const std::unique_ptr<TSkyLayer> made = type.CreateLayer(state);
    // The cast relies on this layer type making a TBackgroundLayer. The unique pointer keeps
    // ownership, so the reference holds only as long as it does.
    auto& layer = static_cast<TBackgroundLayer&>(*made);
    layer.backgroundOptions->SetDaylight();

    BenchFrameImage frame(kBenchFrameHeight, kBenchFrameWidth);
    if (!frame.IsAllocated()) {
        std::fprintf(stderr, "cannot allocate the image\n");
        return 2;
    }
    TOffscreenImage& image = frame.image;
    // One drawing session spans the whole loop, which keeps the cost of opening and closing it out
    // of the times.
    image.BeginDrawing();
    std::vector<double> times;
    for (int drawing = 0; drawing < kDrawings; ++drawing) {
        const auto start = std::chrono::steady_clock::now();
        layer.Draw(view, image, {0, 0, kBenchFrameHeight, kBenchFrameWidth}, false);
        // The clock is read before the vector grows, so a reallocation does not count towards a
        // drawing. There is no warm-up; a slow first drawing is one entry among 200 and hardly
        // moves the median.
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    image.EndDrawing();
    // Without the glow the times would describe a cheaper drawing, so the run ends with 2 before
    // any figure is printed.
    if (!layer.glowOn) {
        std::fprintf(stderr, "the glow was not painted\n");
        return 2;
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    const double percentile95 = times[times.size() * 95 / 100];
    std::printf("background with horizon glow, 1920 x 1080: median %.3f ms, 95th percentile %.3f ms\n", median,
                percentile95);
    // A limit of 0, the value without the option, means no target. A median equal to the limit
    // still passes; only a greater one exits with 1, while 2 stands for a run that could not be
    // measured.
    if (limit > 0.0) {
        std::printf("target %.3f ms\n", limit);
        if (median > limit) {
            std::printf("the median is above the target\n");
            return 1;
        }
    }
    return 0;
}
