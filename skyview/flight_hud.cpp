#include "skyview/flight_hud.h"

#include <cmath>
#include <cstring>

#include "astro/angle_format.h"
#include "astro/core/constants.h"
#include "astro/distance_format.h"
#include "framework/core/pascal_string.h"
#include "platform/key_map.h"
#include "platform/key_names.h"

namespace {

// The distance's digits code: astronomical units from 1e9 m on.
constexpr std::int16_t kHudDistanceDigits = 6;

// The ladder: a rung every 10 degrees, 40 pixels apart, inside the brackets
// 68 pixels above and below the centre; its top rung is the one 17 degrees
// above the pitch, rounded toward zero to a multiple of 10.
constexpr double kLadderHalfHeight = 68.0;
constexpr double kLadderPixelsPerDegree = 4.0;
constexpr double kLadderTopDegrees = 17.0;
constexpr std::int32_t kLadderStep = 10;
constexpr std::int32_t kLadderLimit = 90;

// The tape: a label every 20 degrees, 60 pixels apart, from 105 pixels left
// of the centre to 94 right of it; its first label is the one 22 2/3 degrees
// before the heading, rounded toward zero to a multiple of 20.
constexpr double kTapeLeft = -105.0;
constexpr double kTapeRight = 94.0;
constexpr double kTapePixelsPerDegree = 3.0;
constexpr double kTapeLeadDegrees = 22.666666666666664;
constexpr std::int32_t kTapeStep = 20;
constexpr std::int32_t kFullTurnDegrees = 360;

bool IsKeyCodeDown(const platform::KeyMap& keys, platform::KeyName key)
{
    const auto code = platform::ToolboxKeyCode(key);
    return code.has_value() && keys.IsDown(*code);
}

} // namespace

std::uint16_t StepHudRed(std::uint16_t red, const platform::KeyMap& keys)
{
    if (IsKeyCodeDown(keys, platform::KeyName::kComma)) {
        red = red <= kHudDimmestRed + kHudRedStep ? kHudDimmestRed : static_cast<std::uint16_t>(red - kHudRedStep);
    }
    if (IsKeyCodeDown(keys, platform::KeyName::kPeriod)) {
        red = red > kHudBrightestRed - kHudRedStep ? kHudBrightestRed : static_cast<std::uint16_t>(red + kHudRedStep);
    }
    return red;
}

std::uint16_t HudSpeedRed(std::uint16_t red)
{
    return red > kHudBrightestRed - kHudSpeedRedBoost ? kHudBrightestRed
                                                      : static_cast<std::uint16_t>(red + kHudSpeedRedBoost);
}

bool IsFasterThanLight(double auPerHour)
{
    return auPerHour > kSpeedOfLightAuPerHour;
}

void FormatHudSpeed(double auPerHour, LPascalString& text)
{
    text.AssignReal(auPerHour * kKilometresPerSecondPerAuPerHour, 1, 2);
}

void FormatHudDistance(double au, LPascalString& text)
{
    FormatDistance(au * kMetresPerAu, kHudDistanceDigits, text);
}

void FormatHudAngle(const char* prefix, double radians, LPascalString& text)
{
    LPascalString255 degrees;
    degrees.AssignReal(radians * kDegreesPerRadian, 1, 3);
    text.Assign(prefix, static_cast<std::int32_t>(std::strlen(prefix)));
    text.Append(degrees);
    text.AppendChar(static_cast<char>(kDegreeSign));
}

std::vector<HudMark> PitchLadderMarks(double pitchDegrees)
{
    std::vector<HudMark> marks;
    const double top = pitchDegrees + kLadderTopDegrees;
    auto value = static_cast<std::int32_t>(std::trunc(top / kLadderStep)) * kLadderStep;
    for (double y = -kLadderHalfHeight + (top - value) * kLadderPixelsPerDegree; y < kLadderHalfHeight;
         y += kLadderStep * kLadderPixelsPerDegree, value -= kLadderStep) {
        if (y > -kLadderHalfHeight && value >= -kLadderLimit && value <= kLadderLimit) {
            marks.push_back({value, static_cast<std::int32_t>(std::lround(y))});
        }
    }
    return marks;
}

std::vector<HudMark> HeadingTapeMarks(double headingDegrees)
{
    std::vector<HudMark> marks;
    const double first = headingDegrees - kTapeLeadDegrees;
    auto value = static_cast<std::int32_t>(std::trunc(first / kTapeStep)) * kTapeStep;
    for (double x = kTapeLeft + (value - first) * kTapePixelsPerDegree; x < kTapeRight;
         x += kTapeStep * kTapePixelsPerDegree, value += kTapeStep) {
        if (x > kTapeLeft) {
            const std::int32_t shown = ((value % kFullTurnDegrees) + kFullTurnDegrees) % kFullTurnDegrees;
            marks.push_back({shown, static_cast<std::int32_t>(std::lround(x))});
        }
    }
    return marks;
}

HudHeading HudHeadingOfNose(const Vector3& noseInEcliptic)
{
    const SphericalPosition spherical = CartesianToSpherical(noseInEcliptic);
    return {spherical.longitude * kDegreesPerRadian, spherical.latitude * kDegreesPerRadian};
}
