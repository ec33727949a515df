#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Collects the one request of a single-instance connection from its bytes as
// they arrive: the 32-bit big-endian byte count, then exactly that many
// bytes. It never asks for a byte beyond the request, so whatever a peer
// sends after it stays unread; a count above kInstanceRequestLimit refuses
// the request before any of it is read.
class InstanceRequestReader {
public:
    enum class State : std::uint8_t {
        kReading,    // more bytes are wanted
        kComplete,   // the request is whole
        kTooLong,    // the count is above the limit
    };

    // How many bytes the request still lacks (0 once complete or refused):
    // the most that may be read next.
    std::size_t Wanted() const;
    // Takes from the front of the bytes what the request still lacks (the
    // count, then the request); answers how many it took.
    std::size_t Take(std::string_view bytes);

    State GetState() const { return state_; }
    // The request's bytes, once complete (empty before).
    std::string_view Request() const;

private:
    static constexpr std::size_t kCountSize = 4;

    std::string bytes_;
    State state_ = State::kReading;
};

} // namespace platform
