#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "astro/core/calendar.h"
#include "astro/planet_surface_location.h"
#include "astro/time_flow.h"
#include "platform/resource_manager.h"
#include "platform/tool_tips.h"
#include "solarsystem/solar_body_selection.h"
#include "tests/palettes/palette_pixels.h"
#include "tests/palettes/planets_palette_fixture.h"

namespace {

// Where every button stands, with its tool tip.
struct PlanetsPanePlace {
    const char* id;
    std::int16_t left;
    std::int16_t top;
    std::int16_t width;
    std::int16_t height;
    std::int16_t toolTip;
};
constexpr PlanetsPanePlace kPlanetsPanePlaces[] = {
    {"GoTh", 3, 4, 52, 16, 1},    {"LkOn", 56, 4, 16, 16, 5},    {"Cntr", 73, 4, 16, 16, 3},
    {"AddP", 2, 200, 40, 16, 12}, {"EdiP", 43, 200, 40, 16, 14}, {"DelP", 84, 200, 45, 16, 16},
};

QRect PlanetsPortRect(const LPane& pane)
{
    platform::ToolboxRect frame {};
    pane.CalcPortFrameRect(frame);
    return QRect(frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top);
}

class PlanetsPaletteRenderTest : public PlanetsPaletteFixture {
protected:
    // The sky from 45° N 10° E on the Earth at 2000 January 1, 0h UT, time
    // stopped: Mars and Jupiter above the horizon, the Sun below it.
    TSkyView& ActiveEarthSky()
    {
        auto surface = std::make_unique<TPlanetSurfaceLocation>(state_.get(), TPlanetSurfaceLocation::kEarthId);
        surface->SetLatitude(kPi / 4.0);
        surface->SetLongitude(kPi / 18.0, false);
        state_->SetViewingLocation(std::move(surface));
        state_->GetTimeFlow()->SetFlowMode(kFlowStopped, false);
        state_->GetTimeFlow()->SetJulianDay(2451544.5, false);
        TSkyView& view = MakeShownView();
        SetActiveSkyView(&view);
        return view;
    }

    QImage SavedImage(const char* name)
    {
        planets_->UpdatePort();
        const QImage image = platform::BackingImageOf(*planets_->GetHostWindow()).copy();
        const std::filesystem::path path = std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "palettes" / name;
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(image.save(QString::fromStdString(path.string()), "PNG")) << path;
        return image;
    }
};

// The palette as the program builds it, over a sky that has drawn once: the
// Sun expanded, the Earth's row with "You Are Here", Mars' orbit on, the
// view locked on Jupiter, the Sun's row grey, Mars selected.
TEST_F(PlanetsPaletteRenderTest, TheProgramBuildsThePaletteAndItsListDrawsTheSky)
{
    TSkyView& view = ActiveEarthSky();
    MakePlanetsPalette();
    // The layout's height, 219 pixels: twelve rows.
    const platform::ToolboxRect content = planets_->GetContentRectOnScreen();
    planets_->DoSetBounds({content.top, content.left, static_cast<std::int16_t>(content.top + 219), content.right});
    TSolarBody& mars = BodyNamed("Mars");
    TSolarBody& jupiter = BodyNamed("Jupiter");
    mars.SetShowOrbit(true);
    view.SetSelection(MakeSolarBodySelection(jupiter), false, false);
    Paint(view);
    List().Rebuild();
    SelectRowOf(&mars);
    const QImage image = SavedImage("planets-palette.png");

    const platform::HostWindow* host = planets_->GetHostWindow();
    for (const PlanetsPanePlace& place : kPlanetsPanePlaces) {
        SCOPED_TRACE(place.id);
        const QRect frame = PlanetsPortRect(Button(place.id));
        EXPECT_EQ(frame, QRect(place.left, place.top, place.width, place.height));
        const bool enabled = Button(place.id).GetEnabledState() == LPane::kStateOn;
        const platform::ToolboxPoint middle {static_cast<std::int16_t>(frame.center().y()),
                                             static_cast<std::int16_t>(frame.center().x())};
        const std::string expected =
            platform::IndexedString(TPlanetsPalette::kHelpList + 1000, static_cast<std::int16_t>(place.toolTip + (enabled ? 0 : 1)));
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(platform::ToolTipService::Shared().TextAt(host, middle), expected);
    }

    // The rows: the cell colours, the selected row's, the grey name of a
    // body below the horizon, and the three separators left of the marks.
    const QRect list = PlanetsPortRect(List());
    int cells = 0;
    int selected = 0;
    int grey = 0;
    for (int y = list.top(); y <= list.bottom(); ++y) {
        for (int x = list.left(); x <= list.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            cells += PaletteNear(pixel, 0x9999, 0x9999, 0x6666) ? 1 : 0;
            selected += PaletteNear(pixel, 0x6318, 0x6318, 0x0000) ? 1 : 0;
            grey += PaletteNear(pixel, 20000, 20000, 20000) ? 1 : 0;
        }
    }
    EXPECT_GT(cells, list.width() * 13 * 3) << "at least three unselected rows";
    EXPECT_GT(selected, (list.width() - 44) * 8) << "the selected row";
    EXPECT_LT(selected, list.width() * 14) << "one selected row";
    EXPECT_GT(grey, 6) << "a grey name";
    const int rows = (list.height() - TPlanetsPalette::kListFrameHeight) / TPlanetsPalette::kRowHeight;
    for (const int fromRight : {11, 21, 31}) {
        const int x = list.left() + list.width() - fromRight;
        int marked = 0;
        for (int y = list.top(); y <= list.bottom(); ++y) {
            const QRgb pixel = image.pixel(x, y);
            marked += !PaletteNear(pixel, 0x9999, 0x9999, 0x6666) && !PaletteNear(pixel, 0x6318, 0x6318, 0x0000) ? 1 : 0;
        }
        EXPECT_GT(marked, rows * 13 / 3) << "the separator " << fromRight << " pixels from the right";
    }
}

} // namespace
