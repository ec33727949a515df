/*
 * Lets a second start of the program hand its request to the running one through a Unix socket in
 * a folder of the user's own. The second start checks the folder, connects, sends a length and the
 * request, and waits for one answer byte: 1 for taken, 0 for refused. The server runs on Qt's
 * event loop, where notifiers accept connections and feed each one's request reader, and timers
 * end connections that last too long. Connections are found by a number that is not reused, so a
 * late timer cannot hit a newer connection.
 */
#include "platform/instance_channel.h"

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "platform/big_endian_writer.h"
#include "platform/host_guard.h"
#include "platform/instance_claim.h"
#include "platform/instance_request_reader.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

// How long the second start waits for the running program's answer.
constexpr int kAnswerTimeoutMs = 10000;
// How long the server stops accepting when it has no descriptor left for a
// new connection, unless one of its connections closes first.
constexpr int kAcceptRetryMs = 250;
// The descriptors below the process's limit that the server never takes:
// the program's windows, files and the display's connections need them.
constexpr int kDescriptorReserve = 64;

// Whether the descriptor leaves the reserve free.
bool LeavesReserve(int fd)
{
    rlimit limit{};
    // When the limit is unknown or unlimited there is nothing to reserve against, and the
    // descriptor is accepted.
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return true;
    }
    // The system hands out the lowest free number, so a high one means few are left. With a limit
    // of 1024 descriptor 959 passes (1023 < 1024) and 960 does not.
    return static_cast<rlim_t>(fd) + kDescriptorReserve < limit.rlim_cur;
}

bool SendAll(int fd, const char* bytes, std::size_t count)
{
    while (count > 0) {
        // A send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error return instead of a SIGPIPE, which by default ends the process.
        const ssize_t sent = ::send(fd, bytes, count, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent <= 0) {
            return false;
        }
        bytes += sent;
        count -= static_cast<std::size_t>(sent);
    }
    return true;
}

// The answer byte; -1 when the connection closed, failed or stayed silent.
int ReadAnswer(int fd)
{
    pollfd waiting{fd, POLLIN, 0};
    int ready = 0;
    do {
        ready = ::poll(&waiting, 1, kAnswerTimeoutMs);
    } while (ready < 0 && errno == EINTR);
    if (ready <= 0) {
        return -1;
    }
    unsigned char answer = 0;
    ssize_t received = 0;
    do {
        received = ::recv(fd, &answer, 1, 0);
    } while (received < 0 && errno == EINTR);
    // A received count of 0 means the peer closed without answering. That must stay distinct from
    // an answer byte of 0, which is a refusal.
    return received == 1 ? answer : -1;
}

bool PeerUserOf(int fd, std::uint32_t& user)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    // The kernel recorded these credentials when the connection was made; the peer does not send
    // them itself. On failure user is left unchanged.
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) {
        return false;
    }
    user = credentials.uid;
    return true;
}

} // namespace

std::uint32_t CurrentUserId()
{
    return ::getuid();
}

fs::path InstanceSocketPath()
{
    const std::uint32_t user = CurrentUserId();
    // Both starts must arrive at the same path to meet. The variable counts only when it names an
    // absolute path to an existing folder of this user; otherwise the path lies under /tmp in a
    // folder whose name ends in the user number, so that users do not collide.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && runtime[0] == '/') {
        struct stat facts {};
        if (::stat(runtime, &facts) == 0 && S_ISDIR(facts.st_mode) && facts.st_uid == user) {
            return fs::path(runtime) / "orvanta" / "instance";
        }
    }
    return fs::path("/tmp") / ("orvanta-" + std::to_string(user)) / "instance";
}

