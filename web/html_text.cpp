#include "web/html_text.h"

#include "framework/core/pascal_string.h"
#include "framework/io/stream.h"

void WriteHtmlEscaped(LStream&, const LPascalString&) {}

void WriteStringItem(LStream&, std::int16_t, std::int16_t) {}
