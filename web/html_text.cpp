/*
 * Writes text to a stream for use in HTML. The escaping writers build the whole result in a string
 * and send it in one block, while pieces from a string list go out as they are, so markup in them
 * stays markup.
 */
#include "web/html_text.h"

#include <string>

#include "framework/core/pascal_string.h"
#include "framework/io/stream.h"
#include "platform/resource_manager.h"

void WriteHtmlEscaped(LStream& stream, const LPascalString& text)
{
    WriteHtmlEscaped(stream, text.Text());
}

void WriteHtmlEscaped(LStream& stream, std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    // The entities go into a separate string and each source character is looked at once, so the
    // ampersand of an added entity is not escaped again.
    for (const char character : text) {
        switch (character) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&#39;"; break;
        default: escaped += character; break;
        }
    }
    stream.WriteBlock(escaped.data(), static_cast<std::int32_t>(escaped.size()));
}

void WriteStringItem(LStream& stream, std::int16_t list, std::int16_t item)
{
    const std::string text = platform::IndexedString(list, item);
    stream.WriteBlock(text.data(), static_cast<std::int32_t>(text.size()));
}
