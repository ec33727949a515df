#include "platform/child_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using std::chrono::steady_clock;

// The test program started again as a child runs only ChildProcessRole.Act,
// which acts out the role this variable names.
constexpr char kRoleVariable[] = "ORVANTA_CHILD_PROCESS_ROLE";
// The role's own lines start with this; the test framework writes others.
constexpr char kRoleMarker[] = "role: ";
constexpr int kTalkerStatus = 7;

std::unique_ptr<platform::ChildProcess> StartRole(const std::string& role)
{
    return platform::ChildProcess::StartSelf({"--gtest_filter=ChildProcessRole.Act"}, {{kRoleVariable, role}});
}

// The role's lines until the child's output ends or the deadline passes.
std::vector<std::string> RoleLines(platform::ChildProcess& child, steady_clock::time_point deadline)
{
    std::vector<std::string> lines;
    while (const std::optional<std::string> line = child.ReadLine(deadline)) {
        if (line->rfind(kRoleMarker, 0) == 0) {
            lines.push_back(line->substr(sizeof kRoleMarker - 1));
        }
    }
    return lines;
}

} // namespace

// What a child started by the tests below does; skipped when the test
// command runs it.
TEST(ChildProcessRole, Act)
{
    const char* role = std::getenv(kRoleVariable);
    if (role == nullptr) {
        GTEST_SKIP() << "only run as a child";
    }
    if (std::string(role) == "talk") {
        std::printf("%sfirst\n%s%s\n%slast\n", kRoleMarker, kRoleMarker,
                    std::string(3 * platform::ChildProcess::kMaxLineLength, 'x').c_str(), kRoleMarker);
        std::fflush(stdout);
        std::_Exit(kTalkerStatus);
    }
    std::printf("%swaiting\n", kRoleMarker);
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::seconds(60));
    std::_Exit(0);
}

TEST(ChildProcessTest, ReadsTheLinesInOrderCutsALongOneAndGivesTheExitStatus)
{
    const std::unique_ptr<platform::ChildProcess> child = StartRole("talk");
    ASSERT_NE(child, nullptr);
    const steady_clock::time_point deadline = steady_clock::now() + std::chrono::seconds(60);
    const std::vector<std::string> lines = RoleLines(*child, deadline);
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0], "first");
    EXPECT_EQ(lines[1], std::string(platform::ChildProcess::kMaxLineLength - (sizeof kRoleMarker - 1), 'x'));
    EXPECT_EQ(lines[2], "last");
    EXPECT_FALSE(child->TimedOut());
    EXPECT_EQ(child->WaitForExit(deadline), std::optional<int>(kTalkerStatus));
}

TEST(ChildProcessTest, AChildStillRunningAtTheDeadlineIsKilled)
{
    const std::unique_ptr<platform::ChildProcess> child = StartRole("hang");
    ASSERT_NE(child, nullptr);
    std::optional<std::string> line;
    do {
        line = child->ReadLine(steady_clock::now() + std::chrono::seconds(30));
    } while (line && *line != std::string(kRoleMarker) + "waiting");
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(child->ReadLine(steady_clock::now() + std::chrono::milliseconds(100)), std::nullopt);
    EXPECT_TRUE(child->TimedOut());
    const steady_clock::time_point killedAt = steady_clock::now() + std::chrono::milliseconds(100);
    EXPECT_EQ(child->WaitForExit(killedAt), std::nullopt);
    EXPECT_LT(steady_clock::now() - killedAt, std::chrono::seconds(60));
}