bool PrepareInstanceFolder(const fs::path& folder, std::uint32_t user, bool create, std::string& reason)
{
    struct stat facts {};
    // Uses lstat, not stat, so that a symbolic link is examined itself and refused below instead
    // of being followed.
    if (::lstat(folder.c_str(), &facts) != 0) {
        if (errno != ENOENT) {
            reason = "cannot examine " + folder.string() + ": " + std::strerror(errno);
            return false;
        }
        if (!create) {
            reason = "no running program (" + folder.string() + " does not exist)";
            return false;
        }
        // Another start may create the folder between the two calls, so EEXIST is no failure. Only
        // the last folder of the path is created; a missing parent is an error.
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            reason = "cannot create " + folder.string() + ": " + std::strerror(errno);
            return false;
        }
        // Examined again whoever created it, so a folder just made passes through the same checks
        // as an old one.
        if (::lstat(folder.c_str(), &facts) != 0) {
            reason = "cannot examine " + folder.string() + ": " + std::strerror(errno);
            return false;
        }
    }
    if (S_ISLNK(facts.st_mode)) {
        reason = folder.string() + " is a symbolic link";
        return false;
    }
    if (!S_ISDIR(facts.st_mode)) {
        reason = folder.string() + " is not a folder";
        return false;
    }
    if (facts.st_uid != user) {
        reason = folder.string() + " belongs to another user";
        return false;
    }
    // The comparison is exact and includes the set-ID and sticky bits: 0755 is refused, and so is
    // 01700.
    if ((facts.st_mode & 07777) != 0700) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(facts.st_mode & 07777));
        reason = folder.string() + " has mode " + mode + " instead of 0700";
        return false;
    }
    return true;
}

bool IsPeerAllowed(std::uint32_t peerUser, std::uint32_t ownUser)
{
    return peerUser == ownUser;
}

// The server's working state. The listening descriptor and its notifier are set together by Adopt;
// until then they are -1 and null. Each open connection owns one descriptor, which Finish closes.
struct InstanceServer::Impl {
    struct Connection {
        int fd = -1;
        QSocketNotifier* notifier = nullptr;
        InstanceRequestReader reader;
    };

    explicit Impl(RequestHandler requestHandler) : handler(std::move(requestHandler))
    {
        retryTimer.setSingleShot(true);
        QObject::connect(&retryTimer, &QTimer::timeout, &owner, [this] { ResumeAccepting(); });
    }

    ~Impl()
    {
        // Finish erases the entry it is given, which is what brings this loop to its end.
        while (!connections.empty()) {
            Finish(connections.begin()->first);
        }
        // Has to follow the loop, because Finish only moves the notifiers to the retired list.
        DeleteRetired();
        if (listenFd >= 0) {
            // The notifier goes before its descriptor is closed, so it never watches a closed
            // number. Removing the path afterwards keeps a later start from finding a dead socket.
            delete listenNotifier;
            ::close(listenFd);
            ::unlink(socketPath.c_str());
        }
    }

    // Serves on the listening socket, now the server's.
    void Adopt(int fd, const fs::path& path)
    {
        listenFd = fd;
        socketPath = path;
        listenNotifier = new QSocketNotifier(static_cast<qintptr>(fd), QSocketNotifier::Read, &owner);
        QObject::connect(listenNotifier, &QSocketNotifier::activated, &owner,
                         [this] { GuardedCall("instance connection", [this] { AcceptAll(); }); });
    }

    void AcceptAll()
    {
        // A good moment to delete them: this runs from the listening notifier's signal, not from
        // that of a retired one.
        DeleteRetired();
        for (;;) {
            // Further connections wait in the backlog until one closes.
            if (connections.size() >= static_cast<std::size_t>(kInstanceConnectionLimit)) {
                // Finish switches the notifier on again when a connection closes.
                listenNotifier->setEnabled(false);
                return;
            }
            ++acceptAttempts;
            // Neither flag is inherited from the listening socket. Without SOCK_NONBLOCK a slow
            // peer would block the event loop in Read, and without SOCK_CLOEXEC a program started
            // from here would keep the connection open.
            const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (fd < 0) {
                // ECONNABORTED means that a waiting peer gave up; the next in the backlog may
                // still be good.
                if (errno == EINTR || errno == ECONNABORTED) {
                    continue;
                }
                if (IsOutOfDescriptors(errno)) {
                    PauseAccepting();
                }
                return;
            }
            if (!LeavesReserve(fd)) {
                ::close(fd);
                PauseAccepting();
                return;
            }
            std::uint32_t peer = 0;
            // The peer's user is checked before any byte is read. A refused peer sees the
            // connection close without an answer.
            if (!PeerUserOf(fd, peer) || !IsPeerAllowed(peer, expectedUser)) {
                ::close(fd);
                continue;
            }
            // The callbacks below hold the number, not a pointer, so they do nothing once the
            // connection is gone.
            const std::uint64_t id = ++lastId;
            Connection& connection = connections[id];
            connection.fd = fd;
            connection.notifier = new QSocketNotifier(static_cast<qintptr>(fd), QSocketNotifier::Read, &owner);
            QObject::connect(connection.notifier, &QSocketNotifier::activated, &owner,
                             [this, id] { GuardedCall("instance request", [this, id] { Read(id); }); });
            // Limits the connection's whole life from its acceptance, not the time between two
            // reads. The timer is not cancelled when the connection ends earlier; Finish then
            // finds no entry.
            QTimer::singleShot(timeoutMs, &owner, [this, id] { Finish(id); });
        }
    }

