/*
 * Plays a telescope mount on the loopback interface: a thread accepts one connection at a time,
 * cuts the received bytes into lines and answers each with a line. No timer moves the mount;
 * whoever needs the position first has the slew brought up to date from the time elapsed. The
 * position, the target and the log are shared between that thread and the callers of the public
 * methods, so both sides take the mutex. The serving loops wait in short polls, which lets the
 * destructor set the stop flag and join the thread.
 */
#include "tests/web/plugins/telescope_sim.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
// How long the simulator's waits last before it looks whether to stop.
constexpr int kSimulatorPollMilliseconds = 20;
// The longest line it takes; longer ones end the connection.
constexpr std::size_t kSimulatorLongestLine = 256;

// A steady clock, so that setting the system time cannot make a slew jump. Only differences
// between two readings have a meaning.
double SimulatorSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A direction as a vector. Slews are computed in this form because right ascension wraps at 360
// degrees and loses its meaning at the poles.
struct SimulatorVector {
    double x;
    double y;
    double z;
};

// Gives a vector of length 1: right ascension 90 and declination 0 become (0, 1, 0), up to
// rounding.
SimulatorVector VectorOf(const TelescopeSimulator::Position& position)
{
    const double ra = position.rightAscension * kRadiansPerDegree;
    const double dec = position.declination * kRadiansPerDegree;
    return {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
}

// Both angles come from ratios of the components, so small rounding errors in the vector's length
// do no harm. atan2 gives -180 to 180 degrees, and negative values are moved up, so -90 becomes
// 270.
TelescopeSimulator::Position PositionOf(const SimulatorVector& v)
{
    double ra = std::atan2(v.y, v.x) / kRadiansPerDegree;
    if (ra < 0.0) {
        ra += 360.0;
    }
    const double dec = std::atan2(v.z, std::hypot(v.x, v.y)) / kRadiansPerDegree;
    return {ra, dec};
}

} // namespace

// With port 0 the system picks a free port, and getsockname reads back which one. If any step
// fails, listener_ is -1 and no thread is started.
TelescopeSimulator::TelescopeSimulator(std::uint16_t port, double slewDegreesPerSecond)
    : slewRate_(slewDegreesPerSecond)
{
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) {
        return;
    }
    const int reuse = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 1) != 0
        || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(listener_);
        listener_ = -1;
        return;
    }
    port_ = ntohs(address.sin_port);
    // Started last, because the thread uses listener_ as soon as it runs.
    thread_ = std::thread([this] { Serve(); });
}

// The thread must have ended before the listener is closed, as it may still be polling it. There
// is nothing to join when the constructor gave up early.
TelescopeSimulator::~TelescopeSimulator()
{
    stopping_ = true;
    if (thread_.joinable()) {
        thread_.join();
    }
    if (listener_ >= 0) {
        ::close(listener_);
    }
}

std::vector<std::string> TelescopeSimulator::Log() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return log_;
}

TelescopeSimulator::Position TelescopeSimulator::CurrentPosition()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    AdvanceSlew();
    return position_;
}

// Spares a test the wait for a slew to run its course; without a slew under way it changes
// nothing.
void TelescopeSimulator::CompleteSlew()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    if (slewing_) {
        position_ = target_;
        slewing_ = false;
    }
}

void TelescopeSimulator::Serve()
{
    while (!stopping_) {
        pollfd waiting {listener_, POLLIN, 0};
        // A timeout and an error both lead back to the check of the stop flag.
        if (::poll(&waiting, 1, kSimulatorPollMilliseconds) <= 0) {
            continue;
        }
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0) {
            ServeConnection(connection);
            ::close(connection);
        }
    }
}

