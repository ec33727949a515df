/*
 * Checks text truncation, line breaking, wrapped text boxes and aligned strings by plain
 * arithmetic instead of real fonts. A fixed-width measurer makes each byte 6 pixels wide, so the
 * expected positions and cuts can be worked out by hand. For the drawing tests a recording device
 * is attached to the shared draw context, and it lists the strings it is given with their
 * positions. The measurer has to be in place before any layout runs, and the device has to be
 * detached before it is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/drawing/draw_context.h"
#include "framework/drawing/text_layout.h"
#include "platform/bitmap.h"
#include "platform/text_measure.h"

namespace {

using platform::DevicePoint;
using platform::DeviceRect;

// Every byte 6 px wide; ascent 9, descent 3, leading 1.
constexpr std::int32_t kByteWidth = 6;
// Ascent, descent and leading add up to 9 + 3 + 1 = 13, the distance between two baselines.
constexpr platform::FontMetricsInfo kMetrics {9, 3, 6, 1};

// A device that only records the text it is asked to draw, where.
class TextRecordingDevice final : public platform::DrawDevice {
public:
    struct Drawn {
        std::int32_t x;
        std::int32_t y;
        std::string text;
    };
    std::vector<Drawn> drawn;

    DeviceRect Bounds() const override { return {0, 0, 1000, 1000}; }
    platform::DevicePen SelectPen(const platform::DevicePen& pen) override { return std::exchange(pen_, pen); }
    platform::DevicePen Pen() const override { return pen_; }
    platform::DeviceBrush SelectBrush(const platform::DeviceBrush& brush) override { return std::exchange(brush_, brush); }
    platform::DeviceBrush Brush() const override { return brush_; }
    platform::FontHandle SelectFont(platform::FontHandle font) override { return std::exchange(font_, font); }
    platform::FontHandle Font() const override { return font_; }
    platform::DeviceColour SetTextColour(platform::DeviceColour c) override { return std::exchange(text_, c); }
    platform::DeviceColour TextColour() const override { return text_; }
    platform::DeviceColour SetBackgroundColour(platform::DeviceColour c) override { return std::exchange(back_, c); }
    platform::DeviceColour BackgroundColour() const override { return back_; }
    platform::BackgroundMode SetBackgroundMode(platform::BackgroundMode m) override { return std::exchange(mode_, m); }
    platform::BackgroundMode GetBackgroundMode() const override { return mode_; }
    platform::RasterOp SetRasterOp(platform::RasterOp op) override { return std::exchange(op_, op); }
    platform::RasterOp GetRasterOp() const override { return op_; }
    platform::FillRule SetFillRule(platform::FillRule r) override { return std::exchange(rule_, r); }
    platform::FillRule GetFillRule() const override { return rule_; }
    void SetClip(platform::RegionHandle) override {}
    void ClipToRect(const DeviceRect&) override {}
    void CopyClip(platform::RegionHandle) const override {}
    // Nothing is really saved: a restore reports success but leaves the selected objects as they
    // are.
    int SaveState() override { return 1; }
    bool RestoreState(int) override { return true; }
    void SetPosition(std::int32_t x, std::int32_t y) override { position_ = {x, y}; }
    DevicePoint Position() const override { return position_; }
    // Moves the position to the line's end without drawing, so that a following line would start
    // from there.
    void DrawLine(std::int32_t x, std::int32_t y) override { position_ = {x, y}; }
    void PutPixel(std::int32_t, std::int32_t, platform::DeviceColour) override {}
    void DrawRectangle(const DeviceRect&) override {}
    void DrawEllipse(const DeviceRect&) override {}
    void DrawPolygon(const DevicePoint*, std::int32_t) override {}
    void PaintRegionArea(platform::RegionHandle) override {}
    void FillRectangle(const DeviceRect&, const platform::DeviceBrush&) override {}
    void InvertRectangle(const DeviceRect&) override {}
    void DrawTextAt(std::int32_t x, std::int32_t y, std::string_view bytes) override
    {
        // The bytes are copied, since a string view does not keep the caller's text alive. Neither
        // the clip nor the bounds are looked at, so text beyond x = 1000 is recorded too.
        drawn.push_back({x, y, std::string(bytes)});
    }
    // Asks the same platform measurer that the fixture replaces, so the device also counts 6
    // pixels a byte.
    std::int32_t MeasureText(std::string_view bytes) const override { return platform::MeasureTextWidth(font_, bytes); }
    platform::FontMetricsInfo MeasureFont() const override { return platform::MeasureFontMetrics(font_); }
    void DrawImageScaled(const platform::Bitmap&, const DeviceRect&) override {}
    void CopyImage(const platform::Bitmap&, std::int32_t, std::int32_t) override {}
    void ScrollPixels(const DeviceRect&, std::int32_t, std::int32_t, platform::RegionHandle) override {}
    platform::Bitmap ReadPixels(const DeviceRect&) override { return {}; }

private:
    platform::DevicePen pen_;
    platform::DeviceBrush brush_;
    platform::FontHandle font_ = nullptr;
    platform::DeviceColour text_ = 0;
    platform::DeviceColour back_ = 0;
    platform::BackgroundMode mode_ = platform::BackgroundMode::Opaque;
    platform::RasterOp op_ = platform::RasterOp::Copy;
    platform::FillRule rule_ = platform::FillRule::EvenOdd;
    DevicePoint position_;
};

class TextLayoutTest : public ::testing::Test {
protected:
    // scoped_ is built from measurer_, so measurer_ must stay declared before it; members are
    // constructed in that order and destroyed in reverse.
    TextLayoutTest() : measurer_(kByteWidth, kMetrics), scoped_(measurer_) {}
    // The body runs before device_ is destroyed, so the shared context is not left pointing at a
    // dead device.
    ~TextLayoutTest() override { gDrawContext.SetDC(nullptr, nullptr); }

    platform::FixedWidthMeasurer measurer_;
    platform::ScopedTextMeasurer scoped_;
    TextRecordingDevice device_;
};

TEST_F(TextLayoutTest, TruncationTable)
{
    struct Case {
        const char* name;
        std::string text;
        std::int16_t width;
        std::int16_t result;
        std::string expected;
    };
    // The ellipsis takes 18 pixels. Below that the result is -1 and the text becomes the bare
    // ellipsis; 0 means the text was left alone and 1 that it was cut. Text must be narrower than
    // the width to fit: 9 * 6 = 54 fits in 55 but not in 54, where (54 - 18) / 6 = 6 characters
    // stay. At 1530 pixels there would be room for 252 characters, yet the cut keeps no more than
    // 249.
    const Case cases[] = {
        {"narrower than the ellipsis", "Andromeda", 17, -1, "..."},
        {"zero width", "Andromeda", 0, -1, "..."},
        {"empty text in zero width", "", 0, -1, "..."},
        {"fits", "Andromeda", 55, 0, "Andromeda"},
        {"exactly as wide is truncated", "Andromeda", 54, 1, "Androm..."},
        {"one character short", "Andromeda", 53, 1, "Andro..."},
        {"only the ellipsis fits", "Andromeda", 18, 1, "..."},
        {"room for one character", "Andromeda", 24, 1, "A..."},
        {"longest string", std::string(255, 'x'), 1530, 1, std::string(249, 'x') + "..."},
        {"longest string, a little shorter", std::string(255, 'x'), 1527, 1, std::string(249, 'x') + "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LPascalString255 text(c.text.data(), static_cast<std::int32_t>(c.text.size()));
        EXPECT_EQ(c.result, TruncatePStringToWidth(c.width, text));
        EXPECT_EQ(c.expected, text.Text());
        if (c.result != 0) {
            // The ellipsis is written even where it does not fit, so a result may be 18 pixels
            // wide in a narrower space.
            EXPECT_LE(gDrawContext.StringWidth(text.RawString()), std::max<std::int16_t>(c.width, 18));
        }
    }
}

// With everything measuring zero, the text counts as exactly as wide as the space and is cut, but
// no character has to go to make room for the ellipsis.
TEST_F(TextLayoutTest, TruncationSurvivesAMeasurerAnsweringZero)
{
    platform::FixedWidthMeasurer nothing(0, kMetrics);
    platform::ScopedTextMeasurer scoped(nothing);
    LPascalString255 text("Andromeda");
    EXPECT_EQ(1, TruncatePStringToWidth(0, text));
    EXPECT_EQ("Andromeda...", text.Text());
}

TEST_F(TextLayoutTest, LineBreakTable)
{
    struct Case {
        const char* name;
        std::string text;
        std::int32_t widthPixels;
        std::int16_t kind;
        std::int32_t count;
    };
    // The whole text must be narrower than the line, so 42 pixels do not hold the 42-pixel "the
    // sky". A word break counts the space but only measures the text before it: "the night" takes
    // 54 of 60 pixels and the count is 10. Inside a word an exact fit is enough, 6 * 6 = 36, and
    // at least one byte is taken. A break inside a word never passes 255 bytes, although 1600 / 6
    // would allow 266.
    const Case cases[] = {
        {"everything fits", "the sky", 43, kLineBreakAllFits, 7},
        {"exactly as wide breaks", "the sky", 42, kLineBreakAtWord, 4},
        {"word break includes the space", "the night sky", 60, kLineBreakAtWord, 10},
        {"last space whose text before it fits", "a b c d e f", 40, kLineBreakAtWord, 6},
        {"first word too wide breaks inside it", "Andromeda galaxy", 40, kLineBreakInWord, 6},
        {"inside the word, exactly fitting", "Andromeda", 36, kLineBreakInWord, 6},
        {"at least one character", "Andromeda", 3, kLineBreakInWord, 1},
        {"long word whose first 255 bytes fit", std::string(300, 'w'), 1600, kLineBreakInWord, 255},
        {"long word that does not fit", std::string(300, 'w'), 100, kLineBreakInWord, 16},
        {"long text that fits", std::string(300, 'w'), 1801, kLineBreakAllFits, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto* text = reinterpret_cast<const unsigned char*>(c.text.data());
        const auto length = static_cast<std::int32_t>(c.text.size());
        // Starts at a value no break can give, so a count that was never written shows up.
        std::int32_t count = -1;
        // Widths are passed as 16.16 fixed point, hence the factor 65536; the largest, 1801
        // pixels, still fits 32 bits.
        EXPECT_EQ(c.kind, FindLineBreak(text, length, c.widthPixels * 65536, length, count));
        EXPECT_EQ(c.count, count);
        if (c.kind == kLineBreakInWord) {
            EXPECT_TRUE(count == 1 || count * kByteWidth <= c.widthPixels);
        }
    }
}

TEST_F(TextLayoutTest, TextBoxWrapsAlignsAndStopsAtTheBottom)
{
    TextRecordingDevice& device = device_;
    gDrawContext.SetDC(nullptr, &device);
    // With the origin at zero, box coordinates and recorded device coordinates are the same.
    platform::SetPortOrigin(0, 0);
    const std::string text = "one two three four five six";
    struct Case {
        const char* name;
        std::int16_t justification;
        std::int16_t bottom;
        std::vector<TextRecordingDevice::Drawn> expected;
    };
    // Lines are 13 px apart; the first baseline is at 10 + 9 + 1 = 20.
    const Case cases[] = {
        {"left", 0, 60, {{10, 11, "one two "}, {10, 24, "three "}, {10, 37, "four five "}, {10, 50, "six"}}},
        {"left, the other code", -2, 60, {{10, 11, "one two "}, {10, 24, "three "}, {10, 37, "four five "}, {10, 50, "six"}}},
        {"right", -1, 60, {{22, 11, "one two "}, {34, 24, "three "}, {10, 37, "four five "}, {52, 50, "six"}}},
        {"centred", 1, 60, {{16, 11, "one two "}, {22, 24, "three "}, {10, 37, "four five "}, {31, 50, "six"}}},
        {"stops when the next baseline is below", 0, 58, {{10, 11, "one two "}, {10, 24, "three "}, {10, 37, "four five "}}},
        {"a baseline on the bottom still draws", 0, 59, {{10, 11, "one two "}, {10, 24, "three "}, {10, 37, "four five "}, {10, 50, "six"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device.drawn.clear();
        DrawTextBox(text.data(), static_cast<std::int32_t>(text.size()), {10, 10, c.bottom, 70}, c.justification);
        // Must stop the test on a mismatch, because the loop below indexes both lists by the
        // expected size.
        ASSERT_EQ(c.expected.size(), device.drawn.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(c.expected[i].x, device.drawn[i].x) << i;
            EXPECT_EQ(c.expected[i].y, device.drawn[i].y) << i;
            EXPECT_EQ(c.expected[i].text, device.drawn[i].text) << i;
        }
    }

    // A 300-byte line that fits is drawn in pieces on one baseline.
    device.drawn.clear();
    const std::string wide(300, 'w');
    // The line measures 1800 pixels and so fits in 2000, but it goes out as 255 and then 45 bytes,
    // the second piece starting at 255 * 6 = 1530.
    DrawTextBox(wide.data(), 300, {0, 0, 20, 2000}, 0);
    ASSERT_EQ(2u, device.drawn.size());
    EXPECT_EQ(255u, device.drawn[0].text.size());
    EXPECT_EQ(45u, device.drawn[1].text.size());
    EXPECT_EQ(0, device.drawn[0].x);
    EXPECT_EQ(255 * kByteWidth, device.drawn[1].x);
    EXPECT_EQ(device.drawn[0].y, device.drawn[1].y);
}

TEST_F(TextLayoutTest, AlignedStringsEndAtOrAreCentredOnH)
{
    TextRecordingDevice& device = device_;
    gDrawContext.SetDC(nullptr, &device);
    platform::SetPortOrigin(0, 0);
    const LPascalString255 text("abcde");   // 30 px
    // Code 1 ends the text at h, 100 - 30 = 70; code 2 centres it, 100 - 15 = 85; code 0 starts it
    // at h. These are not DrawTextBox's codes, where 1 means centred.
    DrawPStringAligned(100, 50, text, 1);
    DrawPStringAligned(100, 50, text, 2);
    DrawPStringAligned(100, 50, text, 0);
    ASSERT_EQ(3u, device.drawn.size());
    EXPECT_EQ(70, device.drawn[0].x);
    EXPECT_EQ(85, device.drawn[1].x);
    EXPECT_EQ(100, device.drawn[2].x);
    // The given v is the baseline, so the top of the text is 50 - 9 = 41.
    EXPECT_EQ(41, device.drawn[0].y);
}

} // namespace
