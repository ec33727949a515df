#pragma once

#include <cstdint>

#include "framework/core/array_iterator.h"
#include "framework/panes/pane.h"
#include "framework/core/pointer_array.h"

// The view record that follows the pane record in a layout: 26 bytes,
// big-endian.
struct SViewInfo {
    std::int32_t imageWidth = 0;
    std::int32_t imageHeight = 0;
    std::int32_t scrollPosH = 0;
    std::int32_t scrollPosV = 0;
    std::int32_t scrollUnitH = 1;      // below 1 becomes 1
    std::int32_t scrollUnitV = 1;
    std::int16_t reconcileOverhang = 0;  // 1 for on
};

// A pane that holds subpanes and shows part of a larger image. The image
// has its own size and a 32-bit location in frame space; scrolling moves the
// image under the fixed frame, and the subpanes not bound to the frame's
// edges move with it.
//
// The revealed rectangle is the port frame clipped by every enclosing view
// (empty when the frame does not fit 16 bits). The port origin makes the
// port draw in the view's local coordinates: local = port + origin, where
// the origin is fold(-image location) and fold(x) is x & 0x3FFF above
// 0x4000, -32768 below -32768, else x.
//
// A view owns its subpanes: creation order is drawing order, and hit tests
// search from the last added.
class LView : public LPane {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("view");

    // An empty image, scroll units 1, no reconcile; does not become the
    // default superview.
    LView();
    // These two become the default superview.
    LView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
    // The pane record, then the 26-byte view record: image width and height,
    // scroll position h and v, scroll units h and v (4 bytes each), and
    // reconcile overhang (2 bytes, 1 for on).
    explicit LView(LStream& stream);
    // Deletes every subpane, last first.
    ~LView() override;

    virtual void GetImageSize(SDimension32& size) const;
    virtual void CalcPortOrigin();
    virtual void GetPortOrigin(platform::ToolboxPoint& origin) const;
    // Makes the window's port current for drawing; false without one.
    virtual bool EstablishPort();
    // Scrolls as far as the image's edges allow and answers whether it did.
    virtual bool ScrollPinnedImageBy(std::int32_t dh, std::int32_t dv, bool refresh);
    // A positive dh moves the image left.
    virtual void ScrollImageBy(std::int32_t dh, std::int32_t dv, bool refresh);
    virtual void ScrollBits(std::int32_t dh, std::int32_t dv);
    // One scroll unit towards a local point outside the frame; answers
    // whether it scrolled.
    virtual bool AutoScrollImage(platform::ToolboxPoint localPoint);
    virtual void ResizeImageBy(std::int32_t dw, std::int32_t dh, bool refresh);
    virtual void SubImageChanged(LView* subView);
    // 0 when no pane has the id.
    virtual std::int32_t GetValueForPaneID(std::int32_t paneID);
    virtual void SetValueForPaneID(std::int32_t paneID, std::int32_t value);
    // Leaves the text alone when no pane has the id.
    virtual void GetDescriptorForPaneID(std::int32_t paneID, LPascalString& text);
    virtual void SetDescriptorForPaneID(std::int32_t paneID, const LPascalString& text);
    virtual void AddSubPane(LPane* pane);
    virtual void RemoveSubPane(LPane* pane);
    // Brings a subpane into this view's states: enabled, active, visible.
    virtual void SyncSubPaneState(LPane* pane);
    // Makes the pane as wide and/or as high as this view, at its left and/or
    // top edge.
    virtual void ExpandSubPane(LPane* pane, bool horizontally, bool vertically);
    // With reconcile overhang on, scrolls back so that no space shows past
    // the image's right or bottom edge.
    virtual void ReconcileFrameAndImage(bool refresh);

