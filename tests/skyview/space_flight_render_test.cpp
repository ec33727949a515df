#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <cstdint>
#include <filesystem>

#include "astro/sky_messages.h"
#include "astro/time_flow.h"
#include "tests/skyview/space_flight_fixture.h"

namespace {

constexpr std::int16_t kSpaceFlightRenderWidth = 1024;
constexpr std::int16_t kSpaceFlightRenderHeight = 640;
// 2025-01-15 20:00 UT.
constexpr double kSpaceFlightRenderJulianDay = 2460691.3333333333;

bool IsHudRed(QRgb pixel)
{
    return qRed(pixel) > 100 && qGreen(pixel) < 40 && qBlue(pixel) < 40;
}

using SpaceFlightRenderTest = SpaceFlightFixture;

// One astronomical unit from the Sun at ecliptic longitude 90, flying
// faster than light with the nose towards longitude 270: the Sun lies
// ahead, a little below the centre, behind the head-up display, with the
// cockpit round the frame.
TEST_F(SpaceFlightRenderTest, FlightOneAstronomicalUnitFromTheSun)
{
    state_->GetTimeFlow()->SetFlowMode(kFlowStopped, false);
    state_->GetTimeFlow()->SetJulianDay(kSpaceFlightRenderJulianDay, false);
    TSpaceFlightLocation& flight = FlyFrom({0.0, 1.0, 0.0});
    while (flight.GetSpeed() < 10.0) {
        flight.ChangeSpeed(true);
    }
    state_->GetSkyOptions().SetFeetFlag();
    TSpaceFlightView& view = MakeFlightView(kSpaceFlightRenderWidth, kSpaceFlightRenderHeight);
    state_->RaiseDrawingStamp();
    view.InvalidateSky();
    const QImage image = Paint(view).copy().convertToFormat(QImage::Format_RGB32);

    const std::filesystem::path path = std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "skyview" / "spaceflight.png";
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(image.save(QString::fromStdString(path.string()), "PNG")) << path;

    ASSERT_EQ(image.size(), QSize(kSpaceFlightRenderWidth, kSpaceFlightRenderHeight));
    const int cx = kSpaceFlightRenderWidth / 2;
    const int cy = kSpaceFlightRenderHeight / 2;
    // The display's brackets run down both sides of the centre.
    int bracketRed = 0;
    for (int y = cy - 60; y < cy + 60; ++y) {
        bracketRed += IsHudRed(image.pixel(cx - 105, y)) ? 1 : 0;
        bracketRed += IsHudRed(image.pixel(cx + 105, y)) ? 1 : 0;
    }
    EXPECT_GT(bracketRed, 200);
    // The "c<" mark is green, left of the speed box.
    int green = 0;
    for (int y = cy - 68; y < cy - 52; ++y) {
        for (int x = cx - 230; x < cx - 195; ++x) {
            const QRgb pixel = image.pixel(x, y);
            green += qGreen(pixel) > 120 && qRed(pixel) < 60 ? 1 : 0;
        }
    }
    EXPECT_GT(green, 5);
    // The Sun ahead: bright pixels near the centre.
    int bright = 0;
    for (int y = cy - 100; y < cy + 200; ++y) {
        for (int x = cx - 150; x < cx + 150; ++x) {
            const QRgb pixel = image.pixel(x, y);
            bright += qRed(pixel) > 220 && qGreen(pixel) > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(bright, 20);
    // The cockpit's top rail is grey across both top corners; the console
    // sits on the bottom edge at the centre.
    for (const QPoint at : {QPoint(4, 3), QPoint(kSpaceFlightRenderWidth - 5, 3),
                            QPoint(cx - 180, kSpaceFlightRenderHeight - 5)}) {
        const QRgb pixel = image.pixel(at);
        EXPECT_GT(qRed(pixel), 0x20) << at.x() << ", " << at.y();
        EXPECT_LT(qRed(pixel), 0x80) << at.x() << ", " << at.y();
        EXPECT_NEAR(qRed(pixel), qBlue(pixel), 0x10) << at.x() << ", " << at.y();
    }
}

} // namespace
