#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

// The proper names of a sky culture's star-name file: lines
// `HIP|_("Name") references`, the first line of each HIP giving its name.
// Names come as UTF-8 and are kept in Windows-1252.
std::unordered_map<std::int32_t, std::string> ReadStarProperNames(std::string_view text, const std::string& name);

// A UTF-8 text in Windows-1252: characters it lacks lose their accents
// (Latin letters with marks become their base letters, combining marks are
// dropped); anything else becomes '?'. Invalid UTF-8 is refused.
std::string StarNameInWindows1252(std::string_view utf8, const std::string& where);