    static bool IsOutOfDescriptors(int error)
    {
        // A shortage of memory or buffers is treated like one of descriptors, since trying again
        // at once would not help in either case.
        return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM;
    }

    // With no descriptor to take a waiting connection, the listening socket
    // stays readable: its notifier is switched off until a descriptor may
    // be free again, when a connection of this server closes or after the
    // retry delay, so the loop does not spin on it.
    void PauseAccepting()
    {
        if (!listenNotifier->isEnabled()) {
            return;
        }
        listenNotifier->setEnabled(false);
        retryTimer.start(acceptRetryMs);
    }

    void ResumeAccepting()
    {
        // A connection that closes early ends the pause, so the delay still running has no more
        // purpose.
        retryTimer.stop();
        if (listenNotifier != nullptr && !listenNotifier->isEnabled()) {
            listenNotifier->setEnabled(true);
        }
    }

    // Closes the connection (when still open); its notifier is deleted
    // later, outside its own signal.
    void Finish(std::uint64_t id)
    {
        const auto found = connections.find(id);
        if (found == connections.end()) {
            return;
        }
        // Switched off before the close, because the system may give the same descriptor number to
        // something else right away.
        found->second.notifier->setEnabled(false);
        retired.push_back(found->second.notifier);
        ::close(found->second.fd);
        // References to the connection are invalid from here on, so a caller holding one must
        // return after Finish.
        connections.erase(found);
        ResumeAccepting();
    }

    void DeleteRetired()
    {
        for (QSocketNotifier* notifier : retired) {
            delete notifier;
        }
        retired.clear();
    }

    // Reads what the connection's request still lacks, never more. Once the
    // request is whole the connection is not read again: the answer goes
    // back and the connection closes, whatever else the peer sends.
    void Read(std::uint64_t id)
    {
        const auto found = connections.find(id);
        if (found == connections.end()) {
            return;
        }
        Connection& connection = found->second;
        char chunk[4096];
        while (connection.reader.GetState() == InstanceRequestReader::State::kReading) {
            // With 10000 bytes wanted, full reads ask for 4096, 4096 and 1808.
            const std::size_t wanted = std::min(connection.reader.Wanted(), sizeof chunk);
            const ssize_t received = ::recv(connection.fd, chunk, wanted, 0);
            if (received > 0) {
                connection.reader.Take(std::string_view(chunk, static_cast<std::size_t>(received)));
                continue;
            }
            if (received < 0 && errno == EINTR) {
                continue;
            }
            if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                // Nothing more has arrived yet. The reader keeps what it has, and the notifier
                // calls again when more comes.
                return;
            }
            Finish(id);   // closed by the peer before its request was whole, or failed
            return;
        }
        // Bytes sent beyond the request would keep the descriptor readable, and the notifier would
        // go on firing for a connection that is finished with reading.
        connection.notifier->setEnabled(false);
        if (connection.reader.GetState() == InstanceRequestReader::State::kTooLong) {
            // An overlong request gets no answer byte, so the second start reports that the
            // program did not answer rather than that it refused.
            Finish(id);
            return;
        }
        const std::string request(connection.reader.Request());
        // Starts as false, so a handler that throws is answered with 0.
        bool taken = false;
        GuardedCall("instance request", [&] { taken = handler(request); });
        const char answer = taken ? 1 : 0;
        static_cast<void>(::send(connection.fd, &answer, 1, MSG_NOSIGNAL));
        Finish(id);
    }

    RequestHandler handler;
    // Connections from any other user are closed on acceptance.
    std::uint32_t expectedUser = CurrentUserId();
    int timeoutMs = kInstanceRequestTimeoutMs;
    // Parent of the notifiers and context of the callbacks. Single-shot timers that outlast their
    // connection are tied to it, so they do not call into a destroyed server.
    QObject owner;
    int listenFd = -1;
    fs::path socketPath;
    QSocketNotifier* listenNotifier = nullptr;
    // Switches accepting on again after a pause for want of descriptors.
    QTimer retryTimer;
    int acceptRetryMs = kAcceptRetryMs;
    // Counts each call of accept4, failed and interrupted ones included.
    std::uint64_t acceptAttempts = 0;
    // A map keeps references to an entry valid while others are added or removed.
    std::map<std::uint64_t, Connection> connections;
    std::vector<QSocketNotifier*> retired;
    std::uint64_t lastId = 0;
};

