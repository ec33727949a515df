#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "astro/core/constants.h"
#include "astro/home_location.h"
#include "astro/solar_body.h"
#include "palettes/location_panels.h"
#include "palettes/place_list.h"
#include "platform/qt/host_window_qt.h"
#include "tests/astro/counting_engine_dialogs.h"
#include "tests/palettes/location_dialog_fixture.h"
#include "tests/palettes/palette_pixels.h"

namespace {

// Where the surface map stands in the Location dialog's content, and in
// the home dialog's.
constexpr int kDialogMapLeft = 178;
constexpr int kDialogMapTop = 59;
constexpr int kHomeMapTop = 62;
// The place list and its scroll bar in the Location dialog's content.
constexpr QRect kDialogListRows(8, 30, 146, 193);
constexpr QRect kDialogListBar(154, 30, 16, 193);

// The dialog at Calgary, painted.
class LocationDialogPictures : public LocationDialogFixture {
protected:
    LocationDialogPictures()
    {
        auto* calgary = dynamic_cast<TPlanetSurfaceLocation*>(state_->GetViewingLocation());
        calgary->SetLatitude(51.05 * kPi / 180.0);
        calgary->SetLongitude(-114.083 * kPi / 180.0, false);
    }

    // The dialog's content as the screen shows it, its native controls
    // included.
    static QImage Paint(LWindow& window)
    {
        window.UpdatePort();
        return platform::ClientWidgetOf(*window.GetHostWindow())->grab().toImage();
    }
    // Chooses the place as a click in the list does, its groups opened.
    static void ChooseShownPlace(THierarchicalList& list, std::string_view name)
    {
        for (std::size_t index = 0; index < list.Records().size(); ++index) {
            if (list.Records()[index]->Name() == name) {
                const auto item = static_cast<TableIndexT>(index + 1);
                list.RevealRow(item);
                list.SelectItem(item);
                return;
            }
        }
        ADD_FAILURE() << "no place " << name;
    }
    // The rows of the scroll bar's middle column that differ from its
    // track's colour, found at its lower end: the thumb, between the
    // arrows at its ends.
    static std::pair<int, int> ThumbRows(const QImage& image, const QRect& bar)
    {
        const int x = bar.center().x();
        const int arrow = bar.width();
        const QRgb track = image.pixel(x, bar.bottom() - arrow - 2);
        int first = -1;
        int last = -1;
        for (int y = bar.top() + arrow; y <= bar.bottom() - arrow; ++y) {
            const QRgb pixel = image.pixel(x, y);
            const int difference = std::abs(qRed(pixel) - qRed(track)) + std::abs(qGreen(pixel) - qGreen(track))
                                   + std::abs(qBlue(pixel) - qBlue(track));
            if (difference > 24) {
                first = first < 0 ? y : first;
                last = y;
            }
        }
        return {first, last};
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
    auto* panel = dynamic_cast<TPlanetPanel*>(dialog_->GetPanel());
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetPlaceList(), nullptr);
    ChooseShownPlace(*panel->GetPlaceList(), "Calgary");
    const QImage image = Paint(*dialog_);
    Save(image, "location-earth.png");
    EXPECT_GE(RingPixels(image, kDialogMapTop, 66, 39), 12);
    EXPECT_GE(PaletteInkPixels(image, kDialogListRows), 400) << "the list's names";
    // Far more rows than fit: the thumb stands at the top of its track
    // while the first row shows, and leaves most of the track free.
    const auto [thumbTop, thumbBottom] = ThumbRows(image, kDialogListBar);
    ASSERT_GE(thumbTop, 0) << "no thumb";
    EXPECT_LE(thumbTop, kDialogListBar.top() + kDialogListBar.width() + 3);
    EXPECT_LT(thumbBottom, kDialogListBar.top() + kDialogListBar.height() / 2);
}

TEST_F(LocationDialogPictures, TheMoonPanelWithItsMap)
{
    Open();
    Choose(Popup().ItemOfBody(state_->FindBody(kLocationDialogMoonId)));
    const QImage image = Paint(*dialog_);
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
    const QImage image = Paint(*dialog_);
    Save(image, "location-home.png");
    EXPECT_GE(RingPixels(image, kHomeMapTop, 66, 39), 12);
}

} // namespace
