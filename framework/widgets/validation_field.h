#pragma once

#include <cstdint>

#include "framework/core/broadcaster.h"
#include "framework/controls/edit_field.h"

// An edit field that checks the number it holds. It remembers the value it
// had when it took the keyboard focus (SaveValue), checks the value again
// when the focus leaves (Revalidate), and broadcasts its value message, with
// the field itself as parameter, on every change of the text and when the
// focus leaves. Tab, Return and Escape go up the commander chain, so a
// dialog box handles them.
//
// Layout record: the edit field's, then the value message (32-bit). The
// class has no creator of its own: layouts name a subclass.
class TValidationField : public LEditField, public LBroadcaster {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("VaFi");

    // The text starts empty, without word wrap and without a key filter.
    TValidationField(const SPaneInfo& info, std::int16_t textTraitsID, std::int16_t maxChars, bool hasBox,
                     std::int32_t valueMessage, LCommander* superCommander);
    explicit TValidationField(LStream& stream);

    void TextChanged() override;
    bool HandleKeyPress(const platform::ToolboxEvent& event) override;
    // Remembers the value, then takes the keyboard focus.
    void BecomeTarget() override;
    // Checks the value again, then broadcasts.
    void StopBeingTarget() override;

    virtual void SaveValue() = 0;
    // A typed "-" is taken without reaching the text when this answers true;
    // fields that step their value on "-" override it. False here.
    virtual bool HandleMinusKey();
    virtual void Revalidate() = 0;

    std::int32_t GetValueMessage() const { return valueMessage_; }
    // True while the field gives up the keyboard focus: what it broadcasts
    // then is its final value, no longer text being typed.
    bool IsLeavingTarget() const { return leavingTarget_; }

private:
    std::int32_t valueMessage_ = 0;
    bool leavingTarget_ = false;
};
