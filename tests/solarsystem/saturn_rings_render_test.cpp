#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "astro/core/constants.h"
#include "astro/frame_codes.h"
#include "astro/sky_clock.h"
#include "astro/space_location.h"
#include "graphics/clipped_pen.h"
#include "platform/file_spec.h"
#include "platform/resource_manager.h"
#include "solarsystem/body_dispatch.h"
#include "solarsystem/body_draw_state.h"
#include "solarsystem/body_projection.h"
#include "solarsystem/ring_lighting.h"
#include "solarsystem/ring_renderer.h"
#include "tests/astro/reference_table.h"
#include "tests/solarsystem/sky_scene.h"
#include "tests/support/test_output.h"

// Saturn and its rings with the globe 300 pixels across, written under
// test-output/solarsystem/ to be looked at: drawn whole through the planets
// layer from the Earth's centre, and, where a test is about the rings
// alone, seen from Boston or nearby around a plain disc standing in for the
// globe. The flat renders turn rendered surfaces off, so that they stay
// flat whatever ring pictures are open.

namespace {

constexpr std::int32_t kRingsSaturnId = 17;
constexpr double kGlobePixels = 300.0;
constexpr std::int16_t kRingsWidth = 760;
constexpr std::int16_t kRingsHeight = 520;
// The globe is painted in a colour of its own, apart from the rings'.
constexpr TRGBColour kGlobeColour {0x3000, 0x3000, 0x8000};
constexpr TRGBColour kRingColours[] = {{0x6600, 0x3300, 0x0000}, {0xDE00, 0xA800, 0x2B00}, {0x3C00, 0x2800, 0x0000}};
// The pole sticks' colours, and the least brightness of a lit ring pixel.
constexpr std::uint32_t kNorthStubPixel = 0x00FFFF;
constexpr std::uint32_t kSouthStubPixel = 0xFFFF00;
constexpr std::int32_t kLitRingBrightness = 30;

struct RingScreenVector {
    double v = 0.0;
    double h = 0.0;
};

double ScreenLength(const RingScreenVector& a)
{
    return std::hypot(a.v, a.h);
}

// What a drawing of the rings shows.
struct RingsPicture {
    LongPoint centre;
    // From the centre toward the north pole's screen point, and toward the
    // celestial north.
    RingScreenVector pole;
    RingScreenVector celestialNorth;
    // From the centre toward the projected Sun direction of the ring plane
    // (the way the globe's shadow falls).
    RingScreenVector shadowward;
    // The sine of the observer's latitude over the ring plane.
    double sinB = 0.0;
    double globeRadius = 0.0;
};

class SaturnRingsRender : public SkySceneTest {
protected:
    // The view at the Julian day (UT) with Saturn's globe kGlobePixels
    // across at the centre, north up.
    std::unique_ptr<SceneSkyView> LookAtSaturn(double julianDay)
    {
        SkySceneSettings scene = DawnPlanetsScene();
        scene.width = kRingsWidth;
        scene.height = kRingsHeight;
        scene.hoursUt = (julianDay - kSceneMidnightJulianDay) * 24.0;
        scene.names = false;
        scene.symbols = false;
        {
            const std::unique_ptr<SceneSkyView> first = ShowScene(scene);
            image_test::SmallImage positions(kRingsWidth, kRingsHeight);
            DrawScene(*first, positions);
        }
        TSolarBody& saturn = Saturn();
        scene.scale = kGlobePixels / saturn.GetAngularDiameter();
        std::unique_ptr<SceneSkyView> view = ShowScene(scene);
        state_.BroadcastMessage(kCmdOrientEquatorial, nullptr);
        view->LookAt(saturn.GetDirection());
        return view;
    }

