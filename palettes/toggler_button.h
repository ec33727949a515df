#pragma once

#include <cstdint>

#include "framework/controls/toggle_button.h"
#include "framework/core/pascal_string.h"

// A toggle button of the Toggler palette: the toggle's graphic for its state
// with the title written over it, cut to the button's width. Its layout
// record is the toggle button's record followed by the title as a
// length-prefixed string.
class TTogglerButton : public LToggleButton {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("TTog");
    static constexpr std::int16_t kTitleTextTraits = 130;

    TTogglerButton(const SPaneInfo& info, std::int32_t valueMessage, const GraphicIDs& ids,
                   const LPascalString& title);
    explicit TTogglerButton(LStream& stream);

    // The graphic, then the title over it, in every look the button takes.
    void DrawGraphic(std::int16_t id) override;

    void GetDescriptor(LPascalString& text) const override;
    // A title that differs from the present one is stored and shown.
    void SetDescriptor(const LPascalString& text) override;

private:
    void DrawTitle();

    LPascalString255 title_;
};
