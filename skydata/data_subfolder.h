#pragma once

#include <filesystem>
#include <string>

// The subfolder of the program's data folder with the name (Windows-1252, one
// folder level), or an empty path when it does not exist or the name is
// empty, "." or "..", or holds a '/'; nothing is created.
std::filesystem::path FindDataSubfolder(const std::string& name);
