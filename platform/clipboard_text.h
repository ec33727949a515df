#pragma once

#include <string>
#include <string_view>

namespace platform {

// The text the clipboard holds now, in Windows-1252 (characters without a
// Windows-1252 byte become '?'); empty when it holds none or the program has
// no clipboard (see SetClipboardMissingForTesting).
std::string ClipboardText();

// Puts the text (Windows-1252) on the clipboard in place of whatever it
// held; false (and nothing changed) when the program has no clipboard.
bool PutTextOnClipboard(std::string_view text);

} // namespace platform
