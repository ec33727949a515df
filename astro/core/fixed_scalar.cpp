/*
 * Works out fixed-point results in double or 64-bit arithmetic and leaves the narrowing to 32 bits
 * to TruncateToInt32.
 */
#include "astro/core/fixed_scalar.h"

#include <cmath>

#include "astro/core/truncation.h"

namespace {

constexpr double kFract31Scale = 2147483647.0;
constexpr double kFrac30Scale = 1073741824.0;

double SquareRootOrZero(double value)
{
    return value > 0.0 ? std::sqrt(value) : 0.0;
}

} // namespace

Fixed16 FixedRatio(std::int16_t a, std::int16_t b)
{
    // Dividing as doubles turns b = 0 into an infinity or NaN rather than an integer division
    // fault.
    return TruncateToInt32(a * 65536.0 / b);
}

Fixed16 FixedAtan2(std::int32_t x, std::int32_t y)
{
    return TruncateToInt32(std::atan2(static_cast<double>(y), static_cast<double>(x)) * 65536.0);
}

Frac30 FracDivide(std::int32_t a, std::int32_t b)
{
    return TruncateToInt32(a * kFrac30Scale / b);
}

Fixed16 FixedMultiply16(Fixed16 a, Fixed16 b)
{
    // Exact in 64 bits: add half of 65536 to the magnitude, then drop 16 bits.
    const std::int64_t product = static_cast<std::int64_t>(a) * static_cast<std::int64_t>(b);
    // Rounding the magnitude treats both signs alike: products of 32768 and -32768 give 1 and -1,
    // where shifting a negative number would round down.
    const std::int64_t magnitude = ((product < 0 ? -product : product) + 0x8000) >> 16;
    return TruncateToInt32(static_cast<double>(product < 0 ? -magnitude : magnitude));
}

Frac30 FracSqrt(Frac30 a)
{
    // The extra factor keeps the scale: 0.25 is 2^28, and the root of 2^58 is 2^29, or 0.5.
    return TruncateToInt32(SquareRootOrZero(a * kFrac30Scale));
}

Fract31 FixedSqrt131(Fract31 a)
{
    return TruncateToInt32(SquareRootOrZero(a * kFract31Scale));
}

void FixedSinCos(double angle, Fract31& sine, Fract31& cosine)
{
    sine = TruncateToInt32(std::sin(angle) * kFract31Scale);
    cosine = TruncateToInt32(std::cos(angle) * kFract31Scale);
}
