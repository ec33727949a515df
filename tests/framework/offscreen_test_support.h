#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/drawing/draw_context.h"
#include "framework/ports/offscreen_image.h"
#include "platform/code_exception.h"
#include "platform/draw_port.h"
#include "platform/error_codes.h"
#include "platform/image_device.h"
#include "tests/framework/pane_test_support.h"

namespace offscreen_test {

// What the fake images were asked, in order, and what they held when they
// were copied to the window.
struct ImageLog {
    std::vector<std::string> calls;     // "setup", "begin", "end", "copy", "viewport h v"
    std::vector<platform::ToolboxRect> screenRects;
    std::vector<platform::ToolboxPoint> originsOnScreen;
    std::vector<std::optional<platform::ToolboxRect>> clips;
    int setUpFailures = 0;              // set-ups still to fail, with out of memory
    platform::Port* drawingPort = nullptr;        // the image's port while drawing
    platform::DrawDevice* drawingDevice = nullptr;
    std::vector<platform::DeviceColour> copiedPixels;   // row by row
    std::int32_t copiedWidth = 0;

    platform::DeviceColour CopiedPixel(std::int32_t x, std::int32_t y) const
    {
        return copiedPixels.at(static_cast<std::size_t>(y * copiedWidth + x));
    }
};

// An offscreen image of the screen rectangle's size whose port places the
// port's local coordinates into it, as the real one does; the viewport
// origin is only logged.
class FakeImage : public TOffscreenImageInterface {
public:
    explicit FakeImage(ImageLog& log) : log_(log) {}
    ~FakeImage() override
    {
        if (device_ != nullptr) {
            platform::CloseDrawPort(&port_);
        }
    }

    bool SetUp(std::int16_t mode, const platform::ToolboxRect& screenRect, platform::ToolboxPoint originOnScreen,
               const platform::ToolboxRect* clip) override
    {
        log_.calls.push_back("setup");
        if (log_.setUpFailures > 0) {
            --log_.setUpFailures;
            return false;
        }
        log_.screenRects.push_back(screenRect);
        log_.originsOnScreen.push_back(originOnScreen);
        log_.clips.push_back(clip != nullptr ? std::optional(*clip) : std::nullopt);
        if (mode == kModeAllocate && device_ == nullptr) {
            device_ = std::make_unique<platform::ImageDevice>(screenRect.right - screenRect.left,
                                                              screenRect.bottom - screenRect.top);
            platform::Port* const current = platform::CurrentPort();
            platform::OpenDrawPort(&port_);
            platform::SetPortOrigin(static_cast<std::int16_t>(screenRect.left - originOnScreen.h),
                                    static_cast<std::int16_t>(screenRect.top - originOnScreen.v));
            platform::SetPortSize(static_cast<std::int16_t>(screenRect.right - screenRect.left),
                                  static_cast<std::int16_t>(screenRect.bottom - screenRect.top));
            port_.device = device_.get();
            platform::SetCurrentPort(current);
        }
        return true;
    }
    void BeginDrawing() override
    {
        log_.calls.push_back("begin");
        savedPort_ = platform::CurrentPort();
        savedDevice_ = gDrawContext.GetDC();
        savedWindow_ = gDrawContext.GetWindow();
        gDrawContext.SetGWorld(&port_, device_.get());
        gDrawContext.SetDC(nullptr, device_.get());
        log_.drawingPort = &port_;
        log_.drawingDevice = device_.get();
    }
    void EndDrawing() override
    {
        log_.calls.push_back("end");
        gDrawContext.SetGWorld(savedPort_, savedDevice_);
        gDrawContext.SetDC(savedWindow_, savedDevice_);
    }
    void SetViewportOrigin(std::int16_t h, std::int16_t v) override
    {
        log_.calls.push_back("viewport " + std::to_string(h) + " " + std::to_string(v));
    }
    void CopyToWindow(const platform::ToolboxPoint*) override
    {
        log_.calls.push_back("copy");
        const platform::DeviceRect bounds = device_->Bounds();
        log_.copiedWidth = bounds.right;
        log_.copiedPixels.clear();
        for (std::int32_t y = 0; y < bounds.bottom; ++y) {
            for (std::int32_t x = 0; x < bounds.right; ++x) {
                log_.copiedPixels.push_back(device_->PixelAt(x, y));
            }
        }
    }

private:
    ImageLog& log_;
    std::unique_ptr<platform::ImageDevice> device_;
    platform::Port port_;
    platform::Port* savedPort_ = nullptr;
    platform::DrawDevice* savedDevice_ = nullptr;
    platform::NativeWindow* savedWindow_ = nullptr;
};

// Installs a maker of fake images for its lifetime; the hook is empty again
// afterwards.
class ScopedFakeImages : public TOffscreenImageMaker {
public:
    ScopedFakeImages() { platform::Installed<TOffscreenImageMaker>::Install(this); }
    ~ScopedFakeImages() override { platform::Installed<TOffscreenImageMaker>::Install(nullptr); }
    ScopedFakeImages(const ScopedFakeImages&) = delete;
    ScopedFakeImages& operator=(const ScopedFakeImages&) = delete;

    std::unique_ptr<TOffscreenImageInterface> MakeImage() override { return std::make_unique<FakeImage>(log); }

    ImageLog log;
};

// A stand-in window that draws through the drawing layer into a white image
// of its size, as a real window's backing image.
class DeviceWindowView : public pane_test::FakeWindowView {
public:
    DeviceWindowView(std::int16_t width, std::int16_t height) : FakeWindowView(width, height), device_(width, height)
    {
        // A window's port: its rectangle is the client area at (0, 0).
        Port().bounds = {0, 0, height, width};
        Port().device = &device_;
    }
    ~DeviceWindowView() override
    {
        // The subpanes go while the device still exists.
        LPane* pane = nullptr;
        while (GetSubPanes().GetItem(kArrayIndexLast, &pane)) {
            delete pane;
        }
        gDrawContext.SetGWorld(platform::DefaultScreenPort(), nullptr);
        gDrawContext.SetDC(nullptr, nullptr);
    }

    bool EstablishPort() override
    {
        FakeWindowView::EstablishPort();
        gDrawContext.SetGWorld(&Port(), &device_);
        gDrawContext.SetDC(nullptr, &device_);
        return true;
    }

    platform::ImageDevice& Device() { return device_; }

private:
    platform::ImageDevice device_;
};

} // namespace offscreen_test
