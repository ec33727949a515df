/*
 * Keeps the text state and measures and draws text with it. The setters just mark the font stale;
 * measuring and drawing realise it when needed. Without a device, measuring still works from the
 * cached font, while drawing does nothing.
 */
#include "framework/drawing/draw_context.h"

#include <algorithm>
#include <string_view>

#include "platform/text_measure.h"

void LDrawContext::SetTextSize(std::int16_t size)
{
    platform::SetPortTextSize(size);
    fontStale_ = true;
}

void LDrawContext::SetTextMode(std::int16_t mode)
{
    platform::SetPortTextMode(mode);
    fontStale_ = true;
}

void LDrawContext::SetTextFace(std::uint8_t face)
{
    platform::SetPortTextFace(face);
    fontStale_ = true;
}

void LDrawContext::SetFontName(const LPascalString& name)
{
    // The name is kept in the drawing layer and not in the port, so saving the port's text fields
    // alone would lose it.
    fontName_ = name;
    fontStale_ = true;
}

void LDrawContext::GetFontName(LPascalString& name) const
{
    name = fontName_;
}

std::int32_t LDrawContext::TextWidth(const void* text, std::int32_t length)
{
    // A negative length counts as 0, since turning it into a size would give a huge one.
    const std::string_view bytes(static_cast<const char*>(text), static_cast<std::size_t>(std::max(length, 0)));
    if (device_ == nullptr) {
        // No font is selected here, so fontStale_ stays as it is for the next device.
        return platform::MeasureTextWidth(CurrentFont(), bytes);
    }
    if (fontStale_) {
        RealiseFont();
    }
    return device_->MeasureText(bytes);
}

std::int16_t LDrawContext::StringWidth(const unsigned char* string)
{
    // The first byte is the length and the text follows: the bytes 3, 'a', 'b', 'c' measure "abc".
    return static_cast<std::int16_t>(TextWidth(string + 1, string[0]));
}

void LDrawContext::GetFontInfo(platform::FontMetricsInfo& info)
{
    if (device_ == nullptr) {
        info = platform::MeasureFontMetrics(CurrentFont());
        return;
    }
    if (fontStale_) {
        RealiseFont();
    }
    info = device_->MeasureFont();
}

void LDrawContext::DrawString(const unsigned char* string)
{
    if (device_ == nullptr) {
        return;
    }
    if (fontStale_) {
        RealiseFont();
    }
    if (textColourStale_) {
        RealiseTextColour();
    }
    device_->SetBackgroundMode(platform::BackgroundMode::Transparent);
    const std::string_view bytes(reinterpret_cast<const char*>(string + 1), string[0]);
    const platform::Port* port = platform::CurrentPort();
    const platform::ToolboxPoint pen = port->penLocation;
    const std::int32_t width = device_->MeasureText(bytes);
    const platform::FontMetricsInfo metrics = device_->MeasureFont();
    // The pen marks the baseline but the device wants the top of the text, so the ascent comes
    // off: pen v 50, ascent 9 and bounds top 0 give y 41.
    device_->DrawTextAt(pen.h - port->bounds.left, pen.v - metrics.ascent - port->bounds.top, bytes);
    // Moving on by the width lets the next string follow directly: from h 10, a text 30 wide
    // leaves the pen at 40, in the port and on the device.
    MoveTo(static_cast<std::int16_t>(pen.h + width), pen.v);
}

void LDrawContext::DrawChar(char character)
{
    const unsigned char string[2] = {1, static_cast<unsigned char>(character)};
    DrawString(string);
}