    // An observer in space at the distance (Saturn radii) from Saturn's
    // centre in September 2018, toward the Sun and lifted by the elevation
    // (radians) over the ring plane, and a view of the scale looking at it.
    std::unique_ptr<SceneSkyView> ObserveSaturnFrom(double radii, double elevation, double scale)
    {
        std::unique_ptr<SceneSkyView> view = LookAtSaturn(2458381.5);
        TSolarBody& saturn = Saturn();
        const double T = view->GetClock()->GetDynamicalCenturies();
        Vector3 centre;
        saturn.GetHeliocentricPositionAt(centre, T, state_.stamp, 1e-9);
        saturn.UpdatePoleMatrix(T);
        const FixedMatrix3& orientation = saturn.GetTransposedOrientation();
        Vector3 pole {orientation.m[0][2] / 2147483647.0, orientation.m[1][2] / 2147483647.0,
                      orientation.m[2][2] / 2147483647.0};
        NormalizeVector(pole);
        // Toward the Sun, laid into the ring plane, then lifted over it.
        const Vector3 sunward {-centre.x, -centre.y, -centre.z};
        const double up = DotProduct(sunward, pole);
        Vector3 across {sunward.x - up * pole.x, sunward.y - up * pole.y, sunward.z - up * pole.z};
        NormalizeVector(across);
        const double reach = radii * saturn.GetRecord()->GetRadius();
        const Vector3 offset {reach * (std::cos(elevation) * across.x + std::sin(elevation) * pole.x),
                              reach * (std::cos(elevation) * across.y + std::sin(elevation) * pole.y),
                              reach * (std::cos(elevation) * across.z + std::sin(elevation) * pole.z)};
        auto nearby = std::make_unique<TSpaceLocation>(&state_);
        nearby->SetPosition(AddVectors(centre, offset));
        state_.SetLocation(std::move(nearby));
        ++state_.stamp;
        state_.BroadcastMessage(kMsgLocationChanged, nullptr);

        SkySceneSettings scene = DawnPlanetsScene();
        scene.width = kRingsWidth;
        scene.height = kRingsHeight;
        scene.scale = scale;
        view = std::make_unique<SceneSkyView>(state_, scene);
        {
            image_test::SmallImage positions(kRingsWidth, kRingsHeight);
            DrawScene(*view, positions);
        }
        state_.BroadcastMessage(kCmdOrientEquatorial, nullptr);
        view->LookAt(saturn.GetDirection());
        return view;
    }

    TSolarBody& Saturn()
    {
        TSolarBody* saturn = state_.FindBody(kRingsSaturnId);
        EXPECT_NE(saturn, nullptr);
        return *saturn;
    }

    // Sets Saturn up for drawing into the image as the full disc does: its
    // centre on the screen and the celestial north from it.
    RingsPicture PrepareSaturn(SceneSkyView& view, TOffscreenImage& image)
    {
        TSolarBody& saturn = Saturn();
        TSkyProjection& projection = *view.GetProjection();
        view.image = &image;
        gSkyPen.SetClipRect({0, 0, kRingsHeight, kRingsWidth});
        RingsPicture picture;
        projection.SkyToScreenLong(kFrameEquatorOfDate, saturn.GetDirection(), picture.centre);
        Vector3 northward = FixedToVector(saturn.GetDirection());
        northward.z += 0.0005;
        NormalizeVector(northward);
        LongPoint north;
        projection.SkyToScreenLong(kFrameEquatorOfDate, VectorToFixed(northward), north);
        picture.celestialNorth = {static_cast<double>(north.v - picture.centre.v),
                                  static_cast<double>(north.h - picture.centre.h)};
        const double T = view.GetClock()->GetDynamicalCenturies();

        saturn.BeginDrawing(view);
        gBodyDrawState.image = &image;
        PrepareBodyDrawing(saturn, picture.centre.v, picture.centre.h, T, false);
        BodyProjectionInput input;
        input.projection = &projection;
        input.centre = picture.centre;
        input.size = static_cast<std::int32_t>(gBodyDrawState.size);
        input.halfSize = static_cast<std::int32_t>(gBodyDrawState.halfSize);
        input.time = T;
        input.phaseStyle = PlanetOptions().phaseStyle;
        PrepareBodyLighting(saturn, input);
        BuildBodyFrames(saturn);
        SetUpBodyProjection(saturn);
        PrepareRingLighting(saturn);
        picture.globeRadius = input.halfSize;
        return picture;
    }

