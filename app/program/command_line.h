#pragma once

#include <filesystem>
#include <string>
#include <vector>

// What the command line asks the program to start with.
enum class EStartRequest {
    kNewDocument,  // no arguments
    kOpen,         // PATH
    kPrint,        // -p PATH, or /p PATH
    kUsage,        // any other shape: the usage line and status 2
};

struct StartCommand {
    EStartRequest request = EStartRequest::kNewDocument;
    // Absolute, for kOpen and kPrint.
    std::filesystem::path path;
};

// The status of a command line the program does not understand.
inline constexpr int kUsageStatus = 2;

// The line written on standard error for such a command line.
extern const char* const kUsageLine;

// Reads the arguments left after the program name and Qt's own options. A
// path is taken whole, of any length, blanks included; a relative one is
// made absolute from the current folder given. "/p" counts as the print
// option only as the first argument, since paths contain it.
StartCommand ParseStartCommand(const std::vector<std::string>& arguments, const std::filesystem::path& currentFolder);

// A start that names a path which is no existing regular file starts with a
// new document instead, after one line on standard error saying so.
StartCommand CheckStartPath(const StartCommand& command);
