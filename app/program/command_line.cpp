/*
 * Turns the arguments into one start request and then checks its path. ParseStartCommand goes by
 * their number and shape alone, without touching the disk; CheckStartPath looks for the file.
 */
#include "app/program/command_line.h"

#include <cstdio>
#include <system_error>

const char* const kUsageLine = "usage: orvanta [FILE | -p FILE]";

namespace {

bool IsPrintOption(const std::string& argument)
{
    return argument == "-p" || argument == "/p";
}

// "/p" is not covered here, because absolute paths start with a slash too; the caller tests for it
// separately.
bool IsOption(const std::string& argument)
{
    return !argument.empty() && argument.front() == '-';
}

std::filesystem::path AbsoluteFrom(const std::filesystem::path& currentFolder, const std::string& argument)
{
    const std::filesystem::path path(argument);
    return path.is_absolute() ? path : currentFolder / path;
}

} // namespace

StartCommand ParseStartCommand(const std::vector<std::string>& arguments, const std::filesystem::path& currentFolder)
{
    StartCommand command;
    if (arguments.empty()) {
        return command;
    }
    if (arguments.size() == 1 && !IsOption(arguments[0]) && arguments[0] != "/p" && !arguments[0].empty()) {
        command.request = EStartRequest::kOpen;
        command.path = AbsoluteFrom(currentFolder, arguments[0]);
        return command;
    }
    // Only the first argument is tested as an option, so "-p -chart" prints a file named "-chart".
    if (arguments.size() == 2 && IsPrintOption(arguments[0]) && !arguments[1].empty()) {
        command.request = EStartRequest::kPrint;
        command.path = AbsoluteFrom(currentFolder, arguments[1]);
        return command;
    }
    command.request = EStartRequest::kUsage;
    return command;
}

StartCommand CheckStartPath(const StartCommand& command)
{
    if (command.request != EStartRequest::kOpen && command.request != EStartRequest::kPrint) {
        return command;
    }
    std::error_code error;
    // With the error code given, a failing lookup counts as no file instead of throwing.
    if (std::filesystem::is_regular_file(command.path, error)) {
        return command;
    }
    std::fprintf(stderr, "orvanta: %s is not a file; starting with a new document\n", command.path.c_str());
    return StartCommand {};
}
