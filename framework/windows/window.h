#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/commands/commander.h"
#include "framework/panes/view.h"
#include "platform/host_window.h"
#include "platform/rgb_colour.h"

class LArray;
class LOleDropTarget;
class LWindowHostLink;

// The window record of a layout: 24 bytes, big-endian, with no pane record
// before it (the size comes from the 'WINd' template).
struct SWindowInfo {
    std::int16_t templateID = 0;        // also the pane id
    std::int16_t layer = 2;             // 0 modal, 1 floating, any other value regular
    std::uint32_t attributes = 0;       // the layer's bit is added
    std::int16_t minWidth = 0;
    std::int16_t minHeight = 0;
    std::int16_t maxWidth = -1;         // negative: 16000
    std::int16_t maxHeight = -1;
    std::int16_t standardWidth = -1;    // negative: 32767
    std::int16_t standardHeight = -1;
    std::int32_t userCon = 0;           // 1: no menu bar
};

// A bar docked in a window's client area (a toolbar at the top, a status bar
// at the bottom). Subclasses of LWindow make them; the window places them.
class LWindowBar {
public:
    LWindowBar() = default;
    LWindowBar(const LWindowBar&) = delete;
    LWindowBar& operator=(const LWindowBar&) = delete;
    virtual ~LWindowBar() = default;

    virtual bool IsVisible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    // The height the bar wants.
    virtual std::int16_t Height() const = 0;
    // Its place in the client area (port coordinates).
    virtual void SetBounds(const platform::ToolboxRect& rect) = 0;
};

// The outermost view of every window, and a commander. It owns its native
// window (a host window of the platform layer, with the port and the device
// it draws into) and is listed in the process-wide window list. Windows fall
// into three layers by their attributes: modal above floating above regular
// (window_layering.h keeps that order).
class LWindow : public LView, public LCommander {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("wind");

    // Attribute bits.
    static constexpr std::uint32_t kAttrModal = 1U << 31;
    static constexpr std::uint32_t kAttrFloating = 1U << 30;
    static constexpr std::uint32_t kAttrRegular = 1U << 29;
    static constexpr std::uint32_t kAttrCloseBox = 1U << 28;
    static constexpr std::uint32_t kAttrSizeBox = 1U << 25;
    static constexpr std::uint32_t kAttrZoomable = 1U << 24;
    static constexpr std::uint32_t kAttrShowNew = 1U << 23;
    static constexpr std::uint32_t kAttrEnabled = 1U << 22;
    static constexpr std::uint32_t kAttrTargetable = 1U << 21;
    static constexpr std::uint32_t kAttrGetSelectClick = 1U << 20;
    static constexpr std::uint32_t kAttrHideOnSuspend = 1U << 19;
    static constexpr std::uint32_t kAttrDelaySelect = 1U << 18;
    static constexpr std::uint32_t kAttrEraseOnUpdate = 1U << 17;
    static constexpr std::uint32_t kLayerBits = kAttrModal | kAttrFloating | kAttrRegular;

    // Window kinds of this many and more mark framework windows.
    static constexpr std::int16_t kFirstFrameworkKind = 20000;
    // The size grip's side.
    static constexpr std::int16_t kSizeBoxSide = 15;
    // Commands a window obeys besides kCmdClose.
    static constexpr std::int32_t kCmdToggleToolbar = 7011;
    static constexpr std::int32_t kCmdToggleStatusBar = 7012;
    // The check mark of a menu item.
    static constexpr std::uint16_t kCheckMark = 18;

    // The creator of 'wind': an empty view and a commander under the default
    // super-commander, then the window record; becomes the default superview.
    explicit LWindow(LStream& stream);
    explicit LWindow(const SWindowInfo& info);
    // Size limits (0, 0) to (16000, 16000), standard size 32767 x 32767.
    LWindow(std::int16_t templateID, std::uint32_t attributes, LCommander* superCommander);
    ~LWindow() override;