void TelescopeSimulator::ServeConnection(int connection)
{
    // Bytes left over between reads, since TCP keeps no line boundaries: "POS?\nST" followed by
    // "OP\n" gives the two lines "POS?" and "STOP".
    std::string pending;
    while (!stopping_) {
        pollfd waiting {connection, POLLIN, 0};
        const int ready = ::poll(&waiting, 1, kSimulatorPollMilliseconds);
        if (ready < 0) {
            return;
        }
        if (ready == 0) {
            continue;
        }
        char buffer[128];
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) {
            return;
        }
        pending.append(buffer, static_cast<std::size_t>(got));
        for (std::size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            std::string answer;
            {
                // The lock covers the log and the answer but not the sending, so a slow client
                // does not hold up Log or CurrentPosition. A silent mount still logs the line; the
                // empty answer then means nothing is sent.
                const std::lock_guard<std::mutex> lock(mutex_);
                log_.push_back(line);
                if (!silent_) {
                    answer = Answer(line);
                }
            }
            if (echo_) {
                std::printf("telescope-sim: %s -> %s\n", line.c_str(), silent_ ? "(silent)" : answer.c_str());
                std::fflush(stdout);
            }
            if (!answer.empty()) {
                answer += '\n';
                if (::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL) < 0) {
                    return;
                }
            }
        }
        // Whole lines are already taken out here, so the limit applies to an unfinished line only.
        if (pending.size() > kSimulatorLongestLine) {
            return;
        }
    }
}

// The caller must hold the mutex, and neither this nor AdvanceSlew may lock it again, as
// std::mutex is not recursive.
std::string TelescopeSimulator::Answer(const std::string& line)
{
    std::istringstream words(line);
    std::string command;
    words >> command;
    // Done before the command is looked at, so that STOP halts where the mount has got to by now
    // and a new GOTO sets out from there.
    AdvanceSlew();
    if (command == "POS?") {
        char text[64];
        std::snprintf(text, sizeof text, "POS %.6f %.6f", position_.rightAscension, position_.declination);
        return text;
    }
    if (command == "GOTO" || command == "SYNC") {
        Position given;
        // A missing or unreadable number is refused like a declination beyond the poles; exactly
        // 90 or -90 is accepted.
        if (!(words >> given.rightAscension >> given.declination) || given.declination < -90.0
            || given.declination > 90.0) {
            return "ERR bad position";
        }
        if (command == "SYNC") {
            position_ = given;
            slewing_ = false;
        } else {
            target_ = given;
            slewing_ = true;
            // The slew's time counts from here; otherwise the time since an earlier slew would
            // count as movement.
            lastAdvance_ = SimulatorSeconds();
        }
        return "OK";
    }
    if (command == "SITE") {
        double latitude = 0.0;
        double longitude = 0.0;
        double elevation = 0.0;
        // The numbers are only checked for being readable and are not kept.
        return words >> latitude >> longitude >> elevation ? "OK" : "ERR bad site";
    }
    if (command == "TIME") {
        double julianDay = 0.0;
        return words >> julianDay ? "OK" : "ERR bad time";
    }
    if (command == "STOP") {
        slewing_ = false;
        return "OK";
    }
    return "ERR unknown command";
}

// Moves the position by the time since the last call, with the mutex held by the caller. At 5
// degrees per second, 2 seconds give a step of 10 degrees, so a slew along the equator from 0 to
// 90 then stands at 10.
void TelescopeSimulator::AdvanceSlew()
{
    if (!slewing_) {
        return;
    }
    const double now = SimulatorSeconds();
    const double step = slewRate_ * (now - lastAdvance_) * kRadiansPerDegree;
    lastAdvance_ = now;
    const SimulatorVector from = VectorOf(position_);
    const SimulatorVector to = VectorOf(target_);
    const double cosine = from.x * to.x + from.y * to.y + from.z * to.z;
    // Rounding can push the cosine just past 1, for which acos would give NaN.
    const double angle = std::acos(std::fmax(-1.0, std::fmin(1.0, cosine)));
    // Landing on the target exactly avoids overshooting, and the tiny-angle test keeps the
    // division by the sine below away from zero.
    if (angle <= step || angle < 1e-12) {
        position_ = target_;
        slewing_ = false;
        return;
    }
    // Along the great circle, step radians on from where it points.
    const double sine = std::sin(angle);
    // Weights of start and target that keep the result at length 1. For 10 degrees out of 90 they
    // are about 0.985 and 0.174.
    const double a = std::sin(angle - step) / sine;
    const double b = std::sin(step) / sine;
    position_ = PositionOf({a * from.x + b * to.x, a * from.y + b * to.y, a * from.z + b * to.z});
}