    // The pole, the shadow's way and the tilt of the Saturn set up last;
    // ends its drawing.
    void MeasureSaturn(SceneSkyView& view, RingsPicture& picture)
    {
        TSolarBody& saturn = Saturn();
        LongPoint northPole;
        MapBodyVector(saturn, {0, 0, kBodySurfaceLength}, northPole);
        picture.pole = {static_cast<double>(northPole.v - picture.centre.v),
                        static_cast<double>(northPole.h - picture.centre.h)};
        const FixedVector3& s = gRingLighting.sunInRingPlane;
        LongPoint away;
        MapBodyVector(saturn, {s.x / 2, s.y / 2, 0}, away);
        picture.shadowward = {static_cast<double>(away.v - picture.centre.v), static_cast<double>(away.h - picture.centre.h)};
        const FixedMatrix3& pole = gBodyProjection.poleMatrix;
        Vector3 toBody = saturn.GetObserverVector();
        NormalizeVector(toBody);
        picture.sinB = -(pole.m[0][2] * toBody.x + pole.m[1][2] * toBody.y + pole.m[2][2] * toBody.z) / 2147483647.0;
        saturn.EndDrawing();
        view.image = nullptr;
    }

    // The full disc's order with a plain globe: the rings behind, the
    // globe, the rings in front.
    RingsPicture DrawSaturn(SceneSkyView& view, image_test::SmallImage& canvas)
    {
        TSolarBody& saturn = Saturn();
        canvas.image.BeginDrawing();
        gDrawContext.SetForeColor(TRGBColour {0, 0, 0});
        gDrawContext.PaintRect({0, 0, kRingsHeight, kRingsWidth});
        RingsPicture picture = PrepareSaturn(view, canvas.image);
        const bool complete = saturn.DrawRingsBehind(view);
        const std::int32_t r = static_cast<std::int32_t>(gBodyDrawState.halfSize);
        const std::int32_t size = static_cast<std::int32_t>(gBodyDrawState.size);
        gDrawContext.SetForeColor(kGlobeColour);
        gDrawContext.PaintOval({static_cast<std::int16_t>(picture.centre.v - r), static_cast<std::int16_t>(picture.centre.h - r),
                                static_cast<std::int16_t>(picture.centre.v - r + size),
                                static_cast<std::int16_t>(picture.centre.h - r + size)});
        if (!complete) {
            saturn.DrawRingsInFront(view);
        }
        MeasureSaturn(view, picture);
        canvas.image.BeginPixelAccess();
        return picture;
    }

    // A view from the Earth's centre at the Julian day (UT), north up, with
    // Saturn's globe kGlobePixels across at its centre, drawn alone on a
    // black sky as the planets layer draws a body (the observer stands
    // inside the Earth, which would cover the view): the textured globe,
    // the pictured rings and the pole sticks. Answers the view, which the
    // body's mapping keeps using.
    std::unique_ptr<SceneSkyView> DrawSaturnFromEarthsCentre(double julianDay, image_test::SmallImage& canvas,
                                                             RingsPicture& picture)
    {
        SkySceneSettings scene = DawnPlanetsScene();
        scene.width = kRingsWidth;
        scene.height = kRingsHeight;
        scene.hoursUt = (julianDay - kSceneMidnightJulianDay) * 24.0;
        scene.names = false;
        scene.symbols = false;
        std::unique_ptr<SceneSkyView> view = ShowScene(scene);
        TSolarBody* earth = state_.FindBody(kEarthId);
        EXPECT_NE(earth, nullptr);
        Vector3 earthCentre;
        earth->GetHeliocentricPositionAt(earthCentre, view->GetClock()->GetDynamicalCenturies(), state_.stamp, 1e-9);
        auto geocentre = std::make_unique<TSpaceLocation>(&state_);
        geocentre->SetPosition(earthCentre);
        state_.SetLocation(std::move(geocentre));
        ++state_.stamp;
        state_.BroadcastMessage(kMsgLocationChanged, nullptr);
        state_.horizonShown = false;

        TSolarBody& saturn = Saturn();
        for (int pass = 0; pass < 2; ++pass) {
            if (pass > 0) {
                scene.scale = kGlobePixels / saturn.GetAngularDiameter();
            }
            view = std::make_unique<SceneSkyView>(state_, scene);
            state_.BroadcastMessage(kCmdOrientEquatorial, nullptr);
            PlanetOptions().renderedSurface = true;
            PlanetOptions().showGuides = true;
            PlanetOptions().showPoleSticks = true;
            if (pass > 0) {
                view->LookAt(saturn.GetDirection());
            }
            image_test::SmallImage positions(kRingsWidth, kRingsHeight);
            DrawScene(*view, positions);
        }

        canvas.image.BeginDrawing();
        gDrawContext.SetForeColor(TRGBColour {0, 0, 0});
        gDrawContext.PaintRect({0, 0, kRingsHeight, kRingsWidth});
        view->image = &canvas.image;
        gBodyDrawState.image = &canvas.image;
        gSkyPen.SetClipRect({0, 0, kRingsHeight, kRingsWidth});
        LongPoint onScreen;
        view->GetProjection()->SkyToScreenLong(kFrameEquatorOfDate, saturn.GetDirection(), onScreen);
        EXPECT_TRUE(DrawSolarBodyDispatch(saturn, *view, onScreen.v, onScreen.h, view->GetClock()->GetDynamicalCenturies(), false))
            << "drawn as a full disc";
        view->image = nullptr;
        canvas.image.BeginPixelAccess();

        image_test::SmallImage scratch(kRingsWidth, kRingsHeight);
        scratch.image.BeginDrawing();
        picture = PrepareSaturn(*view, scratch.image);
        MeasureSaturn(*view, picture);
        return view;
    }

