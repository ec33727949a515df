/*
 * Aligns, shortens and wraps text using widths measured in gDrawContext's current font, so the
 * font must be set before any call. DrawTextBox asks FindLineBreak for the bytes of one line,
 * places the pen, draws them and moves down until the text or the box ends. Spaces are the only
 * break characters; a carriage return is measured and drawn like other bytes.
 */
#include "framework/drawing/text_layout.h"

#include <algorithm>

#include "framework/drawing/draw_context.h"

namespace {

constexpr std::int32_t kLongestString = 255;
constexpr std::int32_t kLongestBeforeEllipsis = 249;
constexpr std::int32_t kLongestLengthening = 250;
constexpr std::int32_t kLongestBoxText = 32767;

std::int32_t WidthOf(const LPascalString& string)
{
    return gDrawContext.TextWidth(string.TextPtr(), string.Length());
}

std::int32_t WidthOf(const unsigned char* text, std::int32_t count)
{
    return gDrawContext.TextWidth(text, count);
}

// Changes the length byte alone and leaves the characters in place, which lets
// TruncatePStringToWidth lengthen a string it has cut.
void SetLength(LPascalString& string, std::int32_t length)
{
    string.RawString()[0] = static_cast<unsigned char>(length);
}

// Appends "..." after cutting the text to the longest length that still
// takes it. Widths of real fonts do not add up exactly, so characters before
// the "..." go while the whole is wider than maxWidth. Answers false when that
// took the last character.
bool EndWithEllipsis(LPascalString& string, std::int32_t maxWidth)
{
    // 249 characters and the three dots make 252, within the 255 that a length byte can hold.
    if (string.Length() > kLongestBeforeEllipsis) {
        SetLength(string, kLongestBeforeEllipsis);
    }
    const bool hadCharacters = string.Length() > 0;
    AppendEllipsis(string);
    while (string.Length() > 3 && WidthOf(string) > maxWidth) {
        // Takes the character just before the dots: for "abcde..." the length is 8, so position 5,
        // the "e", goes.
        string.Remove(string.Length() - 3, 1);
    }
    return !hadCharacters || string.Length() > 3;
}

// Draws up to 255 bytes at a time on the current baseline.
void DrawBytes(const unsigned char* text, std::int32_t count)
{
    unsigned char piece[256];
    while (count > 0) {
        // 600 bytes go out as 255, 255 and 90. No MoveTo comes between, so each piece starts where
        // DrawString left the pen.
        const std::int32_t n = std::min(count, kLongestString);
        piece[0] = static_cast<unsigned char>(n);
        std::copy_n(text, n, piece + 1);
        gDrawContext.DrawString(piece);
        text += n;
        count -= n;
    }
}

} // namespace

void DrawPStringAligned(std::int16_t h, std::int16_t v, const LPascalString& string, std::int16_t alignment)
{
    if (alignment == 1) {
        h = static_cast<std::int16_t>(h - WidthOf(string));
    } else if (alignment == 2) {
        h = static_cast<std::int16_t>(h - WidthOf(string) / 2);
    }
    gDrawContext.MoveTo(h, v);
    gDrawContext.DrawString(string.RawString());
}

std::int16_t TruncatePStringToWidth(std::int16_t maxWidth, LPascalString& string)
{
    const std::int32_t width = WidthOf(string);
    if (width < maxWidth) {
        return 0;
    }
    const unsigned char ellipsis[] = {3, '.', '.', '.'};
    const std::int32_t room = maxWidth - WidthOf(ellipsis + 1, 3);
    if (room < 0) {
        string = "...";
        return -1;
    }
    const std::int32_t fullLength = string.Length();
    // Starts from a proportional guess to save measuring: 40 characters 200 wide with room for 90
    // give 90 * 40 / 200 = 18. The test on width avoids a division by zero.
    std::int32_t length = width > 0 ? std::min(room * fullLength / width, fullLength) : fullLength;
    SetLength(string, length);
    std::int32_t measured = WidthOf(string);
    if (measured > room) {
        while (measured > room && length > 0) {
            SetLength(string, --length);
            measured = WidthOf(string);
        }
        // EndWithEllipsis runs first, so the dots are added even when nothing is left. It answers
        // true for a string that was already empty, hence the separate test of length.
        return EndWithEllipsis(string, maxWidth) && length > 0 ? 1 : -1;
    }
    if (measured < room) {
        // Lengthening goes back over the characters that were cut, which are
        // still in the storage.
        bool stepped = false;
        while (measured < room && length < kLongestLengthening && length < fullLength) {
            SetLength(string, ++length);
            measured = WidthOf(string);
            stepped = true;
        }
        // The loop stops one character past the fit. With characters 5 wide and room 92, length 18
        // measures 90, 19 measures 95, and this goes back to 18.
        if (stepped) {
            SetLength(string, --length);
        }
    }
    return EndWithEllipsis(string, maxWidth) ? 1 : -1;
}

