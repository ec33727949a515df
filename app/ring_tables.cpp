/*
 * Computes the tables by value and copies them into one file-local instance.
 */
#include "app/ring_tables.h"

#include <numbers>

#include "astro/core/fixed_scalar.h"

namespace {

constexpr double kRingStep = std::numbers::pi / 20.0;   // 9 degrees

RingTrigTables gRingTables;

} // namespace

RingTrigTables MakeRingTrigTables()
{
    RingTrigTables tables;
    // Multiplying the step by i avoids the rounding a running sum would gather; i = 10 gives 90
    // degrees.
    for (int i = 0; i < kRingTableEntries; ++i) {
        const auto entry = static_cast<std::size_t>(i);
        FixedSinCos(i * kRingStep, tables.sine[entry], tables.cosine[entry]);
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
