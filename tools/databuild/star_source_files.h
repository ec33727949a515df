#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Reading the packaged star files: whole files with a size bound, their
// lines, and numbers parsed strictly. Failures throw std::runtime_error
// naming the file and line.

// The bytes of a file under the root (the Debian packages' install folder);
// a missing file, or one larger than maxBytes, is refused.
std::string ReadStarSourceFile(const std::filesystem::path& root, const std::filesystem::path& relative,
                               std::size_t maxBytes);

// The lines of a text (without their line ends).
std::vector<std::string_view> SourceLines(std::string_view text);

// The fields of a line split at a separator; empty fields kept.
std::vector<std::string_view> SplitSourceFields(std::string_view line, char separator);

// Numbers of a field with its blanks trimmed; where names the file and line.
double SourceDecimal(std::string_view field, const std::string& where);
std::int64_t SourceWhole(std::string_view field, const std::string& where);
std::string_view TrimBlanks(std::string_view text);
