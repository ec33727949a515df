/*
 * Builds small pane trees without a real window and records what reaches them. FakeWindowView is
 * the root: it supplies a port and gathers invalidations in a region that a test can compare with
 * a Region. TestPane and TestView count the calls they receive and keep gLivePanes in step, so a
 * leak shows when the fixture tears down. Panes come either from MakePane and MakeView or from
 * streamed bytes put together with RecordBytes, for which RegisterPaneClasses must run first so
 * that the streamed class IDs give the counting types.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/broadcaster.h"
#include "framework/core/class_registry.h"
#include "framework/panes/construction_context.h"
#include "framework/io/memory_stream.h"
#include "framework/panes/pane.h"
#include "framework/panes/view.h"
#include "platform/draw_port.h"
#include "platform/regions.h"

namespace pane_test {

// Panes and views alive that the tests made through the creators below.
inline int gLivePanes = 0;

// A pane that counts what happens to it; also a broadcaster, as controls are.
class TestPane : public LPane, public LBroadcaster {
public:
    TestPane() { ++gLivePanes; }
    explicit TestPane(const SPaneInfo& info) : LPane(info) { ++gLivePanes; }
    // The count rises in the constructor body, after the base has read the stream. If that reading
    // throws, neither this body nor the destructor runs, and the count stays right.
    explicit TestPane(LStream& stream) : LPane(stream) { ++gLivePanes; }
    ~TestPane() override { --gLivePanes; }

    std::int32_t GetValue() const override { return value; }
    void SetValue(std::int32_t newValue) override { value = newValue; }
    void Refresh() override
    {
        // Counts the request itself, whether or not the base class then finds anything to
        // invalidate.
        ++refreshes;
        LPane::Refresh();
    }
    void DrawSelf() override { ++draws; }
    void ClickSelf(const MouseDownRecord& record) override
    {
        ++clicks;
        lastLocalPoint = record.localPoint;
    }
    void ShowSelf() override { ++shows; }

    std::int32_t value = 0;
    int refreshes = 0;
    int draws = 0;
    int clicks = 0;
    int shows = 0;
    platform::ToolboxPoint lastLocalPoint;
};

// Counts live objects as TestPane does, but is no broadcaster and keeps no click position.
class TestView : public LView {
public:
    TestView() { ++gLivePanes; }
    TestView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo) : LView(paneInfo, viewInfo) { ++gLivePanes; }
    explicit TestView(LStream& stream) : LView(stream) { ++gLivePanes; }
    ~TestView() override { --gLivePanes; }

    void DrawSelf() override { ++draws; }
    void ClickSelf(const MouseDownRecord&) override { ++clicks; }
    void ScrollBits(std::int32_t dh, std::int32_t dv) override
    {
        ++scrollBits;
        LView::ScrollBits(dh, dv);
    }

    int draws = 0;
    int clicks = 0;
    int scrollBits = 0;
};

// Stands in for a window at the top of a pane tree: a shown, active and
// enabled root view with its own port, whose invalid region the tests read.
class FakeWindowView : public LView {
public:
    FakeWindowView(std::int16_t width, std::int16_t height)
        : LView(RootInfo(width, height), SViewInfo {width, height, 0, 0, 1, 1, 0})
    {
        platform::OpenDrawPort(&port_);
        // The region has to exist before the view is shown, so that an invalidation made from then
        // on has somewhere to go. The three calls after it play the part of a superview, which
        // this root does not have.
        invalid_ = platform::NewRegion();
        SuperShow();
        SuperActivate();
        SuperEnable();
    }
    ~FakeWindowView() override
    {
        // The subpanes go while this is still a window, as they would.
        LPane* pane = nullptr;
        // The last pane is fetched afresh each time because the list changes with each deletion.
        // The loop ends only because a deleted pane leaves the list. The port and the region are
        // released afterwards, so panes can still use them while they go.
        while (GetSubPanes().GetItem(kArrayIndexLast, &pane)) {
            delete pane;
        }
        platform::DisposeRegion(invalid_);
        platform::CloseDrawPort(&port_);
    }

    bool EstablishPort() override
    {
        platform::SetCurrentPort(&port_);
        ++establishes;
        return true;
    }
    platform::Port* GetToolboxPort() override { return &port_; }
    void InvalPortRect(const platform::ToolboxRect& rect, bool) override
    {
        platform::RegionHandle area = platform::NewRegion();
        platform::SetRectRegion(area, rect);
        // The invalid area only grows here: {0, 0, 10, 10} followed by {0, 10, 10, 20} gives one
        // region 20 wide and 10 high. It shrinks through ValidPortRect or ClearInvalid.
        platform::UnionRegions(invalid_, area, invalid_);
        platform::DisposeRegion(area);
    }
    void InvalPortRgn(platform::RegionHandle region, bool) override
    {
        platform::UnionRegions(invalid_, region, invalid_);
    }
    void ValidPortRect(const platform::ToolboxRect& rect) override
    {
        platform::RegionHandle area = platform::NewRegion();
        platform::SetRectRegion(area, rect);
        platform::SubtractRegions(invalid_, area, invalid_);
        platform::DisposeRegion(area);
    }
    void UpdatePort() override { ++updates; }
    void GlobalToPortPoint(platform::ToolboxPoint& point) const override
    {
        // screenLeft and screenTop say where the port's corner lies on the screen. With screenLeft
        // 100, a global h of 130 becomes 30; with the initial zeros, global and port points are
        // the same.
        point.h = static_cast<std::int16_t>(point.h - screenLeft);
        point.v = static_cast<std::int16_t>(point.v - screenTop);
    }

    platform::RegionHandle Invalid() const { return invalid_; }
    void ClearInvalid() { platform::ClearRegion(invalid_); }
    platform::Port& Port() { return port_; }

    int establishes = 0;
    int updates = 0;
    std::int16_t screenLeft = 0;
    std::int16_t screenTop = 0;

private:
    static SPaneInfo RootInfo(std::int16_t width, std::int16_t height)
    {
        SPaneInfo info;
        info.width = width;
        info.height = height;
        return info;
    }

    platform::Port port_;
    platform::RegionHandle invalid_ = nullptr;
};

// A test around a 400 x 300 fake window, with no default super view; every
// test pane is gone once the test ends.
class WindowPaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gDefaultSuperView = nullptr;
        window_ = std::make_unique<FakeWindowView>(400, 300);
    }
    void TearDown() override
    {
        // The window goes first because it deletes the panes still in it, which would otherwise be
        // counted as leaks below. A pane that was taken out of the window must be deleted by its
        // test.
        window_.reset();
        gDefaultSuperView = nullptr;
        LPane::ForgetLastClick();
        EXPECT_EQ(gLivePanes, 0);
    }

    std::unique_ptr<FakeWindowView> window_;
};

// A rectangle region for comparisons; disposed by its owner.
class Region {
public:
    Region() : handle_(platform::NewRegion()) {}
    // Delegating first creates the handle, so there is a region to set the rectangle in.
    explicit Region(const platform::ToolboxRect& rect) : Region() { platform::SetRectRegion(handle_, rect); }
    ~Region() { platform::DisposeRegion(handle_); }
    Region(const Region&) = delete;
    Region& operator=(const Region&) = delete;

    Region& Add(const platform::ToolboxRect& rect)
    {
        // The temporary region is disposed on return; its area has been merged into this one by
        // then. Returning the object lets several rectangles be chained.
        Region area(rect);
        platform::UnionRegions(handle_, area.handle_, handle_);
        return *this;
    }
    platform::RegionHandle Get() const { return handle_; }

private:
    platform::RegionHandle handle_;
};

// Big-endian record bytes.
class RecordBytes {
public:
    RecordBytes& Byte(std::uint8_t value)
    {
        data_.push_back(static_cast<char>(value));
        return *this;
    }
    RecordBytes& Short(std::int16_t value)
    {
        const auto bits = static_cast<std::uint16_t>(value);
        // Goes through unsigned bits so that negative values split cleanly: -2 is 0xFFFE and gives
        // the bytes FF, FE.
        return Byte(static_cast<std::uint8_t>(bits >> 8)).Byte(static_cast<std::uint8_t>(bits));
    }
    RecordBytes& Long(std::int32_t value)
    {
        const auto bits = static_cast<std::uint32_t>(value);
        // The shifts 24, 16, 8 and 0 write the highest byte first, so 0x01020304 becomes 01 02 03
        // 04.
        for (int shift = 24; shift >= 0; shift -= 8) {
            Byte(static_cast<std::uint8_t>(bits >> shift));
        }
        return *this;
    }
    // The 30-byte pane record.
    RecordBytes& Pane(std::int32_t id, std::int16_t width, std::int16_t height, bool visible, bool enabled,
                      const SBindings& bindings, std::int32_t left, std::int32_t top, std::int32_t userCon,
                      std::int32_t superView)
    {
        // The order and widths are the record format: 4 + 2 + 2 bytes, six flags of one byte each,
        // then four longs, 30 in all. The flags are written left, top, right, bottom.
        Long(id).Short(width).Short(height).Byte(visible ? 1 : 0).Byte(enabled ? 1 : 0);
        Byte(bindings.left ? 1 : 0).Byte(bindings.top ? 1 : 0).Byte(bindings.right ? 1 : 0);
        Byte(bindings.bottom ? 1 : 0);
        return Long(left).Long(top).Long(userCon).Long(superView);
    }
    // The 26 bytes a view adds.
    RecordBytes& View(std::int32_t width, std::int32_t height, std::int32_t scrollH, std::int32_t scrollV,
                      std::int32_t unitH, std::int32_t unitV, std::int16_t reconcile)
    {
        // Six longs and a short. These bytes follow those of Pane, so for a view call Pane first.
        return Long(width).Long(height).Long(scrollH).Long(scrollV).Long(unitH).Long(unitV).Short(reconcile);
    }
    // Gives the bytes themselves, not a copy, so a test can shorten or alter them; the reference
    // is good only as long as this object.
    std::string& Data() { return data_; }

private:
    std::string data_;
};

inline void RegisterPaneClasses()
{
    // The framework's own class IDs are bound to the test types, so panes built from a layout are
    // counted in gLivePanes as well.
    RegisterClassCreator(LPane::kClassID, CreateFromStream<TestPane>);
    RegisterClassCreator(LView::kClassID, CreateFromStream<TestView>);
}

// A test pane of that size at (left, top) of the view's image.
inline TestPane* MakePane(LView* view, std::int16_t width, std::int16_t height, std::int32_t left, std::int32_t top,
                          const SBindings& bindings = {})
{
    SPaneInfo info;
    info.width = width;
    info.height = height;
    info.left = left;
    info.top = top;
    info.bindings = bindings;
    info.superView = view;
    // The caller gets a plain pointer. A pane left in a FakeWindowView is deleted with it; one
    // made with a null view has to be deleted by the caller.
    auto* pane = new TestPane(info);
    pane->FinishCreate();
    return pane;
}

inline TestView* MakeView(LView* view, std::int16_t width, std::int16_t height, std::int32_t left, std::int32_t top,
                          std::int32_t imageWidth, std::int32_t imageHeight)
{
    SPaneInfo info;
    info.width = width;
    info.height = height;
    info.left = left;
    info.top = top;
    info.superView = view;
    // The image size is separate from the frame size, so an image larger than the frame leaves
    // room to scroll. The view starts unscrolled with scroll units of 1.
    auto* made = new TestView(info, SViewInfo {imageWidth, imageHeight, 0, 0, 1, 1, 0});
    made->FinishCreate();
    return made;
}

} // namespace pane_test
