/*
 * Joins the framework's window object to its native window: creation and teardown, visible and
 * active states, keyboard target, window commands, bars and lookups. A constructor builds the
 * native window, reads its starting colours and enters the object in a global list; the destructor
 * undoes this in a careful order, since global drawing state may still point at the window.
 * Showing leads to activation, which may restore the target, and hiding deactivates and hands the
 * target to the super-commander. Many methods accept a missing native window and then do nothing
 * or answer null.
 */
#include "framework/windows/window.h"

#include <algorithm>
#include <utility>

#include "framework/panes/construction_context.h"
#include "framework/drawing/draw_context.h"
#include "framework/dragdrop/ole_drop_target.h"
#include "framework/core/pascal_string.h"
#include "framework/io/stream.h"
#include "framework/windows/window_host_link.h"
#include "framework/windows/window_layering.h"
#include "platform/code_exception.h"
#include "platform/draw_port.h"
#include "platform/error_codes.h"
#include "platform/window_grab.h"

namespace {

constexpr std::int16_t kLargestSize = 16000;
constexpr std::int16_t kLargestStandardSize = 32767;
// The longest title a window answers.
constexpr std::size_t kLongestTitle = 253;

// Built on first use, so it is ready no matter when the first window is made.
LPointerArray& WindowList()
{
    static LPointerArray windows;
    return windows;
}

void AddToWindowList(LWindow* window)
{
    // The list works on the address of an item, and the item is itself a pointer; removal follows
    // the same pattern.
    WindowList().InsertAt(1, kArrayIndexLast, &window);
}

void RemoveFromWindowList(LWindow* window)
{
    WindowList().RemoveItem(&window);
}

// The order of the reads is the record format: 24 bytes, made of two 16-bit fields, the 32-bit
// attributes, six 16-bit sizes and a 32-bit value. Moving one read shifts every field after it.
SWindowInfo ReadWindowInfo(LStream& stream)
{
    SWindowInfo info;
    info.templateID = stream.ReadSInt16();
    info.layer = stream.ReadSInt16();
    info.attributes = static_cast<std::uint32_t>(stream.ReadSInt32());
    info.minWidth = stream.ReadSInt16();
    info.minHeight = stream.ReadSInt16();
    info.maxWidth = stream.ReadSInt16();
    info.maxHeight = stream.ReadSInt16();
    info.standardWidth = stream.ReadSInt16();
    info.standardHeight = stream.ReadSInt16();
    info.userCon = stream.ReadSInt32();
    return info;
}

// Any layer other than 0 and 1, negative ones included, counts as regular.
std::uint32_t LayerBit(std::int16_t layer)
{
    switch (layer) {
    case 0:
        return LWindow::kAttrModal;
    case 1:
        return LWindow::kAttrFloating;
    default:
        return LWindow::kAttrRegular;
    }
}

// True when there is no target or the target is one of the commander's
// super commanders.
bool TargetIsAbove(const LCommander& commander)
{
    if (gTarget == nullptr) {
        return true;
    }
    // Starts one step up, so a commander that is the target itself does not count as being below
    // it.
    for (const LCommander* above = commander.GetSuperCommander(); above != nullptr;
         above = above->GetSuperCommander()) {
        if (above == gTarget) {
            return true;
        }
    }
    return false;
}

} // namespace

LWindow::LWindow(LStream& stream) : LWindow(ReadWindowInfo(stream))
{
    // Set after the delegated constructor, so whoever uses the default superview finds a window
    // with its native part in place.
    gDefaultSuperView = this;
}

// The link is made first because InitNativeWindow hands it to the native window. The window joins
// the list last, so one whose setup throws is never listed.
LWindow::LWindow(const SWindowInfo& info) : link_(std::make_unique<LWindowHostLink>(*this))
{
    InitWindow(info);
    AddToWindowList(this);
    listed_ = true;
}

