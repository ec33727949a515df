#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/draw_port.h"
#include "platform/input_events.h"
#include "platform/native_window.h"
#include "platform/regions.h"
#include "platform/toolbox_event.h"
#include "platform/toolbox_geometry.h"
#include "platform/window_kinds.h"

namespace platform {

class HostWindow;

enum class WindowStateCommand : std::uint8_t { Restore, Maximize, Minimize };
// Stacking layers, highest first.
enum class WindowLayer : std::uint8_t { Modal, Floating, Regular };

// What the framework's window object hears from its host window. Every call
// comes from a Qt event (or from RunPaintCycle) and is guarded: what it
// throws is caught and reported (host_guard.h), never passed into Qt. The
// client may delete the host window inside any of these calls; the host
// touches nothing of it afterwards.
//
// Points: "port" points are client-area pixels, (0, 0) at the client's
// top-left (the port's origin); "screen" points are global.
class HostWindowClient {
public:
    virtual ~HostWindowClient() = default;

    // The paint cycle: draw `region` (port coordinates, only read) into the
    // backing image. The window's port is current with origin (0, 0); the
    // region is already valid again when the call starts, so anything
    // invalidated meanwhile is drawn by the next cycle.
    virtual void DrawInvalidRegion(RegionHandle region) = 0;
    // The client area took a new size (the user resized the window, or the
    // framework did through SetContentRect). The backing image already has
    // it: old pixels kept, the new area invalid.
    virtual void ClientResized(std::int32_t width, std::int32_t height) { static_cast<void>(width), static_cast<void>(height); }
    // The window system activated this window and it is not the window
    // recorded as active (the user brought it forward). Never for a window
    // whose input is blocked: see InputRefused.
    virtual void SystemActivated() {}
    // The close button; the window stays open unless the framework closes it.
    virtual void CloseRequested() {}
    // The title bar's restore, maximise and minimise, after the window
    // system applied them.
    virtual void WindowStateChanged(WindowStateCommand command) { static_cast<void>(command); }
    // Whether a press at the screen point falls in the size box; such a press
    // starts the window system's resize and reaches no MouseDown.
    virtual bool PointInSizeBox(ToolboxPoint screenPoint) { static_cast<void>(screenPoint); return false; }
    // Mouse input over an input-enabled window (input_events.h makes the
    // records). `event` is the toolbox event record of the Qt event; the
    // button is kLeft, kMiddle or kRight.
    virtual void MouseDown(MouseButton button, ToolboxPoint portPoint, const ToolboxEvent& event)
    {
        static_cast<void>(button), static_cast<void>(portPoint), static_cast<void>(event);
    }
    virtual void MouseUp(MouseButton button, ToolboxPoint portPoint, const ToolboxEvent& event)
    {
        static_cast<void>(button), static_cast<void>(portPoint), static_cast<void>(event);
    }
    // A mouse move over the client area; also sent again, with the last
    // position, to the window under the mouse when Shift, Control or Space
    // goes down or up (the cursor may depend on them).
    virtual void MouseMoved(ToolboxPoint portPoint, const ToolboxEvent& event)
    {
        static_cast<void>(portPoint), static_cast<void>(event);
    }
    // The mouse wheel over the client area (a native child takes its own):
    // whole lines to scroll on each axis, positive to the right and down.
    // Not sent while a tracking loop runs or the window's input is blocked.
    virtual void MouseWheel(ToolboxPoint portPoint, std::int32_t horizontalLines, std::int32_t verticalLines)
    {
        static_cast<void>(portPoint), static_cast<void>(horizontalLines), static_cast<void>(verticalLines);
    }
    // Key down, auto-key and key up records for this window (input is
    // dropped while the window's input is blocked).
    virtual void KeyEvent(const ToolboxEvent& event) { static_cast<void>(event); }
    // A mouse press on a window whose input is blocked (its client area or
    // one of its controls), or the window system's activation of such a
    // window: the press itself is dropped, the activation is not recorded
    // (the framework brings its modal window back).
    virtual void InputRefused() {}
};

// How a host window is made.
struct HostWindowSpec {
    WindowKindInfo kind;
    bool closable = false;
    bool menuBar = false;             // leave a menu-bar slot above the client area
    WindowLayer layer = WindowLayer::Regular;
    std::string title;                // Windows-1252
    DeviceRect content {0, 0, 100, 100};   // the client area on the screen
};

// Window-manager frame widths around the client top-level, in pixels.
struct FrameMargins {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    friend bool operator==(const FrameMargins&, const FrameMargins&) = default;
};

// A base size of the client area and the steps a user's resizing goes by:
// the window takes base + n x step each way.
struct SizeSteps {
    std::int32_t baseWidth = 0;
    std::int32_t baseHeight = 0;
    std::int32_t widthStep = 1;
    std::int32_t heightStep = 1;

