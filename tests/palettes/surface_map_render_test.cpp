#include <QImage>
#include <QString>

#include <filesystem>

#include "platform/qt/host_window_qt.h"
#include "tests/palettes/palette_pixels.h"
#include "tests/palettes/surface_map_fixture.h"

namespace {

using SurfaceMapPixels = SurfaceMapFixture;

// How many pixels of the rectangle are clearly red.
int SurfaceMapRedPixels(const QImage& image, int left, int top, int right, int bottom)
{
    int red = 0;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            red += PaletteNear(image.pixel(x, y), 0xFFFF, 0, 0) ? 1 : 0;
        }
    }
    return red;
}

TEST_F(SurfaceMapPixels, TheEarthMapWithTheRingAtCalgary)
{
    PlaceAt(51.05, -114.083);
    window_->UpdatePort();
    const QImage& image = platform::BackingImageOf(*window_->GetHostWindow());
    const std::filesystem::path path = std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "palettes/surface-map.png";
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(image.copy(0, 0, kMapLeft * 2 + TSurfaceMapPane::kMapWidth, kMapTop * 2 + TSurfaceMapPane::kMapHeight)
                    .save(QString::fromStdString(path.string()), "PNG"));

    // The ring around (66, 39) of the map: red on its outline, not inside.
    const int h = kMapLeft + 66;
    const int v = kMapTop + 39;
    EXPECT_GE(SurfaceMapRedPixels(image, h - 5, v - 5, h + 5, v + 5), 12);
    EXPECT_EQ(SurfaceMapRedPixels(image, h - 1, v - 1, h + 1, v + 1), 0);
    // The black frame, and a map rather than one colour: the ocean west of
    // the Americas differs from the land of Africa.
    EXPECT_TRUE(PaletteNear(image.pixel(kMapLeft, kMapTop + 90), 0, 0, 0));
    EXPECT_TRUE(PaletteNear(image.pixel(kMapLeft + 200, kMapTop + TSurfaceMapPane::kMapHeight - 1), 0, 0, 0));
    EXPECT_TRUE(PaletteNear(image.pixel(kMapLeft + TSurfaceMapPane::kMapWidth - 1, kMapTop + 90), 0, 0, 0));
    const QRgb pacific = image.pixel(kMapLeft + 40, kMapTop + 100);
    const QRgb sahara = image.pixel(kMapLeft + 195, kMapTop + 67);
    EXPECT_GT(std::abs(qBlue(pacific) - qBlue(sahara)) + std::abs(qRed(pacific) - qRed(sahara)), 60);
}

} // namespace
