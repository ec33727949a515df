/*
 * Exercises panes inside a window and its views: reading their stream record, placing frames,
 * following a superview's resizing, scrolling and states, counting clicks, invalidating on a
 * resize, and passing state, text and tips to a native child. A typical test builds a view and a
 * pane, changes one of them, and reads the outcome from the pane's counters, the window's invalid
 * region or the FakeChild. Invalid areas pile up in the window, so they are cleared before the
 * step being measured. Points are written v before h and rectangles top, left, bottom, right,
 * while MakePane takes width, height, left, top.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/panes/native_child.h"
#include "framework/core/pascal_string.h"
#include "platform/input_events.h"
#include "platform/tool_tips.h"
#include "platform/resource_manager.h"
#include "tests/framework/pane_test_support.h"
#include "tests/support/tool_tips_on.h"

using namespace pane_test;
using platform::ToolboxPoint;
using platform::ToolboxRect;

namespace {

// A native child that records where it was put.
class FakeChild : public LNativeChild {
public:
    // The numbers are kept as received, so the tests see the 32-bit position the pane passed on;
    // the last flag is ignored.
    void SetGeometry(std::int32_t l, std::int32_t t, std::int32_t w, std::int32_t h, bool) override
    {
        left = l;
        top = t;
        width = w;
        height = h;
    }
    bool IsVisible() const override { return visible; }
    void SetVisible(bool shown) override { visible = shown; }
    void SetEnabled(bool on) override { enabled = on; }
    std::string GetText(std::size_t maxLength) const override { return text.substr(0, maxLength); }
    void SetText(std::string_view newText) override { text = newText; }
    void SetToolTip(std::string_view tip, std::string_view) override { toolTip = tip; }

    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Starts hidden and disabled, so a true seen later can only have been set from outside the
    // child.
    bool visible = false;
    bool enabled = false;
    std::string text;
    std::string toolTip;
};

using Panes = WindowPaneTest;

// The pane record.

TEST_F(Panes, RecordsReadThirtyBytesAndFillTheirView)
{
    // -1 in the superview field means the default superview, and 0 or another value means none. A
    // width or height of -1 takes the view's size and its edge, ignoring the record's offset: left
    // is then 10, not 10 + 5 = 15. Without a superview there is nothing to fill, and -1 stays as
    // it is.
    struct Case {
        const char* name;
        std::int16_t width;
        std::int16_t height;
        std::int32_t superView;
        bool inView;
        SDimension16 size;
        SPoint32 location;
    };
    // The view is 200 x 100 with its frame at (10, 20) of the window; the
    // record places the pane at (5, 7) of the view's image.
    const Case cases[] = {
        {"fixed size", 30, 20, -1, true, {30, 20}, {15, 27}},
        {"as wide as the view", -1, 20, -1, true, {200, 20}, {10, 27}},
        {"as high as the view", 30, -1, -1, true, {30, 100}, {15, 20}},
        {"both", -1, -1, -1, true, {200, 100}, {10, 20}},
        {"no superview", 30, 20, 0, false, {30, 20}, {5, 7}},
        {"no superview, width -1 kept", -1, 20, 0, false, {-1, 20}, {5, 7}},
        {"any other superview value is none", 30, 20, 0x12345678, false, {30, 20}, {5, 7}},
    };
    TestView* view = MakeView(window_.get(), 200, 100, 10, 20, 200, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordBytes bytes;
        bytes.Pane(0x61626364, c.width, c.height, true, false, {true, false, true, false}, 5, 7, 99, c.superView);
        bytes.Long(0x7777);   // the next record, never read
        LMemoryStream stream(bytes.Data().data(), static_cast<std::int32_t>(bytes.Data().size()));
        gDefaultSuperView = view;
        auto pane = std::make_unique<TestPane>(stream);
        // The record ends at byte 30 and the extra long stays unread, because whoever reads the
        // stream next has to start there.
        EXPECT_EQ(stream.GetMarker(), 30);
        EXPECT_EQ(pane->GetSuperView(), c.inView ? view : nullptr);
        EXPECT_EQ(pane->GetPaneID(), 0x61626364);
        EXPECT_EQ(pane->GetUserCon(), 99);
        SDimension16 size;
        SPoint32 location;
        SBindings bindings;
        pane->GetFrameSize(size);
        pane->GetFrameLocation(location);
        pane->GetFrameBinding(bindings);
        EXPECT_EQ(size, c.size);
        EXPECT_EQ(location, c.location);
        EXPECT_EQ(bindings, (SBindings {true, false, true, false}));
        // FinishCreate has not been called yet, and a visible pane is merely latent even inside a
        // view; the enabled flag was false in the record, which gives off.
        EXPECT_EQ(pane->GetVisibleState(), LPane::kStateLatent);
        EXPECT_EQ(pane->GetActiveState(), LPane::kStateLatent);
        EXPECT_EQ(pane->GetEnabledState(), LPane::kStateOff);
    }
}

// Port frames exist only within 16 bits.

TEST_F(Panes, FramesOutside16BitsAreNeitherDrawnNorRefreshedAndTheirChildIsParked)
{
    struct Case {
        std::int32_t h;
        std::int32_t v;
        bool fits;
    };
    // Both edges have to stay strictly inside the 16-bit range: a left or top of -32768 is
    // refused, and so is a right edge of 32767, reached by 32737 + 30.
    const Case cases[] = {
        {-32767, 10, true},
        {-32768, 10, false},
        {32736, 10, true},    // right edge 32766
        {32737, 10, false},   // left + width = 32767
        {10, -32767, true},
        {10, -32768, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "h " << c.h << ", v " << c.v);
        TestPane* pane = MakePane(window_.get(), 30, 20, c.h, c.v);
        auto* child = new FakeChild;
        pane->SetNativeChild(child);
        // Odd values that no case produces, so the check below can tell that a refused frame was
        // left untouched.
        ToolboxRect frame {1, 2, 3, 4};
        EXPECT_EQ(pane->CalcPortFrameRect(frame), c.fits);
        if (c.fits) {
            EXPECT_EQ(frame, (ToolboxRect {static_cast<std::int16_t>(c.v), static_cast<std::int16_t>(c.h),
                                           static_cast<std::int16_t>(c.v + 20), static_cast<std::int16_t>(c.h + 30)}));
            EXPECT_EQ(child->left, c.h);
            EXPECT_EQ(child->top, c.v);
        } else {
            EXPECT_EQ(frame, (ToolboxRect {1, 2, 3, 4}));
            // Parked at the lowest 16-bit coordinate and hidden, but with its size still set.
            EXPECT_EQ(child->left, -32768);
            EXPECT_EQ(child->top, -32768);
            EXPECT_FALSE(child->visible);
        }
        EXPECT_EQ(child->width, 30);
        EXPECT_EQ(child->height, 20);
        window_->ClearInvalid();
        pane->Refresh();
        pane->DontRefresh(true);
        // Holds for the fitting cases too, because their frames lie outside the window; a frame
        // inside it is checked after the loop.
        EXPECT_TRUE(platform::IsRegionEmpty(window_->Invalid()));
        pane->Draw(nullptr);
        EXPECT_EQ(pane->draws, c.fits ? 1 : 0);
        delete pane;
    }
    // A fitting frame inside the window is refreshed and its child shown.
    TestPane* pane = MakePane(window_.get(), 30, 20, 5, 5);
    auto* child = new FakeChild;
    pane->SetNativeChild(child);
    EXPECT_TRUE(child->visible);
    window_->ClearInvalid();
    pane->Refresh();
    Region frame({5, 5, 25, 35});
    EXPECT_TRUE(platform::RegionsEqual(window_->Invalid(), frame.Get()));
}

// Bindings.

TEST_F(Panes, BindingsDecideHowAPaneFollowsItsSuperviewsResizeAndScroll)
{
    // Binding both opposite edges stretches the pane, 20 + 30 = 50 wide; the far edge alone moves
    // it, 10 + 30 = 40; otherwise it stays. A binding on an axis also keeps the pane still on that
    // axis when the image scrolls; without one it moves with the image, 10 - 15 = -5 across and 10
    // - 25 = -15 down.
    struct Case {
        const char* name;
        // In the order left, top, right, bottom.
        SBindings bindings;
        SDimension16 sizeAfterResize;
        SPoint32 locationAfterResize;
        SPoint32 locationAfterScroll;
    };
    // The view is at (0, 0) of the window; the pane 20 x 20 at (10, 10).
    // The view grows by (30, 40), then its image scrolls by (15, 25).
    const Case cases[] = {
        {"left and right", {true, false, true, false}, {50, 20}, {10, 10}, {10, -15}},
        {"right only", {false, false, true, false}, {20, 20}, {40, 10}, {40, -15}},
        {"left only", {true, false, false, false}, {20, 20}, {10, 10}, {10, -15}},
        {"neither", {}, {20, 20}, {10, 10}, {-5, -15}},
        {"top and bottom", {false, true, false, true}, {20, 60}, {10, 10}, {-5, 10}},
        {"bottom only", {false, false, false, true}, {20, 20}, {10, 50}, {-5, 50}},
        {"all four", {true, true, true, true}, {50, 60}, {10, 10}, {10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestView* view = MakeView(window_.get(), 100, 100, 0, 0, 1000, 1000);
        TestPane* pane = MakePane(view, 20, 20, 10, 10, c.bindings);
        view->ResizeFrameBy(30, 40, false);
        SDimension16 size;
        SPoint32 location;
        pane->GetFrameSize(size);
        pane->GetFrameLocation(location);
        EXPECT_EQ(size, c.sizeAfterResize);
        EXPECT_EQ(location, c.locationAfterResize);
        view->ScrollImageBy(15, 25, false);
        pane->GetFrameLocation(location);
        EXPECT_EQ(location, c.locationAfterScroll);
        delete view;
    }
}

// States.

TEST_F(Panes, StatesArePromotedAndDemotedWithTheSuperview)
{
    struct Kind {
        const char* name;
        void (LPane::*set)();
        void (LPane::*clear)();
        std::uint8_t (LPane::*state)() const;
    };
    const Kind kinds[] = {
        {"visible", &LPane::Show, &LPane::Hide, &LPane::GetVisibleState},
        {"active", &LPane::Activate, &LPane::Deactivate, &LPane::GetActiveState},
        {"enabled", &LPane::Enable, &LPane::Disable, &LPane::GetEnabledState},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        TestView* view = MakeView(window_.get(), 100, 100, 0, 0, 100, 100);
        TestPane* pane = MakePane(view, 20, 20, 0, 0);
        EXPECT_EQ((pane->*kind.state)(), LPane::kStateOn);
        (view->*kind.clear)();
        // Cleared directly, a state goes off; taken away from above, it becomes latent, which
        // remembers that the pane wants it back. Setting a pane's state under a superview that is
        // not on therefore gives latent too.
        EXPECT_EQ((view->*kind.state)(), LPane::kStateOff);
        EXPECT_EQ((pane->*kind.state)(), LPane::kStateLatent) << "demoted with the superview";
        (pane->*kind.clear)();
        EXPECT_EQ((pane->*kind.state)(), LPane::kStateOff);
        (pane->*kind.set)();
        EXPECT_EQ((pane->*kind.state)(), LPane::kStateLatent) << "waits for the superview";
        (view->*kind.set)();
        EXPECT_EQ((view->*kind.state)(), LPane::kStateOn);
        EXPECT_EQ((pane->*kind.state)(), LPane::kStateOn) << "promoted with the superview";
        (pane->*kind.clear)();
        (pane->*kind.set)();
        EXPECT_EQ((pane->*kind.state)(), LPane::kStateOn) << "set at once under an 'on' superview";
        delete view;
    }
}

TEST_F(Panes, ShowUnderAHiddenSuperviewStaysLatentAndIsNotRefreshedWhenPromoted)
{
    TestView* view = MakeView(window_.get(), 100, 100, 0, 0, 100, 100);
    TestPane* pane = MakePane(view, 20, 20, 0, 0);
    auto* child = new FakeChild;
    pane->SetNativeChild(child);
    view->Hide();
    pane->Hide();
    EXPECT_FALSE(child->visible);
    pane->Show();
    EXPECT_EQ(pane->GetVisibleState(), LPane::kStateLatent);
    EXPECT_FALSE(child->visible);
    // Taken after pane->Show(), so the comparison covers the promotion by view->Show() alone: it
    // shows the pane and its child without calling the pane's own refresh.
    const int refreshesBefore = pane->refreshes;
    view->Show();
    EXPECT_EQ(pane->GetVisibleState(), LPane::kStateOn);
    EXPECT_EQ(pane->refreshes, refreshesBefore);
    EXPECT_EQ(pane->shows, 2);   // the first time at FinishCreate
    EXPECT_TRUE(child->visible);
    // Show under a shown superview refreshes.
    pane->Hide();
    // Drops anything Hide may have left behind, so the region measured comes from Show.
    window_->ClearInvalid();
    pane->Show();
    Region frame({0, 0, 20, 20});
    EXPECT_TRUE(platform::RegionsEqual(window_->Invalid(), frame.Get()));
}

// Clicks.

TEST_F(Panes, ClicksCountAsDoubleOnlyOnTheSamePaneCloseInTimeAndPlace)
{
    struct Case {
        const char* name;
        bool otherPane;
        std::int16_t dh;
        std::int16_t dv;
        std::uint32_t dt;
        std::int16_t count;
    };
    // The interval is the system's.
    const std::uint32_t interval = platform::GetDoubleClickTicks();
    // The limits are inclusive: 4 pixels and exactly the interval still make a double click, 5
    // pixels or one tick more do not. Distance is judged on each axis by itself, as (4, -4)
    // passes.
    const Case cases[] = {
        {"4 px apart", false, 4, -4, 0, 2},
        {"5 px apart", false, 5, 0, 0, 1},
        {"5 px apart vertically", false, 0, -5, 0, 1},
        {"another pane", true, 0, 0, 0, 1},
        {"at the interval", false, 0, 0, interval, 2},
        {"outside the interval", false, 0, 0, interval + 1, 1},
    };
    TestView* view = MakeView(window_.get(), 200, 200, 0, 0, 200, 200);
    TestPane* first = MakePane(view, 50, 50, 10, 10);
    TestPane* second = MakePane(view, 50, 50, 100, 10);
    const auto click = [&](std::int16_t h, std::int16_t v, std::uint32_t when) {
        MouseDownRecord record;
        record.portPoint = {v, h};
        record.localPoint = record.portPoint;
        record.event.time = when;
        window_->Click(record);
    };
    std::uint32_t now = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the first click could pair with the last one of the case before and count
        // as 2.
        LPane::ForgetLastClick();
        click(30, 30, now);
        EXPECT_EQ(LPane::GetClickCount(), 1);
        const std::int16_t h = static_cast<std::int16_t>((c.otherPane ? 110 : 30) + c.dh);
        click(h, static_cast<std::int16_t>(30 + c.dv), now + c.dt);
        EXPECT_EQ(LPane::GetClickCount(), c.count);
        now += 1000;
    }
    // The first pane took the clicks that were not on the second.
    EXPECT_EQ(first->clicks + second->clicks, 12);
    // Six cases of two clicks make 12, and only the 'another pane' case sent one here.
    EXPECT_EQ(second->clicks, 1);
    // A selecting click is not counted.
    MouseDownRecord delayed;
    delayed.portPoint = {30, 30};
    delayed.delaySelect = true;
    window_->Click(delayed);
    EXPECT_EQ(first->clicks, 11);
}

TEST_F(Panes, ClicksReachTheirPaneInItsLocalCoordinates)
{
    TestView* view = MakeView(window_.get(), 200, 200, 20, 20, 1000, 1000);
    TestPane* pane = MakePane(view, 50, 50, 100, 100);
    view->ScrollImageTo(80, 80, false);   // the pane now sits at (40, 40) of the window
    MouseDownRecord record;
    // v 45 and h 50, inside the pane's 40 to 90; adding 60 to each gives the (105, 110) expected
    // below.
    record.portPoint = {45, 50};
    record.localPoint = record.portPoint;
    window_->Click(record);
    EXPECT_EQ(pane->clicks, 1);
    // Local = port + origin; the view's origin is -(image location) = (60, 60).
    EXPECT_EQ(pane->lastLocalPoint, (ToolboxPoint {105, 110}));
    delete pane;
    // The last clicked pane is remembered beyond the click, so a deleted pane has to be forgotten
    // or the pointer would dangle.
    EXPECT_EQ(LPane::GetLastClickedPane(), nullptr);
}

// Resizing.

TEST_F(Panes, ResizingInvalidatesTheWholeFramesOrOnlyTheStripThatChanged)
{
    for (const bool whole : {true, false}) {
        SCOPED_TRACE(whole ? "whole frame" : "strips only");
        TestPane* pane = MakePane(window_.get(), 50, 40, 10, 10);
        pane->SetRefreshWholeFrameOnResize(whole);
        window_->ClearInvalid();
        pane->ResizeFrameBy(10, 10, true);
        // The frame grows from 50 x 40 to 60 x 50, so its right edge goes from 60 to 70 and its
        // bottom from 50 to 60. The strips are the 10 new columns over the full new height and the
        // 10 new rows under the old width; they do not overlap.
        Region expected;
        if (whole) {
            expected.Add({10, 10, 60, 70});
        } else {
            expected.Add({10, 60, 60, 70}).Add({50, 10, 60, 60});
        }
        EXPECT_TRUE(platform::RegionsEqual(window_->Invalid(), expected.Get()));
        delete pane;
    }
}

// Tool tips.

TEST_F(Panes, ToolTipsFollowTheFrameAndTheEnabledState)
{
    platform::FileSpec spec;
    spec.path = ORVANTA_TEST_LAYOUTS_FILE;
    // The help texts come from this file, so it stays open until the end of the test.
    const std::int16_t file = platform::OpenResourceFile(spec, 1);
    ASSERT_GT(file, 0);
    platform::ToolTipService& tips = platform::ToolTipService::Shared();
    const ToolTipsOn toolTipsOn;
    TestPane* pane = MakePane(window_.get(), 50, 40, 10, 10);
    pane->SetHelpTextFromResource(1, 2);    // an empty item
    pane->SetHelpTextFromResource(1, 9);    // beyond the list
    EXPECT_FALSE(tips.HasTool(pane));
    EXPECT_EQ(pane->GetToolID(), 0u);
    // Item 3 is the text for the disabled state, read back after Disable() below.
    pane->SetHelpTextFromResource(1, 1, 3);
    EXPECT_TRUE(tips.HasTool(pane));
    EXPECT_GE(pane->GetToolID(), 1000u);
    EXPECT_EQ(tips.TextAt(nullptr, {15, 15}), "Zoom in");
    EXPECT_EQ(tips.TextAt(nullptr, {50, 15}), std::nullopt) << "below the frame";
    pane->Disable();
    EXPECT_EQ(tips.TextAt(nullptr, {15, 15}), "Zooming is off");
    pane->Enable();
    EXPECT_EQ(tips.TextAt(nullptr, {15, 15}), "Zoom in");
    pane->MoveBy(5, 6, false);
    // Moved by (5, 6), the frame spans 15 to 65 across and 16 to 56 down, so this is its last
    // pixel.
    EXPECT_EQ(tips.TextAt(nullptr, {55, 64}), "Zoom in");
    // A pane with a native child puts its tip on the child.
    TestPane* withChild = MakePane(window_.get(), 20, 20, 100, 100);
    auto* child = new FakeChild;
    withChild->SetNativeChild(child);
    withChild->SetHelpTextFromResource(1, 1);
    EXPECT_EQ(child->toolTip, "Zoom in");
    EXPECT_FALSE(tips.HasTool(withChild));
    delete withChild;
    delete pane;
    // The tip service is shared, so a tool left behind would outlive its pane.
    EXPECT_FALSE(tips.HasTool(pane));
    platform::CloseResourceFile(file);
}

TEST_F(Panes, NativeChildrenFollowFrameStatesAndText)
{
    TestView* view = MakeView(window_.get(), 100, 100, 0, 0, 1000, 1000);
    TestPane* pane = MakePane(view, 30, 20, 10, 10);
    auto* child = new FakeChild;
    pane->SetNativeChild(child);
    EXPECT_TRUE(child->visible);
    EXPECT_TRUE(child->enabled);
    EXPECT_EQ(child->left, 10);
    pane->Disable();
    EXPECT_FALSE(child->enabled);
    pane->Enable();
    EXPECT_TRUE(child->enabled);
    // Scrolled out of the view's revealed rectangle: hidden.
    view->ScrollImageBy(200, 0, false);
    EXPECT_FALSE(child->visible);
    // 10 - 200 = -190: the child is moved as well as hidden.
    EXPECT_EQ(child->left, -190);
    view->ScrollImageBy(-200, 0, false);
    EXPECT_TRUE(child->visible);
    child->text = std::string(300, 'x');
    LPascalString255 text;
    pane->GetDescriptor(text);
    // 300 characters are cut to 254, one fewer than a Pascal string's length byte can count.
    EXPECT_EQ(text.Length(), 254);
    pane->SetDescriptor(LPascalString255("OK"));
    EXPECT_EQ(child->text, "OK");
}

}  // namespace
