#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>

#include "astro/planet_surface_location.h"
#include "astro/time_flow.h"
#include "graphics/colour_constants.h"
#include "objectui/rise_set_view.h"
#include "objectui/info_window.h"
#include "tests/objectui/info_window_fixture.h"

namespace {

// Mid-March 2024 at Boston: the source sky's clock and location.
constexpr double kSectionRenderJulianDay = 2460384.5833;
constexpr std::int32_t kSectionRenderZoneSeconds = -5 * 3600;

class PositionSectionRenderTest : public InfoWindowFixture {
protected:
    static int CountColour(const QImage& image, const QRect& area, QRgb colour)
    {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                count += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF) ? 1 : 0;
            }
        }
        return count;
    }
    static std::set<QRgb> ColoursIn(const QImage& image, const QRect& area)
    {
        std::set<QRgb> colours;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                colours.insert(image.pixel(x, y) & 0xFFFFFF);
            }
        }
        return colours;
    }
};

// Sirius's window with the section of Boston's evening sky: its frame
// lines, the time and location boxes, the three rise-set panes, the values
// and the small sky view.
TEST_F(PositionSectionRenderTest, SectionWithItsSkyView)
{
    records_.savedState.infoWindowViewport = 1;
    auto surface = std::make_unique<TPlanetSurfaceLocation>(state_.get(), TPlanetSurfaceLocation::kEarthId);
    surface->SetLatitude(0.7393);
    surface->SetLongitude(-1.2402, false);
    surface->SetZoneOffset(kSectionRenderZoneSeconds);
    state_->SetViewingLocation(std::move(surface));
    state_->GetTimeFlow()->SetJulianDay(kSectionRenderJulianDay, false);
    // Sirius's direction of J2000.0.
    InfoTestSelection sirius(1, {-402557038, 2016954284, -617680549}, "Sirius");
    TInfoWindow* window = Open(sirius);
    ASSERT_NE(window, nullptr);
    window->CreatePositionSection(sourceView_);
    window->Refresh();
    window->UpdatePort();
    const QImage image = platform::BackingImageOf(*window->GetHostWindow()).convertToFormat(QImage::Format_RGB32);

    const std::filesystem::path path =
        std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "objectui" / "position-section.png";
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(image.save(QString::fromStdString(path.string()), "PNG")) << path;

    const QRgb frameColour = qRgb(kSkyFrameColour.red >> 8, kSkyFrameColour.green >> 8, kSkyFrameColour.blue >> 8);
    const int left = TRiseSetView::kLeft;
    const int top = window->FrameHeight() - TRiseSetView::kDistanceFromBottom;
    // The outline's left edge, and the frame around the values.
    EXPECT_GT(CountColour(image, QRect(left, top + 12, 1, 150), frameColour), 140);
    EXPECT_GT(CountColour(image, QRect(left + 4, top + 90, 1, 70), frameColour), 60);
    // Text in the rise pane and in the values.
    EXPECT_GT(ColoursIn(image, QRect(left + 96 + 20, top + 28, 100, 12)).size(), 2u);
    EXPECT_GT(ColoursIn(image, QRect(left + 128, top + 90, 100, 70)).size(), 2u);
    // The sky view shows more than one colour.
    EXPECT_GT(ColoursIn(image, QRect(left + 246, top + 26, 165, 142)).size(), 2u);
}

} // namespace
