#pragma once

#include <cstdint>

#include "framework/core/pascal_string.h"
#include "framework/widgets/z_base_button.h"

// The bevelled box that icon and text buttons share: a grey box with a
// white highlight on its left and top inner edges and a black frame; darker
// grey while pressed or on. A screen of fewer than 4 bits paints it white,
// black while pressed, and frames it in the grey pattern while disabled.
class TIconOrTextButtonBase : public ZBaseButton {
public:
    // Without repeats.
    TIconOrTextButtonBase(const SPaneInfo& info, std::int32_t valueMessage, std::int32_t value,
                          platform::FourCC buttonType);
    explicit TIconOrTextButtonBase(LStream& stream);

    void DrawFrameNormal(const platform::ToolboxRect& frame) override;
    void DrawFrameDisabled(const platform::ToolboxRect& frame) override;
    void DrawFramePressed(const platform::ToolboxRect& frame) override;
};

// A Z button showing a colour icon in the 32 x 32 square at its top-left
// corner. Layout record after the Z button's: the icon id (16-bit).
class ZIconButton : public TIconOrTextButtonBase {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("ZIcn");

    ZIconButton(const SPaneInfo& info, std::int32_t valueMessage, std::int32_t value, platform::FourCC buttonType,
                std::int16_t iconID);
    explicit ZIconButton(LStream& stream);

    void DrawContentNormal(const platform::ToolboxRect& frame) override;
    void DrawContentDisabled(const platform::ToolboxRect& frame) override;
    void DrawContentPressed(const platform::ToolboxRect& frame) override;
    // The icon in the 32 x 32 square whose top-left corner is the point.
    virtual void DrawIcon(platform::ToolboxPoint topLeft);

    std::int16_t GetIconID() const { return iconID_; }

private:
    std::int16_t iconID_ = 0;
};

// A Z button showing a one-line label, centred, its baseline 4 pixels above
// the bottom. Layout record after the Z button's: the text traits id
// (16-bit) and the label (length-prefixed).
class ZBasicTextButton : public TIconOrTextButtonBase {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("ZTex");

    ZBasicTextButton(const SPaneInfo& info, std::int32_t valueMessage, std::int32_t value,
                     platform::FourCC buttonType, const LPascalString& label, std::int16_t textTraitsID);
    explicit ZBasicTextButton(LStream& stream);

    void GetDescriptor(LPascalString& text) const override;
    // A different label is stored and shown; the same one changes nothing.
    void SetDescriptor(const LPascalString& text) override;
    void DrawContentNormal(const platform::ToolboxRect& frame) override;
    void DrawContentDisabled(const platform::ToolboxRect& frame) override;
    void DrawContentPressed(const platform::ToolboxRect& frame) override;

    std::int16_t GetTextTraitsID() const { return textTraitsID_; }

private:
    void DrawLabel(const platform::ToolboxRect& frame, void (*setColour)());

    LPascalString255 label_;
    std::int16_t textTraitsID_ = 0;
};
