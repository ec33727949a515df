#pragma once

#include <cstdint>

// A signed 32-bit fraction with 31 fraction bits: 0x7FFFFFFF is just below 1.0.
using Fract31 = std::int32_t;

// The product of two 1.31 fractions: bits 31 to 62 of their 64-bit product.
Fract31 MultiplyFract31(Fract31 a, Fract31 b);

// a when a is greater (smaller) than b, else b.
double MaxDouble(double a, double b);
double MinDouble(double a, double b);

