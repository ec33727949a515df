/*
 * Exercises LView inside the test window that the WindowPaneTest fixture supplies as window_. A
 * test builds a small tree with MakeView and MakePane, or reads it from record bytes, then
 * scrolls, resizes, clicks, draws or saves it and compares the results with hand-worked
 * coordinates. MakeView takes width, height, left, top, image width and image height, while
 * toolbox points and rectangles put the vertical value first. Counters on the test panes, views
 * and window show which calls arrived. The focused view and the default superview are shared by
 * all views, so tests that change them must mind what they leave behind.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <tuple>

#include "framework/io/handle_stream.h"
#include "framework/core/pascal_string.h"
#include "tests/framework/pane_test_support.h"

using namespace pane_test;
using platform::ToolboxPoint;
using platform::ToolboxRect;

namespace {

class Views : public WindowPaneTest {
protected:
    // The check comes after the base class has torn down, since the focused view outlives a single
    // test: a pointer left there would lead the next test to a view that is gone.
    void TearDown() override
    {
        WindowPaneTest::TearDown();
        EXPECT_EQ(LView::GetFocusedView(), nullptr);
    }

    static SPoint32 ScrollOf(const LView* view)
    {
        SPoint32 position;
        view->GetScrollPosition(position);
        return position;
    }
};

TEST_F(Views, RecordsReadTheirScrollUnitsAsAtLeastOne)
{
    RecordBytes bytes;
    // The view's scroll units are 0 and -5, both below the smallest allowed value, and both read
    // back as 1. The scroll position 30, 40 and the image size 1000 by 800 come through unchanged.
    bytes.Pane(1, 100, 100, true, true, {}, 0, 0, 0, -1).View(1000, 800, 30, 40, 0, -5, 1);
    bytes.Pane(2, 10, 10, true, true, {}, 0, 0, 0, -1);   // a pane the view's list holds next
    LMemoryStream stream(bytes.Data().data(), static_cast<std::int32_t>(bytes.Data().size()));
    // The window is the default superview only until the view is built. The view then takes that
    // role, which is how the pane read next from the same stream ends up inside it.
    gDefaultSuperView = window_.get();
    auto* view = new TestView(stream);
    EXPECT_EQ(stream.GetMarker(), 56);
    EXPECT_EQ(gDefaultSuperView, view) << "a view built from a record is the default superview";
    auto* pane = new TestPane(stream);
    EXPECT_EQ(pane->GetSuperView(), view);
    SPoint32 unit;
    view->GetScrollUnit(unit);
    EXPECT_EQ(unit, (SPoint32 {1, 1}));
    EXPECT_EQ(ScrollOf(view), (SPoint32 {30, 40}));
    EXPECT_TRUE(view->GetReconcileOverhang());
    SDimension32 image;
    view->GetImageSize(image);
    EXPECT_EQ(image, (SDimension32 {1000, 800}));
    // The setter applies the same floor as the record, for each axis by itself: -3 becomes 1 and 7
    // stays.
    view->SetScrollUnit(-3, 7);
    view->GetScrollUnit(unit);
    EXPECT_EQ(unit, (SPoint32 {1, 7}));
}

TEST_F(Views, RecordFieldsAtThe32BitLimitsSaturateInsteadOfOverflowing)
{
    constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();
    for (const std::int32_t far : {kMost, kLeast}) {
        SCOPED_TRACE(far);
        // Pairing each limit with its opposite makes differences such as far - opposite leave the
        // 32-bit range, just as sums of two equal limits do.
        const std::int32_t opposite = far == kMost ? kLeast : kMost;
        RecordBytes bytes;
        bytes.Pane(1, 100, 100, true, true, {}, far, far, 0, -1).View(opposite, far, opposite, opposite, 1, 1, 1);
        bytes.Pane(2, 10, 10, true, true, {}, far, opposite, 0, -1);
        LMemoryStream stream(bytes.Data().data(), static_cast<std::int32_t>(bytes.Data().size()));
        // Building the view makes it the default superview, so each pass puts the window back
        // before it reads its own records.
        gDefaultSuperView = window_.get();
        auto* view = new TestView(stream);
        auto* pane = new TestPane(stream);
        SPoint32 location;
        view->GetFrameLocation(location);
        EXPECT_EQ(location, (SPoint32 {far, far}));
        pane->GetFrameLocation(location);
        // The pane's left offset is far inside a view already at far, and the result stays at the
        // limit. The vertical offset is opposite and pulls the other way, so it isn't checked.
        EXPECT_EQ(location.h, far);
        // From here on no result is compared. The calls only have to complete with extreme
        // arguments, because signed overflow is undefined behaviour in C++.
        view->ScrollImageBy(far, opposite, true);
        view->ResizeImageTo(far, opposite, true);
        view->MoveBy(far, far, true);
        std::ignore = ScrollOf(view);
        ToolboxPoint local;
        view->ImageToLocalPoint(SPoint32 {far, opposite}, local);
        SPoint32 image;
        view->LocalToImagePoint(ToolboxPoint {32767, -32768}, image);
        std::ignore = view->ImagePointIsInFrame(far, opposite);
        delete view;
    }
}

TEST_F(Views, PinnedScrollingStopsAtTheImagesEdges)
{
    TestView* view = MakeView(window_.get(), 100, 100, 0, 0, 1000, 1000);
    // The scroll range is image minus frame, 1000 - 100 = 900. A request is cut to 0..900 and the
    // return value says whether the image moved: 950 stops at 900 and returns true, while one more
    // pixel from there returns false.
    EXPECT_FALSE(view->ScrollPinnedImageBy(-10, 0, false));
    EXPECT_EQ(ScrollOf(view), (SPoint32 {0, 0}));
    EXPECT_TRUE(view->ScrollPinnedImageBy(950, 0, false));
    EXPECT_EQ(ScrollOf(view), (SPoint32 {900, 0}));
    EXPECT_FALSE(view->ScrollPinnedImageBy(1, 0, false));
    EXPECT_TRUE(view->ScrollPinnedImageBy(-2000, 30, false));
    EXPECT_EQ(ScrollOf(view), (SPoint32 {0, 30}));
    // Auto-scrolling moves one unit towards a point outside the frame.
    view->SetScrollUnit(8, 8);
    ToolboxPoint outside {50, 150};   // v, h: right of the frame
    view->PortToLocalPoint(outside);
    EXPECT_TRUE(view->AutoScrollImage(outside));
    EXPECT_EQ(ScrollOf(view), (SPoint32 {8, 30}));
    // The pinned scrolls above passed false for the refresh and added no update, so this one
    // belongs to the auto-scroll.
    EXPECT_EQ(window_->updates, 1);
    ToolboxPoint inside {50, 50};
    view->PortToLocalPoint(inside);
    EXPECT_FALSE(view->AutoScrollImage(inside));
}

TEST_F(Views, ThePortOriginFoldsFarImageLocations)
{
    struct Case {
        std::int32_t scroll;   // the image location is minus this
        std::int16_t origin;
    };
    // Between -32768 and 16384 the origin equals the scroll position. Above that only the low 14
    // bits are kept, so 16385 folds to 1, and below -32768 it stops at the 16-bit minimum.
    const Case cases[] = {
        {20000, 3616},     // 20000 & 0x3FFF
        {-40000, -32768},
        {16384, 16384},
        {16385, 1},
        {-100, -100},
        {-32768, -32768},
    };
    TestView* view = MakeView(window_.get(), 100, 100, 0, 0, 100000, 100000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scroll);
        // ScrollImageTo doesn't pin, which is what lets the negative positions in the table
        // through.
        view->ScrollImageTo(c.scroll, 0, false);
        ToolboxPoint origin;
        view->GetPortOrigin(origin);
        EXPECT_EQ(origin.h, c.origin);
        EXPECT_EQ(origin.v, 0);
    }
}

TEST_F(Views, ReconcilingScrollsBackWhenTheImageNoLongerReachesTheFrame)
{
    TestView* view = MakeView(window_.get(), 100, 100, 0, 0, 1000, 1000);
    view->ScrollImageTo(700, 800, false);
    view->ResizeImageTo(1000, 500, false);
    EXPECT_EQ(ScrollOf(view), (SPoint32 {700, 800})) << "reconcile is off";
    view->SetReconcileOverhang(true);
    view->ResizeImageTo(750, 500, false);
    // With reconciling on, the scroll is cut to image minus frame: 750 - 100 = 650 across and 500
    // - 100 = 400 down. An image smaller than the frame, as in the next step, goes back to 0
    // instead of a negative position.
    EXPECT_EQ(ScrollOf(view), (SPoint32 {650, 400}));
    view->ResizeImageTo(50, 50, false);
    EXPECT_EQ(ScrollOf(view), (SPoint32 {0, 0}));
}

TEST_F(Views, ValuesAndTextsByPaneID)
{
    TestView* view = MakeView(window_.get(), 100, 100, 0, 0, 100, 100);
    // The pane sits two levels down, so the lookups by ID from the outer view have to search
    // nested views too.
    TestView* inner = MakeView(view, 50, 50, 0, 0, 50, 50);
    TestPane* pane = MakePane(inner, 10, 10, 0, 0);
    pane->SetPaneID(42);
    view->SetValueForPaneID(42, 7);
    EXPECT_EQ(pane->value, 7);
    EXPECT_EQ(view->GetValueForPaneID(42), 7);
    // For an ID that no pane has, the value reads as 0, setting does nothing, and the descriptor
    // call leaves the caller's string as it was.
    EXPECT_EQ(view->GetValueForPaneID(43), 0);
    view->SetValueForPaneID(43, 9);
    LPascalString255 text("kept");
    view->GetDescriptorForPaneID(43, text);
    EXPECT_EQ(text.Text(), "kept");
    view->GetDescriptorForPaneID(42, text);
    EXPECT_EQ(text.Text(), "") << "a pane without a native child has no text";
}

TEST_F(Views, PanelsCountTheImageInFrames)
{
    TestView* view = MakeView(window_.get(), 100, 100, 0, 0, 250, 100);
    std::int32_t h = 0;
    std::int32_t v = 0;
    view->CountPanels(h, v);
    // Panels are counted rounding up: 250 / 100 gives 3, the last one only half filled.
    EXPECT_EQ(h, 3);
    EXPECT_EQ(v, 1);
    // Panel numbers start at 1, so panel 3 begins at (3 - 1) * 100 = 200. That is past the pinned
    // limit of 150, so panel scrolling isn't pinned. A panel beyond the count is refused and the
    // position stays.
    EXPECT_TRUE(view->ScrollToPanel({3, 1}));
    EXPECT_EQ(ScrollOf(view), (SPoint32 {200, 0}));
    EXPECT_FALSE(view->ScrollToPanel({4, 1}));
    EXPECT_EQ(ScrollOf(view), (SPoint32 {200, 0}));
    view->ResizeImageTo(0, 100, false);
    view->CountPanels(h, v);
    // An image without width still counts as one panel.
    EXPECT_EQ(h, 1);
}

TEST_F(Views, ClicksGoToTheLastAddedEnabledSubpane)
{
    TestView* view = MakeView(window_.get(), 200, 200, 0, 0, 200, 200);
    TestPane* below = MakePane(view, 50, 50, 10, 10);
    TestPane* above = MakePane(view, 50, 50, 30, 30);
    MouseDownRecord record;
    const auto click = [&] {
        // The point lies in both panes, which cover 10..60 and 30..80 on each axis. It is set
        // again for every click so that no click starts from values an earlier one left in the
        // record.
        record.portPoint = {40, 40};
        record.localPoint = record.portPoint;
        window_->Click(record);
    };
    click();
    EXPECT_EQ(above->clicks, 1);
    EXPECT_EQ(below->clicks, 0);
    above->Disable();
    click();
    EXPECT_EQ(below->clicks, 1);
    below->Hide();
    click();
    EXPECT_EQ(view->clicks, 1);
    // Finding goes by position and visibility, not by whether a pane is enabled: the disabled pane
    // is still found although clicks pass it by.
    EXPECT_EQ(view->FindShallowSubPaneContaining(40, 40), above);
    EXPECT_EQ(window_->FindDeepSubPaneContaining(40, 40), above);
}

TEST_F(Views, SavedPlacesRestoreFramesImagesAndSubpanes)
{
    TestView* view = MakeView(window_.get(), 100, 80, 10, 20, 1000, 1000);
    TestPane* pane = MakePane(view, 30, 20, 40, 50);
    view->ScrollImageTo(120, 30, false);
    LHandleStream saved;
    window_->SavePlace(saved);
    const auto snapshot = [&] {
        SDimension16 size;
        SPoint32 frame;
        SPoint32 paneFrame;
        SPoint32 image;
        view->GetFrameSize(size);
        view->GetFrameLocation(frame);
        pane->GetFrameLocation(paneFrame);
        view->GetImageLocation(image);
        ToolboxPoint origin;
        view->GetPortOrigin(origin);
        return std::tuple(size, frame, paneFrame, image, origin, view->GetRevealedRect());
    };
    const auto before = snapshot();
    view->ResizeFrameBy(50, 50, false);
    view->MoveBy(300, 7, false);
    view->ScrollImageTo(400, 400, false);
    pane->MoveBy(3, 3, false);
    EXPECT_NE(snapshot(), before);
    // Restoring reads from the marker, which saving left behind the written data, so it must be
    // rewound first. The last check shows that restoring reads exactly as many bytes as were
    // saved.
    saved.SetMarker(0, platform::PositionMode::FromStart);
    window_->RestorePlace(saved);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(saved.GetMarker(), saved.GetLength());
}

TEST_F(Views, DrawingFocusesEachViewAndDrawsOnlyWhatTheRegionTouches)
{
    TestView* view = MakeView(window_.get(), 100, 100, 50, 50, 1000, 1000);
    TestPane* near = MakePane(view, 20, 20, 0, 0);
    TestPane* far = MakePane(view, 20, 20, 60, 60);
    TestPane* hidden = MakePane(view, 20, 20, 0, 0);
    TestPane* outside = MakePane(view, 20, 20, 200, 0);   // past the view's frame
    hidden->Hide();
    view->ScrollImageTo(10, 0, false);
    // In port coordinates this is the view's top-left 20 by 20 corner. Scrolled by 10, it covers
    // image columns 10..30 and rows 0..20, which touches near (0..20) but not far (from 60).
    Region region({50, 50, 70, 70});
    window_->Draw(region.Get());
    EXPECT_EQ(window_->establishes, 2) << "once for the window, once for the view";
    EXPECT_EQ(view->draws, 1);
    EXPECT_EQ(near->draws, 1);
    EXPECT_EQ(far->draws, 0);
    EXPECT_EQ(hidden->draws, 0);
    EXPECT_EQ(outside->draws, 0);
    // The view's port origin and clip are in place: local = port + origin.
    EXPECT_EQ(LView::GetFocusedView(), view);
    EXPECT_EQ(window_->Port().bounds.left, 10 - 50);
    platform::RegionHandle clip = platform::NewRegion();
    platform::CopyClipRegion(clip);
    // The revealed port rectangle 50..150 shifted by the origin: 50 + (10 - 50) = 10 across and 50
    // - 50 = 0 down.
    Region expectedClip({0, 10, 100, 110});   // the revealed rectangle, local
    EXPECT_TRUE(platform::RegionsEqual(clip, expectedClip.Get()));
    platform::DisposeRegion(clip);
    LView::OutOfFocus(nullptr);
    EXPECT_EQ(LView::GetFocusedView(), nullptr);
}

TEST_F(Views, SmallScrollsMoveBitsAndLargeOnesRefreshTheWholeView)
{
    TestView* view = MakeView(window_.get(), 100, 80, 10, 10, 1000, 1000);
    window_->ClearInvalid();
    // A scroll of 99 by 79 in a 100 by 80 frame leaves one pixel of overlap, so the bits can be
    // moved. A scroll of 100 leaves none, and the whole frame is invalidated instead.
    view->ScrollImageBy(99, 79, true);
    EXPECT_EQ(view->scrollBits, 1);
    EXPECT_TRUE(platform::IsRegionEmpty(window_->Invalid()));
    EXPECT_EQ(window_->updates, 1);
    view->ScrollImageBy(100, 0, true);
    EXPECT_EQ(view->scrollBits, 1);
    Region revealed({10, 10, 90, 110});
    EXPECT_TRUE(platform::RegionsEqual(window_->Invalid(), revealed.Get()));
    EXPECT_EQ(window_->updates, 2);
}

TEST_F(Views, NestedRevealedRectanglesClipToEveryEnclosingView)
{
    TestView* outer = MakeView(window_.get(), 100, 100, 350, 250, 1000, 1000);
    TestView* inner = MakeView(outer, 100, 100, 20, 30, 100, 100);
    // The frame reaches 450 across and 350 down, but the window ends at 400 and 300.
    EXPECT_EQ(outer->GetRevealedRect(), (ToolboxRect {250, 350, 300, 400}));
    EXPECT_EQ(inner->GetRevealedRect(), (ToolboxRect {280, 370, 300, 400}));
    outer->ScrollImageBy(0, 200, false);
    // Scrolled up by 200, inner covers rows 80..180, wholly above outer's top at 250. An empty
    // intersection is given as the all-zero rectangle.
    EXPECT_EQ(inner->GetRevealedRect(), (ToolboxRect {}));
    outer->MoveBy(-300, -200, false);
    EXPECT_EQ(outer->GetRevealedRect(), (ToolboxRect {50, 50, 150, 150}));
    outer->ScrollImageBy(0, -200, false);
    EXPECT_EQ(inner->GetRevealedRect(), (ToolboxRect {80, 70, 150, 150}));
}

}  // namespace