// Skips InitWindow: the attributes are used as given, without a layer bit, and the size limits
// keep their initial values. The attributes must be stored before InitNativeWindow, which tests
// them.
LWindow::LWindow(std::int16_t templateID, std::uint32_t attributes, LCommander* superCommander)
    : LCommander(superCommander), link_(std::make_unique<LWindowHostLink>(*this)), attributes_(attributes)
{
    InitNativeWindow(templateID);
    FocusDraw();
    // Taken from the focused port, so ApplyForeAndBackColors starts out with the native window's
    // own colours.
    foreColour_ = platform::ForeColour();
    gDrawContext.GetBackColor(backColour_);
    AddToWindowList(this);
    listed_ = true;
}

LWindow::~LWindow()
{
    if (host_ != nullptr) {
        HideWindowLayered(this);
        const LPointerArray& subPanes = GetSubPanes();
        // Relies on each pane taking itself out of this list as it is destroyed; that is what
        // makes Count fall and the loop end. The panes go while the native window still exists.
        while (subPanes.Count() > 0) {
            LPane* pane = nullptr;
            subPanes.GetItem(subPanes.Count(), &pane);
            delete pane;
        }
    }
    // False when LeaveWindowList has already run, as it has for a dialog that detached itself.
    if (listed_) {
        RemoveFromWindowList(this);
    }
    if (host_ != nullptr) {
        OutOfFocus(nullptr);
        // The global drawing context outlives the window. Left on this device or port, it would
        // point at freed memory once the native window is gone.
        if (gDrawContext.GetDC() == host_->Device()) {
            gDrawContext.DetachDC(host_->Device());
        }
        if (gDrawContext.GetPort() == host_->GetPort()) {
            gDrawContext.SetPort(platform::DefaultScreenPort());
        }
        dropTarget_.reset();
        // Cuts the callbacks first, so destroying the native window cannot call into a
        // half-destroyed object.
        host_->SetClient(nullptr);
        host_.reset();
    }
    statusBar_.reset();
    toolbar_.reset();
    platform::DisposeRegion(eraseRegion_);
}

void LWindow::InitWindow(const SWindowInfo& info)
{
    attributes_ = info.attributes | LayerBit(info.layer);
    // The rectangle is used as four numbers: left and top hold the minimum width and height, right
    // and bottom the maximum.
    sizeLimits_.left = info.minWidth;
    sizeLimits_.top = info.minHeight;
    // A negative value means no limit of its own: -1 becomes 16000 here and 32767 for the standard
    // size. Zero is kept as it is.
    sizeLimits_.right = info.maxWidth < 0 ? kLargestSize : info.maxWidth;
    sizeLimits_.bottom = info.maxHeight < 0 ? kLargestSize : info.maxHeight;
    standardSize_.width = info.standardWidth < 0 ? kLargestStandardSize : info.standardWidth;
    standardSize_.height = info.standardHeight < 0 ? kLargestStandardSize : info.standardHeight;
    SetUserCon(info.userCon);
    // Must follow the lines above, because it passes the size limits on and tests the attributes.
    InitNativeWindow(info.templateID);
    FocusDraw();
    foreColour_ = platform::ForeColour();
    gDrawContext.GetBackColor(backColour_);
}

void LWindow::InitNativeWindow(std::int16_t templateID)
{
    SetPaneID(templateID);
    host_ = CreateNativeWindow(*this, templateID);
    platform::ThrowIfNull(host_.get(), platform::kCodeNilObject);
    // FetchWindowObject trusts the reference constant only when the kind is at least
    // kFirstFrameworkKind, so the two settings belong together. A higher kind is left alone.
    host_->SetWindowKind(std::max(host_->WindowKind(), kFirstFrameworkKind));
    host_->SetReferenceConstant(this);
    host_->SetSizeLimits(sizeLimits_.left, sizeLimits_.top, sizeLimits_.right, sizeLimits_.bottom);
    host_->SetClient(link_.get());
    // Frame and image both start at the size of the native port, whatever size the caller had in
    // mind.
    const platform::ToolboxRect& port = host_->GetPort()->bounds;
    ResizeFrameTo(static_cast<std::int16_t>(port.right - port.left), static_cast<std::int16_t>(port.bottom - port.top),
                  false);
    ResizeImageTo(port.right - port.left, port.bottom - port.top, false);
    CalcRevealedRect();
    RememberBounds();
    // Brings the window to a known start: hidden, inactive and disabled. The qualified call to
    // LView::Deactivate bypasses this class's version, which could move the target.
    LView::Hide();
    LView::Deactivate();
    LView::Disable();
    if (HasAttribute(kAttrEnabled)) {
        LPane::Enable();
        LView::SuperEnable();
    }
    eraseRegion_ = platform::NewRegion();
}