std::int16_t FindLineBreak(const unsigned char* text, std::int32_t length, std::int32_t widthLimit,
                           std::int32_t count, std::int32_t& breakCount)
{
    count = std::clamp(count, 0, std::max(length, 0));
    if (count == 0) {
        breakCount = 0;
        return kLineBreakAllFits;
    }
    // Drops the fraction of the 16.16 limit, leaving whole units to compare with TextWidth.
    const std::int32_t limit = widthLimit / 65536;
    if (WidthOf(text, count) < limit) {
        breakCount = count;
        return kLineBreakAllFits;
    }
    const std::int32_t considered = std::min(count, kLongestString);
    std::int32_t goodBreak = 0;
    // For "ab cd ef" at 10 a byte and limit 55, the spaces at 3 and 6 have 20 and 50 before them,
    // so the break is 6. With limit 50 the second fails and the break is 3.
    for (std::int32_t position = 1; position <= considered; ++position) {
        if (text[position - 1] != ' ') {
            continue;
        }
        if (WidthOf(text, position - 1) >= limit) {
            break;
        }
        goodBreak = position;
    }
    if (goodBreak > 0) {
        breakCount = goodBreak;
        return kLineBreakAtWord;
    }
    // Starts at 1 so that a line takes a byte even when that byte is wider than the limit;
    // otherwise wrapping would not advance.
    std::int32_t fitting = 1;
    while (fitting < considered && WidthOf(text, fitting + 1) <= limit) {
        ++fitting;
    }
    breakCount = fitting;
    return kLineBreakInWord;
}

void DrawTextBox(const void* text, std::int32_t length, const platform::ToolboxRect& rect, std::int16_t justification)
{
    const unsigned char* remaining = static_cast<const unsigned char*>(text);
    const std::int32_t boxWidth = rect.right - rect.left;
    // The clamp keeps the fixed-point product in range: 32767 * 65536 still fits a signed 32-bit
    // integer.
    const std::int32_t widthLimit = std::clamp(boxWidth, 0, 32767) * 65536;
    platform::FontMetricsInfo info;
    gDrawContext.GetFontInfo(info);
    const std::int32_t lineHeight = info.ascent + info.descent + info.leading;
    // With top 10, ascent 9, descent 3 and leading 2, the first baseline is 21 and the next 35.
    // The loop tests the baseline alone, so descenders of the last line may reach below the box.
    std::int32_t baseline = rect.top + info.ascent + info.leading;
    while (length > 0 && baseline <= rect.bottom) {
        const std::int32_t available = std::min(length, kLongestBoxText);
        std::int32_t lineBytes = 0;
        FindLineBreak(remaining, available, widthLimit, available, lineBytes);
        // At least one byte is used up each time, so the loop ends even if the line height is 0.
        lineBytes = std::clamp(lineBytes, 1, available);
        const std::int32_t lineWidth = WidthOf(remaining, lineBytes);
        const auto v = static_cast<std::int16_t>(baseline);
        switch (justification) {
        case 0:
        case -2:
            gDrawContext.MoveTo(rect.left, v);
            break;
        case -1:
            gDrawContext.MoveTo(static_cast<std::int16_t>(rect.right - lineWidth), v);
            break;
        case 1:
            gDrawContext.MoveTo(static_cast<std::int16_t>(rect.left + (boxWidth - lineWidth) / 2), v);
            break;
        default:
            break;
        }
        DrawBytes(remaining, lineBytes);
        remaining += lineBytes;
        length -= lineBytes;
        baseline += lineHeight;
    }
}
