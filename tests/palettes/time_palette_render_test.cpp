#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <string>

#include "framework/commands/commander.h"
#include "palettes/date_time_fields.h"
#include "palettes/time_palette_tips.h"
#include "platform/qt/host_window_qt.h"
#include "platform/resource_manager.h"
#include "platform/tool_tips.h"
#include "tests/palettes/palette_pixels.h"
#include "tests/palettes/time_palette_fixture.h"

namespace {

// Where every pane of the palette stands, with its tool tip (0 for none).
struct TimePanePlace {
    platform::FourCC id;
    std::int16_t left;
    std::int16_t top;
    std::int16_t width;
    std::int16_t height;
    std::int16_t toolTip;
};
constexpr TimePanePlace kTimePanePlaces[] = {
    {platform::MakeFourCC("SetJ"), 22, 40, 48, 16, 2},  {platform::MakeFourCC("TimV"), 116, 3, 108, 32, 0}, {platform::MakeFourCC("SteV"), 5, 3, 107, 20, 0},
    {platform::MakeFourCC("sbac"), 116, 40, 15, 15, 4}, {platform::MakeFourCC("spla"), 208, 40, 15, 15, 9}, {platform::MakeFourCC("Reve"), 136, 40, 15, 15, 5},
    {platform::MakeFourCC("Stop"), 152, 40, 15, 15, 6}, {platform::MakeFourCC("Forw"), 168, 40, 15, 15, 7}, {platform::MakeFourCC("Real"), 184, 40, 20, 15, 8},
    {platform::MakeFourCC("SysT"), 6, 40, 15, 16, 1},
};

QImage SavedImage(TTimePalette& palette, const char* name)
{
    palette.UpdatePort();
    const QImage image = platform::BackingImageOf(*palette.GetHostWindow()).copy();
    const std::filesystem::path path = std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "palettes" / name;
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(image.save(QString::fromStdString(path.string()), "PNG")) << path;
    return image;
}

QRect PortRect(const LPane& pane)
{
    platform::ToolboxRect frame {};
    pane.CalcPortFrameRect(frame);
    return QRect(frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top);
}

class TimePaletteRenderTest : public TimePaletteFixture {
protected:
    TimePaletteRenderTest() : TimePaletteFixture(QLocale(QLocale::English, QLocale::UnitedStates)) {}
};

TEST_F(TimePaletteRenderTest, TheProgramBuildsThePaletteFromItsResourceFile)
{
    TTimePalette& palette = MakeTimePalette();
    ASSERT_EQ(TimePalette(), &palette);
    const platform::HostWindow* host = palette.GetHostWindow();
    for (const TimePanePlace& place : kTimePanePlaces) {
        SCOPED_TRACE(place.left);
        LPane* pane = palette.FindPaneByID(static_cast<std::int32_t>(place.id));
        ASSERT_NE(pane, nullptr);
        const QRect frame = PortRect(*pane);
        EXPECT_EQ(frame, QRect(place.left, place.top, place.width, place.height));
        if (place.toolTip != 0) {
            const platform::ToolboxPoint middle {static_cast<std::int16_t>(frame.center().y()),
                                                 static_cast<std::int16_t>(frame.center().x())};
            const std::string expected = platform::IndexedString(kTimePaletteHelpList + 1000, place.toolTip);
            ASSERT_FALSE(expected.empty());
            if (pane->GetEnabledState() == LPane::kStateOn) {
                EXPECT_EQ(platform::ToolTipService::Shared().TextAt(host, middle), expected);
            }
        }
    }
}

TEST_F(TimePaletteRenderTest, ThePaletteShowsTheActiveSkysTimeAndStep)
{
    TTimePalette& palette = MakeTimePalette();
    ActiveSkyAt(kJ2000);
    Flow().SetStep(1, 3);
    palette.StepChanged();
    LCommander::SwitchTarget(&DateTime().HourField());
    const QImage image = SavedImage(palette, "time-palette.png");

    // The highlighted hour: its fill with white text inside.
    const QRect hour = PortRect(DateTime().HourField());
    int fill = 0;
    int white = 0;
    for (int y = hour.top(); y <= hour.bottom(); ++y) {
        for (int x = hour.left(); x <= hour.right(); ++x) {
            fill += PaletteNear(image.pixel(x, y), 0x6666, 0x3333, 0x3333) ? 1 : 0;
            white += qGray(image.pixel(x, y)) > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(fill, hour.width() * hour.height() / 4) << "the highlight fills the hour";
    EXPECT_GT(white, 3) << "the hour's digits";
    // Dark text in the date row.
    EXPECT_GT(PaletteInkPixels(image, QRect(PortRect(DateTime()).left() + 20, 8, 80, 10)), 10) << "the date";
    // The bevelled frame round the step display: a dark edge round the
    // light panel, its corners cut.
    const QRect step = PortRect(TimeStep());
    const int middle = step.left() + 30;
    EXPECT_LT(qGray(image.pixel(middle, step.top())), 40) << "the top edge";
    EXPECT_LT(qGray(image.pixel(middle, step.bottom())), 40) << "the bottom edge";
    EXPECT_LT(qGray(image.pixel(step.left(), step.top() + 10)), 40) << "the left edge";
    EXPECT_GT(qGray(image.pixel(middle, step.top() + 4)), 120) << "the panel";
    EXPECT_GT(qGray(image.pixel(step.left(), step.top())), 40) << "the cut corner";
    LCommander::SwitchTarget(nullptr);
}

TEST_F(TimePaletteRenderTest, WithoutASkyBothDisplaysSayNone)
{
    TTimePalette& palette = MakeTimePalette();
    const QImage image = SavedImage(palette, "time-palette-none.png");
    for (const LPane* display : {static_cast<const LPane*>(&DateTime()), static_cast<const LPane*>(&TimeStep())}) {
        const QRect frame = PortRect(*display);
        EXPECT_GT(PaletteInkPixels(image, QRect(frame.left() + 6, frame.top() + 5, 30, 11)), 8) << "\"None\"";
    }
}

} // namespace
