#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "astro/simple_bodies.h"
#include "astro/sky_clock.h"
#include "skydata/background/background_layer.h"
#include "skydata/horizon/horizon_options.h"
#include "solarsystem/body_dispatch.h"
#include "solarsystem/body_draw_state.h"
#include "solarsystem/body_star.h"
#include "solarsystem/comet_options.h"
#include "solarsystem/planet_options.h"
#include "solarsystem/solar_system_display.h"
#include "solarsystem/solar_system_display_installation.h"
#include "solarsystem/sun_halo.h"
#include "tests/graphics/image_test_support.h"
#include "tests/solarsystem/planets_layer_scene.h"

namespace {

using image_test::SmallImage;

constexpr TRGBColour kDispatchNameColour{0xFFFF, 0, 0xFFFF};
constexpr TRGBColour kDispatchChartColour{0, 0xFFFF, 0};
constexpr std::int32_t kDispatchCentreV = 200;
constexpr std::int32_t kDispatchCentreH = 400;
constexpr std::int32_t kDispatchJupiterId = 9;
constexpr std::int32_t kDispatchMarsId = 6;
constexpr std::int32_t kDispatchSaturnId = 17;

// One background type for every background layer the tests add; the
// layers outlive the test bodies in the scene's sky state.
TBackgroundLayerType& DispatchBackgroundType()
{
    static TBackgroundLayerType type;
    return type;
}

// An observer standing on a body at an elevation a test sets, below the
// surface too.
class ElevatedSurfaceLocation : public FakeSurfaceLocation {
public:
    ElevatedSurfaceLocation(TSkyStateInterface* owner, TSolarBody* body, double metres)
        : FakeSurfaceLocation(owner, body, false), metres_(metres)
    {
    }
    double GetElevation() const override { return metres_; }

private:
    double metres_;
};

// The shipped bodies drawn one at a time into an 800 x 400 canvas (black),
// with names shown in magenta (green in chart colours) and the recording
// display of the scene answering the drawing slots.
class BodyDispatchTest : public PlanetsLayerScene {
protected:
    BodyDispatchTest()
    {
        canvas_.Begin();
        gBodyDrawState.image = &canvas_.image;
        layer_->options->labelsShown = true;
        layer_->options->colour = kDispatchNameColour;
        layer_->options->chartColour = kDispatchChartColour;
        Planets().showNames = true;
    }
    ~BodyDispatchTest() override { gBodyDrawState.image = nullptr; }

    TPlanetOptions& Planets() { return static_cast<TPlanetOptions&>(*layer_->options); }
    TSolarBody& Body(std::int32_t id) { return *state_.FindBody(id); }
    static double Centuries(const PlanetsSkyView& view) { return view.GetClock()->GetDynamicalCenturies(); }

    // Positions the body as seen by an observer at the heliocentric point.
    void Place(TSolarBody& body, const Vector3& observer, const PlanetsSkyView& view)
    {
        Vector3 toBody;
        body.ComputeObserverVector(view.GetProjection()->GetRadiansPerPixel(), observer, Centuries(view), toBody);
    }
    Vector3 Heliocentric(TSolarBody& body, const PlanetsSkyView& view)
    {
        Vector3 position;
        body.GetHeliocentricPositionAt(position, Centuries(view), state_.stamp, 1e-9);
        return position;
    }
    // The observer 3 au behind the Sun along the view's gaze.
    static Vector3 BehindTheSun(const PlanetsSkyView& view)
    {
        const Vector3 gaze = view.Gaze();
        return Vector3{-3.0 * gaze.x, -3.0 * gaze.y, -3.0 * gaze.z};
    }

    bool Dispatch(TSolarBody& body, PlanetsSkyView& view)
    {
        return DrawSolarBodyDispatch(body, view, kDispatchCentreV, kDispatchCentreH, Centuries(view), false);
    }

    void ClearCanvas(std::uint32_t pixel = 0)
    {
        for (std::int32_t v = 0; v < 400; ++v) {
            for (std::int32_t h = 0; h < 800; ++h) {
                canvas_.image.PutPixel(h, v, pixel);
            }
        }
        display_.drawnSlots.clear();
    }