    friend bool operator==(const SizeSteps&, const SizeSteps&) = default;
};

// Test hook: the margins every framed window that is not mapped expects,
// in place of those seen on mapped windows; none restores them.
void SetUnmappedFrameMarginsForTesting(std::optional<FrameMargins> margins);

// One native top-level window: a Qt top-level widget with an optional
// menu-bar slot above its client area, a backing image of the client size
// bound to a drawing device, and the window's drawing port.
//
// The backing image (32-bit, device-pixel ratio 1) is what everything draws
// into, at any time. Two regions, in port coordinates:
//  - the invalid region: what the framework must redraw (Invalidate);
//  - the dirty region: what changed in the image but not yet on screen.
// The paint cycle (on Qt's paint event, or RunPaintCycle at once) has the
// client draw the invalid region, then copies the exposed part to the
// screen. Drawing outside the cycle marks the touched area dirty and asks Qt
// for a screen update of it.
//
// Made hidden; the window system (window_system.h) shows, hides and stacks
// it. Destroying it hides the Qt window and releases it later (deferred
// release): it is safe inside any call the host makes to its client.
class HostWindow final : public NativeWindow {
public:
    explicit HostWindow(const HostWindowSpec& spec);
    ~HostWindow() override;
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    // The framework side; null detaches it (events are then dropped).
    void SetClient(HostWindowClient* client);
    HostWindowClient* Client() const { return client_; }

    // The native-window interface of the drawing layer: the device over the
    // backing image, the kind's background colour, invalidation (device
    // coordinates equal port coordinates here).
    DrawDevice* Device() override;
    DeviceColour BackgroundColour() const override;
    void Invalidate(RegionHandle deviceRegion) override;
    void InvalidateRect(const ToolboxRect& rect);
    void Validate(RegionHandle region);
    void ValidateRect(const ToolboxRect& rect);
    // Copies of the two regions.
    void CopyInvalidRegion(RegionHandle to) const;
    void CopyDirtyRegion(RegionHandle to) const;

    // Runs the paint cycle now: the client draws the invalid region, and a
    // visible window copies its dirty area to the screen at once. Answers
    // false when the window was deleted during the cycle (touch nothing then).
    bool RunPaintCycle();

    // The window's port: its rectangle is the client size at origin (0, 0)
    // and its visible region (-32768, -32768, 32767, 32767). The port's
    // device is this window's device.
    Port* GetPort() { return &port_; }
    std::int16_t WindowKind() const { return windowKind_; }
    void SetWindowKind(std::int16_t kind) { windowKind_ = kind; }
    void* ReferenceConstant() const { return referenceConstant_; }
    void SetReferenceConstant(void* value) { referenceConstant_ = value; }

    const WindowKindInfo& Kind() const { return kind_; }
    WindowLayer Layer() const { return layer_; }

