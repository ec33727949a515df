#pragma once

#include <cstdint>
#include <string>

// The most characters a heliocentric coordinate takes in the read-out.
inline constexpr std::size_t kReadoutCoordinateWidth = 6;

// One heliocentric coordinate (au) in at most six characters: the value
// with five decimals cut to six characters when that cut removes only
// decimals; otherwise scientific form with the exponent bare ("1.23e6",
// "-1.0e5", "1.5e12"); "?" for a value that is not finite.
std::string FormatReadoutCoordinate(double au);

// A typed digit, N/S or E/W applied to an angle (radians) edited as whole
// degrees within +-limitDegrees: a digit extends the entry (or starts a new
// one) keeping the sign, and starts over with the digit alone past the
// limit; the negative letter makes a positive angle negative and the
// positive letter a negative one positive. False for any other character
// or a letter that changes nothing.
bool TypeDegreeKey(double& angle, std::uint8_t character, bool startNew, int limitDegrees, char negativeLetter,
                   char positiveLetter);

// An angle as a coordinate field shows it: the magnitude in whole degrees,
// rounded to the nearest, and the hemisphere, -1 for a negative angle, 1
// for a positive one and 0 for zero (no letter).
struct ShownDegrees {
    std::int32_t whole = 0;
    int hemisphere = 0;

    friend bool operator==(const ShownDegrees&, const ShownDegrees&) = default;
};
ShownDegrees ShowDegrees(double angle);
