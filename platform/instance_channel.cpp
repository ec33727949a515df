/*
 * Lets a second start of the program hand its request to the one already running, over a local
 * socket in a folder private to the user. Both sides check that folder first; only the server may
 * create it. The client sends a four-byte big-endian length and the request, then blocks for one
 * answer byte, 1 for taken and 0 for not taken. The server works from Qt's event loop: it gathers
 * each connection's bytes in a map until the request is whole, calls the handler, answers and
 * disconnects.
 */
#include "platform/instance_channel.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/host_guard.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

// How long the second start waits for the running program's answer.
constexpr int kAnswerTimeoutMs = 10000;

QString NativeName(const fs::path& path)
{
    return QFile::decodeName(path.c_str());
}

bool FillAddress(const fs::path& socketPath, sockaddr_un& address)
{
    const std::string& text = socketPath.native();
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    // The path must leave room for its closing zero byte, which the memset has already supplied:
    // with the 108-byte sun_path of Linux, 107 bytes fit and 108 are refused.
    if (text.empty() || text.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, text.c_str(), text.size());
    return true;
}

// A socket connected to the path, or -1 with errno set.
int ConnectTo(const fs::path& socketPath)
{
    sockaddr_un address{};
    if (!FillAddress(socketPath, address)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // close may change errno, and Listen tells a left-over socket file from other failures by
        // it, so the connect error is saved across the call.
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

bool SendAll(int fd, const char* bytes, std::size_t count)
{
    while (count > 0) {
        // send may take only part of the bytes, hence the loop. Without MSG_NOSIGNAL a closed peer
        // would raise SIGPIPE, which by default ends the process.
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
    return received == 1 ? answer : -1;
}

bool PeerUserOf(const QLocalSocket& socket, std::uint32_t& user)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    const auto fd = static_cast<int>(socket.socketDescriptor());
    if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) {
        return false;
    }
    user = credentials.uid;
    return true;
}

std::uint32_t BigEndian32(const char* bytes)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    // The bytes are read as unsigned char because a plain char of 0x80 or more can be negative and
    // would spoil the higher bits.
    return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
}

