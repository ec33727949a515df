#pragma once

#include "framework/widgets/z_buttons.h"

// 'Norm', 'Menu' and 'Full': the icon buttons that choose the sky window's
// screen mode. The one that is on shows its icon in the secondary palette
// colour, underlined by two short strokes; the others show their icon on the
// palette's background.
class TScreenModeButton : public ZIconButton {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("Full");

    TScreenModeButton(const SPaneInfo& info, std::int32_t valueMessage, std::int32_t value,
                      platform::FourCC buttonType, std::int16_t iconID);
    explicit TScreenModeButton(LStream& stream);

    void DrawFrameNormal(const platform::ToolboxRect& frame) override;
    void DrawFramePressed(const platform::ToolboxRect& frame) override;
    void DrawContentPressed(const platform::ToolboxRect& frame) override;
};
