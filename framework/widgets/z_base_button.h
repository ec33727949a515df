#pragma once

#include <cstdint>

#include "framework/controls/control.h"

// The common base of the buttons the program draws itself. It behaves as a
// push button ('butt'), a check box ('chec') or a radio button ('radi'), may
// repeat its value message while held down, and draws one of three looks,
// each a frame and a content: normal, disabled, and pressed (or on, for a
// value of 1). Subclasses supply the six drawing operations.
//
// Layout record after the control record: button type (32-bit code), then
// wants repeats (1 byte, 0 or 1).
class ZBaseButton : public LControl {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("ZBse");
    static constexpr platform::FourCC kPushButton = platform::MakeFourCC("butt");
    static constexpr platform::FourCC kCheckBox = platform::MakeFourCC("chec");
    static constexpr platform::FourCC kRadioButton = platform::MakeFourCC("radi");
    // Ticks held down before the first repeat, and between later ones.
    static constexpr std::uint8_t kRepeatDelay = 60;
    static constexpr std::uint32_t kRepeatInterval = 8;

    // The range is 0 to 1.
    ZBaseButton(const SPaneInfo& info, std::int32_t valueMessage, std::int32_t value, platform::FourCC buttonType,
                bool wantsRepeats);
    explicit ZBaseButton(LStream& stream);

    // The control's clamped value; a radio button turned on announces it with
    // kMsgRadioTurnedOn. Always refreshes.
    void SetValue(std::int32_t value) override;
    void DrawSelf() override;
    void EnableSelf() override;
    void DisableSelf() override;
    bool TrackHotSpot(std::int16_t hotSpot, platform::ToolboxPoint local) override;
    // Shows the pressed look inside and the normal one outside, and, while
    // held inside a repeating button, broadcasts the value message when the
    // next repeat is due.
    void HotSpotAction(std::int16_t hotSpot, bool currInside, bool prevInside) override;
    void HotSpotResult(std::int16_t hotSpot) override;

    virtual void DrawFrameNormal(const platform::ToolboxRect& frame);
    virtual void DrawContentNormal(const platform::ToolboxRect& frame);
    virtual void DrawFrameDisabled(const platform::ToolboxRect& frame);
    virtual void DrawContentDisabled(const platform::ToolboxRect& frame);
    virtual void DrawFramePressed(const platform::ToolboxRect& frame);
    virtual void DrawContentPressed(const platform::ToolboxRect& frame);

    platform::FourCC GetButtonType() const { return buttonType_; }
    bool GetWantsRepeats() const { return wantsRepeats_; }

private:
    void DrawLook(bool pressed);

    platform::FourCC buttonType_ = kPushButton;
    bool wantsRepeats_ = false;
    std::uint8_t repeatDelay_ = kRepeatDelay;
    std::uint32_t nextRepeatTime_ = 0;
};
