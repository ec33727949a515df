/*
 * Converts between the length-prefixed strings of the plug-in blocks and the program's Pascal
 * strings.
 */
#include "web/plug_in_text.h"

#include <cstring>

LPascalString255 PlugInText(const PlugInStr256& field)
{
    return LPascalString255(field);
}

void SetPlugInText(PlugInStr256& field, const LPascalString& text)
{
    // The extra byte is the length byte: 5 characters copy 6 bytes.
    std::memcpy(field, text.RawString(), static_cast<std::size_t>(text.Length()) + 1);
}
