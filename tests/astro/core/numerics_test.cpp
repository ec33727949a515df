#include "astro/core/numerics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(Numerics, MultiplyFract31)
{
    const struct {
        Fract31 a;
        Fract31 b;
        Fract31 product;
    } cases[] = {
        {0x40000000, 0x40000000, 0x20000000},      // one half times one half
        {0x7FFFFFFF, 1000, 999},                   // just below 1.0 times x gives x - 1
        {0x40000000, -0x40000000, -0x20000000},
        {-0x40000000, -0x40000000, 0x20000000},
        {0x40000000, 0x10000, 0x8000},             // not a 16.16 multiplication
        {-1, 1, -1},                               // the shift keeps the sign
        {0, 0x7FFFFFFF, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MultiplyFract31(c.a, c.b), c.product) << c.a << " x " << c.b;
    }
}

TEST(Numerics, MaxAndMinDouble)
{
    EXPECT_EQ(MaxDouble(1.0, 2.0), 2.0);
    EXPECT_EQ(MaxDouble(2.0, 1.0), 2.0);
    EXPECT_EQ(MinDouble(1.0, 2.0), 1.0);
    EXPECT_EQ(MinDouble(2.0, 1.0), 1.0);
    EXPECT_EQ(MinDouble(-3.5, -3.25), -3.5);
    // A comparison with a value that is not a number answers the second.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(MaxDouble(nan, 1.0), 1.0);
    EXPECT_TRUE(std::isnan(MinDouble(1.0, nan)));
}

} // namespace