InstanceServer::InstanceServer(RequestHandler handler) : impl_(std::make_unique<Impl>(std::move(handler))) {}

InstanceServer::~InstanceServer() = default;

bool InstanceServer::Listen(const fs::path& socketPath)
{
    // A second call changes nothing, even with another path.
    if (impl_->listenFd >= 0) {
        return true;
    }
    // A socket already claimed for this path is used as it is. The folder is prepared and a socket
    // bound only when there is none.
    int fd = InstanceClaim::TakeClaimed(socketPath);
    if (fd < 0) {
        std::string reason;
        if (!PrepareInstanceFolder(socketPath.parent_path(), CurrentUserId(), true, reason)) {
            std::fprintf(stderr, "Orvanta: no single-instance server: %s\n", reason.c_str());
            return false;
        }
        InstanceClaimResult result = InstanceClaimResult::kUnavailable;
        fd = BindInstanceSocket(socketPath, result);
    }
    if (fd < 0) {
        return false;
    }
    impl_->Adopt(fd, socketPath);
    return true;
}

bool InstanceServer::IsListening() const
{
    return impl_->listenFd >= 0;
}

void InstanceServer::SetExpectedPeerUser(std::uint32_t user)
{
    // Applies to connections accepted from now on; open ones are not checked again.
    impl_->expectedUser = user;
}

void InstanceServer::SetRequestTimeout(int milliseconds)
{
    impl_->timeoutMs = milliseconds;
}

void InstanceServer::SetAcceptRetryDelay(int milliseconds)
{
    impl_->acceptRetryMs = milliseconds;
    // A pause already under way starts over with the new delay, counted from this call.
    if (impl_->retryTimer.isActive()) {
        impl_->retryTimer.start(milliseconds);
    }
}

std::uint64_t InstanceServer::AcceptAttempts() const
{
    return impl_->acceptAttempts;
}

std::size_t InstanceServer::OpenConnections() const
{
    return impl_->connections.size();
}

HandOverResult HandOverToRunningInstance(std::string_view request, std::string& reason, const fs::path& socketPath)
{
    // Passes false for create: a missing folder means that nobody is serving, and asking leaves no
    // folder behind.
    if (!PrepareInstanceFolder(socketPath.parent_path(), CurrentUserId(), false, reason)) {
        return HandOverResult::kNoServer;
    }
    const int fd = ConnectInstanceSocket(socketPath);
    if (fd < 0) {
        reason = "no running program answers at " + socketPath.string() + ": " + std::strerror(errno);
        return HandOverResult::kNoServer;
    }
    BigEndianWriter frame;
    // The length goes first so that the server knows when the request is whole: 5 bytes of request
    // travel as 00 00 00 05 and then the 5 bytes.
    frame.Put32(static_cast<std::uint32_t>(request.size()));
    frame.PutBytes(request);
    const bool sent = SendAll(fd, reinterpret_cast<const char*>(frame.Bytes().data()), frame.Size());
    // The answer is read even after a failed send. An answer of 1 counts as taken in any case,
    // while a 0 is reported as a refusal only if the whole request went out.
    const int answer = ReadAnswer(fd);
    ::close(fd);
    if (answer == 1) {
        return HandOverResult::kTaken;
    }
    reason = answer == 0 && sent ? "the running program refused the request" : "the running program did not answer";
    // Differs from kNoServer in that something did accept the connection.
    return HandOverResult::kRefused;
}

HandOverResult HandOverToRunningInstance(std::string_view request, std::string& reason)
{
    return HandOverToRunningInstance(request, reason, InstanceSocketPath());
}

bool IsInstanceListening(const fs::path& socketPath)
{
    std::string reason;
    if (!PrepareInstanceFolder(socketPath.parent_path(), CurrentUserId(), false, reason)) {
        return false;
    }
    // Only tries the connection and closes it without sending. The server reads the end of the
    // stream, finishes the connection and does not call its handler.
    const int fd = ConnectInstanceSocket(socketPath);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

bool IsInstanceListening()
{
    return IsInstanceListening(InstanceSocketPath());
}

} // namespace platform
