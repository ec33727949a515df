/*
 * Compares planet positions and magnitudes for an observer in Boston with the rows of
 * boston_bodies.csv. The fixture gives the scene's sky state a surface location and listens to its
 * clock, so that a new time raises the ephemeris stamp and is passed on to the bodies. One test
 * draws a single dawn scene and measures, in pixels, how far the draw items lie from the engine's
 * own directions and from the reference altitudes and azimuths. The other draws nothing: it sets
 * the time row by row and compares magnitudes. In both, the time has to be set before a body is
 * asked for its direction or magnitude.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "astro/core/constants.h"
#include "astro/frame_codes.h"
#include "astro/planet_surface_location.h"
#include "astro/reference_frames.h"
#include "astro/sky_messages.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "skydata/horizon/horizon_options.h"
#include "skydata/options/option_set.h"
#include "solarsystem/comet_options.h"
#include "solarsystem/planet_options.h"
#include "solarsystem/solar_system_display.h"
#include "solarsystem/solar_system_display_installation.h"
#include "tests/astro/reference_table.h"
#include "tests/solarsystem/planets_layer_scene.h"

namespace {

constexpr double kBostonLatitude = 42.3601;
constexpr double kBostonLongitude = -71.0589;
constexpr std::int32_t kSceneWidth = 1600;
constexpr std::int32_t kSceneHeight = 900;
constexpr double kScenePixelsPerRadian = 500.0;
constexpr double kSceneGazeAzimuth = 125.0;
constexpr double kSceneGazeAltitude = 20.0;

// The keys are the spellings of the table's "body" column. Body() looks them up with at(), so a
// name absent from here throws instead of skipping the row. The ten entries agree with the ten
// bodies the scene test expects to compare.
const std::map<std::string, std::int32_t> kBodyIds = {
    {"Sun", 1},  {"Mercury", 2}, {"Venus", 3},   {"Moon", 5},    {"Mars", 6},
    {"Jupiter", 9}, {"Saturn", 17}, {"Uranus", 28}, {"Neptune", 34}, {"Pluto", 37},
};

// How far our magnitude may lie from the reference's, and the phase angle
// (degrees) from which it is not compared: the reference follows newer laws
// for Mercury and Venus near inferior conjunction and draws Saturn's rings.
struct MagnitudeTolerance {
    double magnitudes;
    double largestPhaseAngle;
};
// The Moon has no entry, which is what keeps its rows out of the magnitude test. Mercury and Venus
// lose their rows from a phase angle of 150 degrees on.
const std::map<std::string, MagnitudeTolerance> kMagnitudeTolerances = {
    {"Sun", {0.02, 180.0}},     {"Mercury", {0.3, 150.0}}, {"Venus", {0.3, 150.0}},
    {"Mars", {0.05, 180.0}},    {"Jupiter", {0.05, 180.0}}, {"Saturn", {0.6, 180.0}},
    {"Uranus", {0.05, 180.0}},  {"Neptune", {0.05, 180.0}}, {"Pluto", {0.05, 180.0}},
};

// A view of the whole scene in the local orientation, drawing the sky
// state's clock.
class SceneView : public FakeSkyView, public TMagnitudeLimits {
public:
    // Azimuth grows from north through east, while the local frame's y axis points west, so the
    // projection is given the opposite angle: 360 - 125 = 235 degrees. Sizes go in as height, then
    // width.
    explicit SceneView(TSkyStateLayersInterface& state)
        : FakeSkyView(&state, nullptr),
          projection_({kSceneHeight, kSceneWidth}, kSceneGazeAltitude * kRadiansPerDegree,
                      (360.0 - kSceneGazeAzimuth) * kRadiansPerDegree, kScenePixelsPerRadian, state.GetReferenceFrames()),
          clock_(state.GetTimeFlow())
    {
        frame = LongRect(0, 0, kSceneHeight, kSceneWidth);
        // The installation holds a bare pointer to this view, and the destructor puts null in its
        // place. Two views alive together would disturb each other: the first one destroyed clears
        // the limits for both.
        platform::Installed<TMagnitudeLimits>::Install(this);
    }
    // A copy would clear the installed limits when destroyed, although the original is still in
    // use.
    SceneView(const SceneView&) = delete;
    SceneView& operator=(const SceneView&) = delete;
    ~SceneView() override { platform::Installed<TMagnitudeLimits>::Install(nullptr); }

    TSkyProjection* GetProjection() const override { return &projection_; }
    TSkyClock* GetClock() const override { return clock_; }
    double GetMarginScale() const override { return 1.0; }
    std::int16_t StarLimitsForView(TSkyViewInterface&) override { return 600; }

    // The sub-pixel screen point of a vector of the frame, in pixels.
    bool Project(std::int16_t frameCode, const FixedVector3& vector, double& h, double& v) const
    {
        LongPoint point;
        // On failure h and v keep their old values, so callers must test the result before reading
        // them.
        if (!projection_.SkyToScreenTested(frameCode, vector, point)) {
            return false;
        }
        // The projection answers in 1/256 pixel: 204928 becomes 800.5.
        h = point.h / 256.0;
        v = point.v / 256.0;
        return true;
    }

private:
    // Mutable because the const GetProjection hands out a non-const pointer to it.
    mutable TStandardProjection projection_;
    TSkyClock* clock_;
};

// Altitude and azimuth (degrees, azimuth from north through east) as a
// direction of the local frame (x north, y west, z up).
FixedVector3 LocalDirection(double altitude, double azimuth)
{
    const double a = altitude * kRadiansPerDegree;
    const double z = azimuth * kRadiansPerDegree;
    // The minus sign turns east into negative west: altitude 0 and azimuth 90 give (0, -1, 0).
    return VectorToFixed({std::cos(a) * std::cos(z), -std::cos(a) * std::sin(z), std::sin(a)});
}

// The shipped bodies seen from Boston through the planets layer, with the
// real solar-system display: clock changes reach the bodies and frames with
// a new ephemeris stamp.
class BostonSky : public PlanetsLayerScene, public LListener {
protected:
    // The member initializers run before this body, so display_ already exists when the location
    // is set and the local orientation is broadcast.
    BostonSky()
    {
        state_.GetTimeFlow()->AddListener(this);
        auto location = std::make_unique<TPlanetSurfaceLocation>(&state_, kEarthId);
        location->SetLatitude(kBostonLatitude * kRadiansPerDegree);
        location->SetLongitude(kBostonLongitude * kRadiansPerDegree, false);
        // The plain pointer is taken before the move, which leaves the unique_ptr empty. It is
        // valid only as long as state_ keeps this location.
        location_ = location.get();
        state_.SetLocation(std::move(location));
        state_.options.shown = true;
        state_.BroadcastMessage(kCmdOrientLocal, nullptr);
        // Scales below the default one need the full-sky zoom.
        application_.fullSkyZoom = true;
    }

    void ListenToMessage(std::int32_t message, void* param) override
    {
        if (message == kMsgTimeChanged) {
            // The stamp rises before the message goes out, so whoever handles the broadcast
            // already sees the new value. Other messages of the clock are not passed on.
            ++state_.stamp;
            state_.BroadcastMessage(message, param);
        }
    }

    void SetUniversalTime(double julianDay) { state_.GetTimeFlow()->SetJulianDay(julianDay, false); }

    TSolarBody& Body(const std::string& name)
    {
        TSolarBody* body = state_.FindBody(kBodyIds.at(name));
        if (body == nullptr) {
            throw std::runtime_error("the shipped planet file has no " + name);
        }
        return *body;
    }

    // The body's magnitude as the observer sees it now, in magnitudes.
    double Magnitude(TSolarBody& body)
    {
        Vector3 observer;
        location_->GetPosition(observer, 1e-9);
        Vector3 toBody;
        // The vector in toBody is never read; the call is made for the body's sake, ahead of the
        // cached magnitude. The cache counts in hundredths, so 150 means magnitude 1.5.
        body.ComputeObserverVector(1e-9, observer, state_.GetTimeFlow()->GetDynamicalCenturies(), toBody);
        return body.GetApparentMagnitudeCached() / 100.0;
    }

    std::unique_ptr<SolarSystemDisplayInstallation> display_ = std::make_unique<SolarSystemDisplayInstallation>();
    FakeSkyApplication application_;
    TPlanetSurfaceLocation* location_ = nullptr;
};

TEST_F(BostonSky, DawnPlanetsStandWhereTheEngineAndTheReferencePlaceThem)
{
    const ReferenceTable table(ORVANTA_SOLAR_REFERENCE_DIR, "boston_bodies.csv");
    SceneView view(state_);
    // The pixel tolerances below rest on this scale: at 500 pixels per radian, 2 pixels are about
    // 0.23 degrees.
    ASSERT_EQ(view.GetProjection()->GetScale(), kScenePixelsPerRadian);
    bool timeSet = false;
    int compared = 0;
    for (std::size_t row = 0; row < table.RowCount(); ++row) {
        if (table.Text(row, "case") != "scene-a") {
            continue;
        }
        // The first row of the scene sets the clock and draws once, and the later rows are checked
        // against that same draw list. All "scene-a" rows therefore have to carry the same jd_ut.
        if (!timeSet) {
            SetUniversalTime(table.Number(row, "jd_ut"));
            layer_->DrawBodies(view, image_, Rect16{0, 0, kSceneHeight, kSceneWidth}, false);
            ASSERT_NE(layer_->GetDrawList(), nullptr);
            timeSet = true;
        }
        const std::string name = table.Text(row, "body");
        SCOPED_TRACE(name);
        double referenceH = 0.0;
        double referenceV = 0.0;
        const bool placed = view.Project(kFrameLocal, LocalDirection(table.Number(row, "altitude"),
                                                                     table.Number(row, "azimuth")),
                                         referenceH, referenceV);
        const bool inView = placed && referenceH >= 0.0 && referenceH < kSceneWidth && referenceV >= 0.0 &&
                            referenceV < kSceneHeight;
        // A skipped row does not fail here, but it lowers the count that is checked after the
        // loop.
        if (!inView) {
            continue;
        }
        const TSolarBody& body = Body(name);
        const auto& items = *layer_->GetDrawList();
        // Items are matched by the body's address, so the layer has to draw the very objects that
        // FindBody returns.
        const auto item = std::find_if(items.begin(), items.end(),
                                       [&](const TBodyDrawItem& each) { return each.body == &body; });
        ASSERT_NE(item, items.end()) << "a body in the view has a draw item";
        ASSERT_TRUE(item->onScreen);
        // The item holds the pixel; its centre is half a pixel further.
        const double itemH = item->screenX + 0.5;
        const double itemV = item->screenY + 0.5;
        double engineH = 0.0;
        double engineV = 0.0;
        // The engine's direction reaches the screen from the equator of date, the reference from
        // the local frame. The first distance thus tests the drawing alone, and the second also
        // takes in the ephemeris and the turn between the two frames.
        ASSERT_TRUE(view.Project(kFrameEquatorOfDate, body.GetDirection(), engineH, engineV));
        EXPECT_LE(std::hypot(itemH - engineH, itemV - engineV), 1.0);
        const double fromReference = std::hypot(itemH - referenceH, itemV - referenceV);
        EXPECT_LE(fromReference, 2.0) << "the item at (" << item->screenX << ", " << item->screenY
                                      << "), the reference at (" << referenceH << ", " << referenceV << ")";
        std::printf("scene A %-8s at (%4d, %4d), %.2f pixels from the reference\n", name.c_str(), item->screenX,
                    item->screenY, fromReference);
        ++compared;
    }
    EXPECT_TRUE(timeSet);
    // The dawn line from the Sun below the horizon to Pluto: every body of
    // the table lies in the view.
    EXPECT_EQ(compared, 10);
}

TEST_F(BostonSky, MagnitudesFromTheEarthsSurfaceMatchTheReferenceOverTenYears)
{
    const ReferenceTable table(ORVANTA_SOLAR_REFERENCE_DIR, "boston_bodies.csv");
    std::map<std::string, double> worst;
    int compared = 0;
    for (std::size_t row = 0; row < table.RowCount(); ++row) {
        const std::string name = table.Text(row, "body");
        const auto tolerance = kMagnitudeTolerances.find(name);
        // The call rfind(..., 0) == 0 is a prefix test, so only cases beginning with "date-" pass.
        // The tolerance is checked for end() before it is dereferenced, which the order of the
        // conditions guarantees.
        if (table.Text(row, "case").rfind("date-", 0) != 0 || tolerance == kMagnitudeTolerances.end() ||
            table.Number(row, "phase_angle") >= tolerance->second.largestPhaseAngle) {
            continue;
        }
        SCOPED_TRACE(name + " " + table.Text(row, "case"));
        SetUniversalTime(table.Number(row, "jd_ut"));
        const double error = Magnitude(Body(name)) - table.Number(row, "magnitude");
        EXPECT_LE(std::fabs(error), tolerance->second.magnitudes);
        // The first access creates the entry as 0.0, so the maximum needs no special start.
        double& largest = worst[name];
        largest = std::max(largest, std::fabs(error));
        ++compared;
    }
    // Seven bodies have a limit of 180 degrees, and 12 * 7 = 84 is reached by them alone, even if
    // the phase limit drops all rows of Mercury and Venus.
    EXPECT_GE(compared, 12 * 7) << "twelve dates of every compared body";
    for (const auto& [name, error] : worst) {
        std::printf("magnitude, %-8s largest error %.3f\n", name.c_str(), error);
    }
}

} // namespace
