/*
 * Draws the shown palette with the layer rows and an active sky view, then judges it by colour
 * counts rather than by a stored reference picture. The control values decide which face to look
 * for: 1 asks for the pressed colours, 0 on a visible toggle for the raised ones.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <cstdint>
#include <filesystem>

#include "skydata/stars/star_options.h"
#include "tests/palettes/palette_pixels.h"
#include "tests/palettes/toggler_palette_fixture.h"

namespace {

// The toggles' faces as the art paints them: pressed in for a shown layer,
// raised for a hidden one (16-bit components).
struct TogglerFace {
    std::uint16_t red;
    std::uint16_t green;
    std::uint16_t blue;
};
constexpr TogglerFace kTogglerPressedFace {0x9696, 0x9c9c, 0xb0b0};
constexpr TogglerFace kTogglerRaisedFace {0xcece, 0xd0d0, 0xd6d6};

// The frame's right and bottom edges lie outside it, so a toggle from 3 to 55 and 13 high gives 52
// * 13 = 676 pixels.
int TogglerFacePixels(const QImage& image, const platform::ToolboxRect& frame, TogglerFace face)
{
    int count = 0;
    for (int y = frame.top; y < frame.bottom; ++y) {
        for (int x = frame.left; x < frame.right; ++x) {
            count += PaletteNear(image.pixel(x, y), face.red, face.green, face.blue) ? 1 : 0;
        }
    }
    return count;
}

using TogglerPaletteRenderTest = TogglerPaletteFixture;

TEST_F(TogglerPaletteRenderTest, ThePaletteShowsTheLayerRowsWithTheShownStarsPressedIn)
{
    TTogglerPalette& palette = MakeToggler();
    AddLayerRows();
    ActiveView();
    LControl& stars = Control(kStarsCommand);
    ASSERT_EQ(stars.GetValue(), 1);

    palette.UpdatePort();
    // The deep copy keeps the pixels as they were at this moment, whatever the window draws later.
    const QImage image = platform::BackingImageOf(*palette.GetHostWindow()).copy();
    const std::filesystem::path path = std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "palettes" / "toggler.png";
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(image.save(QString::fromStdString(path.string()), "PNG")) << path;
    ASSERT_EQ(image.height(), PaletteHeight());

    // The Stars toggle: the pressed face around its dark title.
    const platform::ToolboxRect starsFrame = PortFrame(stars);
    const int area = (starsFrame.right - starsFrame.left) * (starsFrame.bottom - starsFrame.top);
    // For a Stars frame of 676 pixels more than 225 must match, which leaves room for the title
    // and edges.
    EXPECT_GT(TogglerFacePixels(image, starsFrame, kTogglerPressedFace), area / 3);
    EXPECT_EQ(TogglerFacePixels(image, starsFrame, kTogglerRaisedFace), 0);
    const QRect title(starsFrame.left + 7, starsFrame.top + 2, 30, 9);
    EXPECT_GT(PaletteInkPixels(image, title), 8) << "the title over the pressed face";

    // A hidden layer's toggle stands out raised.
    for (const LControl* toggle : Toggles()) {
        if (toggle->GetValue() == 0 && toggle->IsVisible()) {
            // The threshold still comes from the Stars frame; a 64 pixel wide toggle has 832
            // pixels and needs the same 225.
            EXPECT_GT(TogglerFacePixels(image, PortFrame(*toggle), kTogglerRaisedFace), area / 3) << toggle->GetPaneID();
            EXPECT_EQ(TogglerFacePixels(image, PortFrame(*toggle), kTogglerPressedFace), 0) << toggle->GetPaneID();
        }
    }
}

} // namespace
