#pragma once

#include <cstdint>

#include "framework/commands/commander.h"
#include "framework/commands/key_classification.h"
#include "framework/panes/pane.h"
#include "platform/native_edit_field.h"

class LPascalString;
class LStream;

namespace platform {
class NativeChild;
}

// The one-line text entry of dialogs and palettes: a pane over a native
// edit widget, and a commander, so that it can be the keyboard target. The
// widget holds the text and does the editing; the field's key filter
// decides which typed characters reach it, and keys the field does not want
// travel up the commander chain (Return to a dialog's default button).
//
// Layout record after the pane record: initial text (length-prefixed), text
// traits id (16-bit), maximum characters (16-bit), attributes (8-bit: 0x80
// box, 0x40 word wrap, 0x20 auto-scroll), key filter (8-bit: 1 integer, 2
// alphanumeric, 3 printing characters, anything else none).
class LEditField : public LPane, public LCommander, private platform::EditFieldClient {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("edit");

    static constexpr std::int32_t kCmdSelectAll = 116;

    static constexpr std::uint8_t kAttrBox = 0x80;
    static constexpr std::uint8_t kAttrWordWrap = 0x40;
    static constexpr std::uint8_t kAttrAutoScroll = 0x20;

    static constexpr std::uint8_t kIntegerFilter = 1;
    static constexpr std::uint8_t kAlphaNumericFilter = 2;
    static constexpr std::uint8_t kPrintingCharFilter = 3;

    // Both constructors make the widget, set the text, the text traits, the
    // maximum and the filter, and end with SelectAll.
    LEditField(const SPaneInfo& info, const LPascalString& text, std::int16_t textTraitsID, std::int16_t maxChars,
               bool hasBox, bool wordWrap, KeyFilterFunction keyFilter, LCommander* superCommander);
    // The super-commander is the default super-commander.
    explicit LEditField(LStream& stream);
    ~LEditField() override;

    // The text as a decimal number: surrounding spaces skipped, an optional
    // sign and digits, any other text 0; saturated to 32 bits.
    std::int32_t GetValue() const override;
    void SetValue(std::int32_t value) override;
    // The whole text, up to the 255 characters the field takes.
    void GetDescriptor(LPascalString& text) const override;
    // Clicks go to the widget.
    void ClickSelf(const MouseDownRecord& record) override;
    void DrawSelf() override;
    // When the field is on duty, the target moves to its super-commander.
    void HideSelf() override;
    void DisableSelf() override;

    // 201: taken only while the field is shown, enabled and inside its
    // superview's revealed rectangle; 116 selects the whole text.
    bool ObeyCommand(std::int32_t command, void* param) override;
    // Printing characters go to the widget and other keys up the chain,
    // unless a filter decides; with Alt held every key goes up. A refused
    // key beeps and is taken.
    bool HandleKeyPress(const platform::ToolboxEvent& event) override;
    // Gives the widget the keyboard focus.
    void BecomeTarget() override;

    // 0 (or below) lets the field take 255 characters, the most a
    // descriptor holds.
    virtual void SetMaxChars(std::int16_t maxChars);
    virtual void SetTextTraitsID(std::int16_t textTraitsID);
    // Null: no filter.
    virtual void SetKeyFilter(KeyFilterFunction keyFilter);
    // Selects the whole text and makes the widget its window's focus widget,
    // without activating the window or changing the target.
    virtual void SelectAll();
    // Hooks: the text changed (typed or set); a key let through was
    // processed by the widget.
    virtual void TextChanged();
    virtual void CharacterTyped();

    std::int16_t GetMaxChars() const { return maxChars_; }
    std::int16_t GetTextTraitsID() const { return textTraitsID_; }
    KeyFilterFunction GetKeyFilter() const { return keyFilter_; }
    bool HasBox() const { return hasBox_; }
    bool HasWordWrap() const { return wordWrap_; }
    // The widget, or null when the pane has no window to hold it.
    platform::NativeChild* GetNativeField() const { return field_; }

private:
    void MakeField(const LPascalString& text, std::int16_t textTraitsID, std::int16_t maxChars, std::uint8_t attributes,
                   KeyFilterFunction keyFilter);

    bool EditFieldKeyPress(const platform::ToolboxEvent& event) override;
    void EditFieldCharacterTyped() override;
    void EditFieldTextChanged() override;
    void EditFieldFocused(bool byUser) override;

    KeyFilterFunction keyFilter_ = nullptr;
    std::int16_t maxChars_ = 0;
    std::int16_t textTraitsID_ = 0;
    bool hasBox_ = false;
    bool wordWrap_ = false;
    platform::NativeChild* field_ = nullptr;
};
