#pragma once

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
bool TypeDegreeKey(double& angle, char character, bool startNew, int limitDegrees, char negativeLetter,
                   char positiveLetter);
