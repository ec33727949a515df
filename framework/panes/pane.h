#pragma once

#include <cstdint>

#include "framework/core/attachable.h"
#include "framework/core/class_registry.h"
#include "platform/draw_device.h"
#include "platform/draw_port.h"
#include "platform/four_cc.h"
#include "platform/native_window.h"
#include "platform/regions.h"
#include "platform/rgb_colour.h"
#include "platform/toolbox_event.h"
#include "platform/toolbox_geometry.h"
#include "platform/tool_tips.h"

class LNativeChild;
class LPascalString;
class LStream;
class LView;
class LWindow;

// A point of the 32-bit frame and image space (the same space as port
// coordinates, but wider).
struct SPoint32 {
    std::int32_t h = 0;
    std::int32_t v = 0;

    friend bool operator==(const SPoint32&, const SPoint32&) = default;
};

struct SDimension16 {
    std::int16_t width = 0;
    std::int16_t height = 0;

    friend bool operator==(const SDimension16&, const SDimension16&) = default;
};

struct SDimension32 {
    std::int32_t width = 0;
    std::int32_t height = 0;

    friend bool operator==(const SDimension32&, const SDimension32&) = default;
};

// Which frame edges follow the same edge of the superview.
struct SBindings {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;

    friend bool operator==(const SBindings&, const SBindings&) = default;
};

// A printing panel: column and row, from 1.
struct SPanelSpec {
    std::int32_t h = 1;
    std::int32_t v = 1;
};

// The pane record of a layout: 30 bytes, big-endian (see LPane(LStream&)).
struct SPaneInfo {
    std::int32_t paneID = -2;
    std::int16_t width = 0;          // negative: as wide as the superview
    std::int16_t height = 0;         // negative: as high as the superview
    bool visible = true;
    bool enabled = true;
    SBindings bindings;
    std::int32_t left = 0;           // from the superview's image
    std::int32_t top = 0;
    std::int32_t userCon = 0;
    LView* superView = nullptr;
};

// A mouse press as the window hands it to its panes: where it happened in
// port coordinates, the same point in the receiving pane's local
// coordinates (the port point until a pane converts it), the event, and
// whether the window only selected itself with this press.
struct MouseDownRecord {
    platform::ToolboxPoint portPoint;
    platform::ToolboxPoint localPoint;
    platform::ToolboxEvent event;
    bool delaySelect = false;
};

// The rectangular unit of every window. A pane sits in its superview (a
// view), follows the superview's edges by its bindings, carries three
// states (visible, active, enabled; each off, latent or on), may own a
// native child widget and a tool tip, counts clicks and draws itself through
// the drawing layer.
//
// Frame locations are port coordinates held in 32 bits; the port frame is
// the 16-bit rectangle of the frame and exists only while it fits (left and
// top at least -32767, right and bottom at most 32766). A pane whose frame
// does not fit is never drawn, refreshed or validated, and its native child
// is parked off the window.
//
// The operations marked "window's" forward to the superview and answer
// nothing (0, false, null) at the top; the window at the top of the chain
// gives the real answer.
class LPane : public virtual LRegistrable, public virtual LAttachable {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("pane");
    static constexpr std::int32_t kNoPaneID = -2;

    // The three states.
    static constexpr std::uint8_t kStateOff = 0;
    static constexpr std::uint8_t kStateLatent = 1;
    static constexpr std::uint8_t kStateOn = 2;

    // No id, every state latent, no superview, an empty frame at (0, 0).
    LPane();
    explicit LPane(const SPaneInfo& info);
    // Reads the 30-byte pane record: pane id (4), width and height (2 each),
    // visible and enabled (1 each, non-zero for on), the bindings left, top,
    // right, bottom (1 each), left and top from the superview's image (4
    // each), user constant (4), superview (4: -1 for the current default
    // superview; any other value for none).
    explicit LPane(LStream& stream);
    // Removes the tool tip, releases the native child, leaves the superview
    // and stops being the last clicked pane.
    ~LPane() override;

