#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "astro/core/constants.h"
#include "astro/space_location.h"
#include "tests/solarsystem/comet_scene.h"
#include "tests/solarsystem/sky_scene.h"
#include "tests/support/test_output.h"

// A gallery of full discs drawn through the planets layer from the shipped
// planet file and its maps, written to test-output/solarsystem/ to be
// looked at: the eleven shipped bodies 300 pixels across (Saturn with its
// rings), a planetoid 60 pixels across with the shared small-body picture
// and a comet with its tail. Each disc is seen from space, twenty radii
// away, 40 degrees off the Sun, so that its terminator shows.

namespace {

constexpr std::int16_t kGalleryCell = 360;
constexpr std::int16_t kGalleryColumns = 4;
constexpr std::int16_t kGalleryRows = 4;
constexpr double kGalleryDiscPixels = 300.0;
constexpr double kGallerySmallBodyPixels = 60.0;
// The observer's distance from each body, in its radii, and the angle
// Sun - body - observer.
constexpr double kGalleryRadii = 20.0;
constexpr double kGalleryPhaseDegrees = 40.0;
constexpr std::int32_t kGalleryPlanetoidId = 1911;
constexpr std::int32_t kGalleryCometId = 1912;
// 1986-03-15 00:00 UT: the comet on Halley's orbit, seen from the Earth.
constexpr double kGalleryCometJulianDay = 2446504.5;
constexpr double kGalleryCometScale = 1500.0;
constexpr double kGalleryTailAu = 0.2;
// The comet is seen from this far sunward of the Earth's centre, outside
// the Earth and well away from the tail's side of the sky.
constexpr double kGalleryCometObserverOffsetAu = 0.01;
// A cell's disc is drawn when at least this share of the pixels within the
// radius (less a margin) is not the black sky.
constexpr double kGalleryDrawnShare = 0.5;

struct GalleryCell {
    const char* name;
    std::int32_t bodyId;
    std::int16_t column;
    std::int16_t row;
    std::int16_t columnsWide;
    double discPixels;
};

constexpr GalleryCell kGalleryCells[] = {
    {"Sun", kSunId, 0, 0, 1, kGalleryDiscPixels},
    {"Mercury", 2, 1, 0, 1, kGalleryDiscPixels},
    {"Venus", 3, 2, 0, 1, kGalleryDiscPixels},
    {"Earth", kEarthId, 3, 0, 1, kGalleryDiscPixels},
    {"Moon", kMoonId, 0, 1, 1, kGalleryDiscPixels},
    {"Mars", 6, 1, 1, 1, kGalleryDiscPixels},
    {"Jupiter", 9, 2, 1, 1, kGalleryDiscPixels},
    {"Uranus", 28, 3, 1, 1, kGalleryDiscPixels},
    {"Neptune", 34, 0, 2, 1, kGalleryDiscPixels},
    {"Pluto", 37, 1, 2, 1, kGalleryDiscPixels},
    {"a planetoid", kGalleryPlanetoidId, 2, 2, 1, kGallerySmallBodyPixels},
    {"Saturn", 17, 1, 3, 2, kGalleryDiscPixels},
};

class DiscGalleryRender : public SkySceneTest {
protected:
    DiscGalleryRender()
    {
        const std::unique_ptr<SceneSkyView> first = ShowScene(GalleryScene(kGalleryCell));
        planetoid_ = &AddGalleryBody(
            MakeTypedRecord(kGalleryPlanetoidId, kBodyPlanetoid, 1e-7, MainBeltElements()));
        comet_ = &AddGalleryBody(
            MakeTypedRecord(kGalleryCometId, kBodyComet, 1e-8, HalleyElements(), kCometDrawValue));
        planets_->SetBodyTree(*state_.GetRootBody());
    }

    // A circular orbit in the main belt, far from the comet's path.
    static std::unique_ptr<TOrbitElements> MainBeltElements()
    {
        constexpr double a = 2.5;
        KessCoefficients c;
        c.a0 = a;
        c.LRate = kCometGaussK / std::pow(a, 1.5) * kCometCentury;
        return std::make_unique<TElementsKESS>(0.0, kElementsEclipticJ2000, c);
    }

