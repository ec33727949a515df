#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "astro/body_ids.h"
#include "astro/core/constants.h"
#include "astro/core/fixed_vector.h"
#include "astro/frame_codes.h"
#include "astro/planet_surface_location.h"
#include "astro/reference_frames.h"
#include "astro/solar_body.h"
#include "astro/time_flow.h"
#include "tests/skyview/sky_view_fixture.h"

namespace {

constexpr std::int16_t kGroundRenderTemplate = 3111;
// Rows at the top and the bottom of the view whose colours are measured.
constexpr int kGroundRenderStrip = 10;

struct GroundRenderAverage {
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
};

GroundRenderAverage GroundRenderAverageOf(const QImage& image, int top, int bottom, int width)
{
    GroundRenderAverage average;
    int pixels = 0;
    for (int v = top; v < bottom; ++v) {
        for (int h = 0; h < width; ++h) {
            const QRgb pixel = image.pixel(h, v);
            average.red += qRed(pixel);
            average.green += qGreen(pixel);
            average.blue += qBlue(pixel);
            ++pixels;
        }
    }
    if (pixels > 0) {
        average.red /= pixels;
        average.green /= pixels;
        average.blue /= pixels;
    }
    return average;
}

// Plain sky views over the built data, each filling a window of its own,
// with only what the fixture installs for drawing.
class SkyViewGroundRenderTest : public SkyViewFixture {
protected:
    const QImage& PaintView(std::int16_t width, std::int16_t height)
    {
        windows_.AddTemplate({kGroundRenderTemplate, {40, 40, static_cast<std::int16_t>(40 + height),
                                                      static_cast<std::int16_t>(40 + width)}, 0, 0, "Sky", 0});
        window_ = new LWindow(SkyViewWindows::Info(kGroundRenderTemplate, 2));
        window_->Show();
        const SPaneInfo info = window_test::PaneFrame(*window_, 0, 0, width, height);
        view_ = new TSkyView(info, SViewInfo {width, height, 0, 0, 1, 1, 0}, *state_, 0.3, 3.1, -1.0, true);
        view_->FinishCreate();
        window_->UpdatePort();
        return platform::BackingImageOf(*window_->GetHostWindow());
    }

    static void Save(const QImage& image, const std::string& name)
    {
        const std::filesystem::path path = std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "skyview" / name;
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(image.save(QString::fromStdString(path.string()), "PNG")) << path;
    }

    LWindow* window_ = nullptr;
    TSkyView* view_ = nullptr;
};

// Noon on 1 January 2000 at latitude 0.9 rad, daylight on: the wider view
// works at a larger scale, at which bodies with moons count as extended.
TEST_F(SkyViewGroundRenderTest, TheDaylitGroundShowsBelowTheHorizonInNarrowAndWideViews)
{
    auto surface = std::make_unique<TPlanetSurfaceLocation>(state_.get(), TPlanetSurfaceLocation::kEarthId);
    surface->SetLatitude(0.9);
    state_->SetViewingLocation(std::move(surface));
    state_->GetTimeFlow()->Stop();
    state_->GetTimeFlow()->SetJulianDay(2451545.0, false);
    struct GroundCase {
        const char* file;
        std::int16_t width;
        std::int16_t height;
    };
    const GroundCase cases[] = {{"ground-narrow.png", 339, 280}, {"ground-wide.png", 780, 480}};
    for (const GroundCase& test : cases) {
        SCOPED_TRACE(test.file);
        const QImage& image = PaintView(test.width, test.height);
        ASSERT_FALSE(image.isNull());
        Save(image, test.file);
        const GroundRenderAverage sky = GroundRenderAverageOf(image, 0, kGroundRenderStrip, test.width);
        const GroundRenderAverage ground =
            GroundRenderAverageOf(image, test.height - kGroundRenderStrip, test.height, test.width);
        EXPECT_GT(sky.blue, sky.red + 30) << "a blue sky at the top";
        EXPECT_GT(ground.green, ground.blue + 30) << "the green ground at the bottom";
        delete window_;
    }
}

// Boston on the evening of 14 March 2024 (02:00 UT), the Moon a crescent
// about 24 degrees high: a field of 3 degrees turned to it shows its lit
// part. A moon is collected for drawing only when the view's magnitude
// limits answer, which the fixture's drawing installation must provide.
TEST_F(SkyViewGroundRenderTest, TheCrescentMoonIsDrawnInANarrowField)
{
    constexpr std::int16_t kMoonViewSide = 300;
    auto boston = std::make_unique<TPlanetSurfaceLocation>(state_.get(), TPlanetSurfaceLocation::kEarthId);
    boston->SetLatitude(42.3601 * kRadiansPerDegree);
    boston->SetLongitude(-71.0589 * kRadiansPerDegree, false);
    state_->SetViewingLocation(std::move(boston));
    state_->GetTimeFlow()->Stop();
    state_->GetTimeFlow()->SetJulianDay(2460384.5 + 2.0 / 24.0, false);
    PaintView(kMoonViewSide, kMoonViewSide);
    TSolarBody* moon = state_->FindBody(kMoonId);
    ASSERT_NE(moon, nullptr);
    FixedVector3 toMoon;
    state_->GetReferenceFrames()->ConvertBetweenFrames(kFrameEquatorOfDate, kFrameEquatorJ2000, moon->GetDirection(),
                                                       toMoon);
    view_->PointAt(toMoon);
    view_->SetFieldOfView(3.0 * kRadiansPerDegree);
    window_->UpdatePort();
    const QImage& image = platform::BackingImageOf(*window_->GetHostWindow());
    ASSERT_FALSE(image.isNull());
    Save(image, "moon-crescent.png");
    // The lit part of a disc some 50 pixels across at the centre; the few
    // stars around it add only a handful of pixels.
    constexpr int kMoonReach = 30;
    int lit = 0;
    for (int v = -kMoonReach; v <= kMoonReach; ++v) {
        for (int h = -kMoonReach; h <= kMoonReach; ++h) {
            const QRgb pixel = image.pixel(kMoonViewSide / 2 + h, kMoonViewSide / 2 + v);
            lit += qRed(pixel) + qGreen(pixel) + qBlue(pixel) > 3 * 0x40 ? 1 : 0;
        }
    }
    EXPECT_GE(lit, 60) << "the Moon's lit part";
    delete window_;
}

} // namespace