    // Pane and view operations.
    platform::Port* GetToolboxPort() override;
    LWindow* GetContainingWindow() override;
    platform::NativeWindow* GetNativeWindow() override;
    platform::DrawDevice* GetNativeDC() override;
    void EnableDropTarget() override;
    // The title, cut to 253 characters.
    void GetDescriptor(LPascalString& text) const override;
    void SetDescriptor(const LPascalString& text) override;
    void ResizeFrameBy(std::int16_t dw, std::int16_t dh, bool refresh) override;
    void Show() override;
    void Activate() override;
    void Deactivate() override;
    void Enable() override;
    void InvalPortRect(const platform::ToolboxRect& rect, bool erase = true) override;
    void InvalPortRgn(platform::RegionHandle region, bool erase = true) override;
    void ValidPortRect(const platform::ToolboxRect& rect) override;
    void ValidPortRgn(platform::RegionHandle region) override;
    void SetForeAndBackColors(const TRGBColour* fore, const TRGBColour* back) override;
    void UpdatePort() override;
    void DrawSelf() override;
    void GlobalToPortPoint(platform::ToolboxPoint& point) const override;
    void PortToGlobalPoint(platform::ToolboxPoint& point) const override;
    void ShowSelf() override;
    void HideSelf() override;
    void ActivateSelf() override;
    void DeactivateSelf() override;
    void ApplyForeAndBackColors() override;
    bool EstablishPort() override;
    void ExpandSubPane(LPane* pane, bool horizontally, bool vertically) override;

    // Commander operations: kCmdClose closes, 7011 and 7012 toggle the bars.
    bool ObeyCommand(std::int32_t command, void* param) override;
    void FindCommandStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                           LPascalString255& name) override;

    // Whether the screen point lies in the size grip, edges included.
    virtual bool PointInSizeBox(std::int16_t screenH, std::int16_t screenV) const;
    // The title bar's restore, maximise and minimise; nothing here.
    virtual void RestoreHook();
    virtual void MaximizeHook();
    virtual void MinimizeHook();
    // To the front of its layer, active.
    virtual void Select();
    // The application goes to the background, or comes back.
    virtual void Suspend();
    virtual void Resume();
    // Moves the content's top-left to the screen point (not brought forward).
    virtual void DoSetPosition(platform::ToolboxPoint screenPoint);
    // Moves and sizes the content area (screen coordinates).
    virtual void DoSetBounds(const platform::ToolboxRect& bounds);
    // The client area took a new size.
    virtual void ResizeWindowTo(std::int16_t width, std::int16_t height);
    // The standard bounds on the whole available screen; answers whether the
    // window is there already.
    virtual bool CalcStandardBounds(platform::ToolboxRect& bounds) const;
    virtual void CalcStandardBoundsForScreen(const platform::ToolboxRect& screen, platform::ToolboxRect& bounds) const;
    // To the standard bounds, or back to the remembered ones. Throws -10003
    // without the zoomable attribute.
    virtual void DoZoom(bool toStandard);
    // Deletes the window unless its super-commander refuses.
    virtual void AttemptClose();
    virtual void DrawSizeBox();
    // Paints what was invalidated with the erase flag in the kind's
    // background, before the window draws the region.
    virtual void EraseBackground(platform::RegionHandle region);

    // Whether the window takes the key chord (the key record it would
    // receive) as its own key while it is active, before the accelerator
    // table sends that chord's command; none by default.
    virtual bool ClaimsKeyChord(const platform::ToolboxEvent& /*event*/) const { return false; }

    // The 32-bit code naming the program's kind of window ('Sky_' for a sky
    // window, for instance); 0 for windows that have none.
    virtual std::uint32_t KindCode() const { return 0; }

    // Full screen: the window covers its screen without a caption, and back.
    // The content takes the new size (ResizeWindowTo); the bounds to return
    // to are the caller's to keep and set.
    void SetFullScreen(bool fullScreen);
    bool IsFullScreen() const;
    // Shows or hides the window's menu bar; the window keeps its outer size.
    void SetMenuBarShown(bool shown);
    bool IsMenuBarShown() const;

    // Accessors.
    std::uint32_t GetAttributes() const { return attributes_; }
    bool HasAttribute(std::uint32_t attribute) const { return (attributes_ & attribute) != 0; }
    void SetAttribute(std::uint32_t attribute) { attributes_ |= attribute; }
    void ClearAttribute(std::uint32_t attribute) { attributes_ &= ~attribute; }
    bool IsModal() const { return HasAttribute(kAttrModal); }
    bool IsFloating() const { return HasAttribute(kAttrFloating); }
    bool IsRegular() const { return HasAttribute(kAttrRegular); }
    // top = minimum height, left = minimum width, bottom = maximum height,
    // right = maximum width.
    const platform::ToolboxRect& GetSizeLimits() const { return sizeLimits_; }
    void SetSizeLimits(const platform::ToolboxRect& limits);
    SDimension16 GetStandardSize() const { return standardSize_; }
    void SetStandardSize(SDimension16 size) { standardSize_ = size; }
    const platform::ToolboxRect& GetRememberedBounds() const { return rememberedBounds_; }
    platform::HostWindow* GetHostWindow() const { return host_.get(); }
    // The content area on the screen.
    platform::ToolboxRect GetContentRectOnScreen() const;

    // The bars (owned; null removes). Placing them is the window's job.
    void SetToolbar(LWindowBar* bar);
    void SetStatusBar(LWindowBar* bar);
    LWindowBar* GetToolbar() const { return toolbar_.get(); }
    LWindowBar* GetStatusBar() const { return statusBar_.get(); }
    // The status bar at the bottom at full width, the toolbar at the top.
    void PlaceBars();

    // Every window alive, oldest first.
    static const LArray& GetWindowList();

