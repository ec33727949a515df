// One window holding a sky view over a real sky from the built data folder,
// for a person to try (and for the X11 check): the southern winter sky from
// Munich on 2025-01-15 at 20:00 UT with every layer shown. Keys:
//   + or =, -   zoom in and out one step, with the zoom rectangles
//   0           back to the standard magnification (undoable)
//   m, j, s     centre the Moon, Jupiter, Sirius with an animated move
//               (Escape or '.' stops a move where it is, space finishes it)
//   f           the next flip mode: none, horizontal, vertical, both
//   o           the next orientation: local, equatorial, ecliptic, galactic
//   t           the next time flow: real time, forwards, stopped
//   c           chart view on or off
//   u           undo the last change of the sky
//   p           open (or, from the sky window, close) a second window flying
//               through space 1 au from the Sun: the arrows steer, comma
//               and period change the head-up display's red, the cockpit
//               shows while the Feet flag is on; the flight view keeps
//               every key, so its close box closes it
//   q           quit (as does closing the sky window)
// Prints "ready" once the sky is drawn, then one line per key with what the
// view shows.
//
// Usage: skyview_demo [DATA_FOLDER]   (QT_QPA_PLATFORM=xcb under X11)

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "astro/core/fixed_vector.h"
#include "astro/core/vector3.h"
#include "astro/sky_messages.h"
#include "astro/sky_projection.h"
#include "astro/space_flight_location.h"
#include "astro/time_flow.h"
#include "bench/bench_resource_file.h"
#include "bench/bench_sky.h"
#include "bench/sky_view_scene.h"
#include "bench/sky_view_window.h"
#include "framework/application/application.h"
#include "framework/application/framework_registrar.h"
#include "framework/application/periodical.h"
#include "framework/commands/commander.h"
#include "framework/drawing/drawing_globals.h"
#include "framework/drawing/text_style.h"
#include "framework/ports/toolbox_state.h"
#include "graphics/graphics_services.h"
#include "platform/widget_application.h"
#include "skydata/sky_point_selection.h"
#include "skydata/sky_data_classes.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"
#include "skyview/space_flight_view.h"
#include "skyview/undo_history.h"
#include "solarsystem/solar_body_selection.h"

namespace {

constexpr std::int16_t kWidth = 1280;
constexpr std::int16_t kHeight = 720;
constexpr std::int16_t kFlightWidth = 960;
constexpr std::int16_t kFlightHeight = 600;
// STR# 11000 items of the centring moves.
constexpr std::int16_t kCentrePlanetItem = 14;
constexpr std::int16_t kCentreSatelliteItem = 15;
constexpr std::int16_t kCentreObjectItem = 50;
// Sirius in the equator of J2000.0: 6h 45m 08.9s, -16 degrees 42' 58".
constexpr double kSiriusRightAscension = (6.0 + 45.0 / 60.0 + 8.9 / 3600.0) * 15.0;
constexpr double kSiriusDeclination = -(16.0 + 42.0 / 60.0 + 58.0 / 3600.0);
constexpr std::int32_t kFlipModes[] = {kCmdFlipNone, kCmdFlipHorizontal, kCmdFlipVertical, kCmdFlipBoth};
constexpr std::int32_t kOrientations[] = {kCmdOrientLocal, kCmdOrientEquatorial, kCmdOrientEcliptic,
                                          kCmdOrientGalactic};

const char* FlipName(std::int32_t flip)
{
    switch (flip) {
    case kCmdFlipHorizontal:
        return "horizontal";
    case kCmdFlipVertical:
        return "vertical";
    case kCmdFlipBoth:
        return "both";
    default:
        return "none";
    }
}

const char* FlowName(const TTimeFlow& clock)
{
    if (clock.IsRealTime()) {
        return "real time";
    }
    return clock.GetRate() > 0.0 ? "forwards" : clock.GetRate() < 0.0 ? "backwards" : "stopped";
}

template <typename Value, std::size_t count>
Value NextOf(const Value (&values)[count], Value current)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (values[i] == current) {
            return values[(i + 1) % count];
        }
    }
    return values[0];
}