    virtual void FinishCreate();
    virtual LPane* FindPaneByID(std::int32_t paneID);
    virtual platform::Port* GetToolboxPort();                  // window's
    virtual LWindow* GetContainingWindow();                    // window's
    virtual platform::NativeWindow* GetNativeWindow();         // window's
    virtual platform::DrawDevice* GetNativeDC();               // window's
    virtual void EnableDropTarget();                           // window's
    virtual std::int32_t GetValue() const;
    virtual void SetValue(std::int32_t value);
    // The native child's text, at most 254 characters; empty without one.
    virtual void GetDescriptor(LPascalString& text) const;
    virtual void SetDescriptor(const LPascalString& text);
    virtual std::int32_t GetUserCon() const;
    virtual void SetUserCon(std::int32_t userCon);
    // False, leaving rect alone, when the frame does not fit 16 bits.
    virtual bool CalcPortFrameRect(platform::ToolboxRect& rect) const;
    virtual bool CalcLocalFrameRect(platform::ToolboxRect& rect) const;
    virtual void ResizeFrameBy(std::int16_t dw, std::int16_t dh, bool refresh);
    virtual void MoveBy(std::int32_t dh, std::int32_t dv, bool refresh);
    virtual void PlaceInSuperImageAt(std::int32_t h, std::int32_t v, bool refresh);
    // Width and height (16-bit), location h and v (32-bit), big-endian.
    virtual void SavePlace(LStream& stream);
    virtual void RestorePlace(LStream& stream);
    virtual void SuperViewChanged();
    virtual void AdaptToSuperFrameSize(std::int16_t dw, std::int16_t dh, bool refresh);
    virtual void AdaptToSuperScroll(std::int32_t dh, std::int32_t dv);
    virtual bool PointIsInFrame(std::int32_t h, std::int32_t v) const;
    virtual bool IsHitBy(std::int32_t h, std::int32_t v);
    virtual LPane* FindSubPaneHitBy(std::int32_t h, std::int32_t v);
    virtual bool Contains(std::int32_t h, std::int32_t v) const;
    virtual LPane* FindDeepSubPaneContaining(std::int32_t h, std::int32_t v);
    virtual LPane* FindShallowSubPaneContaining(std::int32_t h, std::int32_t v);
    virtual void GetMouseLocal(platform::ToolboxPoint& point);  // window's; (0, 0) at the top
    // Where the button went up, in local coordinates, read from the
    // mouse-up record the still-down service keeps once it sees the release.
    // False, with the point unchanged, when no such record is queued.
    bool GetReleasePointLocal(platform::ToolboxPoint& point);
    virtual void Click(MouseDownRecord& record);
    virtual void ClickSelf(const MouseDownRecord& record);
    virtual void MiddleClick(MouseDownRecord& record);
    virtual void MiddleClickSelf(const MouseDownRecord& record);
    virtual void RightClick(MouseDownRecord& record);
    virtual void RightClickSelf(const MouseDownRecord& record);
    virtual void MouseUp(const platform::ToolboxEvent& event);
    virtual void UpdateClickCount(const MouseDownRecord& record);
    virtual void AdjustCursor(platform::ToolboxPoint portPoint, const platform::ToolboxEvent& event);
    virtual void AdjustCursorSelf(platform::ToolboxPoint portPoint, const platform::ToolboxEvent& event);
    virtual bool PointsAreClose(platform::ToolboxPoint a, platform::ToolboxPoint b) const;
    virtual bool IsWithinDoubleClickTime(std::uint32_t when) const;
    virtual void Show();
    virtual void Hide();
    virtual void Activate();
    virtual void Deactivate();
    virtual void Enable();
    virtual void Disable();
    virtual void Refresh();
    virtual void DontRefresh(bool always = false);
    virtual void InvalPortRect(const platform::ToolboxRect& rect, bool erase = true);   // window's
    virtual void InvalPortRgn(platform::RegionHandle region, bool erase = true);        // window's
    virtual void ValidPortRect(const platform::ToolboxRect& rect);                      // window's
    virtual void ValidPortRgn(platform::RegionHandle region);                           // window's
    // A new region the caller disposes, or null.
    virtual platform::RegionHandle GetLocalUpdateRgn();                                  // window's
    // Either colour may be null.
    virtual void SetForeAndBackColors(const TRGBColour* fore, const TRGBColour* back);  // window's
    virtual void UpdatePort();                                                            // window's
    virtual bool FocusDraw();                                                             // window's
    virtual bool FocusExposed(bool always = false);
    virtual void Draw(platform::RegionHandle region);
    virtual void DrawSelf();
    virtual void CountPanels(std::int32_t& h, std::int32_t& v);
    virtual bool ScrollToPanel(const SPanelSpec& panel);
    virtual void PrintPanel(const SPanelSpec& panel, platform::RegionHandle region);
    virtual void SuperPrintPanel(const SPanelSpec& panel, platform::RegionHandle region);
    virtual void PrintPanelSelf(const SPanelSpec& panel);
    virtual void PortToLocalPoint(platform::ToolboxPoint& point) const;   // window's
    virtual void LocalToPortPoint(platform::ToolboxPoint& point) const;   // window's
    virtual void PortToLocalRect(platform::ToolboxRect& rect) const;
    virtual void LocalToPortRect(platform::ToolboxRect& rect) const;
    virtual void GlobalToPortPoint(platform::ToolboxPoint& point) const;  // window's
    virtual void PortToGlobalPoint(platform::ToolboxPoint& point) const;  // window's
    // Both corners through PortToGlobalPoint.
    void PortToGlobalRect(platform::ToolboxRect& rect) const;
    virtual void FinishCreateSelf();
    virtual void ShowSelf();
    virtual void SuperShow();
    virtual void HideSelf();
    virtual void SuperHide();
    virtual void ActivateSelf();
    virtual void SuperActivate();
    virtual void DeactivateSelf();
    virtual void SuperDeactivate();
    virtual void EnableSelf();
    virtual void SuperEnable();
    virtual void DisableSelf();
    virtual void SuperDisable();
    virtual void ApplyForeAndBackColors();                                // window's
    virtual void EnableNativeWindow();
    virtual void UpdateNativeWindow(bool repaint);
    // Item index of string list 1000 + list becomes the tool tip; item
    // disabledIndex (none below 1) shows while the pane is disabled. A
    // missing or empty text, or no tool-tip service, adds nothing.
    virtual void SetHelpTextFromResource(std::int16_t list, std::int16_t index, std::int16_t disabledIndex = -1);

