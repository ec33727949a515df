/*
 * Exercises the hand-over of a request from a second start of a program to the running one, over a
 * Unix stream socket. Server and client share this process, and the server only gets on while the
 * test's thread processes Qt events, so the helpers pump events whenever they wait for it. A
 * hand-over that blocks runs on a thread of its own. The fixture gives each test a fresh folder
 * and gathers what the handlers receive. The tests go from the folder's permissions through
 * framing, limits and descriptor shortage to rival starts and stale socket files.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <linux/sockios.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/instance_channel.h"
#include "platform/instance_claim.h"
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
    // The worker writes reason through a reference, so the caller may read it only once get()
    // below has returned.
    auto result = std::async(std::launch::async,
                             [&] { return platform::HandOverToRunningInstance(request, reason, socketPath); });
    // Waiting in get() straight away would hang the exchange: the server lives on this thread and
    // could not answer. The zero wait only asks whether the worker is done.
    while (result.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return result.get();
}

// A client socket connected to the path (-1 when it cannot connect).
int ConnectClient(const fs::path& socketPath, int flags = 0)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | flags, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copying one byte less than the field holds keeps the final zero from the initialisation
    // above; a longer path would be cut short.
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    // With SOCK_NONBLOCK a full queue of waiting connections makes connect fail at once, so the
    // caller gets -1 instead of a wait.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    // The caller owns the descriptor and has to close it.
    return fd;
}

// Binds a socket at the path and closes it without removing its file, as a
// program killed while serving leaves it: nobody answers there.
bool LeaveStaleSocketFile(const fs::path& socketPath)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    // bind creates the file, and without a listen a later connect is refused. It fails when the
    // path already exists or its folder does not, and the result is then false.
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

// Lets the server run until it closes the client's connection, or gives up
// after a generous wait; true when the connection was closed.
bool ServerClosed(int client)
{
    char byte = 0;
    // Starts at 1 so that the loop is entered; only a recv of 0, the end of the stream, counts as
    // closed. A received byte or a failed recv just leads to another pass.
    ssize_t got = 1;
    for (int pass = 0; pass < 400 && got != 0; ++pass) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        pollfd waiting{client, POLLIN, 0};
        if (::poll(&waiting, 1, 5) > 0) {
            got = ::recv(client, &byte, 1, 0);
        }
    }
    return got == 0;
}

// The request as it travels: its byte count, big-endian, then its bytes.
std::string Framed(const std::string& request)
{
    const auto count = static_cast<std::uint32_t>(request.size());
    // The casts keep the low eight bits of each shift: 300 bytes travel as 0, 0, 1, 44. The braces
    // build the string from four characters, so zero bytes do not end it.
    return std::string{static_cast<char>(count >> 24), static_cast<char>(count >> 16), static_cast<char>(count >> 8),
                       static_cast<char>(count)}
        + request;
}

// Lets the server's events through until the client has its answer byte;
// -1 when none came in time.
int AnswerTo(int client)
{
    for (int pass = 0; pass < 1000; ++pass) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        pollfd waiting{client, POLLIN, 0};
        if (::poll(&waiting, 1, 5) > 0) {
            unsigned char answer = 0;
            // The unsigned byte keeps an answer of 255 apart from -1. A connection closed without
            // an answer makes recv give 0, which also ends as -1.
            return ::recv(client, &answer, 1, 0) == 1 ? answer : -1;
        }
    }
    return -1;
}

// Lowers the process's descriptor limit for the object's life.
class LoweredDescriptorLimit {
public:
    // Only the soft limit changes, and never upwards. The hard limit stays, so the destructor can
    // raise the soft one again without privileges.
    explicit LoweredDescriptorLimit(rlim_t limit)
    {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit lowered = saved_;
        lowered.rlim_cur = std::min(limit, saved_.rlim_cur);
        ::setrlimit(RLIMIT_NOFILE, &lowered);
    }
    // A copy would put the saved limit back at its own end, while the original was still meant to
    // hold the lowered one.
    LoweredDescriptorLimit(const LoweredDescriptorLimit&) = delete;
    LoweredDescriptorLimit& operator=(const LoweredDescriptorLimit&) = delete;
    ~LoweredDescriptorLimit() { ::setrlimit(RLIMIT_NOFILE, &saved_); }

private:
    rlimit saved_{};
};

// Each test gets its own folder, application and record of requests. Servers made by MakeServer
// hold a pointer to the fixture, so they must not outlive it.
class InstanceChannelTest : public ::testing::Test {
protected:
    // The event passes in the helpers need an application object, so it is made before the test
    // body runs.
    void SetUp() override { platform::EnsureWidgetApplication(); }

    // Nothing creates the middle folder here: Listen does it, or a test makes it beforehand to
    // choose its permissions.
    fs::path SocketPath() const { return scratch_ / "orvanta" / "instance"; }

    // A server that records what it is sent and answers `answer`.
    std::unique_ptr<InstanceServer> MakeServer(bool answer = true)
    {
        return std::make_unique<InstanceServer>([this, answer](std::string_view request) {
            received_.emplace_back(request);
            return answer;
        });
    }

    // In the temporary folder: a socket's path must stay under the system's
    // 108 bytes wherever the build tree lies.
    ScratchFolder scratch_{fs::temp_directory_path()};
    // Shared by the servers of one test, so the counts checked add up across them.
    std::vector<std::string> received_;
};

TEST_F(InstanceChannelTest, FolderIsUsableOnlyWhenPrivateToTheUser)
{
    const std::uint32_t me = platform::CurrentUserId();
    std::string reason;

    const fs::path made = scratch_ / "made";
    // The third argument allows creation: with false a missing folder is an error and must stay
    // missing, with true it is made.
    EXPECT_FALSE(platform::PrepareInstanceFolder(made, me, false, reason));
    EXPECT_FALSE(fs::exists(made));
    ASSERT_TRUE(platform::PrepareInstanceFolder(made, me, true, reason)) << reason;
    struct stat facts {};
    ASSERT_EQ(::lstat(made.c_str(), &facts), 0);
    // The mask also covers the set-id and sticky bits, so the mode must be 0700 exactly.
    EXPECT_EQ(facts.st_mode & 07777, 0700U);
    EXPECT_TRUE(platform::PrepareInstanceFolder(made, me, false, reason));

    // Changing a folder's owner takes privileges, so the test shifts the expected user instead:
    // the same folder now seems to belong to someone else.
    EXPECT_FALSE(platform::PrepareInstanceFolder(made, me + 1, true, reason));
    EXPECT_NE(reason.find("another user"), std::string::npos);

    const fs::path open = scratch_ / "open";
    fs::create_directory(open);
    ::chmod(open.c_str(), 0755);
    // The mode is set explicitly above because the umask would otherwise decide it. The folder is
    // the user's own, so its mode alone causes the refusal.
    EXPECT_FALSE(platform::PrepareInstanceFolder(open, me, true, reason));
    EXPECT_NE(reason.find("0755"), std::string::npos);

    const fs::path link = scratch_ / "link";
    fs::create_directory_symlink(made, link);
    // The link leads to a folder that passed above, so it is the link itself that is refused.
    EXPECT_FALSE(platform::PrepareInstanceFolder(link, me, true, reason));
    EXPECT_NE(reason.find("symbolic link"), std::string::npos);

    const fs::path file = scratch_.Write("file");
    EXPECT_FALSE(platform::PrepareInstanceFolder(file, me, true, reason));
}

TEST_F(InstanceChannelTest, SocketLivesInTheUsersRuntimeFolder)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // The test relies on the environment having this variable and stops here without it.
    ASSERT_NE(runtime, nullptr);
    EXPECT_EQ(platform::InstanceSocketPath(), fs::path(runtime) / "orvanta" / "instance");

    // A copy, since setenv may invalidate the pointer getenv returned.
    const std::string saved = runtime;
    ::setenv("XDG_RUNTIME_DIR", "relative/folder", 1);
    // A relative value is ignored in favour of a folder under /tmp with the user's id in its name.
    // The check does not stop the test, so the variable is put back even when it fails.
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
    // Neither the group nor others may have any permission on the socket.
    EXPECT_EQ(facts.st_mode & 0077, 0U);

    std::string reason;
    // This makes 417 bytes, so the count needs its last two bytes (1 and 161) and a mix-up in
    // their order would show.
    const std::string request = "Open(\"/tmp/" + std::string(400, 'x') + ".ovf\")";
    EXPECT_EQ(HandOver(request, SocketPath(), reason), HandOverResult::kTaken) << reason;
    ASSERT_EQ(received_.size(), 1U);
    EXPECT_EQ(received_[0], request);

    auto refusing = MakeServer(false);
    // The first server must be gone before the second listens, since a live server keeps its path.
    server.reset();
    ASSERT_TRUE(refusing->Listen(SocketPath()));
    EXPECT_EQ(HandOver("Print(\"/a\")", SocketPath(), reason), HandOverResult::kRefused);
    EXPECT_EQ(reason, "the running program refused the request");
    // A refused request has still reached the handler; the refusal is the handler's own answer.
    EXPECT_EQ(received_.size(), 2U);
}

TEST_F(InstanceChannelTest, OversizedRequestsAndForeignPeersAreClosedUnread)
{
    auto server = MakeServer(true);
    ASSERT_TRUE(server->Listen(SocketPath()));
    std::string reason;

    EXPECT_EQ(HandOver(std::string(9000, 'x'), SocketPath(), reason), HandOverResult::kRefused);
    // A request of exactly the limit is still taken. The single record checked next shows that the
    // 9000 bytes before it never reached the handler.
    EXPECT_EQ(HandOver(std::string(platform::kInstanceRequestLimit, 'x'), SocketPath(), reason),
              HandOverResult::kTaken);
    EXPECT_EQ(received_.size(), 1U);

    EXPECT_TRUE(platform::IsPeerAllowed(7, 7));
    EXPECT_FALSE(platform::IsPeerAllowed(8, 7));
    // Expecting a user id one higher makes this process's own connections look foreign.
    server->SetExpectedPeerUser(platform::CurrentUserId() + 1);
    EXPECT_EQ(HandOver("Open(\"/a\")", SocketPath(), reason), HandOverResult::kRefused);
    // The peer is closed without an answer byte, hence a different reason from that of a handler's
    // refusal.
    EXPECT_EQ(reason, "the running program did not answer");
    EXPECT_EQ(received_.size(), 1U);
}

TEST_F(InstanceChannelTest, OnlyTheRequestIsReadAndWhatFollowsItStaysUnread)
{
    // Declared before the server because the handler reads it by reference. It is set after
    // connecting, and the handler first runs when AnswerTo processes events.
    int client = -1;
    std::size_t following = 0;
    std::size_t unreadWhenHandled = 0;
    InstanceServer server([&](std::string_view request) {
        received_.emplace_back(request);
        int queued = 0;
        ::ioctl(client, SIOCOUTQ, &queued);
        unreadWhenHandled = static_cast<std::size_t>(queued);
        return true;
    });
    ASSERT_TRUE(server.Listen(SocketPath()));
    // Non-blocking, so that the filling below ends with -1 once the buffers are full. A blocking
    // send would wait for a server that cannot run meanwhile.
    client = ConnectClient(SocketPath(), SOCK_NONBLOCK);
    ASSERT_GE(client, 0);

    // The request, then as much more as the connection holds.
    const std::string request = "Open(\"/home/me/Orion.ovf\")";
    const std::string framed = Framed(request);
    ASSERT_EQ(::send(client, framed.data(), framed.size(), MSG_NOSIGNAL), static_cast<ssize_t>(framed.size()));
    const std::string filler(4096, 'f');
    // The first pass adds 0 and then sends; a partial send counts with the bytes it really took.
    for (ssize_t sent = 0; sent >= 0; sent = ::send(client, filler.data(), filler.size(), MSG_NOSIGNAL)) {
        following += static_cast<std::size_t>(sent);
    }
    ASSERT_GT(following, 0U);

    EXPECT_EQ(AnswerTo(client), 1);
    ASSERT_EQ(received_, std::vector<std::string>{request});
    // The queue size is kernel buffer memory, which can exceed the bytes sent, so it is compared
    // as a lower bound.
    EXPECT_GE(unreadWhenHandled, following) << "the server read past the request";
    ::close(client);
}

TEST_F(InstanceChannelTest, AcceptingPausesWhileNoDescriptorIsFreeAndResumesAfter)
{
    auto server = MakeServer(true);
    // No retry while the descriptors are short, however slowly the passes
    // below run; once they are free, a retry at once.
    server->SetAcceptRetryDelay(60000);
    ASSERT_TRUE(server->Listen(SocketPath()));
    // Created while descriptors are still free, because connecting it later needs no new one.
    const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(client, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, SocketPath().c_str(), sizeof address.sun_path - 1);
    {
        // A low limit keeps the number of fillers needed to exhaust it small.
        LoweredDescriptorLimit limit(256);
        std::vector<int> fillers;
        for (int fd = ::dup(client); fd >= 0; fd = ::dup(client)) {
            fillers.push_back(fd);
        }
        EXPECT_EQ(errno, EMFILE);
        // The kernel queues the connection without the server's help; only accepting it takes a
        // descriptor.
        EXPECT_EQ(::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

        // The waiting connection cannot be taken; the server must not keep
        // trying in every pass of the loop.
        const std::uint64_t before = server->AcceptAttempts();
        constexpr int kPasses = 50;
        for (int pass = 0; pass < kPasses; ++pass) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        // A server trying in each pass would come to about 50 attempts; 3 leaves room for the
        // failed one that starts the pause.
        EXPECT_LE(server->AcceptAttempts() - before, 3U) << "over " << kPasses << " passes";
        EXPECT_TRUE(received_.empty());
        for (const int fd : fillers) {
            ::close(fd);
        }
    }
    // The new delay must also reach a pause already begun: AnswerTo gives up long before 60000 ms
    // are over.
    server->SetAcceptRetryDelay(1);

    const std::string framed = Framed("Open(\"/a.ovf\")");
    ASSERT_EQ(::send(client, framed.data(), framed.size(), MSG_NOSIGNAL), static_cast<ssize_t>(framed.size()));
    EXPECT_EQ(AnswerTo(client), 1);
    EXPECT_EQ(received_, std::vector<std::string>{"Open(\"/a.ovf\")"});
    ::close(client);
}

// Lets the server's events through for a while.
void LetEventsThrough(int passes)
{
    // The 2 ms are an upper bound, as a pass returns early when no events are pending. Callers
    // thus count passes, not time.
    for (int pass = 0; pass < passes; ++pass) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    }
}

TEST_F(InstanceChannelTest, SilentConnectionsHoldAtMostTheLimitAndNeverTheReserve)
{
    auto server = MakeServer(true);
    // Long enough that no silent connection times out during the test, so only the connection
    // limit decides how many stay open.
    server->SetRequestTimeout(600000);
    ASSERT_TRUE(server->Listen(SocketPath()));
    std::vector<int> silent;
    // Three times the limit are tried. A connect that fails on a full queue is skipped, and the
    // passes in between let the server accept.
    for (int count = 0; count < 3 * platform::kInstanceConnectionLimit; ++count) {
        const int fd = ConnectClient(SocketPath(), SOCK_NONBLOCK);
        if (fd >= 0) {
            silent.push_back(fd);
        }
        LetEventsThrough(2);
    }
    LetEventsThrough(50);
    EXPECT_EQ(server->OpenConnections(), static_cast<std::size_t>(platform::kInstanceConnectionLimit));

    // Once the silent peers leave, a request gets through again.
    for (const int fd : silent) {
        ::close(fd);
    }
    std::string reason;
    EXPECT_EQ(HandOver("Open(\"/a.ovf\")", SocketPath(), reason), HandOverResult::kTaken) << reason;
    // The client has its answer before the server has necessarily dropped the connection, so a few
    // passes come before the count.
    LetEventsThrough(20);
    EXPECT_EQ(server->OpenConnections(), 0U);

    // A connection that would take one of the last descriptors below the
    // limit is closed at once.
    {
        LoweredDescriptorLimit limit(256);
        std::vector<int> fillers;
        // dup gives the lowest free number, so this fills the numbers up to 215. What the server
        // accepts next gets one of the last 40 below 256.
        for (int fd = ::dup(0); fd >= 0 && fd < 256 - 40; fd = ::dup(0)) {
            fillers.push_back(fd);
        }
        const int client = ConnectClient(SocketPath());
        ASSERT_GE(client, 0);
        EXPECT_TRUE(ServerClosed(client)) << "the server took a descriptor of the reserve";
        EXPECT_EQ(server->OpenConnections(), 0U);
        ::close(client);
        for (const int fd : fillers) {
            ::close(fd);
        }
    }
}

TEST_F(InstanceChannelTest, OfTwoStartsAtOnceExactlyOneClaimsAndTheOtherHandsOver)
{
    // Odd rounds begin with a stale socket file, even ones without. Binding that file only works
    // if the previous round has removed its own.
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        if (round % 2 == 1) {
            // A program killed earlier left its socket file behind.
            fs::create_directories(SocketPath().parent_path());
            ::chmod(SocketPath().parent_path().c_str(), 0700);
            ASSERT_TRUE(LeaveStaleSocketFile(SocketPath()));
        }
        // Declared before the server, so the claims live until Listen has taken over the socket; a
        // claim that ends untaken removes the file.
        platform::InstanceClaim claims[2];
        platform::InstanceClaimResult results[2] = {};
        std::promise<void> go;
        // Both threads wait for the same signal, so their claims fall as close together as
        // possible.
        std::shared_future<void> start = go.get_future().share();
        std::vector<std::thread> starts;
        for (int which = 0; which < 2; ++which) {
            // The index is captured by value because the loop changes it. Each thread writes its
            // own slot, and the slots are read only after the joins.
            starts.emplace_back([&, which] {
                start.wait();
                std::string reason;
                results[which] = claims[which].Claim(SocketPath(), reason);
            });
        }
        go.set_value();
        for (std::thread& thread : starts) {
            thread.join();
        }
        const int claimed = (results[0] == platform::InstanceClaimResult::kClaimed ? 1 : 0)
            + (results[1] == platform::InstanceClaimResult::kClaimed ? 1 : 0);
        ASSERT_EQ(claimed, 1);
        EXPECT_TRUE(results[0] == platform::InstanceClaimResult::kHeldByAnother
                    || results[1] == platform::InstanceClaimResult::kHeldByAnother);

        // The winner's server serves on the claimed socket; the loser's
        // document reaches it.
        auto server = MakeServer(true);
        ASSERT_TRUE(server->Listen(SocketPath()));
        std::string reason;
        EXPECT_EQ(HandOver("Open(\"/a.ovf\")", SocketPath(), reason), HandOverResult::kTaken) << reason;
    }
    EXPECT_EQ(received_.size(), 10U);
}

TEST_F(InstanceChannelTest, AClaimNoServerTookGoesWithItsSocketFile)
{
    {
        platform::InstanceClaim claim;
        std::string reason;
        ASSERT_EQ(claim.Claim(SocketPath(), reason), platform::InstanceClaimResult::kClaimed) << reason;
        // The claim alone already listens, so a probe succeeds before a server exists.
        EXPECT_TRUE(platform::IsInstanceListening(SocketPath()));
    }
    EXPECT_FALSE(fs::exists(SocketPath()));
    // Once the claim has ended there is no descriptor left to take over for this path.
    EXPECT_EQ(platform::InstanceClaim::TakeClaimed(SocketPath()), -1);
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
    // Half of the four count bytes: the server has begun to read but cannot know the request's
    // length, so it has to wait.
    const char partial[2] = {0, 0};
    ASSERT_EQ(::send(fd, partial, 2, MSG_NOSIGNAL), 2);

    EXPECT_TRUE(ServerClosed(fd)) << "the server should have closed the silent connection";
    ::close(fd);
    EXPECT_TRUE(received_.empty());
}

TEST_F(InstanceChannelTest, StaleSocketFileIsReplacedAndALiveServerKept)
{
    fs::create_directory(scratch_ / "orvanta");
    ::chmod((scratch_ / "orvanta").c_str(), 0700);
    // A socket bound and closed without removing its file: nobody answers.
    ASSERT_TRUE(LeaveStaleSocketFile(SocketPath()));
    ASSERT_TRUE(fs::exists(SocketPath()));

    std::string reason;
    // The file exists but refuses connections, which must count as no server and not as a refusal.
    EXPECT_EQ(HandOver("Open(\"/a\")", SocketPath(), reason), HandOverResult::kNoServer);

    auto first = MakeServer(true);
    ASSERT_TRUE(first->Listen(SocketPath()));
    auto second = MakeServer(true);
    EXPECT_FALSE(second->Listen(SocketPath()));
    // The failed Listen must leave the first server's socket alone, which the hand-over below
    // confirms.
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
    // The folder is judged on the client's side too, and the reason names the offending mode.
    EXPECT_EQ(HandOver("Open(\"/a\")", SocketPath(), reason), HandOverResult::kNoServer);
    EXPECT_NE(reason.find("0755"), std::string::npos);
}

TEST_F(InstanceChannelTest, ProbeFindsAListeningProgramWithoutSendingARequest)
{
    EXPECT_FALSE(platform::IsInstanceListening(SocketPath())) << "no folder yet";
    auto server = MakeServer(true);
    ASSERT_TRUE(server->Listen(SocketPath()));
    EXPECT_TRUE(platform::IsInstanceListening(SocketPath()));
    // Gives the server time to accept the probe's connection and see it end; a request sent with
    // it would be recorded by then.
    for (int pass = 0; pass < 20; ++pass) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    EXPECT_TRUE(received_.empty());
    std::string reason;
    EXPECT_EQ(HandOver("Open(\"/a\")", SocketPath(), reason), HandOverResult::kTaken) << reason;

    ::chmod(SocketPath().parent_path().c_str(), 0755);
    EXPECT_FALSE(platform::IsInstanceListening(SocketPath())) << "a folder others may enter is not trusted";
    ::chmod(SocketPath().parent_path().c_str(), 0700);
    // Destroying the server ends the listening. The folder is private again by now, so only the
    // missing server explains the result.
    server.reset();
    EXPECT_FALSE(platform::IsInstanceListening(SocketPath())) << "the server has gone";
}

} // namespace
