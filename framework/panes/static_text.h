#pragma once

#include <cstdint>

#include "framework/panes/pane.h"
#include "framework/core/pascal_string.h"

// A pane that holds a text of at most 255 characters and a text traits id.
// Its descriptor is the text and its value the text read as a decimal
// number. It draws nothing itself.
//
// The layout record is the pane record followed by the text
// (length-prefixed, Mac characters) and the text traits id (16-bit).
class LStaticText : public LPane {
public:
    LStaticText(const SPaneInfo& info, const LPascalString& text, std::int16_t textTraitsID);
    explicit LStaticText(LStream& stream);

    void GetDescriptor(LPascalString& text) const override;
    // Also the native child's text when there is one; refreshes.
    void SetDescriptor(const LPascalString& text) override;
    std::int32_t GetValue() const override;
    // The number's decimal text, as SetDescriptor.
    void SetValue(std::int32_t value) override;

    // Stores the id; the next drawing uses it.
    virtual void SetTextTraitsID(std::int16_t id);
    std::int16_t GetTextTraitsID() const { return textTraitsID_; }
    const LPascalString255& GetText() const { return text_; }

private:
    LPascalString255 text_;
    std::int16_t textTraitsID_ = 0;
};

// Static text drawn into its frame: wrapped, with the justification and
// colour of its text traits over its superview's background.
class LCaption : public LStaticText {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("capt");

    using LStaticText::LStaticText;

    void DrawSelf() override;
};