protected:
    void InitWindow(const SWindowInfo& info);
    void InitNativeWindow(std::int16_t templateID);
    // Takes the window out of the window list before its destruction (a
    // window closed now and destroyed later).
    void LeaveWindowList();
    // A window kind with its own drop target installs it here, before or in
    // place of the plain one that EnableDropTarget makes.
    void InstallDropTarget(std::unique_ptr<LOleDropTarget> target);

private:
    friend class LWindowHostLink;

    void InvalSizeBoxOf(const platform::ToolboxRect& frame);
    void RememberBounds();

    std::unique_ptr<LWindowBar> statusBar_;
    std::unique_ptr<LWindowBar> toolbar_;
    std::unique_ptr<LWindowHostLink> link_;
    std::unique_ptr<platform::HostWindow> host_;
    std::unique_ptr<LOleDropTarget> dropTarget_;
    platform::RegionHandle eraseRegion_ = nullptr;
    platform::ToolboxRect sizeLimits_ {0, 0, 16000, 16000};
    SDimension16 standardSize_ {32767, 32767};
    platform::ToolboxRect rememberedBounds_;
    // The bounds before the last zoom to the standard size.
    std::optional<platform::ToolboxRect> zoomReturnBounds_;
    std::uint32_t attributes_ = 0;
    TRGBColour foreColour_;
    TRGBColour backColour_;
    bool listed_ = false;
    bool activateWhenShown_ = false;
};

// The window of a native window; null when none of the list owns it.
LWindow* FindWindowByHandle(const platform::NativeWindow* window);
// The window that owns a port, when the port's window kind is a framework
// window's; else null.
LWindow* FetchWindowObject(const platform::Port* port);

// Renders the window with its native children (toolbar, scroll bars) into a
// PNG file, the menu bar included; false when it has no native window or
// the file cannot be written.
bool GrabWindowToPng(LWindow& window, const std::string& path);

// Makes the host window of a 'WINd' template for the window: its kind by the
// definition number, its place (centred in the available screen area for
// the centring codes), its title and menu bar. A missing template, one too
// short, or a definition number outside the table throw 'asrt'.
std::unique_ptr<platform::HostWindow> CreateNativeWindow(const LWindow& window, std::int16_t templateID);

// Builds layout 'PPob' id (its root must be a window) under the
// super-commander, finishes it, and shows it when its attribute says so.
LWindow* CreateWindow(std::int16_t layoutID, LCommander* superCommander);
