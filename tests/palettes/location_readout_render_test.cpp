#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <filesystem>
#include <memory>

#include "astro/space_location.h"
#include "platform/qt/host_window_qt.h"
#include "tests/palettes/location_readout_fixture.h"
#include "tests/support/pixel_colours.h"

namespace {

// (0x6666, 0x3333, 0x3333) in 8 bits.
constexpr QRgb kReadoutEditedFill = 0x663333;

// Pixels of the rectangle (window coordinates) darker than mid grey.
int ReadoutDarkPixels(const QImage& image, int left, int top, int right, int bottom)
{
    int dark = 0;
    for (int v = top; v < bottom; ++v) {
        for (int h = left; h < right; ++h) {
            dark += qGray(image.pixel(h, v)) < 0x60 ? 1 : 0;
        }
    }
    return dark;
}

TEST_F(ReadoutFixture, SurfaceAndSpaceReadoutsAsDrawn)
{
    PlaceAt(48.9, 2.3);
    Surface().SetName("Paris, France");
    // A second sky in space beside the first read-out.
    std::unique_ptr<TSkyState> space = MakeState();
    auto location = std::make_unique<TSpaceLocation>(space.get());
    location->SetPosition(Vector3 {1234567.0, -0.5, 12.345678});
    space->SetViewingLocation(std::move(location));
    auto* spaceReadout = new TLocationReadout(
        window_test::PaneFrame(*window_, 80, 10, TLocationReadout::kWidth, TLocationReadout::kHeight), SViewInfo {},
        space.get());
    spaceReadout->FinishCreate();
    readout_->Load();
    Click(readout_->LatitudeField());
    window_->UpdatePort();

    const QImage& image = platform::BackingImageOf(*window_->GetHostWindow());
    const std::filesystem::path path = std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "palettes/location-readout.png";
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(image.copy(0, 0, 140, 60).save(QString::fromStdString(path.string()), "PNG"));

    // The latitude field, 29 x 11 at (21, 16) of the read-out at (10, 10),
    // is highlighted; the longitude field below it is not.
    EXPECT_EQ(image.pixel(32, 27) & 0xFFFFFF, kReadoutEditedFill);
    EXPECT_NE(image.pixel(32, 38) & 0xFFFFFF, kReadoutEditedFill);
    // The name on the first row, the longitude's digits.
    EXPECT_GT(ReadoutDarkPixels(image, 15, 13, 59, 24), 10);
    EXPECT_GT(ReadoutDarkPixels(image, 31, 38, 60, 48), 5);
    // In space: the three coordinates right of their labels.
    for (const int baseline : {23, 35, 46}) {
        EXPECT_GT(ReadoutDarkPixels(image, 106, baseline - 9, 130, baseline + 1), 5) << baseline;
    }
    spaceReadout->SetTarget(nullptr);
}

} // namespace
