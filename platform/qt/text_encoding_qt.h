#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace platform {

// The program's Windows-1252 text as a Qt string, and back; a character
// without a Windows-1252 form becomes '?'.
QString QtText(std::string_view text);
std::string ProgramText(const QString& text);

} // namespace platform
