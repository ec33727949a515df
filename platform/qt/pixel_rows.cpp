#include "platform/qt/pixel_rows.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <mutex>

#include "platform/worker_pool.h"

namespace platform {

namespace {

// Four pixels as one vector value, the width every x86-64 processor has:
// the compiler turns the operations on it into vector instructions whatever
// its loop settings.
using FourPixels = std::uint32_t __attribute__((vector_size(16)));
constexpr int kVectorPixels = 4;
constexpr std::uint32_t kTopByte = 0xFF000000u;
constexpr std::uint32_t kChannels = 0x00FFFFFFu;

// Below this many pixels an area is filled or copied on the calling thread:
// waking the pool would cost more than it saves.
constexpr std::int64_t kLeastBandedPixels = std::int64_t {1} << 18;

// Whether this thread is running a band, so that a band never splits again.
thread_local bool tInBand = false;

// Held while an area is split on the pool: a second thread that wants to
// split meanwhile does its area itself.
std::mutex gBandingPool;

// Marks the running thread as inside a band for the mark's life.
class BandMark {
public:
    BandMark() { tInBand = true; }
    ~BandMark() { tInBand = false; }
    BandMark(const BandMark&) = delete;
    BandMark& operator=(const BandMark&) = delete;
};

FourPixels LoadFour(const std::uint32_t* pixels)
{
    FourPixels value;
    std::memcpy(&value, pixels, sizeof value);
    return value;
}

void StoreFour(std::uint32_t* pixels, FourPixels value)
{
    std::memcpy(pixels, &value, sizeof value);
}

} // namespace

void FillRowChannels(std::uint32_t* row, int count, std::uint32_t channels)
{
    const std::uint32_t colour = channels & kChannels;
    const FourPixels colours = FourPixels {} + colour;
    const FourPixels topBytes = FourPixels {} + kTopByte;
    int x = 0;
    for (; x + kVectorPixels <= count; x += kVectorPixels) {
        StoreFour(row + x, (LoadFour(row + x) & topBytes) | colours);
    }
    for (; x < count; ++x) {
        row[x] = (row[x] & kTopByte) | colour;
    }
}

void CopyRowOpaque(std::uint32_t* to, const std::uint32_t* from, int count)
{
    const FourPixels topBytes = FourPixels {} + kTopByte;
    int x = 0;
    for (; x + kVectorPixels <= count; x += kVectorPixels) {
        StoreFour(to + x, LoadFour(from + x) | topBytes);
    }
    for (; x < count; ++x) {
        to[x] = from[x] | kTopByte;
    }
}

bool SplitsIntoRowBands(int top, int bottom, int rowPixels)
{
    const std::int64_t rowCount = static_cast<std::int64_t>(bottom) - top + 1;
    return !tInBand && rowCount > 1 && rowCount * rowPixels >= kLeastBandedPixels && DrawingWorkers().Threads() > 1;
}

void RunRowBands(int top, int bottom, const std::function<void(int first, int last)>& rows)
{
    const int rowCount = bottom - top + 1;
    std::unique_lock<std::mutex> banding(gBandingPool, std::try_to_lock);
    WorkerPool& pool = DrawingWorkers();
    const int bands = std::min(pool.Threads(), rowCount);
    if (!banding.owns_lock() || bands <= 1) {
        rows(top, bottom);
        return;
    }
    pool.Run(static_cast<std::size_t>(bands), [&](std::size_t band) {
        const int first = top + static_cast<int>(static_cast<std::int64_t>(rowCount) * static_cast<int>(band) / bands);
        const int next = top + static_cast<int>(static_cast<std::int64_t>(rowCount) * (static_cast<int>(band) + 1) / bands);
        const BandMark mark;
        rows(first, next - 1);
    });
}

} // namespace platform
