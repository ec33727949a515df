#pragma once

#include <cstdint>

class LPascalString;

// A distance in metres as metres, kilometres or astronomical units.
// `digits` sets both where astronomical units begin (1e7 m, 1e8 m for 3,
// 1e9 m for 4 or more) and their decimals (digits below 10 au, one fewer
// below 100 au, two fewer beyond, never below none). Kilometres from 10000 m on, truncated.
void FormatDistance(double metres, std::int16_t digits, LPascalString& text);