    // Geometry. The content rectangle is the client area on the screen;
    // the frame rectangle adds the menu-bar slot and the window manager's
    // frame margins.
    std::int32_t ClientWidth() const;
    std::int32_t ClientHeight() const;
    DeviceRect ContentRectOnScreen() const;
    DeviceRect FrameRectOnScreen() const;
    // Moves and sizes the client area (a window the user may not resize
    // still follows); the backing image follows at once.
    void SetContentRect(const DeviceRect& screenRect);
    // Moves the client area's top-left to the screen point, size kept.
    void MoveContentTo(std::int32_t left, std::int32_t top);
    // Limits of the top-level widget (client area and menu-bar slot).
    void SetSizeLimits(std::int32_t minWidth, std::int32_t minHeight, std::int32_t maxWidth, std::int32_t maxHeight);
    // The sizes the window manager offers while the user resizes: the base
    // size (client area) plus whole steps. Steps of 1 by 1 let every size.
    void SetSizeSteps(const SizeSteps& steps);
    SizeSteps GetSizeSteps() const;
    // The window manager's frame once the window is mapped; 0 before.
    FrameMargins Margins() const;
    // The frame the window manager gives or will give this window: its
    // margins once the window manager has framed it (none while full
    // screen); before that those last seen on a framed window of the same
    // frame kind, else a title bar and thin borders (none for a frameless
    // window). The frame rectangle uses these.
    FrameMargins ExpectedMargins() const;
    void SetFrameMarginsForTesting(std::optional<FrameMargins> margins);
    DevicePoint PortToGlobal(DevicePoint portPoint) const;
    DevicePoint GlobalToPort(DevicePoint screenPoint) const;

    // Full screen: the top-level covers its screen without a caption (the
    // window system's full-screen state); off returns it to the normal
    // state. The client hears the new client size; the geometry to return
    // to is the caller's to keep.
    void SetFullScreen(bool fullScreen);
    bool IsFullScreen() const;
    // Shows or hides the menu bar in its slot above the client area; the
    // top-level keeps its size, so the client area gains or gives up the
    // bar's height. Shown by default; without a menu bar it changes nothing.
    void SetMenuBarShown(bool shown);
    bool IsMenuBarShown() const;
    // The height the menu bar takes above the client area: 0 while it is
    // hidden or the window has none.
    std::int32_t ShownMenuBarHeight() const;

    // Title, Windows-1252.
    std::string Title() const;
    void SetTitle(std::string_view title);

    // Starts the window system's interactive resize from the bottom-right
    // corner (a press in the size box).
    void StartSystemResize();
    // Paints the style's size grip into the backing image at the square
    // (port coordinates).
    void PaintSizeGrip(const ToolboxRect& square);

    struct Peer;
    Peer& peer() { return *peer_; }
    const Peer& peer() const { return *peer_; }

private:
    friend struct HostWindowAccess;

    HostWindowClient* client_ = nullptr;
    WindowKindInfo kind_;
    WindowLayer layer_;
    bool closable_;
    Port port_;
    std::int16_t windowKind_ = 0;
    void* referenceConstant_ = nullptr;
    std::unique_ptr<Peer> peer_;
};

// Tracking loops (the still-down service, input_events.h) draw into the
// backing images between their passes, with a drawing focus of their own
// that a paint cycle would take away. While a TrackingPaintScope lives,
// paint events only copy the backing image to the screen and run no paint
// cycle; what was invalidated meanwhile is drawn from the event loop once
// the last scope has gone. Scopes nest.
class TrackingPaintScope {
public:
    TrackingPaintScope();
    ~TrackingPaintScope();
    TrackingPaintScope(const TrackingPaintScope&) = delete;
    TrackingPaintScope& operator=(const TrackingPaintScope&) = delete;
};

// Shows at once what was drawn outside the paint cycles: each visible
// window's dirty area (nothing more) is copied to the screen, with no paint
// cycle, and handed to the window system without waiting for the event loop.
void ShowDrawnAreas();

// Every host window alive, oldest first.
const std::vector<HostWindow*>& AllHostWindows();
// The host window whose port this is; null for any other port.
HostWindow* HostOfPort(const Port* port);
// The front visible window whose frame holds the screen point; null when none.
HostWindow* FindHostWindowAt(DevicePoint screenPoint);
// The top window of the stacking list; null when none is visible.
HostWindow* FrontHostWindow();
// The window recorded as active by the window system.
HostWindow* ActiveHostWindow();
// Local points of a port to and from the screen: window ports through their
// window's client area, every other port unchanged (its origin aside).
ToolboxPoint LocalToGlobal(const Port* port, ToolboxPoint local);
ToolboxPoint GlobalToLocal(const Port* port, ToolboxPoint global);

} // namespace platform
