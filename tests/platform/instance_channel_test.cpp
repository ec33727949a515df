#include <gtest/gtest.h>

#include <QCoreApplication>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <future>
#include <string>
#include <vector>

#include "platform/instance_channel.h"
#include "platform/widget_application.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::HandOverResult;
using platform::InstanceServer;

// Runs the second start's hand-over on its own thread while this thread
// keeps the server's events flowing.
HandOverResult HandOver(const std::string& request, const fs::path& socketPath, std::string& reason)
{
    auto result = std::async(std::launch::async,
                             [&] { return platform::HandOverToRunningInstance(request, reason, socketPath); });
    while (result.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return result.get();
}

class InstanceChannelTest : public ::testing::Test {
protected:
    void SetUp() override { platform::EnsureWidgetApplication(); }

    fs::path SocketPath() const { return scratch_ / "orvanta" / "instance"; }

    // A server that records what it is sent and answers `answer`.
    std::unique_ptr<InstanceServer> MakeServer(bool answer = true)
    {
        return std::make_unique<InstanceServer>([this, answer](std::string_view request) {
            received_.emplace_back(request);
            return answer;
        });
    }

    ScratchFolder scratch_;
    std::vector<std::string> received_;
};

TEST_F(InstanceChannelTest, FolderIsUsableOnlyWhenPrivateToTheUser)
{
    const std::uint32_t me = platform::CurrentUserId();
    std::string reason;

    const fs::path made = scratch_ / "made";
    EXPECT_FALSE(platform::PrepareInstanceFolder(made, me, false, reason));
    EXPECT_FALSE(fs::exists(made));
    ASSERT_TRUE(platform::PrepareInstanceFolder(made, me, true, reason)) << reason;
    struct stat facts {};
    ASSERT_EQ(::lstat(made.c_str(), &facts), 0);
    EXPECT_EQ(facts.st_mode & 07777, 0700U);
    EXPECT_TRUE(platform::PrepareInstanceFolder(made, me, false, reason));

    EXPECT_FALSE(platform::PrepareInstanceFolder(made, me + 1, true, reason));
    EXPECT_NE(reason.find("another user"), std::string::npos);

    const fs::path open = scratch_ / "open";
    fs::create_directory(open);
    ::chmod(open.c_str(), 0755);
    EXPECT_FALSE(platform::PrepareInstanceFolder(open, me, true, reason));
    EXPECT_NE(reason.find("0755"), std::string::npos);

    const fs::path link = scratch_ / "link";
    fs::create_directory_symlink(made, link);
    EXPECT_FALSE(platform::PrepareInstanceFolder(link, me, true, reason));
    EXPECT_NE(reason.find("symbolic link"), std::string::npos);

    const fs::path file = scratch_.Write("file");
    EXPECT_FALSE(platform::PrepareInstanceFolder(file, me, true, reason));
}

TEST_F(InstanceChannelTest, SocketLivesInTheUsersRuntimeFolder)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    ASSERT_NE(runtime, nullptr);
    EXPECT_EQ(platform::InstanceSocketPath(), fs::path(runtime) / "orvanta" / "instance");

    const std::string saved = runtime;
    ::setenv("XDG_RUNTIME_DIR", "relative/folder", 1);
    EXPECT_EQ(platform::InstanceSocketPath(),
              fs::path("/tmp") / ("orvanta-" + std::to_string(platform::CurrentUserId())) / "instance");
    ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
}

