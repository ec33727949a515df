/*
 * Keeps a pane's native child and tool tip in step with the pane's frame, and clips drawing away
 * where the pane cannot be focused. UpdateNativeWindow computes the port frame, moves the tool's
 * rectangle, then moves the child and shows or hides it. toolId_ records where the tool tip lives:
 * 0 for none, kNativeChildToolId for the child, a higher number for the shared service. The
 * tool-tip methods branch on it, so it must change together with the tool.
 */
#include "framework/panes/pane.h"

#include <optional>
#include <string>

#include "framework/ports/tool_tip_setting.h"
#include "framework/panes/native_child.h"
#include "framework/core/pascal_string.h"
#include "framework/panes/view.h"
#include "platform/draw_port.h"
#include "platform/host_window.h"

namespace {

// The longest text read back from a native child.
constexpr std::size_t kDescriptorReadLength = 254;

// Where a child whose frame does not fit 16 bits is parked.
constexpr std::int32_t kParkedNativeEdge = -32768;

// String lists of tool-tip texts are numbered from this id.
constexpr std::int16_t kToolTipListBase = 1000;

// The tool id of a pane whose tool tip lives on its native child; the
// counter of the other tools starts above it.
constexpr std::uint32_t kNativeChildToolId = 1;
constexpr std::uint32_t kFirstToolId = 1000;

bool gToolTipsCreated = false;
std::uint32_t gNextToolId = kFirstToolId;

std::string ToolTipText(std::int16_t list, std::int16_t index)
{
    // List entries count from 1, so an index of 0 or less means no text; a pane without a disabled
    // text can pass 0 for it.
    if (index < 1) {
        return {};
    }
    LPascalString255 text;
    text.AssignIndexedString(static_cast<std::int16_t>(kToolTipListBase + list), index);
    return std::string(text.Text());
}

} // namespace

// Native child.

void LPane::SetNativeChild(LNativeChild* child)
{
    // Installing the same child again must stop here, or it would be deleted and then used.
    if (child == nativeChild_) {
        return;
    }
    delete nativeChild_;
    nativeChild_ = child;
    if (nativeChild_ != nullptr) {
        // The child starts hidden; UpdateNativeWindow shows it once it is placed, if the pane is
        // visible and its frame is exposed.
        nativeChild_->SetVisible(false);
        nativeChild_->SetEnabled(IsEnabled());
        UpdateNativeWindow(false);
    }
}

void LPane::ShowNativeChildIfExposed()
{
    platform::ToolboxRect frame;
    if (nativeChild_ != nullptr && CalcPortFrameRect(frame) && (superView_ == nullptr || PortFrameMeetsSuperView())) {
        nativeChild_->SetVisible(true);
    }
}

void LPane::HideNativeChild()
{
    if (nativeChild_ != nullptr) {
        nativeChild_->SetVisible(false);
    }
}

void LPane::SetNativeChildEnabled(bool enabled)
{
    if (nativeChild_ != nullptr) {
        nativeChild_->SetEnabled(enabled);
    }
}

void LPane::EnableNativeWindow()
{
    SetNativeChildEnabled(true);
}

void LPane::UpdateNativeWindow(bool repaint)
{
    platform::ToolboxRect frame {};
    const bool fits = CalcPortFrameRect(frame);
    if (toolId_ != 0 && toolId_ != kNativeChildToolId) {
        if (platform::ToolTipService* service = GetTooltipWindow()) {
            // A frame that does not fit gives the tool an empty rectangle instead of stale
            // coordinates.
            service->SetToolRect(this, fits ? frame : platform::ToolboxRect {});
        }
    }
    if (nativeChild_ == nullptr) {
        return;
    }
    std::int32_t left = frame.left;
    std::int32_t top = frame.top;
    if (!fits) {
        left = kParkedNativeEdge;
        top = kParkedNativeEdge;
    }
    const bool hidden = !fits || (superView_ != nullptr && !PortFrameMeetsSuperView());
    // Hiding comes before the move and showing after it, so a child that changes state is not seen
    // on the way.
    if (hidden && nativeChild_->IsVisible()) {
        nativeChild_->SetVisible(false);
    }
    nativeChild_->SetGeometry(left, top, frameSize_.width, frameSize_.height, repaint);
    if (!hidden && !nativeChild_->IsVisible() && IsVisible()) {
        nativeChild_->SetVisible(true);
    }
}

