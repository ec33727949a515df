#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A simulated telescope mount on the loopback interface, speaking the line
// protocol that telescope.plug speaks (see telescope.c): it keeps a pointing
// position, slews toward a target at a fixed rate, answers every command and
// logs every line it got. It serves one connection at a time on a thread of
// its own; tests make one, the telescope-sim program runs one for a person.
class TelescopeSimulator {
public:
    struct Position {
        double rightAscension = 0.0; // degrees
        double declination = 0.0;    // degrees
    };

    // Listens on 127.0.0.1 at the port (0: any free port).
    explicit TelescopeSimulator(std::uint16_t port = 0, double slewDegreesPerSecond = 5.0);
    TelescopeSimulator(const TelescopeSimulator&) = delete;
    TelescopeSimulator& operator=(const TelescopeSimulator&) = delete;
    ~TelescopeSimulator();

    // The port it listens on; 0 when it could not listen.
    std::uint16_t Port() const { return port_; }
    // The lines received so far, oldest first.
    std::vector<std::string> Log() const;
    Position CurrentPosition();
    // Ends a slew at once, at its target.
    void CompleteSlew();
    // While silent, lines are read and logged but never answered.
    void SetSilent(bool silent) { silent_ = silent; }
    // While echoing, each line received and its answer are printed on
    // standard output.
    void SetEcho(bool echo) { echo_ = echo; }

private:
    void Serve();
    void ServeConnection(int connection);
    std::string Answer(const std::string& line);
    void AdvanceSlew();

    int listener_ = -1;
    std::uint16_t port_ = 0;
    double slewRate_;
    std::atomic<bool> stopping_ {false};
    std::atomic<bool> silent_ {false};
    std::atomic<bool> echo_ {false};
    mutable std::mutex mutex_;
    std::vector<std::string> log_;
    Position position_;
    Position target_;
    bool slewing_ = false;
    double lastAdvance_ = 0.0;
    std::thread thread_;
};
