/*
 * Draws text through gDrawContext onto a 120 by 60 image and checks its position, size, font and
 * truncation. The device's font is looked at only after text has been drawn, since drawing is what
 * brings the chosen name and size to the device. Where glyph shapes matter, pixels are compared
 * with Qt's own painting or with a second drawing through the same path. Default families and the
 * font cache outlive a test, so the test that chooses new defaults clears the cache and sets names
 * and families again.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <string>

#include "framework/drawing/draw_context.h"
#include "framework/drawing/font_cache.h"
#include "framework/drawing/text_layout.h"
#include "framework/drawing/text_style.h"
#include "platform/fonts.h"
#include "platform/qt/fonts_qt.h"
#include "platform/qt/image_device_qt.h"
#include "tests/framework/draw_test_support.h"

namespace {

using draw_test::kWhite;

class DrawTextRenderTest : public draw_test::DrawingTest {
protected:
    DrawTextRenderTest() : DrawingTest(120, 60) {}

    void UseFont(const char* name, std::int16_t size)
    {
        gDrawContext.SetFontName(LPascalString255(name));
        gDrawContext.SetTextSize(size);
    }

    // The rows holding a dark pixel.
    std::pair<std::int32_t, std::int32_t> InkRows()
    {
        // Both stay -1 when no pixel is dark. Red below 0x80 is test enough for black on white,
        // and faint antialiased edges do not count.
        std::int32_t top = -1;
        std::int32_t bottom = -1;
        for (std::int32_t y = 0; y < Image().Bounds().bottom; ++y) {
            for (std::int32_t x = 0; x < Image().Bounds().right; ++x) {
                if (platform::RedOf(Image().PixelAt(x, y)) < 0x80) {
                    // top keeps the first hit while bottom follows the last; one dark pixel
                    // settles a row.
                    top = top < 0 ? y : top;
                    bottom = y;
                    break;
                }
            }
        }
        return {top, bottom};
    }
};

TEST_F(DrawTextRenderTest, DrawStringPutsTheBaselineAtThePenAndAdvancesIt)
{
    REQUIRE_DEJAVU();
    UseFont("DejaVu Sans", 20);
    const LPascalString255 text("HIH");
    gDrawContext.MoveTo(10, 40);
    gDrawContext.DrawString(text.RawString());
    const auto [top, bottom] = InkRows();
    EXPECT_EQ(39, bottom);   // capitals sit on the baseline
    EXPECT_GE(top, 40 - 17);
    const std::int16_t width = gDrawContext.StringWidth(text.RawString());
    EXPECT_GT(width, 20);
    // Points are vertical first: the pen stays at 40 and moves right from 10 by the measured
    // width.
    EXPECT_EQ((platform::ToolboxPoint {40, static_cast<std::int16_t>(10 + width)}), port_.penLocation);
}

TEST_F(DrawTextRenderTest, TextSizeZeroGivesATwelvePixelFont)
{
    REQUIRE_DEJAVU();
    UseFont("DejaVu Sans", 0);
    const LPascalString255 text("x");
    gDrawContext.DrawString(text.RawString());
    EXPECT_EQ(12, platform::FontPixelSize(window_.Device()->Font()));
}

TEST_F(DrawTextRenderTest, FaceNamesDifferingInCaseShareOneCachedFont)
{
    platform::FontDescription upper;
    upper.height = -14;
    upper.faceName = "DejaVu Sans";
    platform::FontDescription lower = upper;
    lower.faceName = "dEJAVU sANS";
    const std::int32_t before = CachedFontCount();
    platform::FontHandle font = GetCachedFont(upper);
    EXPECT_EQ(font, GetCachedFont(lower));
    lower.height = -15;
    EXPECT_NE(font, GetCachedFont(lower));
    // Two heights add at most two entries, and fewer if the cache already held one of them.
    EXPECT_LE(CachedFontCount(), before + 2);
}

TEST_F(DrawTextRenderTest, SymbolTextDrawsTheGreekLettersOfTheSymbolFamily)
{
    REQUIRE_DEJAVU();
    platform::SetSymbolFontFamily("DejaVu Sans");
    QFont greek("DejaVu Sans");
    greek.setPixelSize(20);
    greek.setWeight(QFont::Normal);
    const QFontMetrics metrics(greek);
    struct Case {
        const char* bytes;
        const char16_t* unicode;
    };
    // Latin bytes select Greek letters: a, b, g give alpha, beta, gamma, and W gives capital
    // omega.
    for (const Case& c : {Case {"abg", u"\u03B1\u03B2\u03B3"}, Case {"W", u"\u03A9"}}) {
        SCOPED_TRACE(c.bytes);
        Image().Fill(kWhite);
        UseFont("symbol", 20);
        const LPascalString255 text(c.bytes);
        const QString reference = QString::fromUtf16(c.unicode);
        EXPECT_EQ(metrics.horizontalAdvance(reference), gDrawContext.StringWidth(text.RawString()));
        gDrawContext.MoveTo(10, 40);
        gDrawContext.DrawString(text.RawString());

        QImage expected(120, 60, QImage::Format_RGB32);
        expected.fill(Qt::white);
        {
            // The block ends the painter before the image is read.
            QPainter painter(&expected);
            // Antialiasing, weight and pixel size must match what the context uses, as the pixels
            // are compared exactly.
            painter.setRenderHint(QPainter::TextAntialiasing, true);
            painter.setFont(greek);
            painter.setPen(Qt::black);
            painter.drawText(QPoint(10, 40), reference);
        }
        const QImage& drawn = platform::ImageOf(Image());
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 120; ++x) {
                // ASSERT stops at the first differing pixel; EXPECT could report up to 7200.
                ASSERT_EQ(expected.pixel(x, y), drawn.pixel(x, y)) << "at " << x << ", " << y;
            }
        }
    }
}

// Text drawn before any font name was set (the first drawing after start)
// and text drawn in the application font (as every text-traits record sets
// it, the alerts' among them) are one face: the sans-serif family chosen at
// start.
TEST_F(DrawTextRenderTest, TextWithoutAFontNameIsDrawnInTheApplicationFont)
{
    REQUIRE_DEJAVU();
    const LPascalString255 savedApplication = gApplicationFontName;
    const LPascalString255 savedSystem = gSystemFontName;
    ChooseDefaultFonts();
    // Fonts cached under the earlier default families could otherwise be used again.
    FreeFontCache();
    const LPascalString255 text("Hagrid 0123");
    const auto drawIn = [&](const LPascalString255& fontName) {
        Image().Fill(kWhite);
        gDrawContext.SetFontName(fontName);
        gDrawContext.SetTextSize(12);
        gDrawContext.MoveTo(4, 30);
        gDrawContext.DrawString(text.RawString());
        // The next call paints over the same image, so each result is copied.
        return platform::ImageOf(Image()).copy();
    };
    const QImage unnamed = drawIn(LPascalString255(""));
    // Read before the next drawing selects another font into the device.
    const std::string family = platform::ResolvedFamily(window_.Device()->Font());
    // rfind at position 0 tests for a prefix, so a resolved name with something after the family
    // also passes.
    EXPECT_EQ(0U, family.rfind(gApplicationFontName.Text(), 0)) << family;
    EXPECT_TRUE(unnamed == drawIn(gApplicationFontName)) << "drawn without a name in another face";
    EXPECT_FALSE(unnamed == drawIn(LPascalString255("DejaVu Serif"))) << "the comparison sees a change of face";

    // Fonts made under the chosen families are dropped before the names and families change again.
    FreeFontCache();
    gApplicationFontName = savedApplication;
    gSystemFontName = savedSystem;
    platform::SetSymbolFontFamily(platform::kFallbackFontFamily);
    platform::SetDefaultFontFamily(platform::kFallbackFontFamily);
}

TEST_F(DrawTextRenderTest, TruncatedDejaVuTextFitsItsWidth)
{
    REQUIRE_DEJAVU();
    UseFont("DejaVu Sans", 13);
    for (std::int16_t width : {20, 57, 90, 141}) {
        SCOPED_TRACE(width);
        // Truncation changes the string in place, so each width starts from the full text.
        LPascalString255 text("The Andromeda galaxy, Messier 31, in Andromeda");
        // The result 1 means the text was shortened; the three dots count towards the width.
        EXPECT_EQ(1, TruncatePStringToWidth(width, text));
        EXPECT_TRUE(text.Text().ends_with("..."));
        EXPECT_LE(gDrawContext.StringWidth(text.RawString()), width);
    }
}

} // namespace
