#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The values an address template of the web-bookmark server asks for: the
// view's centre (right ascension and declination in degrees), its vertical
// and horizontal fields of view in arc-minutes, an object's key, name
// (Windows-1252) and group, the user number, the protocol version and the
// machine-type code.
struct AddressValues {
    double r = 0, d = 0, h = 0, w = 0;
    std::int32_t k = 0;
    std::string n;
    std::int32_t g = 0, u = 0, v = 2, p = 0;
};

// The longest address a template gives; longer results are cut.
inline constexpr std::size_t kMaxFilledAddressLength = 255;

// Fills a template in one pass from left to right: the first occurrence of
// each of the placeholders _r_ _d_ _h_ _w_ _k_ _n_ _g_ _u_ _v_ _p_ is replaced
// by its value, later occurrences stay as they are, and the values written
// are never scanned again, so a name holding "_g_" cannot take the group's
// place. Angles are written in fixed point with six decimals and a full
// stop (right ascension within [0, 360)); the numbers in signed decimal; the
// name in UTF-8, every byte but letters, digits and "-._~" percent-encoded.
std::string FillAddressTemplate(std::string_view templateText, const AddressValues& values);

// A text as a query value: UTF-8 bytes, every byte but an ASCII letter, a
// digit, "-", ".", "_" and "~" written as "%" and two upper-case hex digits.
std::string PercentEncodeQueryValue(std::string_view utf8);
