/*
 * Checks how start arguments become a request and a path, and what happens when the path names no
 * file. ParseStartCommand resolves relative paths against the folder it is given. CheckStartPath
 * keeps a command whose path is an existing file and otherwise falls back to a new document with a
 * message on stderr. The first test needs no real files; the second uses a scratch folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/program/command_line.h"
#include "tests/support/scratch_folder.h"

namespace {

const std::filesystem::path kCurrentFolder = "/home/u/work";

struct CommandLineCase {
    std::vector<std::string> arguments;
    EStartRequest request;
    std::string path;
};

TEST(StartCommandLine, ReadsEveryShape)
{
    // 400 characters with the slash, to show that a long path arrives uncut.
    const std::string longPath = "/" + std::string(399, 'a');
    // A print switch counts only ahead of exactly one path: after the path, alone, or followed by
    // two paths it gives the usage request. /p is taken as a switch although it looks like an
    // absolute path.
    const CommandLineCase cases[] = {
        {{}, EStartRequest::kNewDocument, ""},
        {{"/home/u/planets/m31.ovf"}, EStartRequest::kOpen, "/home/u/planets/m31.ovf"},
        {{"-p", "/home/u/sky.ovf"}, EStartRequest::kPrint, "/home/u/sky.ovf"},
        {{"/p", "/home/u/sky.ovf"}, EStartRequest::kPrint, "/home/u/sky.ovf"},
        {{"/home/u/my sky.ovf"}, EStartRequest::kOpen, "/home/u/my sky.ovf"},
        {{longPath}, EStartRequest::kOpen, longPath},
        {{"skies/m31.ovf"}, EStartRequest::kOpen, "/home/u/work/skies/m31.ovf"},
        {{"-p", "m31.ovf"}, EStartRequest::kPrint, "/home/u/work/m31.ovf"},
        {{"/home/u/sky.ovf", "/p"}, EStartRequest::kUsage, ""},
        {{"/home/u/a.ovf", "/home/u/b.ovf"}, EStartRequest::kUsage, ""},
        {{"-x"}, EStartRequest::kUsage, ""},
        {{"-p"}, EStartRequest::kUsage, ""},
        {{"/p"}, EStartRequest::kUsage, ""},
        {{"-p", "/home/u/a.ovf", "/home/u/b.ovf"}, EStartRequest::kUsage, ""},
        {{""}, EStartRequest::kUsage, ""},
    };
    for (const CommandLineCase& entry : cases) {
        std::string shown;
        for (const std::string& argument : entry.arguments) {
            // Shortened so that the long path does not flood a failure message.
            shown += "[" + argument.substr(0, 40) + "]";
        }
        SCOPED_TRACE(shown);
        const StartCommand command = ParseStartCommand(entry.arguments, kCurrentFolder);
        EXPECT_EQ(command.request, entry.request);
        EXPECT_EQ(command.path, std::filesystem::path(entry.path));
    }
}

TEST(StartCommandLine, APathNamingNoFileStartsWithANewDocument)
{
    const ScratchFolder folder;
    const std::filesystem::path file = folder.Write("sky.ovf", "x");
    const StartCommand existing {EStartRequest::kPrint, file};
    EXPECT_EQ(CheckStartPath(existing).request, EStartRequest::kPrint);
    EXPECT_EQ(CheckStartPath(existing).path, file);
    // The second path exists but is a folder, which must be treated like a missing file.
    for (const std::filesystem::path& missing : {folder / "none.ovf", folder.Path()}) {
        testing::internal::CaptureStderr();
        const StartCommand checked = CheckStartPath({EStartRequest::kOpen, missing});
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(checked.request, EStartRequest::kNewDocument);
        EXPECT_TRUE(checked.path.empty());
        EXPECT_NE(said.find(missing.string()), std::string::npos) << said;
        EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
    }
}

} // namespace
