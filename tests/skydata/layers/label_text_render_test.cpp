/*
 * Checks how one label is drawn: a mark before the text, the text itself, and for one style a mark
 * after it. The steps are linked by the pen, which each leaves where the next begins, so the tests
 * read the pen position as well as the changed pixels. The last tests go through a selection's
 * DrawLabel, which projects its direction, skips points far off the view and only then asks for
 * the name. Points are written v before h, while MoveTo and the pixel reads take h first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <vector>

#include "astro/frame_codes.h"
#include "astro/standard_projection.h"
#include "framework/core/pascal_string.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_state_savers.h"
#include "framework/drawing/text_style.h"
#include "platform/graphics_world.h"
#include "platform/text_measure.h"
#include "skydata/layers/label_text.h"
#include "tests/support/changed_bounds.h"
#include "tests/support/device_colours.h"
#include "tests/support/sky_fakes.h"
#include "tests/support/sky_test_selection.h"

namespace {

constexpr std::int16_t kLabelWorldHeight = 40;
constexpr std::int16_t kLabelWorldWidth = 80;

// Black drawing into a small white graphics world.
class LabelRenderTest : public ::testing::Test {
protected:
    LabelRenderTest()
    {
        ChooseDefaultFonts();
        world_ = platform::NewGraphicsWorld({0, 0, kLabelWorldHeight, kLabelWorldWidth});
        device_ = platform::WorldDevice(world_);
        gDrawContext.SetGWorld(platform::WorldPort(world_), device_);
        gDrawContext.SetDC(nullptr, device_);
        ResetDrawState();
        Clear();
    }

    // The global context must drop its pointers to the world before the world goes away.
    ~LabelRenderTest() override
    {
        gDrawContext.SetDC(nullptr, nullptr);
        gDrawContext.SetGWorld(platform::DefaultScreenPort(), nullptr);
        platform::DisposeGraphicsWorld(world_);
    }

    void Clear() { gDrawContext.EraseRect({0, 0, kLabelWorldHeight, kLabelWorldWidth}); }
    // Takes h before v, the reverse of the order in which a Point16 is written.
    bool Black(std::int32_t h, std::int32_t v) const { return device_->PixelAt(h, v) == kDeviceBlack; }
    Point16 Pen() const { return gDrawContext.GetPort()->penLocation; }

    // The smallest rectangle holding every pixel that is not white (right and
    // bottom inclusive); all -1 when there is none.
    platform::DeviceRect Drawn() const { return ChangedBounds(*device_, kDeviceWhite); }

    // Collects the whole image row by row, so that two drawings can be compared even where their
    // bounds agree.
    std::vector<std::uint32_t> Pixels() const
    {
        std::vector<std::uint32_t> pixels;
        for (std::int32_t v = 0; v < kLabelWorldHeight; ++v) {
            for (std::int32_t h = 0; h < kLabelWorldWidth; ++h) {
                pixels.push_back(device_->PixelAt(h, v));
            }
        }
        return pixels;
    }

    platform::GraphicsWorld* world_ = nullptr;
    platform::ImageDevice* device_ = nullptr;
};

TEST_F(LabelRenderTest, MarksLieWhereTheirStyleAndScalePutThem)
{
    // The point is (20, 20). At scale 1 the lengths are gap 2, width 5,
    // length 7 and half 2; at 0.5 they are 1, 2, 3 and 1; at 2 (mark scale
    // 1.2) 2, 6, 8 and 3. The bounds are the pixels inside each outline.
    const struct {
        std::int16_t style;
        double scale;
        platform::DeviceRect drawn;   // left, top, right, bottom, inclusive
        Point16 pen;                  // where the text starts
    } cases[] = {
        {kLabelPointer, 0.5, {20, 20, 22, 20}, {20, 24}},
        // Seven long from one right of the point, between v - 2 and v + 2;
        // the text ten right, what LabelMarkWidth gives.
        {kLabelPointer, 1.0, {21, 19, 27, 21}, {20, 30}},
        {kLabelPointer, 2.0, {21, 17, 29, 23}, {20, 31}},
        {kLabelSlantDown, 1.0, {22, 20, 27, 22}, {20, 29}},
        {kLabelSlantUp, 1.0, {22, 18, 27, 20}, {20, 29}},
        {kLabelFlagBelow, 1.0, {20, 18, 24, 21}, {20, 27}},
        {kLabelFlagAbove, 1.0, {20, 18, 24, 22}, {20, 27}},
        {kLabelEndPointer, 1.0, {-1, -1, -1, -1}, {20, 20}},
        {kLabelNoMark, 1.0, {-1, -1, -1, -1}, {20, 22}},
    };
    // The pen advances by the gap plus the mark's extent: slants end at 20 + 2 + 7 = 29, flags at
    // 20 + 2 + 5 = 27, and no mark at 20 + 2 = 22. The end pointer leaves the pen at the point,
    // since its mark comes after the text.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " at " << c.scale);
        Clear();
        DrawLabelMark({20, 20}, c.style, c.scale);
        EXPECT_EQ(c.drawn, Drawn());
        EXPECT_EQ(c.pen.h, Pen().h);
        EXPECT_EQ(c.pen.v, Pen().v);
    }
    // These widths equal the pen's advance for the pointer and for no mark in the rows above; if
    // they drifted apart, the room reserved for a label would no longer match what is drawn.
    EXPECT_EQ(10, LabelMarkWidth(true, 1.0));
    EXPECT_EQ(2, LabelMarkWidth(false, 1.0));
}

TEST_F(LabelRenderTest, MarksAreFilledBelowScaleTwoAndOutlinedFromIt)
{
    // Each probe lies inside its mark's outline (point (20, 20)).
    const struct {
        std::int16_t style;
        double scale;
        Point16 inside;
        bool filled;
    } cases[] = {
        {kLabelPointer, 1.9, {20, 25}, true},    {kLabelPointer, 2.0, {20, 25}, false},
        {kLabelSlantDown, 1.0, {21, 25}, true},  {kLabelSlantDown, 3.0, {20, 27}, false},
        {kLabelSlantUp, 1.0, {19, 25}, true},    {kLabelSlantUp, 3.0, {20, 27}, false},
        {kLabelFlagBelow, 1.0, {21, 22}, true},  {kLabelFlagBelow, 3.0, {21, 24}, false},
        {kLabelFlagAbove, 1.0, {19, 22}, true},  {kLabelFlagAbove, 3.0, {19, 24}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " at " << c.scale);
        Clear();
        DrawLabelMark({20, 20}, c.style, c.scale);
        // An empty image would also leave the probe white, so the outlined rows first need proof
        // that something was drawn.
        EXPECT_NE(-1, Drawn().left);
        EXPECT_EQ(c.filled, Black(c.inside.h, c.inside.v));
    }
}

TEST_F(LabelRenderTest, TheEndMarkFollowsTheTextOfStyleSixOnly)
{
    gDrawContext.MoveTo(40, 20);
    // The end mark has no point argument and starts from the pen, which is why the pen is set
    // first.
    DrawLabelEndMark(kLabelPointer, 1.0);
    EXPECT_EQ((platform::DeviceRect {-1, -1, -1, -1}), Drawn());

    // Moved by (gap, -half) to (42, 18), then to (49, 20), (42, 22) and back.
    DrawLabelEndMark(kLabelEndPointer, 1.0);
    EXPECT_EQ((platform::DeviceRect {42, 19, 48, 21}), Drawn());
    EXPECT_TRUE(Black(42, 20));
    Clear();
    gDrawContext.MoveTo(40, 20);
    DrawLabelEndMark(kLabelEndPointer, 2.0);
    EXPECT_FALSE(Black(45, 20)) << "outlined at scale 2";
    // The left edge is still at 42, as the gap is 2 at scale 2 as well; only the inside has become
    // white.
    EXPECT_TRUE(Black(42, 20));
}

TEST_F(LabelRenderTest, TextStartsAfterTheMarkAndEmptyNamesDrawNothing)
{
    constexpr std::int32_t kByteWidth = 6;
    platform::FixedWidthMeasurer measurer(kByteWidth, {9, 3, 6, 1});
    // Replaces the text measurer until the end of the test, so widths do not depend on a font. The
    // measurer is declared first and therefore outlives its installation.
    const platform::ScopedTextMeasurer installed(measurer);
    const LTextStyle traits;
    const struct {
        std::int16_t style;
        double scale;
    } cases[] = {{kLabelPointer, 0.5}, {kLabelPointer, 1.0}, {kLabelPointer, 2.0}, {kLabelNoMark, 1.0},
                 {kLabelFlagBelow, 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " at " << c.scale);
        Clear();
        DrawLabelMark({20, 20}, c.style, c.scale);
        // The mark drawn alone tells where the text should start, so the check needs no table of
        // its own. For the pointer at scale 1 that is 30, and two bytes of 6 then bring the pen to
        // 42.
        const std::int16_t textStart = Pen().h;
        Clear();
        DrawLabelText({20, 20}, LPascalString255("AB"), c.style, traits, c.scale);
        EXPECT_EQ(textStart + 2 * kByteWidth, Pen().h);
        EXPECT_EQ(20, Pen().v) << "the pen comes back up after the text";
        EXPECT_NE(-1, Drawn().left);
        Clear();
        // The first letter is switched to Greek but is still one byte, so the advance is the same
        // as for plain text.
        DrawSymbolLabelText({20, 20}, LPascalString255("aB"), c.style, traits, c.scale);
        EXPECT_EQ(textStart + 2 * kByteWidth, Pen().h);
    }

    // The plain call uses a style with its mark before the text and the symbol call one with its
    // mark after it, so a stray mark at either end would show. The pen staying at 5 shows that an
    // empty name returns before any move.
    for (const bool symbol : {false, true}) {
        Clear();
        gDrawContext.MoveTo(5, 5);
        if (symbol) {
            DrawSymbolLabelText({20, 20}, LPascalString255(""), kLabelEndPointer, traits, 1.0);
        } else {
            DrawLabelText({20, 20}, LPascalString255(""), kLabelPointer, traits, 1.0);
        }
        EXPECT_EQ((platform::DeviceRect {-1, -1, -1, -1}), Drawn());
        EXPECT_EQ(5, Pen().h);
    }
}

TEST_F(LabelRenderTest, SymbolLabelsDrawTheirFirstLetterInGreek)
{
    const LTextStyle traits;
    DrawLabelText({4, 30}, LPascalString255("aOri"), kLabelNoMark, traits, 2.0);
    const std::vector<std::uint32_t> latin = Pixels();
    // If the Latin text were blank, any drawing at all would pass the comparison below.
    EXPECT_NE(-1, Drawn().left);
    Clear();
    // Point, text, style and scale match the first call, so a difference in pixels can only come
    // from the symbol variant.
    DrawSymbolLabelText({4, 30}, LPascalString255("aOri"), kLabelNoMark, traits, 2.0);
    EXPECT_NE(latin, Pixels());
}

// A named point whose display name is asked for only when its label is
// about to be drawn.
class NameCountingPoint : public TestSelection<NameCountingPoint> {
public:
    explicit NameCountingPoint(const FixedVector3& place) : place_(place) {}
    // The direction is fixed and ignores the state and the last argument, so the test alone
    // decides where the point lands.
    void GetDirection(TSkyStateInterface&, FixedVector3& out, double) override { out = place_; }
    void GetName(LPascalString& out, TSkyStateLayersInterface&) override
    {
        ++namesAsked;
        out = "Vega";
    }

    // Tells whether drawing got as far as the text, even for a label that lies outside the small
    // world and leaves no pixel.
    int namesAsked = 0;

private:
    FixedVector3 place_;
};

TEST_F(LabelRenderTest, SelectionLabelsFarOffTheViewAreNotDrawn)
{
    FakeSkyApplication application;
    FakeSkyState state;
    TStandardProjection projection({kLabelWorldHeight, kLabelWorldWidth}, 0.0, 0.0, 1.0e7, state.GetReferenceFrames());
    // The scale must be taken as given: 30000 pixels are then only about 0.003 radians, so points
    // that far off the view can still be projected.
    ASSERT_EQ(1.0e7, projection.GetScale());
    FakeSkyView view(&state, &projection);
    // Points wanted; the projection puts them within a pixel.
    const Point16 wanted[] = {{20, 10}, {20, 29998}, {20, 30002}, {20, -30002}, {30002, 10}, {-30002, 10}};
    for (const Point16 want : wanted) {
        SCOPED_TRACE(testing::Message() << want.v << ", " << want.h);
        FixedVector3 direction;
        projection.ScreenToSkyAnyway(want, kFrameEquatorJ2000, direction);
        Point16 projected;
        ASSERT_TRUE(projection.SkyToScreenShort(kFrameEquatorJ2000, direction, projected));
        ASSERT_LE(std::abs(projected.h - want.h), 1);
        ASSERT_LE(std::abs(projected.v - want.v), 1);
        const bool near = std::abs(want.h) < 30000 && std::abs(want.v) < 30000;
        Clear();
        NameCountingPoint point(direction);
        point.DrawLabel(view, false);
        // The point at 29998 is near enough for its name to be asked for, though its label falls
        // outside the 80-pixel world.
        EXPECT_EQ(near ? 1 : 0, point.namesAsked);
        EXPECT_EQ(want.h == 10 && want.v == 20, Drawn().left >= 0) << "only the first lies in the world";
    }

    FixedVector3 direction;
    projection.ScreenToSkyAnyway({20, 10}, kFrameEquatorJ2000, direction);
    // The opposite direction lies behind the projection's centre, so there is no screen point to
    // label.
    const FixedVector3 behind {-direction.x, -direction.y, -direction.z};
    NameCountingPoint hidden(behind);
    Clear();
    hidden.DrawLabel(view, false);
    EXPECT_EQ(0, hidden.namesAsked);
    NameCountingPoint erased(direction);
    erased.DrawLabel(view, true);
    EXPECT_EQ(0, erased.namesAsked);
    // The view counts over the whole test, so 1 means that only the erasing call asked for a
    // refresh and the drawing ones did not.
    EXPECT_EQ(1, view.refreshed);
    EXPECT_EQ((platform::DeviceRect {-1, -1, -1, -1}), Drawn());
}

TEST_F(LabelRenderTest, SelectionLabelsTakeTheirMarkFromThePreference)
{
    FakeSkyApplication application;
    FakeSkyState state;
    TStandardProjection projection({kLabelWorldHeight, kLabelWorldWidth}, 0.0, 0.0, -1.0,
                                   state.GetReferenceFrames());
    FakeSkyView view(&state, &projection);
    FixedVector3 direction;
    projection.ScreenToSkyAnyway({20, 10}, kFrameEquatorJ2000, direction);
    NameCountingPoint point(direction);
    Point16 at;
    // The probe below uses the projected point, since rounding may put it a pixel away from the
    // one wanted.
    ASSERT_TRUE(point.ProjectToView(view, at));

    for (const std::uint8_t mark : {std::uint8_t {1}, std::uint8_t {0}}) {
        SCOPED_TRACE(static_cast<int>(mark));
        application.labelMark = mark;
        Clear();
        point.DrawLabel(view, false);
        // The pointer's tip lies one right of the point, where no text is.
        EXPECT_EQ(mark != 0, Black(at.h + 1, at.v));
        // Without the mark the text must still appear; otherwise a label dropped altogether would
        // pass the check above.
        EXPECT_NE(-1, Drawn().left);
    }
}

} // namespace
