#pragma once

#include <memory>

#include "framework/panes/native_child.h"
#include "platform/native_child.h"

// A pane's native child over the window host's child widget. The host's
// child keeps one tool-tip text: the disabled text is not shown.
class LHostNativeChild : public LNativeChild {
public:
    explicit LHostNativeChild(std::unique_ptr<platform::NativeChild> child);

    void SetGeometry(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                     bool repaint) override;
    bool IsVisible() const override;
    void SetVisible(bool visible) override;
    void SetEnabled(bool enabled) override;
    std::string GetText(std::size_t maxLength) const override;
    void SetText(std::string_view text) override;
    void SetToolTip(std::string_view text, std::string_view disabledText) override;

private:
    std::unique_ptr<platform::NativeChild> child_;
};