void LWindow::RememberBounds()
{
    // Converted in place from port to global coordinates, so the remembered rectangle refers to
    // the screen and not to the window.
    platform::ToolboxRect frame {};
    CalcPortFrameRect(frame);
    PortToGlobalRect(frame);
    rememberedBounds_ = frame;
}

void LWindow::SetSizeLimits(const platform::ToolboxRect& limits)
{
    sizeLimits_ = limits;
    // Without a native window storing is enough, since InitNativeWindow passes the limits on.
    if (host_ != nullptr) {
        host_->SetSizeLimits(limits.left, limits.top, limits.right, limits.bottom);
    }
}

const LArray& LWindow::GetWindowList()
{
    return WindowList();
}

void LWindow::LeaveWindowList()
{
    // The flag makes a repeated call harmless and tells the destructor that the work is done.
    if (listed_) {
        RemoveFromWindowList(this);
        listed_ = false;
    }
}

// What the window answers for its panes.

platform::Port* LWindow::GetToolboxPort()
{
    return host_ != nullptr ? host_->GetPort() : nullptr;
}

LWindow* LWindow::GetContainingWindow()
{
    return this;
}

platform::NativeWindow* LWindow::GetNativeWindow()
{
    return host_.get();
}

platform::DrawDevice* LWindow::GetNativeDC()
{
    return host_ != nullptr ? host_->Device() : nullptr;
}

// One drop target per window, made on the first request.
void LWindow::EnableDropTarget()
{
    if (dropTarget_ == nullptr && host_ != nullptr) {
        dropTarget_ = std::make_unique<LOleDropTarget>(this);
    }
}

void LWindow::InstallDropTarget(std::unique_ptr<LOleDropTarget> target)
{
    // Replaces and destroys an earlier target. EnableDropTarget then finds one in place and makes
    // no other.
    dropTarget_ = std::move(target);
}

void LWindow::GetDescriptor(LPascalString& text) const
{
    const std::string title = host_ != nullptr ? host_->Title() : std::string();
    // A title of 300 bytes is cut to its first 253, which still fits the one-byte length of a
    // Pascal string.
    text.Assign(title.data(), static_cast<std::int32_t>(std::min(title.size(), kLongestTitle)));
}

void LWindow::SetDescriptor(const LPascalString& text)
{
    if (host_ != nullptr) {
        // The length is passed along because Pascal text has no terminating zero to stop at.
        host_->SetTitle(std::string_view(reinterpret_cast<const char*>(text.TextPtr()), text.Length()));
    }
}

// Only stores the colours; they take effect at the next ApplyForeAndBackColors. A null pointer
// keeps the current one.
void LWindow::SetForeAndBackColors(const TRGBColour* fore, const TRGBColour* back)
{
    if (fore != nullptr) {
        foreColour_ = *fore;
    }
    if (back != nullptr) {
        backColour_ = *back;
    }
}

void LWindow::ApplyForeAndBackColors()
{
    gDrawContext.SetForeColor(foreColour_);
    gDrawContext.SetBackColor(backColour_);
}

bool LWindow::EstablishPort()
{
    if (host_ == nullptr) {
        return false;
    }
    if (gDrawContext.GetPort() != host_->GetPort()) {
        gDrawContext.SetPort(host_->GetPort());
    }
    // Needed even when the port is already right, as the focus may be on another pane of the same
    // window.
    gDrawContext.FocusOnPane(*this);
    return true;
}

