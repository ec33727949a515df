/*
 * Checks how an offscreen view redraws an invalid area: it sets up an image, draws itself and its
 * subpanes into it, copies it to the window, and draws directly when no image can be had. The view
 * logs the port and device of each DrawSelf, while the fake images log the calls made to them, so
 * a test can compare both logs after a window draw.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/panes/offscreen_view.h"
#include "tests/framework/offscreen_test_support.h"

using namespace pane_test;
using offscreen_test::DeviceWindowView;
using offscreen_test::ScopedFakeImages;
using platform::ToolboxPoint;
using platform::ToolboxRect;
using Calls = std::vector<std::string>;

namespace {

// Records where each DrawSelf went; may throw from its first drawings.
class RecordingView : public LOffscreenView {
public:
    using LOffscreenView::LOffscreenView;

    void DrawSelf() override
    {
        ports.push_back(platform::CurrentPort());
        devices.push_back(gDrawContext.GetDC());
        portBounds = platform::CurrentPort()->bounds;
        offscreen.push_back(IsDrawingOffscreen());
        // Counted down before the throw, so the drawing that follows can succeed; the entries
        // above are made first and include the failed drawing.
        if (failures > 0) {
            --failures;
            platform::ThrowCode(platform::kErrOutOfMemory);
        }
    }

    std::vector<platform::Port*> ports;
    std::vector<platform::DrawDevice*> devices;
    std::vector<bool> offscreen;
    ToolboxRect portBounds;
    int failures = 0;
};

class OffscreenViews : public ::testing::Test {
protected:
    void SetUp() override
    {
        gDefaultSuperView = nullptr;
        window_ = std::make_unique<DeviceWindowView>(400, 300);
        // 200 x 100 at (50, 40), its image scrolled by (30, 20): local (0, 0)
        // lies at port (20, 20). A subpane at port (80, 60).
        SPaneInfo info;
        info.width = 200;
        info.height = 100;
        info.left = 50;
        info.top = 40;
        info.superView = window_.get();
        view_ = new RecordingView(info, SViewInfo {400, 200, 0, 0, 1, 1, 0});
        view_->FinishCreate();
        view_->ScrollImageTo(30, 20, false);
        // Placed in image coordinates: 20 + 60 = 80 across and 20 + 40 = 60 down in the port.
        sub_ = MakePane(view_, 20, 20, 60, 40);
    }
    void TearDown() override
    {
        // The window goes first, taking the view and its subpane with it; the live count below
        // checks that.
        window_.reset();
        gDefaultSuperView = nullptr;
        LView::OutOfFocus(nullptr);
        EXPECT_EQ(gLivePanes, 0);
    }

    // Two small invalid rectangles (port coordinates), one touching the subpane.
    void DrawTwoSpots()
    {
        // Rectangles are top, left, bottom, right. The subpane covers 80 to 100 across and 60 to
        // 80 down, so this one overlaps its upper left corner.
        Region invalid({55, 70, 65, 90});
        invalid.Add({100, 150, 120, 170});
        window_->Draw(invalid.Get());
    }

    std::unique_ptr<DeviceWindowView> window_;
    RecordingView* view_ = nullptr;
    TestPane* sub_ = nullptr;
};

TEST_F(OffscreenViews, TheImageCoversOnlyTheBoundingBoxOfTheInvalidArea)
{
    ScopedFakeImages images;
    DrawTwoSpots();

    // The viewport shift is minus the box's left and top, so port position (70, 55) falls on the
    // image's (0, 0); it is taken back before the image is ended and copied.
    EXPECT_EQ(images.log.calls, (Calls {"setup", "begin", "viewport -70 -55", "viewport 0 0", "end", "copy"}));
    ASSERT_EQ(images.log.screenRects.size(), 1U);
    EXPECT_EQ(images.log.screenRects[0], (ToolboxRect {55, 70, 120, 170}));
    EXPECT_EQ(images.log.originsOnScreen[0], (ToolboxPoint {20, 20}));
    EXPECT_EQ(images.log.clips[0], std::nullopt);

    // The view and its subpane drew into the image, through a port with the
    // window's port rectangle focused for the view.
    ASSERT_EQ(view_->ports.size(), 1U);
    EXPECT_EQ(view_->ports[0], images.log.drawingPort);
    EXPECT_EQ(view_->devices[0], images.log.drawingDevice);
    EXPECT_TRUE(view_->offscreen[0]);
    // The window is 400 x 300 with the view's local origin at port (20, 20), so in local terms its
    // edges are 0 - 20, 300 - 20 and 400 - 20.
    EXPECT_EQ(view_->portBounds, (ToolboxRect {-20, -20, 280, 380}));
    EXPECT_EQ(sub_->draws, 1);

    // Afterwards the window is the target again, and the next focusing sets
    // its port up for the view instead of trusting the offscreen focus.
    EXPECT_FALSE(view_->IsDrawingOffscreen());
    EXPECT_EQ(platform::CurrentPort(), &window_->Port());
    EXPECT_EQ(gDrawContext.GetDC(), &window_->Device());
    EXPECT_EQ(LView::GetFocusedView(), nullptr);
    const int establishes = window_->establishes;
    EXPECT_TRUE(view_->FocusDraw());
    EXPECT_EQ(window_->establishes, establishes + 1);
}

TEST_F(OffscreenViews, FailedSetUpsAreRetriedOnceThenTheViewDrawsDirectly)
{
    struct Case {
        const char* name;
        bool hook;
        int setUpFailures;
        Calls calls;
        bool drawnOffscreen;
    };
    const Case cases[] = {
        {"no offscreen image at all", false, 0, {}, false},
        {"set-up fails twice", true, 2, {"setup", "setup"}, false},
        {"set-up fails once", true, 1, {"setup", "setup", "begin", "viewport -70 -55", "viewport 0 0", "end", "copy"}, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        view_->ports.clear();
        view_->offscreen.clear();
        sub_->draws = 0;
        // Destroyed at the end of a pass, so no fake images carry over into the next case.
        std::unique_ptr<ScopedFakeImages> images;
        if (test.hook) {
            images = std::make_unique<ScopedFakeImages>();
            images->log.setUpFailures = test.setUpFailures;
        }
        DrawTwoSpots();
        if (images != nullptr) {
            EXPECT_EQ(images->log.calls, test.calls);
        }
        ASSERT_EQ(view_->ports.size(), 1U) << "drawn exactly once";
        EXPECT_EQ(view_->offscreen[0], test.drawnOffscreen);
        if (!test.drawnOffscreen) {
            EXPECT_EQ(view_->ports[0], &window_->Port());
            EXPECT_EQ(view_->devices[0], &window_->Device());
        }
        EXPECT_EQ(sub_->draws, 1);
    }
}

TEST_F(OffscreenViews, DrawingThatThrowsEndsTheImageBeforeTheRetry)
{
    ScopedFakeImages images;
    view_->failures = 1;
    DrawTwoSpots();
    // The first attempt has 'end' but no 'copy': a half-drawn image never reaches the window, and
    // the retry starts from a new set-up.
    EXPECT_EQ(images.log.calls, (Calls {"setup", "begin", "viewport -70 -55", "viewport 0 0", "end", "setup", "begin",
                                        "viewport -70 -55", "viewport 0 0", "end", "copy"}));
    EXPECT_EQ(view_->offscreen, (std::vector<bool> {true, true}));
    EXPECT_FALSE(view_->IsDrawingOffscreen());
    EXPECT_EQ(platform::CurrentPort(), &window_->Port());
}

TEST_F(OffscreenViews, NothingIsAskedWhenTheRegionMissesTheView)
{
    ScopedFakeImages images;
    // Spans 300 to 350 across, beyond the view's right edge at 250.
    Region elsewhere({200, 300, 250, 350});
    window_->Draw(elsewhere.Get());
    view_->Hide();
    // No region limits this draw, so hiding alone keeps the view out.
    window_->Draw(nullptr);
    EXPECT_TRUE(images.log.calls.empty());
    EXPECT_TRUE(view_->ports.empty());
}

} // namespace