    static bool IsRingPixel(image_test::SmallImage& canvas, std::int32_t h, std::int32_t v, std::size_t ring)
    {
        const std::uint32_t colour = canvas.image.PixelValueFromRGB(kRingColours[ring]) & 0xFFFFFF;
        return ChannelDifference(canvas.Pixel(h, v), colour) <= 1;
    }
};

struct RingDate {
    const char* name;
    const char* referenceCase;
    double julianDay;
};

constexpr RingDate kRingDates[] = {
    {"2017-06-15", "saturn-2017", 2457919.5},
    {"2018-09-20", "saturn-2018", 2458381.5},
    {"2025-03-23", "saturn-2025", 2460757.5},
};

// The reference ring tilt of the case, degrees.
double ReferenceRingTilt(const std::string& referenceCase)
{
    const ReferenceTable table(ORVANTA_SOLAR_REFERENCE_DIR, "bodies_ref.csv");
    for (std::size_t row = 0; row < table.RowCount(); ++row) {
        if (table.Text(row, "case") == referenceCase && table.Text(row, "quantity") == "ring_tilt") {
            return table.Number(row, "v1");
        }
    }
    ADD_FAILURE() << "no ring tilt for " << referenceCase;
    return 0.0;
}

// A pixel of the rings drawn whole beside the globe: lit, clear of the
// globe, no farther than ring A reaches and not a pole stick's.
bool IsDiscRingPixel(image_test::SmallImage& canvas, const RingsPicture& picture, std::int32_t h, std::int32_t v)
{
    const double fromCentre = std::hypot(h - picture.centre.h, v - picture.centre.v);
    if (fromCentre <= picture.globeRadius + 2.0 || fromCentre > picture.globeRadius * 2.5) {
        return false;
    }
    const std::uint32_t pixel = canvas.Pixel(h, v);
    return PixelBrightness(pixel) > kLitRingBrightness && ChannelDifference(pixel, kNorthStubPixel) > 8 &&
           ChannelDifference(pixel, kSouthStubPixel) > 8;
}

// Saturn from the Earth's centre through the full disc: the outer edge of
// ring A traces an ellipse whose major axis lies across the north pole's
// stub and whose axes' ratio is |sin B|; edge on, the rings are a line.
TEST_F(SaturnRingsRender, TheOuterRingIsAnEllipseAcrossThePoleFlattenedByTheTilt)
{
    for (const RingDate& date : kRingDates) {
        SCOPED_TRACE(date.name);
        image_test::SmallImage canvas(kRingsWidth, kRingsHeight);
        ASSERT_TRUE(canvas.ok);
        RingsPicture picture;
        const std::unique_ptr<SceneSkyView> view = DrawSaturnFromEarthsCentre(date.julianDay, canvas, picture);
        WriteTestOutputPng(canvas.image, std::string("solarsystem/saturn-disc-") + date.name + ".png");
        EXPECT_NEAR(picture.globeRadius, kGlobePixels / 2, 1.0);

        // North up.
        EXPECT_LT(std::fabs(std::atan2(picture.celestialNorth.h, -picture.celestialNorth.v)) * kDegreesPerRadian,
                  0.5);

        // The north stub: the cyan pixels' mean from the centre.
        RingScreenVector stub;
        std::int32_t stubPixels = 0;
        std::vector<RingScreenVector> rings;
        for (std::int32_t v = 0; v < kRingsHeight; ++v) {
            for (std::int32_t h = 0; h < kRingsWidth; ++h) {
                const RingScreenVector p {static_cast<double>(v - picture.centre.v), static_cast<double>(h - picture.centre.h)};
                if (ChannelDifference(canvas.Pixel(h, v), kNorthStubPixel) <= 2) {
                    stub.v += p.v;
                    stub.h += p.h;
                    ++stubPixels;
                } else if (IsDiscRingPixel(canvas, picture, h, v)) {
                    rings.push_back(p);
                }
            }
        }
        ASSERT_GT(stubPixels, 10) << "the north stub is drawn";
        ASSERT_GT(rings.size(), 300u);
        const RingScreenVector poleUnit {stub.v / ScreenLength(stub), stub.h / ScreenLength(stub)};
        const double stubAngle = std::atan2(poleUnit.v, poleUnit.h);
        const double mappedAngle = std::atan2(picture.pole.v, picture.pole.h);
        EXPECT_NEAR(std::remainder(stubAngle - mappedAngle, 2.0 * std::numbers::pi) * kDegreesPerRadian, 0.0, 2.0)
            << "the stub points at the pole";

        // The major axis: the mean of the farthest ring pixels on one side.
        const auto farthest = *std::max_element(rings.begin(), rings.end(), [](const RingScreenVector& x, const RingScreenVector& y) {
            return ScreenLength(x) < ScreenLength(y);
        });
        RingScreenVector major;
        for (const RingScreenVector& p : rings) {
            if (ScreenLength(p) >= ScreenLength(farthest) - 1.0 && p.v * farthest.v + p.h * farthest.h > 0.0) {
                major.v += p.v;
                major.h += p.h;
            }
        }
        const double majorAngle = std::atan2(major.v, major.h);
        const double across = std::remainder(majorAngle - stubAngle, std::numbers::pi) * kDegreesPerRadian;
        EXPECT_NEAR(std::fabs(across), 90.0, 2.0) << "the major axis is perpendicular to the north stub";
        const double semiMajor = ScreenLength(farthest) + 0.5;
        EXPECT_NEAR(semiMajor, kGlobePixels / 2 * 2.265, 4.0);

        // The minor axis from the outer edge clear of the globe: each ring
        // pixel at x along the major axis and y along the pole lies within
        // the ellipse, y <= b sqrt(1 - (x/a)^2).
        const RingScreenVector majorUnit {poleUnit.h, -poleUnit.v};
        double semiMinor = 0.0;
        for (const RingScreenVector& p : rings) {
            const double x = std::fabs(p.v * majorUnit.v + p.h * majorUnit.h) / semiMajor;
            const double y = std::fabs(p.v * poleUnit.v + p.h * poleUnit.h) + 0.5;
            if (x >= 0.3 && x <= 0.8) {
                semiMinor = std::max(semiMinor, y / std::sqrt(1.0 - x * x));
            }
        }
        const double tilt = ReferenceRingTilt(date.referenceCase);
        EXPECT_NEAR(semiMinor / semiMajor, std::fabs(std::sin(tilt * kRadiansPerDegree)), 0.02);
        EXPECT_NEAR(std::fabs(std::asin(picture.sinB)) * kDegreesPerRadian, std::fabs(tilt), 0.3)
            << "the ring plane's tilt of the body model";

        if (std::fabs(picture.sinB) < 0.01) {
            // Edge on: beside the globe the rings are a line at most 3 pixels
            // thick across the major axis.
            std::vector<std::int32_t> thickness(2 * kRingsWidth);
            for (const RingScreenVector& p : rings) {
                ++thickness[static_cast<std::size_t>(std::lround(p.v * majorUnit.v + p.h * majorUnit.h) + kRingsWidth)];
            }
            EXPECT_GT(rings.size(), 150u) << "the line shows";
            EXPECT_LE(*std::max_element(thickness.begin(), thickness.end()), 3);
        }
    }
}

// In September 2018 the Sun lit Saturn from one side: on the full disc
// seen from the Earth's centre, the globe's shadow darkens the far rings
// just beside the globe on the side away from the Sun, while the same
// place on the sunward side is lit.
TEST_F(SaturnRingsRender, TheGlobesShadowDarkensTheRingsAwayFromTheSun)
{
    image_test::SmallImage canvas(kRingsWidth, kRingsHeight);
    ASSERT_TRUE(canvas.ok);
    RingsPicture picture;
    const std::unique_ptr<SceneSkyView> view = DrawSaturnFromEarthsCentre(2458381.5, canvas, picture);

    // Along ring B's middle (1.75 R), walking from the far side outward to
    // each side: the first pixels clear of the globe.
    TSolarBody& saturn = Saturn();
    const FixedVector3& view3 = gRingLighting.viewDirection;
    const double far = std::atan2(static_cast<double>(view3.y), static_cast<double>(view3.x));
    constexpr double kMiddleOfB = 1.75 * 0.1;
    const RingScreenVector majorUnit {picture.pole.h / ScreenLength(picture.pole), -picture.pole.v / ScreenLength(picture.pole)};
    const bool shadowOnPlus = picture.shadowward.v * majorUnit.v + picture.shadowward.h * majorUnit.h > 0.0;
    double brightness[2] = {0.0, 0.0};   // shadow side, sunward side
    for (const int side : {1, -1}) {
        std::int32_t found = 0;
        double sum = 0.0;
        for (std::int32_t step = 0; step < 180 && found < 10; ++step) {
            const double angle = far + side * step * std::numbers::pi / 360.0;
            const FixedVector3 point {static_cast<Fract31>(kMiddleOfB * std::cos(angle) * 2147483647.0),
                                      static_cast<Fract31>(kMiddleOfB * std::sin(angle) * 2147483647.0), 0};
            LongPoint pixel;
            MapBodyVector(saturn, point, pixel);
            const double fromCentre = std::hypot(pixel.v - picture.centre.v, pixel.h - picture.centre.h);
            if (fromCentre > picture.globeRadius + 3.0) {
                sum += PixelBrightness(canvas.Pixel(pixel.h, pixel.v));
                ++found;
            }
        }
        ASSERT_EQ(found, 10);
        LongPoint probe;
        const double angle = far + side * 0.5;
        MapBodyVector(saturn, {static_cast<Fract31>(kMiddleOfB * std::cos(angle) * 2147483647.0),
                               static_cast<Fract31>(kMiddleOfB * std::sin(angle) * 2147483647.0), 0},
                      probe);
        const bool plus = (probe.v - picture.centre.v) * majorUnit.v + (probe.h - picture.centre.h) * majorUnit.h > 0.0;
        brightness[plus == shadowOnPlus ? 0 : 1] = sum / found;
    }
    EXPECT_GT(brightness[1], 100.0) << "the sunward side is lit";
    EXPECT_LT(brightness[0], 0.4 * brightness[1]) << "the side away from the Sun lies in the globe's shadow";
}

// With the ring pictures at hand the rings are copied from them: none of
// their flat colours shows, ring B's pale gold does.
TEST_F(SaturnRingsRender, RingPicturesTextureTheRings)
{
    platform::FileSpec spec;
    spec.path = ORVANTA_RING_PICTURES_FILE;
    const platform::FileRef pictures = platform::OpenResourceFile(spec, 1);
    ASSERT_GT(pictures, 0);
    TRingRenderer::Get()->PurgePictures();
    const std::unique_ptr<SceneSkyView> view = LookAtSaturn(2458381.5);
    PlanetOptions().renderedSurface = true;
    image_test::SmallImage canvas(kRingsWidth, kRingsHeight);
    ASSERT_TRUE(canvas.ok);
    DrawSaturn(*view, canvas);
    WriteTestOutputPng(canvas.image, "solarsystem/saturn-rings-pictures.png");
    platform::CloseResourceFile(pictures);
    TRingRenderer::Get()->PurgePictures();

    std::int32_t flat[3] = {0, 0, 0};
    std::int32_t pictured = 0;
    for (std::int32_t v = 0; v < kRingsHeight; ++v) {
        for (std::int32_t h = 0; h < kRingsWidth; ++h) {
            for (std::size_t ring = 0; ring < 3; ++ring) {
                flat[ring] += IsRingPixel(canvas, h, v, ring) ? 1 : 0;
            }
            // Ring B's picture: (235, 205, 150) at its outer edge, darkening
            // inward.
            const std::uint32_t pixel = canvas.Pixel(h, v);
            pictured += ((pixel >> 16) & 0xFF) >= 160 && (pixel & 0xFF) >= 100 ? 1 : 0;
        }
    }
    for (std::size_t ring = 0; ring < 3; ++ring) {
        EXPECT_LT(flat[ring], 20) << "ring " << ring << " drawn from its picture";
    }
    EXPECT_GT(pictured, 10000);
}

// From a space location four radii from Saturn's centre and 20 degrees
// over the ring plane, the rings are seen in perspective around the globe,
// the near side in front of it: from the hand-made pictures, from the
// shipped ones, and flat.
TEST_F(SaturnRingsRender, FromNearbyTheRingsAreSeenInPerspective)
{
    constexpr double kDistanceInRadii = 4.0;
    constexpr double kElevation = 20.0 * kRadiansPerDegree;
    enum class Rings { kHandMade, kShipped, kFlat };
    for (const Rings rings : {Rings::kHandMade, Rings::kShipped, Rings::kFlat}) {
        const char* name = rings == Rings::kHandMade ? "hand-made" : rings == Rings::kShipped ? "shipped" : "flat";
        SCOPED_TRACE(name);
        const bool handMade = rings == Rings::kHandMade;
        platform::FileRef pictures = 0;
        if (handMade) {
            platform::FileSpec spec;
            spec.path = ORVANTA_RING_PICTURES_FILE;
            pictures = platform::OpenResourceFile(spec, 1);
            ASSERT_GT(pictures, 0);
        }
        TRingRenderer::Get()->PurgePictures();

        const std::unique_ptr<SceneSkyView> view = ObserveSaturnFrom(kDistanceInRadii, kElevation, 330.0);
        TSolarBody& saturn = Saturn();
        EXPECT_NEAR(saturn.GetDistance() / saturn.GetRecord()->GetRadius(), kDistanceInRadii, 0.01);

        PlanetOptions().renderedSurface = rings != Rings::kFlat;
        image_test::SmallImage canvas(kRingsWidth, kRingsHeight);
        ASSERT_TRUE(canvas.ok);
        const RingsPicture picture = DrawSaturn(*view, canvas);
        WriteTestOutputPng(canvas.image, std::string("solarsystem/saturn-rings-perspective-") + name + ".png");
        if (handMade) {
            platform::CloseResourceFile(pictures);
        }
        TRingRenderer::Get()->PurgePictures();

        // Ring B (any bright ring of the shipped pictures) on both sides of
        // the globe and over its lower part (the near side, in front of the
        // globe, as the observer is above the rings).
        std::int32_t left = 0;
        std::int32_t right = 0;
        std::int32_t inFront = 0;
        for (std::int32_t v = 0; v < kRingsHeight; ++v) {
            for (std::int32_t h = 0; h < kRingsWidth; ++h) {
                const std::uint32_t pixel = canvas.Pixel(h, v);
                const bool ringB = rings == Rings::kHandMade ? ((pixel >> 16) & 0xFF) >= 160 && (pixel & 0xFF) >= 100
                                   : rings == Rings::kShipped ? PixelBrightness(pixel) > 200
                                                              : IsRingPixel(canvas, h, v, 1);
                if (!ringB) {
                    continue;
                }
                const double dh = h - picture.centre.h;
                const double dv = v - picture.centre.v;
                if (std::hypot(dh, dv) > picture.globeRadius + 2.0) {
                    (dh < 0.0 ? left : right) += 1;
                } else {
                    inFront += dv > 0.0 ? 1 : 0;
                }
            }
        }
        EXPECT_GT(left, 2000);
        EXPECT_GT(right, 2000);
        EXPECT_GT(inFront, 500);
    }
}

// The ring pictures shipped with the planet data: Saturn in 2018 from the
// Earth and from nearby, drawn from them for a person to look at; none of
// the flat colours shows and the rings are there.
TEST_F(SaturnRingsRender, TheShippedRingPicturesDrawTheRings)
{
    TRingRenderer::Get()->PurgePictures();
    const std::unique_ptr<SceneSkyView> view = LookAtSaturn(2458381.5);
    PlanetOptions().renderedSurface = true;
    image_test::SmallImage canvas(kRingsWidth, kRingsHeight);
    ASSERT_TRUE(canvas.ok);
    const RingsPicture picture = DrawSaturn(*view, canvas);
    WriteTestOutputPng(canvas.image, "solarsystem/saturn-rings-shipped.png");
    TRingRenderer::Get()->PurgePictures();

    std::int32_t flat = 0;
    std::int32_t ring = 0;
    for (std::int32_t v = 0; v < kRingsHeight; ++v) {
        for (std::int32_t h = 0; h < kRingsWidth; ++h) {
            for (std::size_t r = 0; r < 3; ++r) {
                flat += IsRingPixel(canvas, h, v, r) ? 1 : 0;
            }
            const double fromCentre = std::hypot(h - picture.centre.h, v - picture.centre.v);
            ring += fromCentre > picture.globeRadius + 2.0 && PixelBrightness(canvas.Pixel(h, v)) > 60 ? 1 : 0;
        }
    }
    EXPECT_LT(flat, 20);
    EXPECT_GT(ring, 20000);
}

// On a chart the rings are grey patterns, black on white, with no colour.
TEST_F(SaturnRingsRender, OnAChartTheRingsArePatternedInBlackAndWhite)
{
    const std::unique_ptr<SceneSkyView> view = LookAtSaturn(2457919.5);
    view->chartView = true;
    image_test::SmallImage canvas(kRingsWidth, kRingsHeight);
    ASSERT_TRUE(canvas.ok);
    const RingsPicture picture = DrawSaturn(*view, canvas);
    WriteTestOutputPng(canvas.image, "solarsystem/saturn-rings-chart.png");

    std::int32_t white = 0;
    std::int32_t coloured = 0;
    for (std::int32_t v = 0; v < kRingsHeight; ++v) {
        for (std::int32_t h = 0; h < kRingsWidth; ++h) {
            if (std::hypot(h - picture.centre.h, v - picture.centre.v) <= picture.globeRadius + 2.0) {
                continue;
            }
            const std::uint32_t pixel = canvas.Pixel(h, v) & 0xFFFFFF;
            white += pixel == 0xFFFFFF ? 1 : 0;
            coloured += pixel != 0xFFFFFF && pixel != 0 ? 1 : 0;
        }
    }
    EXPECT_GT(white, 5000);
    EXPECT_EQ(coloured, 0);
}

// Close to Saturn: high over the rings within 2 radii the whole ring system
// is drawn around the globe in the pass behind it; inside ring C's inner
// edge too, and neither leaves a front pass.
TEST_F(SaturnRingsRender, CloseUpTheWholeRingSystemIsDrawnBehindTheGlobe)
{
    struct CloseCase {
        const char* name;
        double radii;
        double elevation;   // degrees
    };
    const CloseCase cases[] = {
        {"high over the rings", 1.8, 75.0},
        {"inside ring C", 1.15, 45.0},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<SceneSkyView> view = ObserveSaturnFrom(c.radii, c.elevation * kRadiansPerDegree, 160.0);
        PlanetOptions().renderedSurface = false;
        image_test::SmallImage canvas(kRingsWidth, kRingsHeight);
        ASSERT_TRUE(canvas.ok);
        DrawSaturn(*view, canvas);
        WriteTestOutputPng(canvas.image, std::string("solarsystem/saturn-rings-close-") +
                                             (c.radii < 1.233 ? "inside" : "above") + ".png");
        const FixedVector3& toBody = gRingLighting.viewDirection;
        const RingArcChoice behind = ChooseRingArc(false, true, FixedVectorLength(toBody), toBody.z);
        EXPECT_TRUE(behind.complete);
        EXPECT_EQ(behind.inside, c.radii < 1.233);
        std::int32_t ringPixels = 0;
        for (std::int32_t v = 0; v < kRingsHeight; ++v) {
            for (std::int32_t h = 0; h < kRingsWidth; ++h) {
                for (std::size_t ring = 0; ring < 3; ++ring) {
                    ringPixels += IsRingPixel(canvas, h, v, ring) ? 1 : 0;
                }
            }
        }
        EXPECT_GT(ringPixels, 5000);
    }
}

} // namespace
