/*
 * Measures time elapsed since a start point taken once at static initialisation, as sixtieths of a
 * second or as microseconds. Each of the two readings has its own replaceable source and falls
 * back to the steady clock while that source is empty, so replacing one leaves the other on real
 * time.
 */
#include "platform/ticks.h"

#include <chrono>
#include <utility>

namespace platform {

namespace {

const std::chrono::steady_clock::time_point gStart = std::chrono::steady_clock::now();

std::function<std::uint32_t()>& TickSource()
{
    static std::function<std::uint32_t()> source;
    return source;
}

std::function<std::uint64_t()>& MicrosecondSource()
{
    static std::function<std::uint64_t()> source;
    return source;
}

} // namespace

std::uint32_t Ticks()
{
    if (TickSource()) {
        return TickSource()();
    }
    const auto elapsed = std::chrono::steady_clock::now() - gStart;
    // The cast drops the unfinished tick: 99 ms is 5.94 sixtieths and counts as 5.
    const auto sixtieths = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 60>>>(elapsed);
    // Narrowing to 32 bits wraps to 0 after about 828 days, so intervals should be taken by
    // unsigned subtraction.
    return static_cast<std::uint32_t>(sixtieths.count());
}

void SetTickSourceForTesting(std::function<std::uint32_t()> source)
{
    TickSource() = std::move(source);
}

std::uint64_t Microseconds()
{
    if (MicrosecondSource()) {
        return MicrosecondSource()();
    }
    const auto elapsed = std::chrono::steady_clock::now() - gStart;
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count());
}

void SetMicrosecondSourceForTesting(std::function<std::uint64_t()> source)
{
    MicrosecondSource() = std::move(source);
}

} // namespace platform
