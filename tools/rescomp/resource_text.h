#pragma once

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/four_cc.h"

namespace rescomp {

// A JSON text (UTF-8) as Windows-1252 bytes for a resource. Throws FieldError
// naming `field` for a value that is not a text, a character outside
// Windows-1252, one of the characters the program's Mac-character conversion
// alters (bytes 161 and 210-213), or more than maxBytes bytes. NUL is allowed.
std::string ResourceText(const nlohmann::json& value, const std::string& field, std::size_t maxBytes);

// A four-character code: four Windows-1252 characters, or, when numbers are
// allowed, an unsigned 32-bit number.
platform::FourCC FourCharCode(const nlohmann::json& value, const std::string& field, bool allowNumber);

// A four-character code as text for messages: 'STR#'.
std::string FourCCText(platform::FourCC code);

} // namespace rescomp