    TSolarBody& AddGalleryBody(TSolarBodyRecord& record)
    {
        auto* body = new TSolarBody(&record, record.GetId(), kSunId, state_.GetTimeFlow(), &state_);
        body->SetParent(state_.GetRootBody());
        return *body;
    }

    static SkySceneSettings GalleryScene(std::int16_t width)
    {
        SkySceneSettings scene;
        scene.width = width;
        scene.height = kGalleryCell;
        scene.names = false;
        scene.symbols = false;
        return scene;
    }

    // Moves the observer to the space point and redraws the view (twice, so
    // that every body's position settles for it) looking along the gaze.
    std::unique_ptr<SceneSkyView> DrawFrom(const Vector3& observer, const Vector3& gaze, SkySceneSettings scene,
                                           image_test::SmallImage& canvas)
    {
        auto location = std::make_unique<TSpaceLocation>(&state_);
        location->SetPosition(observer);
        state_.SetLocation(std::move(location));
        std::unique_ptr<SceneSkyView> view;
        for (int pass = 0; pass < 2; ++pass) {
            ++state_.stamp;
            state_.BroadcastMessage(kMsgLocationChanged, nullptr);
            view = std::make_unique<SceneSkyView>(state_, scene);
            state_.horizonShown = false;
            PlanetOptions().renderedSurface = true;
            view->LookAt(VectorToFixed(gaze));
            image_test::SmallImage scratch(scene.width, scene.height);
            DrawScene(*view, pass == 1 ? canvas : scratch);
        }
        return view;
    }

    // The body twenty radii away, its disc the cell's size across.
    void DrawCell(const GalleryCell& cell, image_test::SmallImage& canvas)
    {
        const SkySceneSettings scene = GalleryScene(static_cast<std::int16_t>(cell.columnsWide * kGalleryCell));
        const std::unique_ptr<SceneSkyView> timing = ShowScene(scene);
        TSolarBody* body = state_.FindBody(cell.bodyId);
        ASSERT_NE(body, nullptr);
        Vector3 centre;
        body->GetHeliocentricPositionAt(centre, timing->GetClock()->GetDynamicalCenturies(), state_.stamp, 1e-9);
        const double sunDistance = VectorLength(centre);
        const Vector3 fromSun = sunDistance > 0.0 ? Vector3 {centre.x / sunDistance, centre.y / sunDistance,
                                                             centre.z / sunDistance}
                                                  : Vector3 {1.0, 0.0, 0.0};
        const double across = std::hypot(fromSun.x, fromSun.y);
        const Vector3 side {fromSun.y / across, -fromSun.x / across, 0.0};
        const double angle = kGalleryPhaseDegrees * kRadiansPerDegree;
        Vector3 toObserver {-std::cos(angle) * fromSun.x + std::sin(angle) * side.x,
                            -std::cos(angle) * fromSun.y + std::sin(angle) * side.y, -std::cos(angle) * fromSun.z};
        const double distance = kGalleryRadii * body->GetRecord()->GetRadius();
        SkySceneSettings near = scene;
        near.scale = cell.discPixels / (2.0 * std::asin(1.0 / kGalleryRadii));
        DrawFrom(AddVectors(centre, {distance * toObserver.x, distance * toObserver.y, distance * toObserver.z}),
                 {-toObserver.x, -toObserver.y, -toObserver.z}, near, canvas);
    }

