/*
 * Holds a string and a text traits id for a pane and, for captions, draws the string in the frame.
 * After construction, text and number changes alike go through SetDescriptor, which stores the
 * text, passes it to a native child and refreshes.
 */
#include "framework/panes/static_text.h"

#include "framework/drawing/draw_context.h"
#include "framework/panes/native_child.h"
#include "framework/io/stream.h"
#include "framework/drawing/text_layout.h"
#include "framework/drawing/text_traits.h"

// Static text.

LStaticText::LStaticText(const SPaneInfo& info, const LPascalString& text, std::int16_t textTraitsID)
    : LPane(info), text_(text), textTraitsID_(textTraitsID)
{
}

LStaticText::LStaticText(LStream& stream) : LPane(stream)
{
    stream.ReadPString(text_);
    text_.ConvertMacCharacters();
    textTraitsID_ = stream.ReadSInt16();
}

void LStaticText::GetDescriptor(LPascalString& text) const
{
    text = text_;
}

void LStaticText::SetDescriptor(const LPascalString& text)
{
    text_ = text;
    if (LNativeChild* child = GetNativeChild()) {
        child->SetText(text_.Text());
    }
    Refresh();
}

std::int32_t LStaticText::GetValue() const
{
    return text_.ToLong();
}

void LStaticText::SetValue(std::int32_t value)
{
    SetDescriptor(LPascalString255(value));
}

void LStaticText::SetTextTraitsID(std::int16_t id)
{
    textTraitsID_ = id;
}

// Caption.

void LCaption::DrawSelf()
{
    platform::ToolboxRect frame;
    if (!CalcLocalFrameRect(frame)) {
        return;
    }
    const std::int16_t justification = SetTextTraits(GetTextTraitsID());
    // SetTextTraits leaves the traits' colour in the port, and ApplyForeAndBackColors then sets
    // the pane's own colours. The text colour is therefore saved between the two calls and put
    // back, keeping only the background from the second.
    const TRGBColour textColour = gDrawContext.GetPort()->foreColour;
    ApplyForeAndBackColors();
    gDrawContext.SetForeColor(textColour);
    DrawTextBox(GetText().TextPtr(), GetText().Length(), frame, justification);
}
