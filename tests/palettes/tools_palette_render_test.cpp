/*
 * Builds the tools palette from its resources and checks the result in two ways: first by
 * geometry, then by the pixels it paints. The first test looks up each pane by its four-character
 * id, compares its port frame with a table, and asks the tool tip service for the text at the
 * middle of each tool button. The second needs an active sky view, repaints the port, saves the
 * image as a PNG and counts coloured pixels inside known rectangles.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <string>

#include "framework/commands/commander.h"
#include "palettes/location_readout.h"
#include "palettes/tools_palette_panes.h"
#include "platform/qt/host_window_qt.h"
#include "platform/tool_tips.h"
#include "platform/resource_manager.h"
#include "tests/palettes/palette_pixels.h"
#include "tests/palettes/tools_palette_fixture.h"

namespace {

// Where every pane of the palette stands: left, top, width, height inside
// the palette ('Norm', 'Menu' and 'Full' inside 'Scre').
struct ToolsPanePlace {
    const char* id;
    std::int16_t left;
    std::int16_t top;
    std::int16_t width;
    std::int16_t height;
};
// Neighbouring tool buttons overlap by one pixel: 'Arro' spans 2 to 28 across, and 'Hand' already
// starts at 27.
constexpr ToolsPanePlace kToolsPanePlaces[] = {
    {"Arro", 2, 2, 26, 23},   {"Hand", 27, 2, 26, 23},   {"cSel", 2, 24, 26, 23},  {"lScr", 27, 24, 26, 23},
    {"AngS", 2, 46, 26, 23},  {"Magn", 27, 46, 26, 23},  {"Pict", 2, 68, 26, 23},  {"Movi", 27, 68, 26, 23},
    {"Time", 2, 95, 16, 16},  {"Plan", 2, 113, 16, 16},  {"Coor", 2, 131, 16, 16}, {"Togl", 2, 149, 16, 16},
    {"LocB", 2, 168, 51, 15}, {"LocC", 2, 184, 51, 41},  {"Down", 3, 228, 16, 17}, {"UpUp", 18, 228, 16, 17},
    {"Home", 36, 228, 16, 17}, {"EleV", 2, 246, 51, 17}, {"ZoOu", 3, 266, 16, 15}, {"ZoIn", 18, 266, 16, 15},
    {"SFOV", 36, 266, 16, 15}, {"ZSta", 2, 282, 51, 17}, {"Scre", 2, 305, 51, 21}, {"Norm", 6, 308, 13, 16},
    {"Menu", 21, 308, 13, 16}, {"Full", 36, 308, 13, 16},
};

// Packs the first four characters with the first one highest, so "Arro" becomes 0x4172726F. The
// text must have at least four characters, as the loop does not look for its end.
platform::FourCC ToolsIdOf(const char* text)
{
    platform::FourCC id = 0;
    for (int index = 0; index < 4; ++index) {
        id = (id << 8) | static_cast<unsigned char>(text[index]);
    }
    return id;
}

class ToolsPaletteRenderTest : public ToolsPaletteFixture {};

TEST_F(ToolsPaletteRenderTest, TheProgramBuildsThePaletteFromItsResourceFile)
{
    TToolsPalette& palette = MakePalette();
    ASSERT_EQ(ToolsPalette(), &palette);
    for (const ToolsPanePlace& place : kToolsPanePlaces) {
        SCOPED_TRACE(place.id);
        LPane* pane = palette.FindPaneByID(static_cast<std::int32_t>(ToolsIdOf(place.id)));
        ASSERT_NE(pane, nullptr);
        platform::ToolboxRect frame {};
        ASSERT_TRUE(pane->CalcPortFrameRect(frame));
        EXPECT_EQ(frame.left, place.left);
        EXPECT_EQ(frame.top, place.top);
        EXPECT_EQ(frame.right - frame.left, place.width);
        EXPECT_EQ(frame.bottom - frame.top, place.height);
    }
    // Each tool's button carries its tool tip.
    const platform::HostWindow* host = palette.GetHostWindow();
    for (const ToolPane& tool : kToolPanes) {
        LPane* pane = palette.FindPaneByID(static_cast<std::int32_t>(tool.paneID));
        ASSERT_NE(pane, nullptr);
        platform::ToolboxRect frame {};
        pane->CalcPortFrameRect(frame);
        // The point takes the vertical coordinate first: 'Arro', from 2 to 25 down and 2 to 28
        // across, gives {13, 15}.
        const platform::ToolboxPoint middle {static_cast<std::int16_t>((frame.top + frame.bottom) / 2),
                                             static_cast<std::int16_t>((frame.left + frame.right) / 2)};
        const std::string expected = platform::IndexedString(4010, tool.toolTip);
        // Without this check, a missing string and a missing tip would compare equal as two empty
        // texts.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(platform::ToolTipService::Shared().TextAt(host, middle), expected);
    }
}

TEST_F(ToolsPaletteRenderTest, ThePaletteShowsTheActiveSkysLocationAndField)
{
    TToolsPalette& palette = MakePalette();
    TSkyView& view = ActiveView();
    ASSERT_NE(palette.GetLocationReadout(), nullptr);
    LPane* latitude = palette.GetLocationReadout()->FindPaneByID(static_cast<std::int32_t>(platform::MakeFourCC("Lati")));
    ASSERT_NE(dynamic_cast<LCommander*>(latitude), nullptr);
    // The field is drawn highlighted while it is the target, so the switch has to come before the
    // repaint.
    LCommander::SwitchTarget(dynamic_cast<LCommander*>(latitude));
    palette.UpdatePort();
    // A deep copy, so that later painting cannot change the pixels being examined.
    const QImage image = platform::BackingImageOf(*palette.GetHostWindow()).copy();
    const std::filesystem::path path = std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "palettes/tools-palette.png";
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(image.save(QString::fromStdString(path.string()), "PNG")) << path;

    // The highlighted latitude field's fill.
    platform::ToolboxRect field {};
    latitude->CalcPortFrameRect(field);
    int fill = 0;
    for (int y = field.top; y < field.bottom; ++y) {
        for (int x = field.left; x < field.right; ++x) {
            fill += PaletteNear(image.pixel(x, y), 0x6666, 0x3333, 0x3333) ? 1 : 0;
        }
    }
    // A quarter of the field's area is enough, which leaves room for pixels taken by the text.
    EXPECT_GT(fill, (field.right - field.left) * (field.bottom - field.top) / 4) << "the highlight fills the field";
    // Text in the read-out's name row and in the field-of-view indicator.
    EXPECT_GT(PaletteInkPixels(image, QRect(4, 186, 47, 11)), 4) << "the location's name";
    // The rectangle is the 'ZSta' pane (2, 282, 51, 17) drawn in by two pixels on each side, which
    // keeps the pane's edge out of the count.
    EXPECT_GT(PaletteInkPixels(image, QRect(4, 284, 47, 13)), 8) << "the field of view";
    LCommander::SwitchTarget(nullptr);
    (void)view;
}

} // namespace