    // The comet from the Earth's centre, its tail 0.2 au long, the view on
    // the tail's middle.
    void DrawCometCell(image_test::SmallImage& canvas)
    {
        SkySceneSettings scene = GalleryScene(kGalleryCell);
        scene.hoursUt = (kGalleryCometJulianDay - kSceneMidnightJulianDay) * 24.0;
        scene.scale = kGalleryCometScale;
        const std::unique_ptr<SceneSkyView> timing = ShowScene(scene);
        const double T = timing->GetClock()->GetDynamicalCenturies();
        Vector3 earth;
        state_.FindBody(kEarthId)->GetHeliocentricPositionAt(earth, T, state_.stamp, 1e-9);
        Vector3 toBody;
        comet_->ComputeObserverVector(timing->GetProjection()->GetRadiansPerPixel(), earth, T, toBody);
        TSolarBodyRecord& record = *comet_->GetRecord();
        record.SetRadius(record.GetRadius() * kGalleryTailAu / comet_->GetComaExtent());
        ++state_.stamp;
        comet_->ComputeObserverVector(timing->GetProjection()->GetRadiansPerPixel(), earth, T, toBody);
        Vector3 antiSolar;
        comet_->GetHeliocentricVector(antiSolar);
        NormalizeVector(antiSolar);
        const double half = kGalleryTailAu / 2.0;
        Vector3 middle = AddVectors(comet_->GetObserverVector(), {half * antiSolar.x, half * antiSolar.y,
                                                                  half * antiSolar.z});
        NormalizeVector(middle);
        const double sunward = 1.0 - kGalleryCometObserverOffsetAu / VectorLength(earth);
        DrawFrom({sunward * earth.x, sunward * earth.y, sunward * earth.z}, middle, scene, canvas);
    }

    // The share of the pixels within the radius of the body's drawn centre
    // that are not the black sky.
    double DrawnShare(image_test::SmallImage& canvas, std::int32_t bodyId, double radius)
    {
        const std::optional<TBodyDrawItem> item = ItemOf(bodyId);
        if (!item.has_value() || !item->onScreen) {
            return 0.0;
        }
        std::int32_t inside = 0;
        std::int32_t drawn = 0;
        const auto reach = static_cast<std::int32_t>(radius);
        for (std::int32_t v = item->screenY - reach; v <= item->screenY + reach; ++v) {
            for (std::int32_t h = item->screenX - reach; h <= item->screenX + reach; ++h) {
                if (std::hypot(h - item->screenX, v - item->screenY) > radius) {
                    continue;
                }
                ++inside;
                drawn += PixelBrightness(canvas.Pixel(h, v)) > 0 ? 1 : 0;
            }
        }
        return inside > 0 ? static_cast<double>(drawn) / inside : 0.0;
    }

    TSolarBody* planetoid_ = nullptr;
    TSolarBody* comet_ = nullptr;
};

TEST_F(DiscGalleryRender, EveryCellHasItsDiscDrawn)
{
    image_test::SmallImage gallery(kGalleryColumns * kGalleryCell, kGalleryRows * kGalleryCell);
    ASSERT_TRUE(gallery.ok);
    gallery.Begin();
    for (std::int32_t v = 0; v < kGalleryRows * kGalleryCell; ++v) {
        for (std::int32_t h = 0; h < kGalleryColumns * kGalleryCell; ++h) {
            gallery.image.PutPixel(h, v, 0);
        }
    }
    const auto paste = [&gallery](image_test::SmallImage& canvas, std::int16_t column, std::int16_t row,
                                  std::int16_t width) {
        for (std::int32_t v = 0; v < kGalleryCell; ++v) {
            for (std::int32_t h = 0; h < width; ++h) {
                gallery.image.PutPixel(column * kGalleryCell + h, row * kGalleryCell + v, canvas.Pixel(h, v));
            }
        }
    };
    for (const GalleryCell& cell : kGalleryCells) {
        SCOPED_TRACE(cell.name);
        const auto width = static_cast<std::int16_t>(cell.columnsWide * kGalleryCell);
        image_test::SmallImage canvas(width, kGalleryCell);
        DrawCell(cell, canvas);
        EXPECT_GE(DrawnShare(canvas, cell.bodyId, 0.45 * cell.discPixels), kGalleryDrawnShare);
        paste(canvas, cell.column, cell.row, width);
    }
    {
        SCOPED_TRACE("comet");
        image_test::SmallImage canvas(kGalleryCell, kGalleryCell);
        DrawCometCell(canvas);
        EXPECT_GE(DrawnShare(canvas, kGalleryCometId, 3.0), kGalleryDrawnShare);
        paste(canvas, 3, 2, kGalleryCell);
    }
    WriteTestOutputPng(gallery.image, "solarsystem/disc-gallery.png");
}

} // namespace
