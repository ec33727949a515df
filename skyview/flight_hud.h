#pragma once

#include <cstdint>
#include <vector>

#include "astro/core/vector3.h"

class LPascalString;

namespace platform {
class KeyMap;
}

// The head-up display of the space-flight view as plain values: its red,
// its texts and the labelled marks of its pitch ladder and heading tape,
// placed relative to the centre of the view's frame, so that drawing it is
// a walk over the results.

inline constexpr std::uint16_t kHudStartRed = 0x8888;
// One pass of the keyboard poll with comma or period held moves the red by
// this much, within these bounds.
inline constexpr std::uint16_t kHudRedStep = 273;
inline constexpr std::uint16_t kHudDimmestRed = 4369;
inline constexpr std::uint16_t kHudBrightestRed = 65535;
// The speed text is this much redder than the rest of the display.
inline constexpr std::uint16_t kHudSpeedRedBoost = 4369;

inline constexpr double kSpeedOfLightAuPerHour = 7.214359735740139;
inline constexpr double kKilometresPerSecondPerAuPerHour = 41554.964072222225;

// The display's red after one pass of the keyboard poll: comma dims it,
// period brightens it (both held: dimmed, then brightened).
std::uint16_t StepHudRed(std::uint16_t red, const platform::KeyMap& keys);
// The speed text's red for the display's red.
std::uint16_t HudSpeedRed(std::uint16_t red);

// Whether the speed earns the "c<" mark: faster than light.
bool IsFasterThanLight(double auPerHour);
// The speed in kilometres per second, two decimals.
void FormatHudSpeed(double auPerHour, LPascalString& text);
// The distance with its unit, from a distance in astronomical units.
void FormatHudDistance(double au, LPascalString& text);
// The prefix, the angle in degrees with three decimals and the degree sign.
void FormatHudAngle(const char* prefix, double radians, LPascalString& text);

// A labelled mark: the number it shows and where it stands, in pixels from
// the centre of the frame (down for the ladder, right for the tape).
struct HudMark {
    std::int32_t value = 0;
    std::int32_t offset = 0;

    friend bool operator==(const HudMark&, const HudMark&) = default;
};

// The ladder's rungs for a pitch in degrees: every 10 degrees, 4 pixels a
// degree, within 68 pixels above and below the centre, never beyond +-90.
std::vector<HudMark> PitchLadderMarks(double pitchDegrees);
// The tape's labels for a heading in degrees: every 20 degrees, 3 pixels a
// degree, from 105 pixels left of the centre to 94 right of it, each shown
// as its value brought into 0..359.
std::vector<HudMark> HeadingTapeMarks(double headingDegrees);

// Where the craft's nose points, in degrees: heading is the ecliptic
// longitude in [0, 360), pitch the ecliptic latitude.
struct HudHeading {
    double heading = 0.0;
    double pitch = 0.0;
};

// The heading and pitch of a nose direction given in the ecliptic frame.
HudHeading HudHeadingOfNose(const Vector3& noseInEcliptic);
