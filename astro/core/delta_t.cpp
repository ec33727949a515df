/*
 * Turns centuries into a calendar year and chooses one formula for it. The tests run from the
 * latest years down, and each relies on the ones before it having failed, so their order must
 * stay.
 */
#include "astro/core/delta_t.h"

#include <cstdint>
#include <iterator>

namespace {

// Tenths of a second on 1 January of 1620, 1622, ... 2024. The values from
// 1994 on are the observed ones; a fit made in 1992 ran off by nine seconds
// within twenty years.
constexpr std::int16_t kDeltaTTable[] = {
    1240, 1150, 1060, 980, 910, 850, 790, 740, 700, 650, 620, 580, 550, 530, 500, 480, 460, 440, 420, 400,
    370, 350, 330, 310, 280, 260, 240, 220, 200, 180, 160, 140, 130, 120, 110, 100, 90, 90, 90, 90,
    90, 90, 90, 90, 100, 100, 100, 100, 100, 110, 110, 110, 110, 110, 110, 110, 110, 120, 120, 120,
    120, 120, 130, 130, 130, 130, 140, 140, 140, 150, 150, 150, 150, 160, 160, 160, 160, 160, 170, 170,
    170, 170, 170, 170, 170, 170, 160, 160, 150, 140, 137, 131, 127, 125, 125, 125, 125, 125, 125, 123,
    120, 114, 106, 96, 86, 75, 66, 60, 57, 56, 57, 59, 62, 65, 68, 71, 73, 75, 77, 78,
    79, 75, 64, 54, 29, 16, -10, -27, -36, -47, -54, -52, -55, -56, -58, -59, -62, -64, -61, -47,
    -27, 0, 26, 54, 77, 105, 134, 160, 182, 202, 212, 224, 235, 239, 243, 240, 239, 239, 237, 240,
    243, 253, 262, 273, 282, 291, 300, 307, 314, 322, 331, 340, 350, 365, 383, 402, 422, 445, 465, 485,
    505, 522, 538, 549, 558, 569, 580,
    // 1994 to 2024, observed.
    600, 616, 630, 638, 643, 646, 648, 655, 661, 666, 673, 681, 690, 694, 693, 692};

static_assert(std::size(kDeltaTTable) == 203);

// These constants repeat the end of the table: its last year, the last index that still has a
// successor, and its last value in seconds. They must change together with the table and the 76
// years to 2100.
constexpr double kLastTabledYear = 2024.0;
constexpr std::int32_t kLastIndex = 201;
constexpr double kLastTabledSeconds = 69.2;
constexpr double kSecondsIn2100 = 218.4;

} // namespace

double DeltaTSeconds(double centuries)
{
    const double t = centuries;
    const double year = 100.0 * t + 2000.0;
    if (year >= 2100.0) {
        return (32.5 * t + 123.5) * t + 62.4;
    }
    if (year > kLastTabledYear) {
        const double u = (year - kLastTabledYear) / 76.0;
        return kLastTabledSeconds + (kSecondsIn2100 - kLastTabledSeconds) * u * u;
    }
    if (year >= 1620.0) {
        std::int32_t i = static_cast<std::int32_t>((year - 1620.0) * 0.5);
        // 2024 itself gives 202, which has no successor; the cap to 201 leaves f at 1 and so
        // returns the last entry.
        if (i > kLastIndex) {
            i = kLastIndex;
        }
        // For 2001, i is 190 and f is 0.5: halfway between 638 and 643 is 640.5, or 64.05 seconds.
        const double f = (year * 0.5 - i) - 810.0;
        return ((kDeltaTTable[i + 1] - kDeltaTTable[i]) * f + kDeltaTTable[i]) * 0.1;
    }
    if (year >= 948.0) {
        // Joins its neighbours: it gives 124.0 at 1620, the first table entry, and about 1835.6 at
        // 948, as does the older polynomial.
        return (22.5 * t + 67.5) * t + 55.6;
    }
    return (46.5 * t + 573.36) * t + 2721.2;
}
