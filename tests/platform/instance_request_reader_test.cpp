/*
 * Tests the reader of framed requests without a socket, on strings given to it whole or byte by
 * byte. A frame is a count of four bytes, highest first, followed by that many bytes of request.
 */
#include "platform/instance_request_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/instance_channel.h"

namespace {

using platform::InstanceRequestReader;
using State = InstanceRequestReader::State;

// Count(5) gives the bytes 0, 0, 0, 5; the braces keep the zeros as characters.
std::string Count(std::uint32_t count)
{
    return {static_cast<char>(count >> 24), static_cast<char>(count >> 16), static_cast<char>(count >> 8),
            static_cast<char>(count)};
}

TEST(InstanceRequestReader, TakesTheCountAndTheRequestAndNothingMore)
{
    const struct {
        std::string sent;
        State state;
        // How many bytes the reader accepts: of the 13 in the first case it takes 4 + 5 = 9 and
        // leaves "tail". A count over the limit ends it after 4.
        std::size_t taken;
        std::string request;
    } cases[] = {
        {Count(5) + "Open(tail", State::kComplete, 9, "Open("},
        {Count(0) + "more", State::kComplete, 4, ""},
        {Count(5) + "Op", State::kReading, 6, ""},
        {Count(5).substr(0, 3), State::kReading, 3, ""},
        {Count(platform::kInstanceRequestLimit) + std::string(platform::kInstanceRequestLimit + 10, 'x'),
         State::kComplete, 4 + platform::kInstanceRequestLimit, std::string(platform::kInstanceRequestLimit, 'x')},
        {Count(platform::kInstanceRequestLimit + 1) + "x", State::kTooLong, 4, ""},
        {Count(0xFFFFFFFF) + "x", State::kTooLong, 4, ""},
    };
    for (const auto& c : cases) {
        InstanceRequestReader reader;
        EXPECT_EQ(reader.Take(c.sent), c.taken) << c.sent.size();
        EXPECT_EQ(reader.GetState(), c.state) << c.sent.size();
        EXPECT_EQ(reader.Request(), c.request) << c.sent.size();
        if (c.state != State::kReading) {
            // Once complete or too long, the reader takes no more.
            EXPECT_EQ(reader.Take("more"), 0U) << c.sent.size();
        }
    }
}

TEST(InstanceRequestReader, WantsWhatTheRequestStillLacksByteByByte)
{
    const std::string sent = Count(3) + "abc";
    InstanceRequestReader reader;
    for (std::size_t index = 0; index < sent.size(); ++index) {
        // Up to the fourth byte only the rest of the count is wanted, as the length is still
        // unknown: 4, 3, 2, 1. Then the request's 3, 2, 1 follow.
        EXPECT_EQ(reader.Wanted(), index < 4 ? 4 - index : sent.size() - index) << index;
        EXPECT_EQ(reader.Take(sent.substr(index, 1)), 1U) << index;
    }
    EXPECT_EQ(reader.GetState(), State::kComplete);
    EXPECT_EQ(reader.Wanted(), 0U);
    EXPECT_EQ(reader.Request(), "abc");
}

} // namespace
