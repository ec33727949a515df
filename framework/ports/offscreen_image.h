#pragma once

#include <cstdint>
#include <memory>

#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/installed.h"
#include "platform/toolbox_geometry.h"

// An offscreen pixel image with its own port and drawing device, drawn into
// first and then copied to a window in one step, so that panes redrawn often
// do not flicker. Making one allocates nothing: no image, drawing off.
// Destroying it frees the image.
class TOffscreenImageInterface {
public:
    // Set-up modes.
    static constexpr std::int16_t kModeRelease = 0;    // frees the image, drawing off
    static constexpr std::int16_t kModeAllocate = 2;   // allocates it, drawing on

    virtual ~TOffscreenImageInterface() = default;

    // Remembers the drawing layer's current port, window and device, and the
    // target rectangle (screen coordinates). kModeAllocate allocates the
    // image for that rectangle with its origin placed so that the port's
    // local coordinates draw into it (localOriginOnScreen is the screen
    // position of the port's local (0, 0)); clip (local coordinates, null for
    // none) limits what reaches the image. kModeRelease frees it. Answers
    // false when the image cannot be had (no memory): the image is then off,
    // the previous port and device are current again, and drawing through it
    // reaches the window directly.
    virtual bool SetUp(std::int16_t mode, const platform::ToolboxRect& screenRect,
                       platform::ToolboxPoint localOriginOnScreen, const platform::ToolboxRect* clip) = 0;
    // While drawing is on: the image's port and device become the drawing
    // layer's graphics world and device (the caller reads them back from
    // there).
    virtual void BeginDrawing() = 0;
    // While drawing is on: the remembered port, window and device become
    // current again.
    virtual void EndDrawing() = 0;
    // Moves everything drawn through the image's device by (h, v) pixels,
    // clipping included: the device's viewport origin. (0, 0) at set-up.
    virtual void SetViewportOrigin(std::int16_t h, std::int16_t v) = 0;
    // While drawing is on: copies the whole image to the remembered window at
    // the target rectangle, moved by offset when one is given.
    virtual void CopyToWindow(const platform::ToolboxPoint* offset) = 0;
};

// Makes offscreen images; the drawing subsystem installs the real maker.
class TOffscreenImageMaker {
public:
    static constexpr const char* kServiceName = "offscreen image maker";

    virtual ~TOffscreenImageMaker() = default;
    virtual std::unique_ptr<TOffscreenImageInterface> MakeImage() = 0;
};

// An image from the installed maker; 'nilP' is thrown when none is installed,
// so setting an image up fails and callers take their fallback.
inline std::unique_ptr<TOffscreenImageInterface> MakeOffscreenImage()
{
    return platform::Installed<TOffscreenImageMaker>::Get().MakeImage();
}