// The demo's application: makes the sky window in its first pass, answers
// the harness keys the view leaves to it, and quits when the window closes.
class SkyViewDemo final : public LApplication, public LPeriodical {
public:
    SkyViewDemo() { StartRepeating(); }
    SkyViewDemo(const SkyViewDemo&) = delete;
    SkyViewDemo& operator=(const SkyViewDemo&) = delete;
    ~SkyViewDemo() override
    {
        flight_.reset();
        flightState_.reset();
        window_.reset();
        state_.reset();
    }

    void SpendTime(const platform::ToolboxEvent&) override
    {
        StopRepeating();
        state_ = std::make_unique<TSkyState>(nullptr);
        PutSceneIntoSky(*state_, WinterSouthScene());
        window_ =
            std::make_unique<SkyViewSceneWindow>(*state_, WinterSouthScene(), kWidth, kHeight, "Sky View Demo", true);
        // Keys the view leaves go up through the window to the harness.
        window_->Window().SetSuperCommander(this);
        window_->Window().Show();
        window_->Window().Select();
        LCommander::SwitchTarget(&window_->SkyView());
        window_->Window().UpdatePort();
        Report("ready");
    }

    bool AllowSubCommanderRemoval(LCommander* sub) override
    {
        if (flight_ != nullptr && flight_->IsShown() && sub == static_cast<LCommander*>(&flight_->Window())) {
            flight_->WindowClosed();
            std::printf("flight closed\n");
            std::fflush(stdout);
        }
        if (window_ != nullptr && window_->IsShown() && sub == static_cast<LCommander*>(&window_->Window())) {
            window_->WindowClosed();
            closed_ = true;
        }
        return LApplication::AllowSubCommanderRemoval(sub);
    }

    void ProcessNextEvent() override
    {
        LApplication::ProcessNextEvent();
        if (closed_ && GetState() == kStateRunning) {
            DoQuit(platform::MakeFourCC("ask "));
        }
    }

    bool HandleKeyPress(const platform::ToolboxEvent& event) override
    {
        const char key = static_cast<char>(event.message & 0xFF);
        if (window_ == nullptr || !window_->IsShown()) {
            return LApplication::HandleKeyPress(event);
        }
        TSkyView& view = window_->SkyView();
        switch (key) {
        case '+':
        case '=':
            view.ZoomStep(true, false, true);
            break;
        case '-':
            view.ZoomStep(false, false, true);
            break;
        case '0':
            view.ResetMagnification();
            break;
        case 'm':
            CentreBody("Moon", kCentreSatelliteItem);
            break;
        case 'j':
            CentreBody("Jupiter", kCentrePlanetItem);
            break;
        case 's':
            CentreSirius();
            break;
        case 'f':
            view.SetFlipMode(NextOf(kFlipModes, view.GetFlipMode()));
            break;
        case 'o':
            state_->ObeySkyCommand(NextOf(kOrientations, state_->GetOrientation()));
            break;
        case 't':
            NextTimeFlow();
            break;
        case 'c':
            state_->GetSkyOptions().chartView = !state_->GetSkyOptions().chartView;
            view.InvalidateSky();
            break;
        case 'u':
            state_->ProcessCommand(kCmdUndo, nullptr);
            break;
        case 'p':
            ToggleFlight();
            break;
        case 'q':
            DoQuit(platform::MakeFourCC("ask "));
            return true;
        default:
            return LApplication::HandleKeyPress(event);
        }
        Report(std::string("key ") + key);
        return true;
    }

private:
    void CentreBody(const char* name, std::int16_t undoItem)
    {
        const TSolarBodySelection body(*state_->FindBodyByName(name));
        window_->SkyView().CentreObject(&body, undoItem, false, false, true, false, false);
    }

