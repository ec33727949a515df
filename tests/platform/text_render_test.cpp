/*
 * Checks that text drawn on an ImageDevice matches what Qt itself draws and measures with the same
 * font. Several tests paint a reference QImage with QPainter and require the device's image to
 * equal it pixel for pixel. Others check the size and Symbol font rules, the replaceable text
 * measurer and the choice of a substitute family. Each font handle is created and disposed of
 * within its test, and is deselected from the device first if it was selected there.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <string>

#include "platform/fonts.h"
#include "platform/qt/fonts_qt.h"
#include "platform/qt/image_device_qt.h"
#include "platform/text_measure.h"
#include "drawing_test_support.h"

namespace {

using namespace drawing_test;

platform::FontDescription DejaVu(std::int32_t height, const std::string& face = "DejaVu Sans")
{
    platform::FontDescription description;
    description.height = height;
    description.faceName = face;
    return description;
}

// The lowest row holding a pixel darker than mid-grey, or -1.
int LowestDarkRow(platform::ImageDevice& device)
{
    int lowest = -1;
    const platform::DeviceRect whole = device.Bounds();
    for (int y = 0; y < whole.bottom; ++y) {
        for (int x = 0; x < whole.right; ++x) {
            if (platform::GreenOf(device.PixelAt(x, y)) < 0x80) {
                lowest = std::max(lowest, y);
            }
        }
    }
    return lowest;
}

// The expected sizes and reference images rest on DejaVu Sans, so each test checks for the font
// once the drawing fixture is ready.
class TextTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        ASSERT_DEJAVU_INSTALLED();
    }
};

TEST_F(TextTest, TextSitsOnTheBaselineInTheTextColour)
{
    platform::FontHandle font = platform::CreateDeviceFont(DejaVu(-20));
    EXPECT_EQ(platform::ResolvedFamily(font), "DejaVu Sans");
    device_.SelectFont(font);
    device_.SetBackgroundMode(platform::BackgroundMode::Transparent);
    const platform::FontMetricsInfo metrics = device_.MeasureFont();
    EXPECT_GT(metrics.ascent, 10);
    EXPECT_GT(metrics.descent, 0);
    device_.DrawTextAt(2, 5, "HIE");
    // DrawTextAt takes the top of the text cell, so the baseline is at 5 plus the ascent and the
    // capitals' last row is the one above it. With an ascent of 19, that would be row 23.
    EXPECT_EQ(LowestDarkRow(device_), 5 + metrics.ascent - 1) << "capitals end on the baseline";
    const platform::DeviceRect box = ChangedBounds(device_);
    EXPECT_GE(box.left, 2);
    // The extra pixel leaves room for antialiasing at the right edge of the last letter.
    EXPECT_LE(box.right, 2 + device_.MeasureText("HIE") + 1);
    EXPECT_EQ(device_.MeasureText("HIE"), QFontMetrics(platform::QtFontOf(font)).horizontalAdvance(QStringLiteral("HIE")));

    device_.Fill(kWhite);
    device_.SetBackgroundMode(platform::BackgroundMode::Opaque);
    device_.SetBackgroundColour(kBlue);
    device_.DrawTextAt(2, 5, "I");
    // The cell's top left corner lies above the capital I, so it turns blue through the background
    // fill and not through the glyph.
    EXPECT_EQ(device_.PixelAt(2, 5), kBlue) << "the opaque mode fills the text cell";
    // The device lets go of the font before it is disposed of, so that it is not left holding a
    // dead handle.
    device_.SelectFont(nullptr);
    platform::DisposeDeviceFont(font);
}

// Texts reaching past an edge of the image show their visible part exactly
// as Qt draws them; a text wholly outside draws nothing. Each is drawn
// twice, the second time from what the font kept of the first.
TEST_F(TextTest, TextPastTheEdgesShowsItsVisiblePartAsQtDrawsIt)
{
    platform::FontHandle font = platform::CreateDeviceFont(DejaVu(-20));
    const QFont dejaVu = platform::QtFontOf(font);
    device_.SelectFont(font);
    device_.SetTextColour(kBlack);
    device_.SetBackgroundMode(platform::BackgroundMode::Transparent);
    // The first four places cut the text at the left, top, right and bottom edge in turn. The last
    // two lie wholly outside: -200 is further left than the text is wide, and kSize + 1 is below
    // the last row.
    const struct {
        int x;
        int y;
    } places[] = {{-20, 5}, {2, -14}, {kSize - 6, 5}, {2, kSize - 4}, {-200, 5}, {2, kSize + 1}};
    for (const auto& place : places) {
        // Comparing QImages covers format as well as pixels, so the reference has to use the
        // format that ImageOf gives.
        QImage reference(kSize, kSize, QImage::Format_RGB32);
        reference.fill(Qt::white);
        QPainter painter(&reference);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setFont(dejaVu);
        painter.setPen(Qt::black);
        // QPainter places text by its baseline and DrawTextAt by its top, hence the added ascent.
        painter.drawText(QPoint(place.x, place.y + QFontMetrics(dejaVu).ascent()), QStringLiteral("HIgE"));
        // The painter must be finished before its image is compared.
        painter.end();
        for (int time = 1; time <= 2; ++time) {
            device_.Fill(kWhite);
            device_.DrawTextAt(place.x, place.y, "HIgE");
            EXPECT_EQ(platform::ImageOf(device_), reference) << place.x << " " << place.y << " time " << time;
        }
    }
    EXPECT_EQ(device_.MeasureText("HIgE"), QFontMetrics(dejaVu).horizontalAdvance(QStringLiteral("HIgE")));
    device_.SelectFont(nullptr);
    platform::DisposeDeviceFont(font);
}

TEST_F(TextTest, SizeZeroIsTwelvePixelsAndFacesStayNormal)
{
    platform::FontHandle font = platform::CreateDeviceFont(DejaVu(0));
    EXPECT_EQ(platform::FontPixelSize(font), 12);
    EXPECT_EQ(QFontInfo(platform::QtFontOf(font)).pixelSize(), 12);
    EXPECT_EQ(platform::QtFontOf(font).weight(), QFont::Normal);
    EXPECT_FALSE(platform::QtFontOf(font).italic());
    platform::DisposeDeviceFont(font);
    // Without a font the size falls back to the same 12 pixels.
    EXPECT_EQ(platform::FontPixelSize(nullptr), 12);
}

TEST_F(TextTest, SymbolTextIsGreekInTheSymbolFamily)
{
    // Naming the family here makes the result predictable, so the reference can be drawn with the
    // same font.
    platform::SetSymbolFontFamily("DejaVu Sans");
    // The face name is matched without regard to case.
    for (const std::string& face : {std::string("Symbol"), std::string("sYMBOL")}) {
        platform::FontHandle symbol = platform::CreateDeviceFont(DejaVu(-16, face));
        ASSERT_TRUE(platform::IsSymbolFont(symbol)) << face;
        const QFont dejaVu = platform::QtFontOf(symbol);
        EXPECT_EQ(QFontInfo(dejaVu).family(), QStringLiteral("DejaVu Sans"));
        for (const auto& [bytes, greek] : {std::pair {std::string("abg"), QStringLiteral(u"αβγ")}, std::pair {std::string("W"), QStringLiteral(u"Ω")}}) {
            // The width must be that of the Greek letters; measuring the Latin bytes as they stand
            // would give the wrong advance.
            EXPECT_EQ(platform::MeasureTextWidth(symbol, bytes), QFontMetrics(dejaVu).horizontalAdvance(greek)) << bytes;

            device_.Fill(kWhite);
            device_.SelectFont(symbol);
            device_.SetTextColour(kBlack);
            device_.SetBackgroundMode(platform::BackgroundMode::Transparent);
            device_.DrawTextAt(3, 4, bytes);

            QImage reference(kSize, kSize, QImage::Format_RGB32);
            reference.fill(Qt::white);
            QPainter painter(&reference);
            painter.setRenderHint(QPainter::TextAntialiasing, true);
            painter.setFont(dejaVu);
            painter.setPen(Qt::black);
            painter.drawText(QPoint(3, 4 + QFontMetrics(dejaVu).ascent()), greek);
            painter.end();
            EXPECT_EQ(platform::ImageOf(device_), reference) << face << " " << bytes;
        }
        device_.SelectFont(nullptr);
        platform::DisposeDeviceFont(symbol);
    }
    platform::FontHandle plain = platform::CreateDeviceFont(DejaVu(-16));
    // This font also resolves to DejaVu Sans, so what makes a Symbol font is the face name asked
    // for, not the family it ends up with.
    EXPECT_FALSE(platform::IsSymbolFont(plain));
    platform::DisposeDeviceFont(plain);
}

TEST_F(TextTest, MeasuringGoesThroughTheInstalledMeasurer)
{
    // Every character is 6 pixels wide whatever the font, so five characters measure 30 and two
    // measure 12.
    platform::FixedWidthMeasurer fixed(6, {9, 3, 6, 1});
    platform::FontHandle font = platform::CreateDeviceFont(DejaVu(-20));
    device_.SelectFont(font);
    {
        // The fixed measurer is in force just for this block. The device asks the installed
        // measurer on each call, so the font selected earlier needs no reselecting.
        platform::ScopedTextMeasurer scope(fixed);
        EXPECT_EQ(device_.MeasureText("abcde"), 30);
        EXPECT_EQ(device_.MeasureFont(), (platform::FontMetricsInfo {9, 3, 6, 1}));
        EXPECT_EQ(platform::MeasureTextWidth(nullptr, "ab"), 12) << "no device and no font needed";
    }
    EXPECT_NE(device_.MeasureText("abcde"), 30) << "the real measurer is back";
    EXPECT_EQ(platform::MeasureTextWidth(font, ""), 0);
    device_.SelectFont(nullptr);
    platform::DisposeDeviceFont(font);
}

TEST(FontFamilyTest, InstalledFamiliesAndSubstitution)
{
    ASSERT_DEJAVU_INSTALLED();
    const std::vector<std::string> families = platform::InstalledFontFamilies();
    EXPECT_FALSE(families.empty());
    EXPECT_EQ(platform::SubstitutedFamily("DejaVu Sans"), "DejaVu Sans");
    const std::string chosen = platform::SubstitutedFamily("No Such Family Anywhere");
    EXPECT_FALSE(chosen.empty());
    // A substitute must itself be an installed family, or Qt would have to substitute once more.
    EXPECT_NE(std::find(families.begin(), families.end(), chosen), families.end()) << chosen;
}

} // namespace
