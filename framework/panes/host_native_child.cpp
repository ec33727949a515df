/*
 * Adapts the framework's native child interface to the platform widget by forwarding to the child
 * it owns. The methods use child_ without a test, so the constructor needs a non-null child.
 */
#include "framework/panes/host_native_child.h"

#include <string>

LHostNativeChild::LHostNativeChild(std::unique_ptr<platform::NativeChild> child) : child_(std::move(child)) {}

// The repaint request is dropped, as SetFrame takes only the position and size.
void LHostNativeChild::SetGeometry(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                                   bool)
{
    child_->SetFrame(left, top, width, height);
}

bool LHostNativeChild::IsVisible() const
{
    return child_->IsShown();
}

void LHostNativeChild::SetVisible(bool visible)
{
    child_->SetShown(visible);
}

void LHostNativeChild::SetEnabled(bool enabled)
{
    child_->SetEnabled(enabled);
}

std::string LHostNativeChild::GetText(std::size_t maxLength) const
{
    std::string text = child_->Descriptor();
    // Windows-1252 has one byte per character, so cutting bytes cuts whole characters.
    if (text.size() > maxLength) {
        text.resize(maxLength);
    }
    return text;
}

void LHostNativeChild::SetText(std::string_view text)
{
    child_->SetDescriptor(text);
}

void LHostNativeChild::SetToolTip(std::string_view text, std::string_view)
{
    child_->SetToolTipText(text);
}
