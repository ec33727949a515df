#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/windows/window.h"
#include "platform/toolbar.h"
#include "platform/toolbar_native.h"

// The toolbar of a window: buttons that send their command to the target,
// as menu items do (the update-command-status flag raised, a zero
// parameter); the menu refresh keeps their enabled and checked states.
// Tool tips show while the program's tool-tip setting is on.
class LWindowToolbar : public LWindowBar, public platform::ToolbarButtons {
public:
    // Throws 'nilP' for a window without its native window.
    explicit LWindowToolbar(LWindow& window);

    static constexpr platform::FourCC kToolTipResourceType = platform::MakeFourCC("wSTR");

    // The text of a 'wSTR' resource (a tool tip); empty when it is missing.
    static std::string LoadToolTipText(std::int16_t resourceId);

    // The image strip from the 'wBMP' resource; a missing one leaves the
    // images blank.
    void LoadImageStrip(std::int16_t resourceId);
    void AddButton(std::int32_t command, std::string_view text) { toolbar_.AddButton(command, text); }
    void AddButton(std::int32_t command, std::int32_t image, std::string_view toolTip)
    {
        toolbar_.AddButton(command, image, toolTip);
    }
    void SetToolTipAsker(std::function<std::optional<std::string>(std::int32_t command)> asker)
    {
        toolbar_.SetToolTipAsker(std::move(asker));
    }
    void SetCustomisationList(std::vector<platform::ToolbarOffer> offers)
    {
        toolbar_.SetCustomisationList(std::move(offers));
    }
    std::int32_t ButtonImage(std::int32_t index) const { return toolbar_.ButtonImage(index); }
    std::string ButtonToolTip(std::int32_t index) const { return toolbar_.ButtonToolTip(index); }
    std::vector<std::string> CustomisationMenuTexts() const { return toolbar_.CustomisationMenuTexts(); }
    bool IsCustomisationEntryChecked(std::int32_t index) const { return toolbar_.IsCustomisationEntryChecked(index); }
    void ChooseCustomisationEntry(std::int32_t index) { toolbar_.ChooseCustomisationEntry(index); }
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