void LWindow::ExpandSubPane(LPane* pane, bool horizontally, bool vertically)
{
    // The pane's border falls outside the window.
    ExpandSubPaneWithBorder(pane, horizontally, vertically, 1);
}

// States. A window has no superview: its states go straight to on.

void LWindow::Show()
{
    if (GetVisibleState() != kStateOff) {
        return;
    }
    LPane::Show();          // latent, having no superview
    LView::SuperShow();     // on, ShowSelf, then the subpanes
    // Activated only now that the subpanes are shown: the target chain that
    // activation restores (a tab group choosing its first field) reaches
    // panes that can take it.
    if (std::exchange(activateWhenShown_, false)) {
        Activate();
    }
}

void LWindow::Activate()
{
    // Noted before SetActiveWindow, which may change the state itself; that is also why the state
    // is read afresh below.
    const bool wasActive = GetActiveState() == kStateOn;
    if (host_ != nullptr) {
        SetActiveWindow(this);
    }
    if (GetActiveState() != kStateOn) {
        // From off, the window first needs its own activation; from latent, SuperActivate alone
        // completes it.
        if (GetActiveState() == kStateOff) {
            LPane::Activate();
        }
        LView::SuperActivate();
    }
    // Also for a window that is active already, when the target moved above
    // it (to the application when the run loop starts) while the window
    // stayed active. A target beside it, a field of a floating palette that
    // the user clicked, keeps the keys when the activation comes back to
    // this window.
    if (HasAttribute(kAttrTargetable) && !IsOnDuty() && (!wasActive || TargetIsAbove(*this))) {
        RestoreTarget();
    }
}

void LWindow::Deactivate()
{
    LView::Deactivate();
    // Only a window whose chain holds the target gives it up, so a target elsewhere is
    // undisturbed.
    if (IsOnDuty()) {
        SwitchTarget(GetSuperCommander());
    }
}

void LWindow::Enable()
{
    if (GetEnabledState() != kStateOff) {
        return;
    }
    LPane::Enable();
    LView::SuperEnable();
}

void LWindow::ShowSelf()
{
    // The result is kept for Show, which activates once the subpanes are visible too.
    activateWhenShown_ = ShowWindowLayered(this);
}

void LWindow::HideSelf()
{
    HideWindowLayered(this);
    Deactivate();
}

void LWindow::ActivateSelf()
{
    UpdateCaption(this, true);
    DrawSizeBox();
}

void LWindow::DeactivateSelf()
{
    UpdateCaption(this, false);
    DrawSizeBox();
}

// Commands.

bool LWindow::ObeyCommand(std::int32_t command, void* param)
{
    switch (command) {
    case kCmdClose:
        // May delete this object, so nothing but the constant is returned afterwards.
        AttemptClose();
        return true;
    case kCmdToggleToolbar:
    case kCmdToggleStatusBar: {
        LWindowBar* bar = command == kCmdToggleToolbar ? toolbar_.get() : statusBar_.get();
        if (bar != nullptr) {
            bar->SetVisible(!bar->IsVisible());
        }
        if (host_ != nullptr) {
            PlaceBars();
            // The size is the current one; the call is there so that the layout is worked out
            // again with the bar shown or hidden.
            ResizeWindowTo(static_cast<std::int16_t>(host_->ClientWidth()),
                           static_cast<std::int16_t>(host_->ClientHeight()));
        }
        return true;
    }
    default:
        return LCommander::ObeyCommand(command, param);
    }
}

