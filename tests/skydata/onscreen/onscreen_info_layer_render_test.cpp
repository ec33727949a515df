/*
 * Draws the information layer into a 640 x 480 image and checks both the lines it writes and the
 * pixels it changes. A subclass notes each line with its cursor before handing it to the real
 * drawing, and a fixed-width measurer stands in for real fonts, so that positions can be worked
 * out by hand. The tests set options, call Draw and then look at the noted lines, at the layer's
 * cursor, or at the difference between two grabs of the image.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "astro/sky_messages.h"
#include "astro/standard_projection.h"
#include "platform/text_measure.h"
#include "skydata/onscreen/onscreen_info_layer.h"
#include "skydata/onscreen/onscreen_info_options.h"
#include "tests/astro/surface_location_fixture.h"
#include "tests/graphics/image_test_support.h"
#include "tests/support/changed_bounds.h"
#include "tests/support/program_resources.h"

namespace {

constexpr std::int16_t kViewWidth = 640;
constexpr std::int16_t kViewHeight = 480;
constexpr std::int32_t kCharWidth = 6;
constexpr platform::FontMetricsInfo kFont {10, 3, 6, 2};
// Has to agree with the line spacing the layer works out from kFont; a change to the font's
// figures needs a change here.
constexpr std::int16_t kLineHeight = 15;

// The real layer, keeping each line it writes with the cursor it was
// written at.
class LineRecordingLayer : public TOnscreenInfoLayer {
public:
    struct Line {
        std::string text;
        std::int16_t baseline;
        std::int16_t anchor;
    };

    using TOnscreenInfoLayer::TOnscreenInfoLayer;

    void DrawLine(const LPascalString& text) override
    {
        // Noted before the real call, while lineV and lineH still belong to this line; the cursor
        // moves on to the next one as lines are written.
        lines.push_back({std::string(text.Text()), lineV, lineH});
        TOnscreenInfoLayer::DrawLine(text);
    }

    std::vector<Line> lines;
};

// The information layer of a sky on the Earth, drawn into a 640 x 480 image
// with fixed-width text: every character 6 pixels, lines 15 pixels apart.
class OnscreenInfoTest : public SurfaceSky {
protected:
    OnscreenInfoTest()
    {
        Place(4);
        // The projection takes the state's reference frames and the view takes the projection, so
        // they are built in this order. The last figure is the scale, 1000 pixels per radian.
        projection_ = std::make_unique<TStandardProjection>(SkyViewSize {kViewHeight, kViewWidth}, 0.0, 0.0, 1000.0,
                                                            state_.GetReferenceFrames());
        view_ = std::make_unique<FakeSkyView>(&state_, projection_.get());
        view_->frame = LongRect {0, 0, kViewHeight, kViewWidth};
        view_->topViewFrame = Rect16 {0, 0, 700, kViewWidth};
        layer_ = std::make_unique<LineRecordingLayer>(state_, type_);
        options().Show();
    }

    TOnscreenInfoOptions& options() { return *layer_->infoOptions; }

    void Draw(bool quick = false)
    {
        ASSERT_TRUE(canvas_.ok);
        // The image is left in drawing mode from one call to the next, so drawing is begun only
        // when it is not already under way.
        if (!canvas_.image.IsDrawing()) {
            canvas_.image.BeginDrawing();
        }
        // The noted lines start afresh with each draw, but the image is not cleared: new pixels
        // land on top of the old ones.
        layer_->lines.clear();
        layer_->Draw(*view_, canvas_.image, {0, 0, kViewHeight, kViewWidth}, quick);
        canvas_.image.BeginPixelAccess();
    }

    std::vector<std::uint32_t> Pixels()
    {
        if (!canvas_.image.IsDrawing()) {
            canvas_.image.BeginDrawing();
        }
        canvas_.image.BeginPixelAccess();
        std::vector<std::uint32_t> pixels;
        for (std::int32_t v = 0; v < kViewHeight; ++v) {
            for (std::int32_t h = 0; h < kViewWidth; ++h) {
                // The mask drops the top byte, so that grabs are compared by colour alone.
                pixels.push_back(canvas_.Pixel(h, v) & 0xFFFFFF);
            }
        }
        return pixels;
    }

    // The rectangle (right and bottom inclusive) of the pixels that differ
    // between two grabs; all -1 when none does.
    static platform::DeviceRect Changed(const std::vector<std::uint32_t>& before,
                                        const std::vector<std::uint32_t>& after)
    {
        return BoundsWhere(kViewWidth, kViewHeight, [&](std::int32_t x, std::int32_t y) {
            const auto i = static_cast<std::size_t>(y * kViewWidth + x);
            return before[i] != after[i];
        });
    }

    ProgramResources resources_;
    // The measurer is declared before the scope that refers to it, as members are destroyed in
    // reverse order. The same holds for the projection before the view and the type before the
    // layer.
    platform::FixedWidthMeasurer measurer_ {kCharWidth, kFont};
    platform::ScopedTextMeasurer measuring_ {measurer_};
    std::unique_ptr<TStandardProjection> projection_;
    std::unique_ptr<FakeSkyView> view_;
    TOnscreenInfoLayerType type_;
    std::unique_ptr<LineRecordingLayer> layer_;
    image_test::SmallImage canvas_ {kViewWidth, kViewHeight};
};

TEST_F(OnscreenInfoTest, TheDefaultsWriteTheNameAndTheUniversalTime)
{
    Draw();
    ASSERT_EQ(layer_->lines.size(), 2u);
    EXPECT_EQ(layer_->lines[0].text, "Viewing from Earth");
    EXPECT_NE(layer_->lines[1].text.find("2000"), std::string::npos) << layer_->lines[1].text;

    // The flag on the type matters only for a quick draw: with it still set, the full draw below
    // writes both lines again.
    type_.quickHide = true;
    Draw(true);
    EXPECT_TRUE(layer_->lines.empty()) << "hidden while scrolling";
    Draw(false);
    EXPECT_EQ(layer_->lines.size(), 2u);
    options().Hide();
    Draw();
    EXPECT_TRUE(layer_->lines.empty());
}

TEST_F(OnscreenInfoTest, EachCornerPlacesTheBlockOnScreenAndOnPaper)
{
    struct Case {
        std::uint16_t corner;
        bool printing;
        std::int16_t firstBaseline;
        std::int16_t step;
        std::int16_t anchor;
    };
    // 480 + 10 + 15 = 505, a baseline below the view itself.
    const std::int16_t below = kViewHeight + kFont.ascent + 15;
    // On screen, corners 0 and 1 start at baseline 15 and grow down, while 2 and 3 start at 465
    // and grow up. The anchor is 7 for the left corners and 640 - 7 = 633 for the right ones. On
    // paper the block goes below the view and grows down from any corner, which then decides only
    // the side.
    const Case cases[] {
        {0, false, kFont.ascent + 5, kLineHeight, 7},
        {1, false, kFont.ascent + 5, kLineHeight, kViewWidth - 7},
        {2, false, kViewHeight - kLineHeight, -kLineHeight, 7},
        {3, false, kViewHeight - kLineHeight, -kLineHeight, kViewWidth - 7},
        {0, true, below, kLineHeight, 7},
        {1, true, below, kLineHeight, kViewWidth - 7},
        {2, true, below, kLineHeight, 7},
        {3, true, below, kLineHeight, kViewWidth - 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "corner " << c.corner << (c.printing ? " printing" : " on screen"));
        options().corner = c.corner;
        view_->printing = c.printing;
        Draw();
        ASSERT_EQ(layer_->lines.size(), 2u);
        EXPECT_EQ(layer_->lines[0].baseline, c.firstBaseline);
        EXPECT_EQ(layer_->lines[1].baseline, c.firstBaseline + c.step);
        EXPECT_EQ(layer_->lines[0].anchor, c.anchor);
        // The cursor ends one step past the last line: corner 2 on screen writes at 465 and 450
        // and stops at 435.
        EXPECT_EQ(layer_->lineV, c.firstBaseline + 2 * c.step);
    }
}

TEST_F(OnscreenInfoTest, TheOrientationMarksTakeOneAndAHalfLinesAndTwoMore)
{
    Draw();
    const std::int16_t plain = layer_->lineV;
    options().showOrientation = true;
    Draw();
    // 1.5 * 15 = 22.5 is cut to 22, and two more lines make 52.
    EXPECT_EQ(layer_->lineV - plain, static_cast<std::int32_t>(1.5 * kLineHeight) + 2 * kLineHeight);
    options().corner = 3;
    Draw();
    const std::int16_t upward = layer_->lineV;
    options().showOrientation = false;
    Draw();
    // Growing up, the truncated position rounds away from the block.
    const std::int16_t cursor = layer_->lineV;
    // From a cursor of 435, 435 - 22.5 = 412.5 is cut to 412, which is 23 away instead of 22, so
    // the marks take 53 pixels going up.
    EXPECT_EQ(cursor - upward, cursor - static_cast<std::int32_t>(cursor - 1.5 * kLineHeight) + 2 * kLineHeight);
}

TEST_F(OnscreenInfoTest, TheIndicatorCircleAndItsDiameterSitInTheMiddle)
{
    // The default lines are turned off so that the circle alone changes pixels.
    options().showLocationName = false;
    options().showUniversalDateTime = false;
    const std::vector<std::uint32_t> blank = Pixels();
    options().showIndicator = true;
    options().showIndicatorDiameter = false;
    Draw();
    const std::vector<std::uint32_t> circle = Pixels();
    const platform::DeviceRect ring = Changed(blank, circle);
    const std::int32_t ch = kViewWidth / 2;
    const std::int32_t cv = kViewHeight / 2;
    // 7 degrees at 1000 pixels per radian: 122 pixels across, r = 61.
    EXPECT_EQ(ring.left, ch - 61);
    EXPECT_EQ(ring.top, cv - 61);
    // The right and bottom edges may be a pixel off, depending on how the outline is rasterised.
    EXPECT_NEAR(ring.right, ch + 61, 1);
    EXPECT_NEAR(ring.bottom, cv + 61, 1);

    options().showIndicatorDiameter = true;
    Draw();
    // The circle is drawn again over itself, so only the text differs from the earlier grab.
    const platform::DeviceRect text = Changed(circle, Pixels());
    // Changed gives -1 when nothing differs, so this stops the test if no text was drawn.
    ASSERT_GE(text.left, 0);
    EXPECT_GE(text.left, ch + 46);
    EXPECT_LE(text.left, ch + 48) << "the text starts at (+46, -46)";
    EXPECT_LE(text.bottom, cv - 46 + kFont.descent + 2);

    Changed(blank, blank);
    // (640 + 480) / 1000 = 1.12 radians, which is 1120 pixels at this scale and wider than the
    // view.
    options().indicatorDiameter = (kViewWidth + kViewHeight) / 1000.0;
    options().showIndicatorDiameter = false;
    canvas_.image.BeginDrawing();
    // The circle and text from above are still in the image, so it is blackened before the next
    // comparison.
    canvas_.image.GetDevice()->FillRectangle({0, 0, kViewWidth, kViewHeight}, platform::DeviceBrush::Solid(0));
    const std::vector<std::uint32_t> cleared = Pixels();
    Draw();
    EXPECT_EQ(Changed(cleared, Pixels()).left, -1) << "a circle wider than the view is not drawn";
}

TEST_F(OnscreenInfoTest, MeasuringWhilePrintingGivesTheHeightAndTouchesNoPixel)
{
    options().Hide();
    EXPECT_EQ(layer_->MeasureHeight(*view_), 0);
    options().Show();
    options().showOrientation = true;
    options().showFieldOfView = true;
    view_->fieldOfView = std::pair {0.64, 0.48};
    // Printing makes the block grow down from any corner, so the height compared at the end is
    // positive.
    view_->printing = true;
    const std::vector<std::uint32_t> before = Pixels();
    const std::int16_t height = layer_->MeasureHeight(*view_);
    EXPECT_EQ(Changed(before, Pixels()).left, -1) << "measuring draws nothing";
    // Three lines, for the name, the time and the field of view, make 45; the orientation marks
    // add 22 + 30, giving 97.
    EXPECT_EQ(height, 3 * kLineHeight + static_cast<std::int32_t>(1.5 * kLineHeight) + 2 * kLineHeight);
    Draw();
    // A real draw has to move the cursor by just the height that was measured.
    EXPECT_EQ(layer_->lineV - layer_->firstLineV, height);
}

} // namespace
