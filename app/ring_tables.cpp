#include "app/ring_tables.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kRingStep = std::numbers::pi / 20.0;   // 9 degrees
constexpr double kFract31Scale = 2147483647.0;

RingTrigTables gRingTables;

Fract31 TruncatedFract31(double value)
{
    return static_cast<Fract31>(std::trunc(value * kFract31Scale));
}

} // namespace

RingTrigTables MakeRingTrigTables()
{
    RingTrigTables tables;
    for (int i = 0; i < kRingTableEntries; ++i) {
        const double angle = i * kRingStep;
        tables.cosine[static_cast<std::size_t>(i)] = TruncatedFract31(std::cos(angle));
        tables.sine[static_cast<std::size_t>(i)] = TruncatedFract31(std::sin(angle));
    }
    return tables;
}

const RingTrigTables& RingTables()
{
    return gRingTables;
}

void InitTrigTables()
{
    gRingTables = MakeRingTrigTables();
}
