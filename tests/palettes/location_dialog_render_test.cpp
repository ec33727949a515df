#include <QImage>
#include <QString>

#include <filesystem>
#include <string>

#include "astro/core/constants.h"
#include "astro/home_location.h"
#include "astro/solar_body.h"
#include "palettes/location_panels.h"
#include "platform/qt/host_window_qt.h"
#include "tests/astro/counting_engine_dialogs.h"
#include "tests/palettes/location_dialog_fixture.h"
#include "tests/palettes/palette_pixels.h"

namespace {

// Where the surface map stands in the Location dialog's content, and in
// the home dialog's.
constexpr int kDialogMapLeft = 178;
constexpr int kDialogMapTop = 59;
constexpr int kHomeMapTop = 67;

// The dialog at Calgary, painted.
class LocationDialogPictures : public LocationDialogFixture {
protected:
    LocationDialogPictures()
    {
        auto* calgary = dynamic_cast<TPlanetSurfaceLocation*>(state_->GetViewingLocation());
        calgary->SetLatitude(51.05 * kPi / 180.0);
        calgary->SetLongitude(-114.083 * kPi / 180.0, false);
    }

    const QImage& Paint(LWindow& window) const
    {
        window.UpdatePort();
        return platform::BackingImageOf(*window.GetHostWindow());
    }
    static void Save(const QImage& image, const std::string& name)
    {
        const std::filesystem::path path = std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "palettes" / name;
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(image.save(QString::fromStdString(path.string()), "PNG")) << name;
    }
    static int RedPixels(const QImage& image, int left, int top, int right, int bottom)
    {
        int red = 0;
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                red += PaletteNear(image.pixel(x, y), 0xFFFF, 0, 0) ? 1 : 0;
            }
        }
        return red;
    }
    // The ring around a map point, as the map draws it in the dialog.
    static int RingPixels(const QImage& image, int mapTop, int h, int v)
    {
        return RedPixels(image, kDialogMapLeft + h - 5, mapTop + v - 5, kDialogMapLeft + h + 5, mapTop + v + 5);
    }
};

TEST_F(LocationDialogPictures, TheEarthPanelAtCalgary)
{
    Open();
    const QImage& image = Paint(*dialog_);
    Save(image, "location-earth.png");
    EXPECT_GE(RingPixels(image, kDialogMapTop, 66, 39), 12);
}

TEST_F(LocationDialogPictures, TheMoonPanelWithItsMap)
{
    Open();
    Choose(Popup().ItemOfBody(state_->FindBody(kLocationDialogMoonId)));
    const QImage& image = Paint(*dialog_);
    Save(image, "location-moon.png");
    EXPECT_GE(RingPixels(image, kDialogMapTop, 66, 39), 12);
}

TEST_F(LocationDialogPictures, TheHeliocentricPanel)
{
    Open();
    Choose(TPlanetPopup::kFixedLocationItem);
    ASSERT_NE(dynamic_cast<THeliocentricPanel*>(dialog_->GetPanel()), nullptr);
    Save(Paint(*dialog_), "location-fixed.png");
}

TEST_F(LocationDialogPictures, TheHomeDialogWithItsCaptionAndNoCancel)
{
    const CountingEngineDialogs dialogs;
    auto* home = dynamic_cast<TPlanetSurfaceLocation*>(state_->GetViewingLocation());
    LWindow* window = CreateWindow(kHomeLocationLayout, app_.get());
    dialog_ = dynamic_cast<TLocationDialog*>(window);
    ASSERT_NE(dialog_, nullptr);
    dialog_->SetUp(state_.get(), home);
    dialog_->Show();
    const QImage& image = Paint(*dialog_);
    Save(image, "location-home.png");
    EXPECT_GE(RingPixels(image, kHomeMapTop, 66, 39), 12);
}

} // namespace
