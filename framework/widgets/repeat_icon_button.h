#pragma once

#include <cstdint>

#include "framework/widgets/z_base_button.h"

// A Z button drawn as one of two colour icons, without a box: the normal
// icon, or the pressed icon while pressed or on. The stepper arrows and icon
// toggles of the palettes are built from it in code; no layout holds it.
class TRepeatIconButton : public ZBaseButton {
public:
    TRepeatIconButton(const SPaneInfo& info, std::int32_t valueMessage, std::int32_t value,
                      platform::FourCC buttonType, std::int16_t pressedIconID, std::int16_t normalIconID,
                      bool wantsRepeats);

    void DrawFrameNormal(const platform::ToolboxRect& frame) override;
    void DrawFrameDisabled(const platform::ToolboxRect& frame) override;
    void DrawFramePressed(const platform::ToolboxRect& frame) override;

    std::int16_t GetNormalIconID() const { return normalIconID_; }
    std::int16_t GetPressedIconID() const { return pressedIconID_; }

private:
    void DrawIconAt(std::int16_t iconID, const platform::ToolboxRect& frame);

    std::int16_t normalIconID_ = 0;
    std::int16_t pressedIconID_ = 0;
};
