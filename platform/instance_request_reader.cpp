#include "platform/instance_request_reader.h"

#include <algorithm>

#include "platform/big_endian_reader.h"
#include "platform/instance_channel.h"

namespace platform {

namespace {

// The request's byte count, which the first four bytes hold.
std::uint32_t RequestCount(std::string_view bytes)
{
    return BigEndianReader(bytes.data(), bytes.size()).Read32();
}

} // namespace

std::size_t InstanceRequestReader::Wanted() const
{
    if (state_ != State::kReading) {
        return 0;
    }
    if (bytes_.size() < kCountSize) {
        return kCountSize - bytes_.size();
    }
    return kCountSize + RequestCount(bytes_) - bytes_.size();
}

std::size_t InstanceRequestReader::Take(std::string_view bytes)
{
    std::size_t taken = 0;
    while (taken < bytes.size() && Wanted() > 0) {
        const std::size_t part = std::min(bytes.size() - taken, Wanted());
        bytes_.append(bytes.substr(taken, part));
        taken += part;
        if (bytes_.size() == kCountSize && RequestCount(bytes_) > kInstanceRequestLimit) {
            state_ = State::kTooLong;
        } else if (bytes_.size() >= kCountSize && Wanted() == 0) {
            state_ = State::kComplete;
        }
    }
    return taken;
}

std::string_view InstanceRequestReader::Request() const
{
    if (state_ != State::kComplete) {
        return {};
    }
    return std::string_view(bytes_).substr(kCountSize);
}

} // namespace platform
