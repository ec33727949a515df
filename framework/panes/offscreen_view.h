#pragma once

#include <cstdint>

#include "framework/panes/view.h"
#include "platform/draw_device.h"
#include "platform/draw_port.h"

class TOffscreenImageInterface;

// A view that draws itself and its subpanes into an offscreen image first
// and copies the result to the window in one step, so that panes redrawn
// often do not flicker. The image covers only the bounding box of what is
// to be drawn. Its layout record is the view's.
class LOffscreenView : public LView {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("offv");

    LOffscreenView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
    explicit LOffscreenView(LStream& stream);

    // Draws offscreen; when that fails, tries once more, and when it fails
    // again draws straight into the window as a plain view.
    void Draw(platform::RegionHandle region) override;
    // Draws the part of the revealed rectangle within region (all of it for
    // null) through an offscreen image; mode is the caller's and not read
    // here. What the image's set-up or the drawing throws is passed on, with
    // the window's drawing restored.
    virtual void DrawOffscreen(platform::RegionHandle region, std::int16_t mode);
    // While drawing offscreen, the drawing layer targets the offscreen port
    // and device (no window); answers whether there is an offscreen port.
    // Otherwise the view's.
    bool EstablishPort() override;
    // Passed on to the superview.
    void SubImageChanged(LView* subView) override;

    bool IsDrawingOffscreen() const { return drawingOffscreen_; }

private:
    void DrawIntoImage(TOffscreenImageInterface& image, platform::RegionHandle update, const platform::ToolboxRect& area);
    void StopDrawingOffscreen(TOffscreenImageInterface& image);

    platform::Port* offscreenPort_ = nullptr;
    platform::DrawDevice* offscreenDevice_ = nullptr;
    bool drawingOffscreen_ = false;
};
