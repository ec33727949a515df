#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "astro/space_location.h"
#include "platform/qt/host_window_qt.h"
#include "tests/palettes/date_time_display_fixture.h"

namespace {

// Pixels darker than mid grey in the first digit's place of a field: where
// a leading "0" stands, or a digit's width of space.
int DarkPixelsInFirstDigit(const QImage& image, const TDateTimeDisplay& display, const LPane& field)
{
    SPoint32 at;
    field.GetFrameLocation(at);
    SDimension16 size;
    field.GetFrameSize(size);
    const int left = at.h + 2;
    int dark = 0;
    for (int v = at.v; v < at.v + size.height; ++v) {
        for (int h = left; h < left + display.GetDigitWidth() - 1; ++h) {
            dark += qGray(image.pixel(h, v)) < 0x60 ? 1 : 0;
        }
    }
    return dark;
}

// Rows of the field with a pixel darker than mid grey.
int DarkRows(const QImage& image, const LPane& field)
{
    SPoint32 at;
    field.GetFrameLocation(at);
    SDimension16 size;
    field.GetFrameSize(size);
    int rows = 0;
    for (int v = at.v; v < at.v + size.height; ++v) {
        bool dark = false;
        for (int h = at.h; h < at.h + size.width; ++h) {
            dark = dark || qGray(image.pixel(h, v)) < 0x60;
        }
        rows += dark ? 1 : 0;
    }
    return rows;
}

TEST_F(DateTimeFixture, LeadingZerosSpacesAndYearsPastFourDigitsAsDrawn)
{
    ShowDate({2001, 5, 7, 8, 9, 3});
    // Below it, day-first settings with zeros, on a 24-hour clock with
    // zeros, and a sky in space that shows Universal Time.
    platform::DateTimeSettings values;
    values.shortDateFormat = std::string("dd.MM.yyyy");
    values.dateSeparator = std::string(".");
    values.clockStyle = std::uint32_t {1};
    values.hourLeadingZero = std::uint32_t {1};
    auto* zeros = MakeDisplay(state_.get(), TIntlSettings(values));
    zeros->MoveBy(0, 40, false);
    std::unique_ptr<TSkyState> space = MakeState();
    space->SetViewingLocation(std::make_unique<TSpaceLocation>(space.get()));
    // The start of the year 10000, past the four digits the year shows.
    space->GetTimeFlow()->SetJulianDay(TSkyClock::kLatestJulianDay, false);
    auto* universal = MakeDisplay(space.get(), DateTimeSettings("M/d/yyyy"));
    universal->MoveBy(0, 80, false);
    Click(display_->MinuteField());
    window_->UpdatePort();

    const QImage& image = platform::BackingImageOf(*window_->GetHostWindow());
    const std::filesystem::path path =
        std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "palettes/date-time-display.png";
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(image.copy(0, 0, 130, 125).save(QString::fromStdString(path.string()), "PNG"));

    for (const TDateTimeDisplay* display : {display_, zeros}) {
        SCOPED_TRACE(display == zeros ? "with zeros" : "with spaces");
        const bool withZeros = display == zeros;
        for (const LPane* field : {static_cast<const LPane*>(&display->MonthField()),
                                   static_cast<const LPane*>(&display->DayField()),
                                   static_cast<const LPane*>(&display->HourField())}) {
            EXPECT_EQ(DarkPixelsInFirstDigit(image, *display, *field) > 3, withZeros);
        }
    }
    // "----": a single band of dark rows.
    EXPECT_EQ(universal->EditedDate().year, 10000);
    EXPECT_LE(DarkRows(image, universal->YearField()), 2);
    EXPECT_GT(DarkRows(image, display_->YearField()), 4);
    zeros->SetTarget(nullptr);
    universal->SetTarget(nullptr);
}

} // namespace