void LWindow::FindCommandStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                                LPascalString255& name)
{
    switch (command) {
    case kCmdClose:
        enabled = HasAttribute(kAttrCloseBox);
        return;
    case kCmdToggleToolbar:
    case kCmdToggleStatusBar: {
        const LWindowBar* bar = command == kCmdToggleToolbar ? toolbar_.get() : statusBar_.get();
        // A missing bar disables its command and leaves the mark arguments untouched.
        enabled = bar != nullptr;
        if (bar != nullptr) {
            usesMark = true;
            mark = bar->IsVisible() ? kCheckMark : 0;
        }
        return;
    }
    default:
        LCommander::FindCommandStatus(command, enabled, usesMark, mark, name);
    }
}

void LWindow::SetToolbar(LWindowBar* bar)
{
    // The window owns the bar from here on and deletes the one it replaces. PlaceBars has to be
    // called separately to give the new one its bounds.
    toolbar_.reset(bar);
}

void LWindow::SetStatusBar(LWindowBar* bar)
{
    statusBar_.reset(bar);
}

void LWindow::PlaceBars()
{
    if (host_ == nullptr) {
        return;
    }
    // Rectangles hold 16-bit coordinates, so larger client sizes are capped instead of wrapping to
    // negative ones.
    const auto width = static_cast<std::int16_t>(std::min(host_->ClientWidth(), std::int32_t {32767}));
    const auto height = static_cast<std::int16_t>(std::min(host_->ClientHeight(), std::int32_t {32767}));
    if (statusBar_ != nullptr) {
        const std::int16_t barHeight = statusBar_->Height();
        // In a client area 800 wide and 600 high, a bar of height 20 gets top 580, left 0, bottom
        // 600, right 800.
        statusBar_->SetBounds({static_cast<std::int16_t>(height - barHeight), 0, height, width});
    }
    if (toolbar_ != nullptr) {
        toolbar_->SetBounds({0, 0, toolbar_->Height(), width});
    }
}

void LWindow::RestoreHook() {}
void LWindow::MaximizeHook() {}
void LWindow::MinimizeHook() {}

void LWindow::AttemptClose()
{
    LCommander* super = GetSuperCommander();
    if (super != nullptr && !super->AllowSubCommanderRemoval(this)) {
        return;
    }
    // The window must have been made with new, and the caller may not touch it after this call
    // unless it knows that removal was refused.
    delete this;
}

void LWindow::Select()
{
    SelectWindow(this);
}

void LWindow::Suspend()
{
    // Such a window is hidden through the superview state, which Resume reverses with SuperShow.
    if (HasAttribute(kAttrHideOnSuspend)) {
        SuperHide();
    } else if (IsActive()) {
        Deactivate();
    }
}

void LWindow::Resume()
{
    if (HasAttribute(kAttrHideOnSuspend)) {
        SuperShow();
    }
    // Other windows are not activated here, and a floating one stays inactive while a modal window
    // is in front.
    if (IsFloating() && !IsModalInFront()) {
        Activate();
    }
}

// The window list.

LWindow* FindWindowByHandle(const platform::NativeWindow* window)
{
    // Rejected early, because a listed window without a native one would otherwise match null.
    if (window == nullptr) {
        return nullptr;
    }
    const LPointerArray& windows = WindowList();
    // Positions run from 1 to Count inclusive.
    for (std::int32_t i = 1; i <= windows.Count(); ++i) {
        LWindow* candidate = nullptr;
        windows.GetItem(i, &candidate);
        if (candidate->GetHostWindow() == window) {
            return candidate;
        }
    }
    return nullptr;
}

LWindow* FetchWindowObject(const platform::Port* port)
{
    platform::HostWindow* host = port != nullptr ? platform::HostOfPort(port) : nullptr;
    // The kind is checked before the cast: a window of a lower kind may keep something else in its
    // reference constant.
    if (host == nullptr || host->WindowKind() < LWindow::kFirstFrameworkKind) {
        return nullptr;
    }
    return static_cast<LWindow*>(host->ReferenceConstant());
}

bool GrabWindowToPng(LWindow& window, const std::string& path)
{
    platform::HostWindow* host = window.GetHostWindow();
    // Without a native window the answer is false and no file is attempted.
    return host != nullptr && platform::GrabWindowToPng(*host, path);
}
