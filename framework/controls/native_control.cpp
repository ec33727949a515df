/*
 * Ties a control to the native widget that shows it. The constructors make no widget; a derived
 * constructor calls MakeNativeControl once it knows the kind and title. The pane's native child
 * owns the widget, and control_ only points at it.
 */
#include "framework/controls/native_control.h"

#include <memory>

#include "framework/panes/host_native_child.h"
#include "framework/drawing/text_traits.h"
#include "platform/host_window.h"
#include "platform/native_child.h"

LNativeControl::LNativeControl(const SPaneInfo& info, std::int32_t valueMessage, std::int32_t value,
                               std::int32_t minValue, std::int32_t maxValue)
    : LControl(info, valueMessage, value, minValue, maxValue)
{
}

LNativeControl::LNativeControl(LStream& stream) : LControl(stream) {}

LNativeControl::~LNativeControl()
{
    // The widget was given this object as its client, so the link must go before the base parts
    // are destroyed.
    if (control_ != nullptr) {
        platform::DetachNativeControl(*control_);
    }
}

void LNativeControl::SetMinValue(std::int32_t minValue)
{
    if (minValue != GetMinValue()) {
        LControl::SetMinValue(minValue);
        // Runs after the new bound is stored, so an override reads the new range.
        RangeChanged();
    }
}

void LNativeControl::SetMaxValue(std::int32_t maxValue)
{
    if (maxValue != GetMaxValue()) {
        LControl::SetMaxValue(maxValue);
        RangeChanged();
    }
}

void LNativeControl::RangeChanged() {}

void LNativeControl::MakeNativeControl(platform::NativeControlKind kind, std::string_view title,
                                       std::int16_t textTraitsID)
{
    // The cast gives null both without a window and for a window of another type. control_ then
    // stays null, which is why callers test GetNativeControl.
    auto* window = dynamic_cast<platform::HostWindow*>(GetNativeWindow());
    if (window == nullptr) {
        return;
    }
    std::unique_ptr<platform::NativeChild> child =
            platform::MakeNativeControl(*window, kind, title, GetTextTraitsFont(textTraitsID), this);
    // The pointer must be taken before the move below, which leaves child empty.
    control_ = child.get();
    SetNativeChild(new LHostNativeChild(std::move(child)));
}
