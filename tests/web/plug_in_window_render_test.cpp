#include "web/plug_in_window.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/file_spec.h"
#include "platform/qt/host_window_qt.h"
#include "platform/resource_manager.h"
#include "tests/framework/window_test_support.h"
#include "tests/palettes/palette_window_clicks.h"
#include "tests/web/plugins/window_sample.h"
#include "tests/web/sample_plug_in.h"

namespace {

// The sample window plug-in's window, made as its initialise answer asks,
// from the template of its companion file.
class PlugInWindowRender : public window_test::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        plugIn_ = std::make_unique<SamplePlugIn>("window.plug");
        platform::FileSpec spec;
        spec.path = std::filesystem::path(ORVANTA_TEST_PLUGIN_DIR) / "window.plug";
        companion_ = platform::OpenResourceFile(spec, 1);
        ASSERT_GT(companion_, 0);
        PlugInInitBlock block {};
        block.version = kPlugInInterfaceVersion;
        block.ok = 1;
        plugIn_->SendToPlugIn(kPlugInInitialise, &block);
        ASSERT_EQ(block.wantsWindow, 1);
        const std::uint32_t attributes = TPlugInWindow::kPlugInWindowAttributes |
                                         (block.windowFloats != 0 ? TPlugInWindow::kFloatingPlugInWindowAttributes : 0);
        window_ = MakePlugInWindow(block, attributes, *plugIn_);
        PlugInWindowRecord record;
        window_->FillWindowRecord(record);
        plugIn_->SendToPlugIn(kPlugInWindowMade, &record);
    }
    void TearDown() override
    {
        window_.reset();
        if (companion_ > 0) {
            platform::CloseResourceFile(companion_);
        }
        plugIn_.reset();
        WindowFixture::TearDown();
    }

    std::uint32_t ContentPixel(int h, int v)
    {
        window_->UpdatePort();
        return platform::BackingImageOf(*window_->GetHostWindow()).pixel(h, v) & 0xFFFFFFu;
    }
    std::int64_t Drawings() { return plugIn_->Symbol<std::int64_t (*)()>("WindowSampleDrawings")(); }
    platform::ToolboxPoint LastClick()
    {
        platform::ToolboxPoint point;
        plugIn_->Symbol<void (*)(std::int16_t*, std::int16_t*)>("WindowSampleLastClick")(&point.v, &point.h);
        return point;
    }

    std::unique_ptr<SamplePlugIn> plugIn_;
    platform::FileRef companion_ = 0;
    std::unique_ptr<TPlugInWindow> window_;
};

TEST_F(PlugInWindowRender, TheWindowStandsAtItsFrameWithThePlugInsDrawingAndTellsItOfClicks)
{
    EXPECT_TRUE(window_->IsVisible());
    EXPECT_TRUE(window_->IsFloating());
    EXPECT_EQ(window_->GetContentRectOnScreen(),
              (platform::ToolboxRect {kWindowSampleTop, kWindowSampleLeft, kWindowSampleTop + kWindowSampleHeight,
                                      kWindowSampleLeft + kWindowSampleWidth}));
    EXPECT_EQ(plugIn_->Symbol<std::uint64_t (*)()>("WindowSampleToken")(), reinterpret_cast<std::uintptr_t>(window_.get()));

    EXPECT_EQ(ContentPixel(1, 1), kWindowSampleFrameColour);
    EXPECT_EQ(ContentPixel(kWindowSampleWidth - 1, kWindowSampleHeight - 1), kWindowSampleFrameColour);
    EXPECT_EQ(ContentPixel(100, 10), kWindowSampleBand0);
    EXPECT_EQ(ContentPixel(100, kWindowSampleHeight - 10), kWindowSampleBand3);
    EXPECT_GE(Drawings(), 1);

    ClickWindowAt(*window_, 60, 50);
    EXPECT_EQ(LastClick(), (platform::ToolboxPoint {50, 60})) << "the click in the window's local coordinates";
    window_->Refresh();
    EXPECT_EQ(ContentPixel(60, 50), kWindowSampleMarkColour);
    EXPECT_TRUE(GrabWindowToPng(*window_, std::string(ORVANTA_TEST_OUTPUT_DIR) + "/web/plugin-window.png"));
}

TEST_F(PlugInWindowRender, TheCloseBoxHidesTheWindowAndKeepsIt)
{
    window_->AttemptClose();
    EXPECT_FALSE(window_->IsVisible());
    const LArray& windows = LWindow::GetWindowList();
    bool listed = false;
    for (std::int32_t index = 1; index <= windows.Count(); ++index) {
        LWindow* window = nullptr;
        windows.GetItem(index, &window);
        listed = listed || window == window_.get();
    }
    EXPECT_TRUE(listed) << "closing only hides the window";
    window_->Show();
    EXPECT_TRUE(window_->IsVisible());
}

} // namespace