    void CentreSirius()
    {
        const SphericalPosition position {kSiriusRightAscension * kRadiansPerDegree,
                                          kSiriusDeclination * kRadiansPerDegree, 1.0};
        const TSkyPointSelection sirius(VectorToFixed(SphericalToCartesian(position)));
        window_->SkyView().CentreObject(&sirius, kCentreObjectItem, false, false, true, false, false);
    }

    // A second window flying 1 au from the Sun, or its closing.
    void ToggleFlight()
    {
        if (flight_ != nullptr && flight_->IsShown()) {
            flight_.reset();
            flightState_.reset();
            std::printf("flight closed\n");
            std::fflush(stdout);
            return;
        }
        flight_.reset();
        flightState_ = std::make_unique<TSkyState>(nullptr);
        auto location = std::make_unique<TSpaceFlightLocation>(flightState_.get());
        location->SetPositionFromEcliptic(Vector3 {0.0, -1.0, 0.0});
        flightState_->SetViewingLocation(std::move(location));
        TSkyState& state = *flightState_;
        flight_ = std::make_unique<SkyViewSceneWindowOf<TSpaceFlightView>>(
            kFlightWidth, kFlightHeight, "Space Flight Demo",
            [&state](const SPaneInfo& pane, const SViewInfo& view) { return new TSpaceFlightView(pane, view, state); });
        flight_->Window().SetSuperCommander(this);
        flight_->Window().Show();
        flight_->Window().Select();
        LCommander::SwitchTarget(&flight_->SkyView());
        std::printf("flight opened\n");
        std::fflush(stdout);
    }

    // Real time, then forwards, then stopped.
    void NextTimeFlow()
    {
        TTimeFlow& clock = *state_->GetTimeFlow();
        if (clock.IsRealTime()) {
            clock.RunForward();
        } else if (clock.GetRate() != 0.0) {
            clock.Stop();
        } else {
            clock.StartRealTime();
        }
    }

    void Report(const std::string& what)
    {
        TSkyView& view = window_->SkyView();
        double horizontal = 0.0;
        double vertical = 0.0;
        view.GetFieldOfView(horizontal, vertical);
        std::printf("%s: field %.3f deg, flip %s, orientation %d, chart %s, time %s, JD %.5f\n", what.c_str(),
                    horizontal / kRadiansPerDegree, FlipName(view.GetFlipMode()), state_->GetOrientation(),
                    state_->GetSkyOptions().chartView ? "on" : "off", FlowName(*state_->GetTimeFlow()),
                    state_->GetTimeFlow()->GetJulianDay());
        std::fflush(stdout);
    }

    std::unique_ptr<TSkyState> state_;
    std::unique_ptr<SkyViewSceneWindow> window_;
    std::unique_ptr<TSkyState> flightState_;
    std::unique_ptr<SkyViewSceneWindowOf<TSpaceFlightView>> flight_;
    bool closed_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path folder = argc > 1 ? std::filesystem::path(argv[1]) : ORVANTA_BUILT_DATA_FOLDER;
    platform::EnsureWidgetApplication();
    gToolboxActive = true;
    const BenchResourceFile resources(folder / "OVData.qtr");
    if (!resources.IsOpen()) {
        std::fprintf(stderr, "skyview_demo: cannot open %s\n", (folder / "OVData.qtr").c_str());
        return 1;
    }
    DrawingGlobals globals;
    InitQuickDrawGlobals(&globals);
    ChooseDefaultFonts();
    RegisterFrameworkClasses();
    RegisterSkyDataClasses();
    const ScopedGraphicsServices graphics;
    BenchSkyApplication application;
    application.fullSkyZoom = true;
    int result = 0;
    {
        const SkyViewSceneProgram sky(folder);
        if (!sky.IsRead()) {
            std::fprintf(stderr, "skyview_demo: no planet data in %s\n", folder.c_str());
            result = 1;
        } else {
            SkyViewDemo demo;
            demo.Run();
        }
    }
    gToolboxActive = false;
    platform::ShutDownWidgetApplication();
    return result;
}