    // The columns of the canvas's pixels whose colour leans to the colour's
    // full channels (names are drawn smoothed).
    std::vector<std::int32_t> ColumnsIn(const TRGBColour& colour)
    {
        std::vector<std::int32_t> columns;
        for (std::int32_t v = 0; v < 400; ++v) {
            for (std::int32_t h = 0; h < 800; ++h) {
                const std::uint32_t pixel = canvas_.Pixel(h, v);
                const std::uint32_t channels[3] = {(pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF};
                const std::uint16_t wanted[3] = {colour.red, colour.green, colour.blue};
                bool leans = true;
                for (int c = 0; c < 3; ++c) {
                    leans = leans && (wanted[c] != 0 ? channels[c] > 0x80 : channels[c] < 0x40);
                }
                if (leans) {
                    columns.push_back(h);
                }
            }
        }
        return columns;
    }

    std::vector<std::string> Slots() const
    {
        std::vector<std::string> names;
        for (const auto& drawn : display_.drawnSlots) {
            names.push_back(drawn.slot + " " + std::to_string(drawn.body));
        }
        return names;
    }

    // A view at the scale that makes Jupiter, seen from behind the Sun,
    // the given number of pixels across.
    double ScaleForJupiter(std::uint32_t pixels)
    {
        PlanetsSkyView probe(state_);
        Place(Body(kDispatchJupiterId), BehindTheSun(probe), probe);
        return (pixels + 0.5) / Body(kDispatchJupiterId).GetAngularDiameter();
    }

    SmallImage canvas_{800, 400};
};

// A far body of 12 pixels is a star-like point; of 13 a disc, and the
// dispatch answers true. Either way its name starts at the disc's right
// edge (6 pixels right of the centre), behind the label's mark.
TEST_F(BodyDispatchTest, TwelvePixelsDrawAStarAndThirteenADiscNamedFromItsRightEdge)
{
    ASSERT_TRUE(canvas_.ok);
    for (const std::uint32_t size : {12u, 13u}) {
        SCOPED_TRACE(size);
        PlanetsSkyView view(state_, ScaleForJupiter(size));
        TSolarBody& jupiter = Body(kDispatchJupiterId);
        Place(jupiter, BehindTheSun(view), view);
        ASSERT_EQ(jupiter.GetApparentSize(*view.GetProjection()), static_cast<std::int32_t>(size));
        ClearCanvas();
        EXPECT_EQ(Dispatch(jupiter, view), size == 13);
        EXPECT_EQ(Slots(), std::vector<std::string>{(size == 13 ? "disc " : "star ") + std::to_string(kDispatchJupiterId)});
        EXPECT_EQ(jupiter.GetDrawingView(), nullptr);
        const std::vector<std::int32_t> name = ColumnsIn(kDispatchNameColour);
        ASSERT_GT(name.size(), 20u);
        const std::int32_t first = *std::min_element(name.begin(), name.end());
        EXPECT_GE(first, kDispatchCentreH + 6);
        EXPECT_LT(first, kDispatchCentreH + 6 + 10);
    }
}

// Names take the set's colour on the screen and its chart colour on charts
// and paper.
TEST_F(BodyDispatchTest, NamesTakeTheChartColourOnChartsAndPaper)
{
    struct Case {
        const char* what;
        bool chart;
        bool printing;
        TRGBColour expected;
        TRGBColour other;
    };
    const Case cases[] = {
        {"screen", false, false, kDispatchNameColour, kDispatchChartColour},
        {"chart view", true, false, kDispatchChartColour, kDispatchNameColour},
        {"printing", false, true, kDispatchChartColour, kDispatchNameColour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlanetsSkyView view(state_, ScaleForJupiter(13));
        view.chartView = c.chart;
        view.printing = c.printing;
        Place(Body(kDispatchJupiterId), BehindTheSun(view), view);
        ClearCanvas();
        Dispatch(Body(kDispatchJupiterId), view);
        EXPECT_GT(ColumnsIn(c.expected).size(), 20u);
        EXPECT_TRUE(ColumnsIn(c.other).empty());
    }
}

// A body whose kind's set is hidden draws nothing, not even its name, and
// answers false; hiding the comet set leaves the planets drawn.
TEST_F(BodyDispatchTest, AHiddenSetDrawsNothingOfItsBodies)
{
    PlanetsSkyView view(state_, ScaleForJupiter(13));
    Place(Body(kDispatchJupiterId), BehindTheSun(view), view);
    layer_->options->shown = false;
    ClearCanvas();
    EXPECT_FALSE(Dispatch(Body(kDispatchJupiterId), view));
    EXPECT_TRUE(display_.drawnSlots.empty());
    EXPECT_TRUE(ColumnsIn(kDispatchNameColour).empty());

    layer_->options->shown = true;
    layer_->cometOptions->shown = false;
    EXPECT_TRUE(Dispatch(Body(kDispatchJupiterId), view));
    EXPECT_FALSE(ColumnsIn(kDispatchNameColour).empty());
}

// Standing on the Earth: up to 0.0033 radii above the surface its ground is
// drawn, without a name; from 0.0034 it is a far body with its name; 3.4e-05
// radii below the surface is the inside view; a body of 4 km near the
// observer draws nothing.
TEST_F(BodyDispatchTest, TheObserversHeightChoosesGroundFarBodyOrInsideView)
{
    constexpr double kMetresPerAu = 1.0 / 6.684587124055793e-12;
    constexpr std::uint32_t kWhite = 0xFFFFFF;
    struct Case {
        const char* what;
        double radii;            // the observer's height
        double bodyRadius;       // au; 0 keeps the Earth's
        std::vector<std::string> slots;
        bool named;
        bool inside;
    };
    const std::string earth = std::to_string(kEarthId);
    const Case cases[] = {
        {"0.0033 radii up", 0.0033, 0.0, {"horizon " + earth}, false, false},
        {"0.0034 radii up", 0.0034, 0.0, {"star " + earth}, true, false},
        {"3.4e-05 radii down", -3.4e-05, 0.0, {}, false, true},
        {"on a body of 4 km", 0.0, 2.6738348496e-08, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TSolarBody& ground = Body(kEarthId);
        if (c.bodyRadius > 0.0) {
            ground.GetRecord()->SetRadius(c.bodyRadius);
        }
        const double radius = ground.GetRecord()->GetRadius();
        state_.SetLocation(std::make_unique<ElevatedSurfaceLocation>(&state_, &ground, c.radii * radius * kMetresPerAu));
        ++state_.stamp;
        PlanetsSkyView view(state_);
        Place(ground, Vector3{}, view);
        ClearCanvas();
        EXPECT_FALSE(Dispatch(ground, view));
        EXPECT_EQ(Slots(), c.slots);
        EXPECT_EQ(ground.IsObserverOnBody(), c.slots == std::vector<std::string>{"horizon " + earth});
        EXPECT_EQ(!ColumnsIn(kDispatchNameColour).empty(), c.named);
        std::int32_t white = 0;
        for (std::int32_t h = 0; h < 800; ++h) {
            for (std::int32_t v = 180; v < 200; ++v) {
                white += (canvas_.Pixel(h, v) & 0xFFFFFF) == kWhite ? 1 : 0;
            }
        }
        EXPECT_EQ(white > 50, c.inside) << white;
    }
}

// The Moon's orbit (0.0027 au) beside the Earth 0.1 au away spans 13
// pixels at 500 pixels per radian: too few for its own name; 54 pixels at
// 2,000, and it is named.
TEST_F(BodyDispatchTest, AMoonCrowdedAgainstItsPlanetLosesItsName)
{
    for (const double scale : {500.0, 2000.0}) {
        SCOPED_TRACE(scale);
        PlanetsSkyView view(state_, scale);
        ASSERT_EQ(view.GetProjection()->GetScale(), scale);
        const Vector3 earth = Heliocentric(Body(kEarthId), view);
        const Vector3 observer{earth.x + 0.1, earth.y, earth.z};
        Place(Body(kEarthId), observer, view);
        Place(Body(kMoonId), observer, view);
        ClearCanvas();
        Dispatch(Body(kMoonId), view);
        EXPECT_EQ(ColumnsIn(kDispatchNameColour).empty(), scale < 1000.0);
    }
}

// Every drawing slot of a body and of the Sun reaches the installed
// display; the real display draws the celestial path with flag 0 and the
// local one with flag 1.
TEST_F(BodyDispatchTest, DrawingSlotsReachTheInstalledDisplay)
{
    PlanetsSkyView view(state_);
    TSolarBody& mars = Body(kDispatchMarsId);
    TSolarBody& sun = Body(kSunId);
    ASSERT_NE(dynamic_cast<TSunBody*>(&sun), nullptr);
    mars.DrawAsStar();
    mars.DrawFullDisc();
    mars.DrawTrails(view);
    mars.DrawCastShadows(view, 1, 2, 0.0, false, true);
    mars.DrawHorizon();
    sun.DrawAsStar();
    sun.DrawFullDisc();
    const std::string m = " " + std::to_string(kDispatchMarsId);
    const std::string s = " " + std::to_string(kSunId);
    EXPECT_EQ(Slots(), (std::vector<std::string>{"star" + m, "disc" + m, "trails" + m, "shadows" + m, "horizon" + m,
                                                 "sun star" + s, "sun disc" + s}));
    EXPECT_TRUE(display_.drawnSlots[3].drawnAsDisc);
    EXPECT_FALSE(mars.HasRings());
    EXPECT_TRUE(mars.DrawRingsBehind(view));
    EXPECT_EQ(display_.drawnSlots.size(), 7u) << "no rings reach the display for Mars";

    // Saturn's rings go to the display, which answers whether the part
    // behind the disc drew them completely.
    TSolarBody& saturn = Body(kDispatchSaturnId);
    EXPECT_TRUE(saturn.HasRings());
    display_.ringsComplete = false;
    EXPECT_FALSE(saturn.DrawRingsBehind(view));
    saturn.DrawRingsInFront(view);
    const std::string r = " " + std::to_string(kDispatchSaturnId);
    EXPECT_EQ(Slots().back(), "rings in front" + r);
    EXPECT_EQ(Slots()[7], "rings behind" + r);

    mars.ToggleTrailA();
    mars.ToggleTrailB();
    ASSERT_EQ(display_.trails.size(), 2u);
    {
        const SolarSystemDisplayInstallation real;
        mars.DrawTrails(view);
    }
    EXPECT_EQ(display_.trails[0]->drawnFlags, std::vector<std::int32_t>{0});
    EXPECT_EQ(display_.trails[1]->drawnFlags, std::vector<std::int32_t>{1});
}

// The planets layer asks each item for what its flags name: paths for a
// body with trails, the body through the dispatch when it is on the
// screen, the cast shadows of the Earth and the Moon with the dispatch's
// answer.
TEST_F(BodyDispatchTest, TheLayerDrawsPathsBodiesAndShadowsOfEachItem)
{
    PlanetsSkyView view(state_);
    LookAtTheSun(view);
    state_.options.showCastShadows = true;
    state_.options.earthMoonTargets = true;
    Body(kDispatchMarsId).ToggleTrailA();
    const Rect16 update{0, 0, 400, 800};
    layer_->DrawBodies(view, canvas_.image, update, false);
    ASSERT_NE(layer_->GetDrawList(), nullptr);
    std::vector<std::string> expected;
    for (const TBodyDrawItem& item : *layer_->GetDrawList()) {
        const std::string id = " " + std::to_string(item.body->GetId());
        if (item.forced) {
            expected.push_back("trails" + id);
        }
        if (item.onScreen) {
            expected.push_back("body" + id);
        }
        if (item.eclipse) {
            expected.push_back("shadows" + id);
        }
    }
    ClearCanvas();
    layer_->Draw(view, canvas_.image, update, false);
    std::vector<std::string> drawn;
    bool lastWasDisc = false;
    for (const auto& slot : display_.drawnSlots) {
        const std::string id = " " + std::to_string(slot.body);
        if (slot.slot == "trails" || slot.slot == "shadows") {
            drawn.push_back(slot.slot + id);
        } else {
            drawn.push_back("body" + id);
        }
        if (slot.slot == "shadows") {
            EXPECT_EQ(slot.drawnAsDisc, lastWasDisc) << slot.body;
        }
        lastWasDisc = slot.slot == "disc" || slot.slot == "sun disc";
    }
    EXPECT_EQ(drawn, expected);
    EXPECT_NE(std::find(expected.begin(), expected.end(), "trails " + std::to_string(kDispatchMarsId)), expected.end());
    EXPECT_NE(std::find(expected.begin(), expected.end(), "shadows " + std::to_string(kEarthId)), expected.end());
}

// Drawing the Sun's full disc: with a halo (or a coloured sky) the disc is
// drawn unshaded, phase style 1, and the set's own style comes back; with
// neither, in the set's own style.
TEST_F(BodyDispatchTest, TheSunsDiscIsUnshadedUnderItsHaloAndTheStyleRestored)
{
    class PhaseDisplay : public FakeSolarSystemDisplay {
    public:
        explicit PhaseDisplay(const TPlanetOptions& options) : options_(options) {}
        void DrawFullDisc(TSolarBody&) override { styles.push_back(options_.phaseStyle); }
        std::vector<std::int16_t> styles;

    private:
        const TPlanetOptions& options_;
    };
    FakeSkyApplication application;
    auto background = DispatchBackgroundType().CreateLayer(state_);
    auto& sky = static_cast<TBackgroundLayer&>(*background);
    state_.AddLayer(std::move(background));
    PlanetsSkyView view(state_);
    TSolarBody& sun = Body(kSunId);
    Place(sun, BehindTheSun(view), view);
    constexpr std::int16_t kOwnStyle = 5;
    Planets().phaseStyle = kOwnStyle;
    struct Case {
        const char* what;
        std::uint8_t halo;
        TRGBColour skyColour;
        std::int16_t style;
    };
    const Case cases[] = {
        {"no halo, black sky", kSunHaloNever, kBlackColour, kOwnStyle},
        {"halo", kSunHaloAlways, kBlackColour, 1},
        {"no halo, blue sky", kSunHaloNever, TRGBColour{0x2000, 0x4000, 0xC000}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhaseDisplay display(Planets());
        application.sunHalo = c.halo;
        sky.skyColour = c.skyColour;
        ClearCanvas();
        sun.BeginDrawing(view);
        PrepareBodyDrawing(sun, kDispatchCentreV, kDispatchCentreH, Centuries(view), false);
        DrawSunFullDisc(sun);
        sun.EndDrawing();
        EXPECT_EQ(display.styles, std::vector<std::int16_t>{c.style});
        EXPECT_EQ(Planets().phaseStyle, kOwnStyle);
        EXPECT_EQ(canvas_.Pixel(kDispatchCentreH + 30, kDispatchCentreV) != 0, c.halo == kSunHaloAlways);
    }
}

// A body drawn as a star: a sprite in its brightened colour at its
// direction on the screen; nothing when the sky is brighter than the body;
// a black dot on charts.
TEST_F(BodyDispatchTest, ABodyAsAStarIsASpriteADotOrHiddenByTheSky)
{
    auto background = DispatchBackgroundType().CreateLayer(state_);
    auto& sky = static_cast<TBackgroundLayer&>(*background);
    state_.AddLayer(std::move(background));
    PlanetsSkyView view(state_);
    TSolarBody& jupiter = Body(kDispatchJupiterId);
    Place(jupiter, BehindTheSun(view), view);
    LongPoint point;
    ASSERT_TRUE(view.GetProjection()->SkyToScreenTested(5, jupiter.GetDirection(), point));
    const std::int32_t v = point.v >> 8;
    const std::int32_t h = point.h >> 8;
    ASSERT_TRUE(v > 2 && v < 398 && h > 2 && h < 798);
    constexpr std::uint32_t kPaper = 0xFFFFFF;
    struct Case {
        const char* what;
        std::int16_t skyLimit;
        bool chart;
        bool drawn;
    };
    const Case cases[] = {
        {"dark sky", kNoSkyLimit, false, true},
        {"sky brighter than the body", -2000, false, false},
        {"chart", kNoSkyLimit, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sky.skyLimit = c.skyLimit;
        view.chartView = c.chart;
        const std::uint32_t blank = c.chart ? kPaper : 0;
        ClearCanvas(blank);
        jupiter.BeginDrawing(view);
        PrepareBodyDrawing(jupiter, v, h, Centuries(view), false);
        DrawBodyAsStar(jupiter);
        jupiter.EndDrawing();
        EXPECT_EQ((canvas_.Pixel(h, v) & 0xFFFFFF) != blank, c.drawn);
        if (c.chart) {
            EXPECT_EQ(canvas_.Pixel(h, v) & 0xFFFFFF, 0u);
        }
        EXPECT_EQ(canvas_.Pixel(h + 40, v) & 0xFFFFFF, blank);
    }
}

} // namespace

namespace {

// Without rendered surfaces the real display draws a small, fully lit
// body's full disc as a plain oval of its apparent size in its record
// colour, centred on its screen point.
TEST_F(BodyDispatchTest, TheFullDiscIsAPlainOvalOfTheBodysSizeAndColour)
{
    Planets().renderedSurface = false;
    PlanetsSkyView view(state_, ScaleForJupiter(41));
    TSolarBody& jupiter = Body(kDispatchJupiterId);
    Place(jupiter, BehindTheSun(view), view);
    const SolarSystemDisplayInstallation real;
    ClearCanvas();
    jupiter.BeginDrawing(view);
    PrepareBodyDrawing(jupiter, kDispatchCentreV, kDispatchCentreH, Centuries(view), false);
    jupiter.DrawFullDisc();
    jupiter.EndDrawing();
    const TRGBColour colour = jupiter.GetRecord()->GetBodyColour();
    const std::uint32_t expected = ((colour.red >> 8) << 16) | ((colour.green >> 8) << 8) | (colour.blue >> 8);
    ASSERT_NE(expected, 0u);
    for (const auto& [dv, dh] : {std::pair{0, 0}, std::pair{18, 0}, std::pair{0, -18}, std::pair{-14, 14}}) {
        EXPECT_EQ(canvas_.Pixel(kDispatchCentreH + dh, kDispatchCentreV + dv) & 0xFFFFFF, expected) << dv << " " << dh;
    }
    for (const auto& [dv, dh] : {std::pair{22, 0}, std::pair{0, 22}, std::pair{-17, -17}}) {
        EXPECT_EQ(canvas_.Pixel(kDispatchCentreH + dh, kDispatchCentreV + dv) & 0xFFFFFF, 0u) << dv << " " << dh;
    }
}

} // namespace

namespace {

// With symbols shown the body's symbol sits left of it, vertically centred
// on its point; without, or with the labels off, there is none.
TEST_F(BodyDispatchTest, SymbolsSitLeftOfTheBody)
{
    PlanetsSkyView view(state_, ScaleForJupiter(13));
    Place(Body(kDispatchJupiterId), BehindTheSun(view), view);
    ASSERT_NE(Body(kDispatchJupiterId).GetRecord()->GetIconId(), 0);
    struct Case {
        const char* what;
        bool labels;
        bool symbols;
        bool drawn;
    };
    const Case cases[] = {
        {"symbols shown", true, true, true},
        {"symbols hidden", true, false, false},
        {"labels off", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        layer_->options->labelsShown = c.labels;
        Planets().showSymbols = c.symbols;
        ClearCanvas();
        Dispatch(Body(kDispatchJupiterId), view);
        std::int32_t left = 0;
        std::int32_t elsewhere = 0;
        for (std::int32_t v = 0; v < 400; ++v) {
            for (std::int32_t h = 0; h < kDispatchCentreH; ++h) {
                const std::uint32_t pixel = canvas_.Pixel(h, v) & 0xFFFFFF;
                const bool grey = pixel != 0 && ((pixel >> 16) & 0xFF) == (pixel & 0xFF) &&
                                  ((pixel >> 8) & 0xFF) == (pixel & 0xFF);
                const bool inSymbol = h >= kDispatchCentreH - 36 && h < kDispatchCentreH - 4 &&
                                      v >= kDispatchCentreV - 16 && v < kDispatchCentreV + 16;
                (inSymbol && grey ? left : elsewhere) += pixel != 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(left > 20, c.drawn) << left;
        EXPECT_EQ(elsewhere, 0);
    }
}

} // namespace