void LPane::GetDescriptor(LPascalString& text) const
{
    if (nativeChild_ == nullptr) {
        text.Assign(nullptr, 0);
        return;
    }
    const std::string childText = nativeChild_->GetText(kDescriptorReadLength);
    text.Assign(childText.data(), static_cast<std::int32_t>(childText.size()));
}

void LPane::SetDescriptor(const LPascalString& text)
{
    if (nativeChild_ != nullptr) {
        nativeChild_->SetText(text.Text());
        Refresh();
    }
}

// Tool tips. A pane's tool in the shared service is named by the pane's
// address; the tool id only tells whether it has one.

platform::ToolTipService* LPane::GetTooltipWindow()
{
    // The wish for tool tips is asked until it is first granted; after that the service stays in
    // use.
    if (!gToolTipsCreated && ToolTipsWanted()) {
        gToolTipsCreated = true;
    }
    return gToolTipsCreated ? &platform::ToolTipService::Shared() : nullptr;
}

void LPane::SetHelpTextFromResource(std::int16_t list, std::int16_t index, std::int16_t disabledIndex)
{
    const std::string text = ToolTipText(list, index);
    if (text.empty()) {
        return;
    }
    platform::ToolTipService* service = GetTooltipWindow();
    if (service == nullptr) {
        return;
    }
    const std::string disabledText = ToolTipText(list, disabledIndex);
    if (nativeChild_ != nullptr) {
        // Drops a tool the pane may still have in the shared service from a time without a child,
        // before the id is overwritten.
        RemoveToolTip();
        nativeChild_->SetToolTip(text, disabledText);
        toolId_ = kNativeChildToolId;
        return;
    }
    platform::ToolboxRect frame {};
    CalcPortFrameRect(frame);
    // A new text replaces the pane's tool.
    const auto* window = dynamic_cast<const platform::HostWindow*>(GetNativeWindow());
    service->AddTool(window, this, frame, text,
                     disabledText.empty() ? std::nullopt : std::optional<std::string_view>(disabledText));
    service->SetToolEnabled(this, enabled_ == kStateOn);
    // A pane that already has a service tool keeps its number; others take the next one, the first
    // being 1000.
    if (toolId_ == 0 || toolId_ == kNativeChildToolId) {
        toolId_ = gNextToolId++;
    }
}

void LPane::SetToolEnabled(bool enabled)
{
    if (toolId_ == 0 || toolId_ == kNativeChildToolId) {
        return;
    }
    if (platform::ToolTipService* service = GetTooltipWindow()) {
        service->SetToolEnabled(this, enabled);
    }
}

void LPane::RemoveToolTip()
{
    if (toolId_ == 0) {
        return;
    }
    if (toolId_ == kNativeChildToolId) {
        if (nativeChild_ != nullptr) {
            nativeChild_->SetToolTip({}, {});
        }
    } else if (platform::ToolTipService* service = GetTooltipWindow()) {
        service->RemoveTool(this);
    }
    toolId_ = 0;
}

// Clip guard.

NativeChildClipGuard::NativeChildClipGuard(LPane& pane)
{
    LView* superView = pane.GetSuperView();
    // With the superview's port set and the exposed part focused, drawing can go ahead. Otherwise
    // the clip is saved and emptied, so that drawing leaves no mark.
    if (superView != nullptr && superView->EstablishPort() && pane.FocusExposed(true)) {
        return;
    }
    savedClip_ = platform::NewRegion();
    platform::CopyClipRegion(savedClip_);
    platform::ClipToRect({});
}

NativeChildClipGuard::~NativeChildClipGuard()
{
    // A saved region means the constructor emptied the clip; it is put back before the region is
    // freed.
    if (savedClip_ != nullptr) {
        platform::SetClipRegion(savedClip_);
        platform::DisposeRegion(savedClip_);
    }
}