    void FinishCreate() override;
    LPane* FindPaneByID(std::int32_t paneID) override;
    void ResizeFrameBy(std::int16_t dw, std::int16_t dh, bool refresh) override;
    void MoveBy(std::int32_t dh, std::int32_t dv, bool refresh) override;
    // The pane's place, the image location (32-bit h, v), then every
    // subpane's place in order.
    void SavePlace(LStream& stream) override;
    void RestorePlace(LStream& stream) override;
    void SuperViewChanged() override;
    void AdaptToSuperFrameSize(std::int16_t dw, std::int16_t dh, bool refresh) override;
    LPane* FindSubPaneHitBy(std::int32_t h, std::int32_t v) override;
    LPane* FindDeepSubPaneContaining(std::int32_t h, std::int32_t v) override;
    LPane* FindShallowSubPaneContaining(std::int32_t h, std::int32_t v) override;
    void GetMouseLocal(platform::ToolboxPoint& point) override;
    void Click(MouseDownRecord& record) override;
    void MiddleClick(MouseDownRecord& record) override;
    void RightClick(MouseDownRecord& record) override;
    void AdjustCursor(platform::ToolboxPoint portPoint, const platform::ToolboxEvent& event) override;
    void Show() override;
    void SuperShow() override;
    void Hide() override;
    void SuperHide() override;
    void Activate() override;
    void SuperActivate() override;
    void Deactivate() override;
    void SuperDeactivate() override;
    void Enable() override;
    void SuperEnable() override;
    void Disable() override;
    void SuperDisable() override;
    void Refresh() override;
    void DontRefresh(bool always = false) override;
    platform::RegionHandle GetLocalUpdateRgn() override;
    bool FocusDraw() override;
    bool FocusExposed(bool always = false) override;
    void Draw(platform::RegionHandle region) override;
    void CountPanels(std::int32_t& h, std::int32_t& v) override;
    bool ScrollToPanel(const SPanelSpec& panel) override;
    void PrintPanel(const SPanelSpec& panel, platform::RegionHandle region) override;
    void SuperPrintPanel(const SPanelSpec& panel, platform::RegionHandle region) override;
    void PortToLocalPoint(platform::ToolboxPoint& point) const override;
    void LocalToPortPoint(platform::ToolboxPoint& point) const override;

    void CalcRevealedRect();
    const platform::ToolboxRect& GetRevealedRect() const { return revealedRect_; }
    // Forgets the focused view when it is view, or whatever it is when view
    // is null, so that the next FocusDraw sets the port up again.
    static void OutOfFocus(LView* view);
    static LView* GetFocusedView();
    // Leaves the scroll position at (h, v).
    void ScrollImageTo(std::int32_t h, std::int32_t v, bool refresh);
    void ResizeImageTo(std::int32_t width, std::int32_t height, bool refresh);
    // Frame location minus image location.
    void GetScrollPosition(SPoint32& position) const;
    void GetScrollUnit(SPoint32& unit) const { unit = scrollUnit_; }
    void SetScrollUnit(std::int32_t h, std::int32_t v);
    void GetImageLocation(SPoint32& location) const { location = imageLocation_; }
    bool GetReconcileOverhang() const { return reconcileOverhang_; }
    void SetReconcileOverhang(bool reconcile) { reconcileOverhang_ = reconcile; }
    void ImageToLocalPoint(const SPoint32& imagePoint, platform::ToolboxPoint& localPoint) const;
    void LocalToImagePoint(const platform::ToolboxPoint& localPoint, SPoint32& imagePoint) const;
    bool ImagePointIsInFrame(std::int32_t h, std::int32_t v) const;
    bool ImageRectIntersectsFrame(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) const;
    const LPointerArray& GetSubPanes() const { return subPanes_; }

protected:
    void InitView(const SViewInfo& info);
    void ExpandSubPaneWithBorder(LPane* pane, bool horizontally, bool vertically, std::int16_t border);
    // Makes the pane as wide or as high as this view less the margins: it
    // starts nearMargin pixels from the view's left or top edge and ends the
    // right or bottom margin before the opposite one. A negative margin puts
    // that much of the pane outside the view.
    void ExpandSubPaneWithin(LPane* pane, bool horizontally, bool vertically, std::int16_t nearMargin,
                             std::int16_t rightMargin, std::int16_t bottomMargin);

private:
    template <typename Operation>
    void ForEachSubPane(Operation operation);
    void DrawContents(platform::RegionHandle region, const SPanelSpec* panel);

    // The view that last set the port's origin and clip.
    static LView* sFocusedView;

    LPointerArray subPanes_;
    SDimension32 imageSize_;
    SPoint32 imageLocation_;
    SPoint32 scrollUnit_ {1, 1};
    platform::ToolboxPoint portOrigin_;
    platform::ToolboxRect revealedRect_;
    platform::RegionHandle updateRegion_ = nullptr;
    bool reconcileOverhang_ = false;
};

// Safe against subpanes leaving the list meanwhile.
template <typename Operation>
void LView::ForEachSubPane(Operation operation)
{
    LArrayIterator iterator(subPanes_);
    LPane* pane = nullptr;
    while (iterator.Next(&pane)) {
        operation(pane);
    }
}
