#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/windows/window.h"
#include "platform/toolbar.h"
#include "platform/toolbar_native.h"

// The toolbar of a window: buttons that send their command to the target,
// as menu items do (the update-command-status flag raised, a zero
// parameter); the menu refresh keeps their enabled and checked states.
class LWindowToolbar : public LWindowBar, public platform::ToolbarButtons {
public:
    // Throws 'nilP' for a window without its native window.
    explicit LWindowToolbar(LWindow& window);

    void AddButton(std::int32_t command, std::string_view text) { toolbar_.AddButton(command, text); }
    void AddSeparator() { toolbar_.AddSeparator(); }
    platform::NativeToolbar& Native() { return toolbar_; }

    bool IsVisible() const override { return toolbar_.IsVisible(); }
    void SetVisible(bool visible) override { toolbar_.SetVisible(visible); }
    std::int16_t Height() const override { return toolbar_.Height(); }
    void SetBounds(const platform::ToolboxRect& rect) override { toolbar_.SetBounds(rect); }

    std::int32_t ButtonCount() const override { return toolbar_.ButtonCount(); }
    std::int32_t ButtonCommand(std::int32_t index) const override { return toolbar_.ButtonCommand(index); }
    void EnableButton(std::int32_t index, bool enabled) override { toolbar_.EnableButton(index, enabled); }
    void CheckButton(std::int32_t index, bool checked) override { toolbar_.CheckButton(index, checked); }

private:
    platform::NativeToolbar toolbar_;
};