// Qt's user-only access option binds elsewhere and renames the socket over
// the path, which would take the path from a program that is listening
// there. Binding at the path itself fails while the file exists instead, so
// of two starts only one listens; the socket then becomes readable and
// writable by the user alone (its folder already is).
bool ListenPrivately(QLocalServer& server, const QString& name, const fs::path& socketPath)
{
    server.setSocketOptions(QLocalServer::NoOptions);
    if (!server.listen(name)) {
        return false;
    }
    ::chmod(socketPath.c_str(), 0600);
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
    // Both starts must arrive at the same path to meet. The runtime directory counts only when it
    // is absolute, exists and belongs to this user; otherwise user 1000, for example, gets
    // /tmp/orvanta-1000/instance.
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
    // lstat looks at the entry itself, so a symbolic link reaches the S_ISLNK test below instead
    // of being judged by its target.
    if (::lstat(folder.c_str(), &facts) != 0) {
        if (errno != ENOENT) {
            reason = "cannot examine " + folder.string() + ": " + std::strerror(errno);
            return false;
        }
        if (!create) {
            reason = "no running program (" + folder.string() + " does not exist)";
            return false;
        }
        // EEXIST is no failure: another start may have made the folder since the lstat above.
        // Whatever is there now is examined again and must pass the same tests as an old folder.
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            reason = "cannot create " + folder.string() + ": " + std::strerror(errno);
            return false;
        }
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
    // The mask takes in the setuid, setgid and sticky bits too, so mode 2700 is refused just as
    // 0755 is.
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

struct InstanceServer::Impl {
    explicit Impl(RequestHandler requestHandler) : handler(std::move(requestHandler))
    {
        QObject::connect(&server, &QLocalServer::newConnection, &server,
                         [this] { GuardedCall("instance connection", [this] { AcceptAll(); }); });
    }

    ~Impl()
    {
        // The pending connections die with the server; none may call back.
        for (const auto& entry : requests) {
            QObject::disconnect(entry.first, nullptr, nullptr, nullptr);
        }
        requests.clear();
        // Sockets already answered have no entry in requests but can still be children of the
        // server, waiting to disconnect, so they are found this way.
        for (QLocalSocket* socket : server.findChildren<QLocalSocket*>()) {
            QObject::disconnect(socket, nullptr, nullptr, nullptr);
        }
    }

    void AcceptAll()
    {
        while (QLocalSocket* socket = server.nextPendingConnection()) {
            std::uint32_t peer = 0;
            if (!PeerUserOf(*socket, peer) || !IsPeerAllowed(peer, expectedUser)) {
                socket->abort();
                socket->deleteLater();
                continue;
            }
            requests[socket] = QByteArray();
            QObject::connect(socket, &QLocalSocket::readyRead, socket,
                             [this, socket] { GuardedCall("instance request", [&] { Read(socket); }); });
            QObject::connect(socket, &QLocalSocket::disconnected, socket, [this, socket] { Drop(socket); });
            // The time runs from acceptance and is not extended by arriving bytes, so a slow
            // sender is cut off too. With the socket as context object, the timer does nothing
            // once the socket is deleted.
            QTimer::singleShot(timeoutMs, socket, [this, socket] { Drop(socket); });
            // Bytes may have arrived before readyRead was connected, and no further signal need
            // follow for them, so they are read at once.
            Read(socket);
        }
    }

    // Closes a connection whose request is not complete (yet).
    void Drop(QLocalSocket* socket)
    {
        // The entry is erased before abort, which can emit disconnected and enter Drop again; the
        // inner call then finds nothing to abort. An answered connection has no entry either and
        // is only scheduled for deletion.
        if (requests.erase(socket) != 0) {
            socket->abort();
        }
        socket->deleteLater();
    }

    void Read(QLocalSocket* socket)
    {
        const auto found = requests.find(socket);
        if (found == requests.end()) {
            return;
        }
        QByteArray& bytes = found->second;
        bytes += socket->readAll();
        if (bytes.size() < 4) {
            return;
        }
        const std::uint32_t count = BigEndian32(bytes.constData());
        // The announced length is checked before the rest is awaited, so an oversized request is
        // dropped without an answer byte instead of being gathered.
        if (count > kInstanceRequestLimit) {
            Drop(socket);
            return;
        }
        // At least 4 bytes are present here, so the subtraction cannot wrap. For a 5-byte request,
        // 6 bytes held means 2 of 5 and another wait; with 9 the request is whole.
        if (static_cast<std::uint32_t>(bytes.size()) - 4 < count) {
            return;
        }
        const QByteArray request = bytes.mid(4, static_cast<qsizetype>(count));
        // Erasing the entry ends the life of bytes, so request was copied out before. Later Read
        // calls find no entry and return, which limits a connection to one request.
        requests.erase(found);
        bool taken = false;
        GuardedCall("instance request", [&] {
            taken = handler(std::string_view(request.constData(), static_cast<std::size_t>(request.size())));
        });
        const char answer = taken ? 1 : 0;
        socket->write(&answer, 1);
        socket->flush();
        socket->disconnectFromServer();
    }

    RequestHandler handler;
    std::uint32_t expectedUser = CurrentUserId();
    int timeoutMs = kInstanceRequestTimeoutMs;
    std::map<QLocalSocket*, QByteArray> requests;
    // Declared last so that it is destroyed first, along with its child sockets, while the map and
    // the handler still exist.
    QLocalServer server;
};

InstanceServer::InstanceServer(RequestHandler handler) : impl_(std::make_unique<Impl>(std::move(handler))) {}

InstanceServer::~InstanceServer() = default;

bool InstanceServer::Listen(const fs::path& socketPath)
{
    std::string reason;
    if (!PrepareInstanceFolder(socketPath.parent_path(), CurrentUserId(), true, reason)) {
        std::fprintf(stderr, "Orvanta: no single-instance server: %s\n", reason.c_str());
        return false;
    }
    QLocalServer& server = impl_->server;
    const QString name = NativeName(socketPath);
    if (ListenPrivately(server, name, socketPath)) {
        return true;
    }
    if (server.serverError() != QAbstractSocket::AddressInUseError) {
        return false;
    }
    // A socket file is there: when a program answers on it, that program
    // keeps the channel; when none does, the file is left over and goes.
    const int fd = ConnectTo(socketPath);
    if (fd >= 0) {
        ::close(fd);
        return false;
    }
    // ECONNREFUSED means that the socket file exists but nobody listens on it. After another
    // error, such as a denied permission, the file may still be in use, so it is left alone.
    if (errno != ECONNREFUSED) {
        return false;
    }
    QLocalServer::removeServer(name);
    return ListenPrivately(server, name, socketPath);
}

bool InstanceServer::IsListening() const
{
    return impl_->server.isListening();
}

void InstanceServer::SetExpectedPeerUser(std::uint32_t user)
{
    // AcceptAll reads this value for each new connection; those already accepted are unaffected.
    impl_->expectedUser = user;
}

void InstanceServer::SetRequestTimeout(int milliseconds)
{
    impl_->timeoutMs = milliseconds;
}

HandOverResult HandOverToRunningInstance(std::string_view request, std::string& reason, const fs::path& socketPath)
{
    if (!PrepareInstanceFolder(socketPath.parent_path(), CurrentUserId(), false, reason)) {
        return HandOverResult::kNoServer;
    }
    const int fd = ConnectTo(socketPath);
    if (fd < 0) {
        reason = "no running program answers at " + socketPath.string() + ": " + std::strerror(errno);
        return HandOverResult::kNoServer;
    }
    const auto count = static_cast<std::uint32_t>(request.size());
    // A request of 258 bytes gets the header 0, 0, 1, 2, which BigEndian32 turns back into 256 + 2
    // = 258 on the server's side.
    const char header[4] = {static_cast<char>(count >> 24), static_cast<char>(count >> 16),
                            static_cast<char>(count >> 8), static_cast<char>(count)};
    const bool sent = SendAll(fd, header, sizeof header) && SendAll(fd, request.data(), request.size());
    // The answer is awaited even when sending failed, and a received 1 or 0 decides the result
    // before the send failure is considered.
    const int answer = ReadAnswer(fd);
    ::close(fd);
    if (answer == 1) {
        return HandOverResult::kTaken;
    }
    if (answer == 0) {
        reason = "the running program did not take the request";
    } else if (!sent) {
        reason = "the running program closed the connection while the request was sent";
    } else {
        reason = "the running program closed the connection without an answer";
    }
    // Once connected, a failure is kRefused and not kNoServer, so the caller can tell a program
    // that did not take the request from having none to talk to.
    return HandOverResult::kRefused;
}

HandOverResult HandOverToRunningInstance(std::string_view request, std::string& reason)
{
    return HandOverToRunningInstance(request, reason, InstanceSocketPath());
}

} // namespace platform
