#include "platform/instance_request_reader.h"

#include <algorithm>

#include "platform/instance_channel.h"

namespace platform {

namespace {

std::uint32_t BigEndian32(std::string_view bytes)
{
    const auto byte = [&](std::size_t index) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[index])); };
    return (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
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
    return kCountSize + BigEndian32(bytes_) - bytes_.size();
}

std::size_t InstanceRequestReader::Take(std::string_view bytes)
{
    std::size_t taken = 0;
    while (taken < bytes.size() && Wanted() > 0) {
        const std::size_t part = std::min(bytes.size() - taken, Wanted());
        bytes_.append(bytes.substr(taken, part));
        taken += part;
        if (bytes_.size() == kCountSize && BigEndian32(bytes_) > kInstanceRequestLimit) {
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