    std::int32_t GetPaneID() const { return paneID_; }
    void SetPaneID(std::int32_t paneID) { paneID_ = paneID; }
    LView* GetSuperView() const { return superView_; }
    void GetFrameSize(SDimension16& size) const { size = frameSize_; }
    void GetFrameLocation(SPoint32& location) const { location = frameLocation_; }
    void GetFrameBinding(SBindings& bindings) const { bindings = bindings_; }
    void SetFrameBinding(const SBindings& bindings) { bindings_ = bindings; }
    void ResizeFrameTo(std::int16_t width, std::int16_t height, bool refresh);
    void PlaceInSuperFrameAt(std::int32_t h, std::int32_t v, bool refresh);
    // Leaves the old superview and joins view (null for none); with notify,
    // takes on the new superview's states.
    void PutInside(LView* view, bool notify = true);
    LPane* GetTopSuperView();
    std::uint8_t GetVisibleState() const { return visible_; }
    std::uint8_t GetActiveState() const { return active_; }
    std::uint8_t GetEnabledState() const { return enabled_; }
    bool IsVisible() const { return visible_ == kStateOn; }
    bool IsActive() const { return active_ == kStateOn && IsVisible(); }
    bool IsEnabled() const { return enabled_ == kStateOn && IsVisible(); }
    bool GetRefreshWholeFrameOnResize() const { return refreshWholeFrameOnResize_; }
    void SetRefreshWholeFrameOnResize(bool whole) { refreshWholeFrameOnResize_ = whole; }

    // The native child widget, owned from then on (a previous one is
    // released); it is brought into step with the frame at once.
    void SetNativeChild(LNativeChild* child);
    LNativeChild* GetNativeChild() const { return nativeChild_; }
    std::uint32_t GetToolID() const { return toolId_; }
    void RemoveToolTip();

    static std::int16_t GetClickCount();
    static LPane* GetLastClickedPane();
    // Forgets the last click, as when a window swallows a selecting click.
    static void ForgetLastClick();
    static void GetMouseScreenLocation(platform::ToolboxPoint& point);
    // The shared tool-tip service, from the first use while the application
    // shows tool tips on; null before.
    static platform::ToolTipService* GetTooltipWindow();

protected:
    void InitFromRecord(const SPaneInfo& info);

private:
    using ClickHook = void (LPane::*)(const MouseDownRecord&);

    void ClickWith(MouseDownRecord& record, ClickHook hook);
    bool PortFrameMeetsSuperView() const;
    void ShowNativeChildIfExposed();
    void HideNativeChild();
    void SetNativeChildEnabled(bool enabled);
    void SetToolEnabled(bool enabled);

    std::uint8_t visible_ = kStateLatent;
    std::int32_t paneID_ = kNoPaneID;
    SDimension16 frameSize_;
    SPoint32 frameLocation_;
    SBindings bindings_;
    std::int32_t userCon_ = 0;
    LView* superView_ = nullptr;
    std::uint8_t active_ = kStateLatent;
    std::uint8_t enabled_ = kStateLatent;
    bool refreshWholeFrameOnResize_ = true;
    LNativeChild* nativeChild_ = nullptr;
    std::uint32_t toolId_ = 0;

    friend class LView;
};

// Suppresses toolbox drawing of a pane with a native child while the pane is
// not exposed: unless its superview's port can be set up and the pane is
// exposed, the port's clip is saved and set to nothing until the guard goes.
class NativeChildClipGuard {
public:
    explicit NativeChildClipGuard(LPane& pane);
    ~NativeChildClipGuard();
    NativeChildClipGuard(const NativeChildClipGuard&) = delete;
    NativeChildClipGuard& operator=(const NativeChildClipGuard&) = delete;

private:
    platform::RegionHandle savedClip_ = nullptr;
};
