/*
 * Checks a bounded list of labels from filling to drawing. Adding keeps the items sorted from
 * bright to faint and drops the faintest; drawing then walks them in that order, so a fainter
 * label gives way to the brighter ones already placed. A label that overlaps may move aside once,
 * which also changes its mark, and is left out if it still collides. The first tests call the list
 * directly, while the fixture draws into an offscreen world and reads back both the items and the
 * pixels.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/pascal_string.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_state_savers.h"
#include "framework/drawing/text_style.h"
#include "platform/graphics_world.h"
#include "skydata/layers/label_list.h"
#include "skydata/layers/label_text.h"
#include "tests/support/changed_bounds.h"
#include "tests/support/device_colours.h"
#include "tests/support/sky_fakes.h"

namespace {

constexpr std::int16_t kListWorldHeight = 120;
constexpr std::int16_t kListWorldWidth = 240;
// The mark's room at label scale 1: thresholds 5 (flag) and 2 (slant).
constexpr std::int16_t kMarkWidthAtOne = 10;

std::vector<std::int16_t> Magnitudes(const TLabelList& list)
{
    std::vector<std::int16_t> magnitudes;
    for (const LabelItem* item = list.First(); item != nullptr; item = item->next.get()) {
        magnitudes.push_back(item->magnitude);
    }
    return magnitudes;
}

// The index must be below the list's count, as the walk does not look for the end. The reference
// points into the list and holds only while the item stays in it.
const LabelItem& ItemAt(const TLabelList& list, int index)
{
    const LabelItem* item = list.First();
    while (index-- > 0) {
        item = item->next.get();
    }
    return *item;
}

// All four edges carry the same marker value in an item that was never given a place, so a partly
// set rectangle does not count as unplaced.
bool IsUnplaced(const LabelItem& item)
{
    return item.placed == Rect16{kUnplacedLabelEdge, kUnplacedLabelEdge, kUnplacedLabelEdge, kUnplacedLabelEdge};
}

TEST(LabelListTest, KeepsTheBrightestAndAnswersTheFaintestKept)
{
    TLabelList list(3);
    const std::int16_t offered[] = {500, 300, 400, 200};
    std::vector<std::int16_t> answers;
    for (const std::int16_t magnitude : offered) {
        // The third Add fills the list but still answers 32767, since nothing has been dropped.
        // The fourth pushes out 500, and from then on the answer is the faintest magnitude kept,
        // here 400.
        answers.push_back(list.Add({10, 10}, LPascalString255("x"), magnitude, false));
    }
    EXPECT_EQ((std::vector<std::int16_t>{32767, 32767, 32767, 400}), answers);
    EXPECT_EQ((std::vector<std::int16_t>{200, 300, 400}), Magnitudes(list));
    EXPECT_EQ(3, list.Count());

    // A label of equal magnitude goes before the one already kept.
    list.Add({10, 10}, LPascalString255("later"), 300, false);
    const LPascalString& second = ItemAt(list, 1).text;
    EXPECT_EQ("later", std::string(second.TextPtr(), second.TextPtr() + second.Length()));
    EXPECT_EQ((std::vector<std::int16_t>{200, 300, 300}), Magnitudes(list));
}

// Rectangles are top, left, bottom, right. A label whose left edge is not right of the other's
// moves left by its own width, so its right edge lands on its old left edge: 90 to 140 becomes 40
// to 90, not flush with the other's 100. Otherwise it moves down or up until the two just touch,
// and the rows covered before the move choose the mark: 20 - 14 = 6 is above 5 and gives the flag,
// 20 - 15 = 5 only the slant.
TEST(LabelListTest, MoveAsideChoosesTheSideAndTheMarkByTheOverlap)
{
    // The other label covers (0, 100)-(20, 160); the moved one is 20 high
    // and 50 wide. Mark width 10: the flag above an overlap of 5, the slant
    // above 2.
    const Rect16 other{0, 100, 20, 160};
    const struct {
        const char* what;
        Rect16 rect;
        bool moves;
        Rect16 moved;
        std::int16_t style;
    } cases[] = {
        {"left edge at the other's", {5, 100, 25, 150}, true, {5, 50, 25, 100}, kLabelEndPointer},
        {"left edge before the other's", {5, 90, 25, 140}, true, {5, 40, 25, 90}, kLabelEndPointer},
        {"top covered by 6", {14, 110, 34, 160}, true, {20, 110, 40, 160}, kLabelFlagBelow},
        {"top covered by 5", {15, 110, 35, 160}, true, {20, 110, 40, 160}, kLabelSlantDown},
        {"top covered by 3", {17, 110, 37, 160}, true, {20, 110, 40, 160}, kLabelSlantDown},
        {"top covered by 2", {18, 110, 38, 160}, true, {20, 110, 40, 160}, kLabelPointer},
        {"bottom covered by 6", {-14, 110, 6, 160}, true, {-20, 110, 0, 160}, kLabelFlagAbove},
        {"bottom covered by 3", {-17, 110, 3, 160}, true, {-20, 110, 0, 160}, kLabelSlantUp},
        {"bottom covered by 1", {-19, 110, 1, 160}, true, {-20, 110, 0, 160}, kLabelPointer},
        {"inside, neither edge", {-5, 110, 25, 160}, false, {-5, 110, 25, 160}, kLabelPointer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row needs a fresh list and item, because a move already made would block the next
        // one.
        TLabelList list(5);
        list.SetMarkWidth(kMarkWidthAtOne);
        LabelItem item;
        item.style = kLabelPointer;
        // MoveAside changes the rectangle in place, so it works on a copy of the row's.
        Rect16 rect = c.rect;
        EXPECT_EQ(c.moves, list.MoveAside(item, rect, other));
        EXPECT_EQ(c.moved, rect);
        EXPECT_EQ(c.style, item.style);
        // A label moves once per placement.
        EXPECT_FALSE(list.MoveAside(item, rect, other));
    }

    // A label without a mark keeps style 0 when it moves.
    TLabelList list(5);
    // The same rectangle gave a marked label the end pointer in the first row above.
    LabelItem plain;
    Rect16 rect{5, 100, 25, 150};
    EXPECT_TRUE(list.MoveAside(plain, rect, other));
    EXPECT_EQ(kLabelNoMark, plain.style);
}

// Labels drawn into a small white graphics world.
class LabelListDrawTest : public ::testing::Test {
protected:
    LabelListDrawTest()
    {
        ChooseDefaultFonts();
        world_ = platform::NewGraphicsWorld({0, 0, kListWorldHeight, kListWorldWidth});
        device_ = platform::WorldDevice(world_);
        gDrawContext.SetGWorld(platform::WorldPort(world_), device_);
        gDrawContext.SetDC(nullptr, device_);
        ResetDrawState();
        gDrawContext.EraseRect({0, 0, kListWorldHeight, kListWorldWidth});
        // The style has to be applied before the font is measured, because GetFontInfo takes no
        // style and reports on the current one.
        traits_.ApplyScaled(1.0);
        platform::FontMetricsInfo info;
        gDrawContext.GetFontInfo(info);
        // A label reaches up_ above its point and down_ below it, with the baseline a third of the
        // ascent under the point. The same integer third is taken off one and added to the other,
        // so the sum is exactly ascent plus descent: 10 and 3 give 7 and 6.
        up_ = static_cast<std::int16_t>(info.ascent - info.ascent / 3);
        down_ = static_cast<std::int16_t>(info.ascent / 3 + info.descent);
    }

    // The drawing context is global and outlives the fixture, so it must let go of the world
    // before the world is disposed of.
    ~LabelListDrawTest() override
    {
        gDrawContext.SetDC(nullptr, nullptr);
        gDrawContext.SetGWorld(platform::DefaultScreenPort(), nullptr);
        platform::DisposeGraphicsWorld(world_);
    }

    void Draw(TLabelList& list, std::int16_t symbolSize = 0, TRGBColour colour = {0, 0, 0})
    {
        // The callback ignores its argument, so all labels get the same symbol size.
        list.Draw(view_, traits_, [symbolSize](std::int16_t) { return symbolSize; }, colour);
    }

    bool Shows(platform::DeviceColour colour) const
    {
        for (std::int32_t v = 0; v < kListWorldHeight; ++v) {
            for (std::int32_t h = 0; h < kListWorldWidth; ++h) {
                if (device_->PixelAt(h, v) == colour) {
                    return true;
                }
            }
        }
        return false;
    }

    // Never passed to the list, yet its labelMark setting decides whether labels get marks, so it
    // has to live as long as the fixture.
    FakeSkyApplication application_;
    FakeSkyView view_;
    LTextStyle traits_;
    std::int16_t up_ = 0;
    std::int16_t down_ = 0;
    platform::GraphicsWorld* world_ = nullptr;
    platform::ImageDevice* device_ = nullptr;
};

TEST_F(LabelListDrawTest, CrowdedLabelsMoveAsideOnceOrAreLeftOut)
{
    TLabelList list(10);
    list.Add({60, 120}, LPascalString255("Alpha"), 100, false);
    list.Add({60, 120}, LPascalString255("Beta"), 200, false);
    // All three share one point. Alpha is the brightest and takes the place right of it, Beta the
    // left, and Gamma has no second move to make.
    list.Add({60, 120}, LPascalString255("Gamma"), 300, false);
    Draw(list);

    const LabelItem& alpha = ItemAt(list, 0);
    EXPECT_EQ(kLabelPointer, alpha.style);
    EXPECT_EQ((Rect16{static_cast<std::int16_t>(60 - up_), 120, static_cast<std::int16_t>(60 + down_),
                      static_cast<std::int16_t>(120 + gDrawContext.StringWidth(alpha.text.RawString()) +
                                                kMarkWidthAtOne)}),
              alpha.placed);
    // The second starts at the first's left edge and goes to its left.
    const LabelItem& beta = ItemAt(list, 1);
    EXPECT_EQ(kLabelEndPointer, beta.style);
    EXPECT_EQ(120, beta.placed.right);
    // The third meets the first, then, moved left, the second: not drawn.
    EXPECT_TRUE(IsUnplaced(ItemAt(list, 2)));
    EXPECT_TRUE(Shows(kDeviceBlack));
}

TEST_F(LabelListDrawTest, TheOverlapHeightChoosesTheFlagOrSlant)
{
    // The fainter label's point lies k below the brighter one's, one pixel
    // to the right, so the brighter covers its top by up + down - k.
    const struct {
        std::int16_t overlap;
        std::int16_t style;
    } cases[] = {{6, kLabelFlagBelow}, {3, kLabelSlantDown}, {2, kLabelPointer}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.overlap);
        TLabelList list(10);
        // The brighter label ends at 40 + down_ and this one starts at its point less up_, so they
        // share exactly c.overlap rows. With up_ 7, down_ 6 and an overlap of 6 the point is at
        // 47, and rows 40 to 46 are shared.
        const auto below = static_cast<std::int16_t>(40 + up_ + down_ - c.overlap);
        list.Add({40, 100}, LPascalString255("Bright"), 100, false);
        // One pixel to the right is enough to rule out the move to the left, which equal left
        // edges would cause.
        list.Add({below, 101}, LPascalString255("Faint"), 200, false);
        Draw(list);
        const LabelItem& faint = ItemAt(list, 1);
        EXPECT_EQ(c.style, faint.style);
        EXPECT_EQ(ItemAt(list, 0).placed.bottom, faint.placed.top);
    }
}

TEST_F(LabelListDrawTest, WithoutThePreferenceNothingMoves)
{
    application_.labelMark = 0;
    TLabelList list(10);
    list.Add({60, 120}, LPascalString255("Alpha"), 100, false);
    list.Add({60, 120}, LPascalString255("Beta"), 200, false);
    Draw(list);
    for (int index = 0; index < 2; ++index) {
        EXPECT_EQ(kLabelNoMark, ItemAt(list, index).style);
        // Without marks no places are recorded, so neither label can push the other aside.
        EXPECT_TRUE(IsUnplaced(ItemAt(list, index)));
    }
    // Both texts start at the point, after the gap of 2 that style 0 leaves.
    EXPECT_EQ(122, ChangedBounds(*device_, kDeviceWhite).left);
}

TEST_F(LabelListDrawTest, ChartsMakeRoomForTheSymbolAndPrintersWithoutColourTakeBlack)
{
    view_.chartView = true;
    TLabelList list(10);
    list.Add({60, 120}, LPascalString255("Alpha"), 100, false);
    Draw(list, 8, {0xFFFF, 0, 0});
    const LabelItem& alpha = ItemAt(list, 0);
    // With a symbol size of 8 the place is 4 wider than text and mark together.
    EXPECT_EQ(gDrawContext.StringWidth(alpha.text.RawString()) + 4 + kMarkWidthAtOne,
              alpha.placed.right - alpha.placed.left);
    EXPECT_TRUE(Shows(kDeviceRed));

    // Red left over from the first drawing would otherwise make the check below fail.
    gDrawContext.EraseRect({0, 0, kListWorldHeight, kListWorldWidth});
    view_.chartView = false;
    view_.printing = true;
    Draw(list, 8, {0xFFFF, 0, 0});
    EXPECT_FALSE(Shows(kDeviceRed));
    EXPECT_TRUE(Shows(kDeviceBlack));
}

} // namespace