TEST_F(InstanceChannelTest, RequestReachesTheHandlerAndItsAnswerComesBack)
{
    auto server = MakeServer(true);
    ASSERT_TRUE(server->Listen(SocketPath()));
    struct stat facts {};
    ASSERT_EQ(::lstat(SocketPath().parent_path().c_str(), &facts), 0);
    EXPECT_EQ(facts.st_mode & 07777, 0700U);
    ASSERT_EQ(::lstat(SocketPath().c_str(), &facts), 0);
    EXPECT_TRUE(S_ISSOCK(facts.st_mode));
    EXPECT_EQ(facts.st_mode & 0077, 0U);

    std::string reason;
    const std::string request = "Open(\"/tmp/" + std::string(400, 'x') + ".ovf\")";
    EXPECT_EQ(HandOver(request, SocketPath(), reason), HandOverResult::kTaken) << reason;
    ASSERT_EQ(received_.size(), 1U);
    EXPECT_EQ(received_[0], request);

    auto refusing = MakeServer(false);
    server.reset();
    ASSERT_TRUE(refusing->Listen(SocketPath()));
    EXPECT_EQ(HandOver("Print(\"/a\")", SocketPath(), reason), HandOverResult::kRefused);
    EXPECT_EQ(reason, "the running program refused the request");
    EXPECT_EQ(received_.size(), 2U);
}

TEST_F(InstanceChannelTest, OversizedRequestsAndForeignPeersAreClosedUnread)
{
    auto server = MakeServer(true);
    ASSERT_TRUE(server->Listen(SocketPath()));
    std::string reason;

    EXPECT_EQ(HandOver(std::string(9000, 'x'), SocketPath(), reason), HandOverResult::kRefused);
    EXPECT_EQ(HandOver(std::string(platform::kInstanceRequestLimit, 'x'), SocketPath(), reason),
              HandOverResult::kTaken);
    EXPECT_EQ(received_.size(), 1U);

    EXPECT_TRUE(platform::IsPeerAllowed(7, 7));
    EXPECT_FALSE(platform::IsPeerAllowed(8, 7));
    server->SetExpectedPeerUser(platform::CurrentUserId() + 1);
    EXPECT_EQ(HandOver("Open(\"/a\")", SocketPath(), reason), HandOverResult::kRefused);
    EXPECT_EQ(reason, "the running program did not answer");
    EXPECT_EQ(received_.size(), 1U);
}

TEST_F(InstanceChannelTest, SilentConnectionIsClosedAfterTheTimeout)
{
    auto server = MakeServer(true);
    server->SetRequestTimeout(30);
    ASSERT_TRUE(server->Listen(SocketPath()));

    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, SocketPath().c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const char partial[2] = {0, 0};
    ASSERT_EQ(::send(fd, partial, 2, MSG_NOSIGNAL), 2);

    char byte = 0;
    ssize_t got = 1;
    for (int pass = 0; pass < 400 && got != 0; ++pass) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        pollfd waiting{fd, POLLIN, 0};
        if (::poll(&waiting, 1, 5) > 0) {
            got = ::recv(fd, &byte, 1, 0);
        }
    }
    EXPECT_EQ(got, 0) << "the server should have closed the silent connection";
    ::close(fd);
    EXPECT_TRUE(received_.empty());
}

TEST_F(InstanceChannelTest, StaleSocketFileIsReplacedAndALiveServerKept)
{
    fs::create_directory(scratch_ / "orvanta");
    ::chmod((scratch_ / "orvanta").c_str(), 0700);
    // A socket bound and closed without removing its file: nobody answers.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, SocketPath().c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(fs::exists(SocketPath()));

    std::string reason;
    EXPECT_EQ(HandOver("Open(\"/a\")", SocketPath(), reason), HandOverResult::kNoServer);

    auto first = MakeServer(true);
    ASSERT_TRUE(first->Listen(SocketPath()));
    auto second = MakeServer(true);
    EXPECT_FALSE(second->Listen(SocketPath()));
    EXPECT_FALSE(second->IsListening());
    EXPECT_EQ(HandOver("Open(\"/a\")", SocketPath(), reason), HandOverResult::kTaken);
}

TEST_F(InstanceChannelTest, UnusableFolderStartsNoServerAndTriesNoHandOver)
{
    fs::create_directory(scratch_ / "orvanta");
    ::chmod((scratch_ / "orvanta").c_str(), 0755);
    auto server = MakeServer(true);
    EXPECT_FALSE(server->Listen(SocketPath()));
    std::string reason;
    EXPECT_EQ(HandOver("Open(\"/a\")", SocketPath(), reason), HandOverResult::kNoServer);
    EXPECT_NE(reason.find("0755"), std::string::npos);
}

} // namespace
