#pragma once

#include <cstdint>

#include "platform/image_device.h"
#include "platform/native_window.h"

namespace platform {

// A native window stand-in over an image device, for tests and offscreen
// use: it draws into its image and collects every invalidated region.
class ImageWindow final : public NativeWindow {
public:
    ImageWindow(std::int32_t width, std::int32_t height, DeviceColour background = MakeDeviceColour(0xFF, 0xFF, 0xFF));
    ~ImageWindow() override;
    ImageWindow(const ImageWindow&) = delete;
    ImageWindow& operator=(const ImageWindow&) = delete;

    DrawDevice* Device() override;
    DeviceColour BackgroundColour() const override;
    void Invalidate(RegionHandle deviceRegion) override;

    ImageDevice& Image() { return device_; }
    // The union of every region invalidated since the last ClearInvalidated.
    RegionHandle Invalidated() const { return invalidated_; }
    std::int32_t InvalidateCount() const { return invalidateCount_; }
    void ClearInvalidated();

private:
    ImageDevice device_;
    DeviceColour background_;
    RegionHandle invalidated_;
    std::int32_t invalidateCount_ = 0;
};

} // namespace platform
