#pragma once

#include <filesystem>
#include <string>

// The subfolder of the program's data folder with the name, or an empty path
// when it does not exist; nothing is created.
std::filesystem::path FindDataSubfolder(const std::string& name);
