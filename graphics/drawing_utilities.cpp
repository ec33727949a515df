/*
 * Gives the drawing code small independent helpers for geometry, rounding, colour, timing and
 * markers. The colour functions share one path: the colour goes to hue, saturation and value, a
 * callback changes the value, and the result goes back to RGB.
 */
#include "graphics/drawing_utilities.h"

#include <algorithm>
#include <cmath>

#include "framework/core/hsv_colour.h"
#include "framework/drawing/draw_context.h"
#include "platform/ticks.h"

namespace {

constexpr Fixed16 kRoundingLimit = 0x7FFF7FFF;
constexpr Fixed16 kHalf = 0x8000;
constexpr std::uint32_t kMicrosecondsPerMs = 1000;

// The change receives the 16-bit value and must return one in range, since nothing here limits it
// afterwards.
template <typename Change>
TRGBColour WithValue(const TRGBColour& colour, Change change)
{
    HSVColour hsv;
    RGBToHSV(colour, hsv);
    hsv.value = change(hsv.value);
    TRGBColour result;
    HSVToRGB(hsv, result);
    return result;
}

} // namespace

double PointDistance(platform::ToolboxPoint a, platform::ToolboxPoint b)
{
    return std::hypot(static_cast<double>(a.h) - b.h, static_cast<double>(a.v) - b.v);
}

bool PointInRect32(std::uint32_t packedPoint, const platform::ToolboxRect& rect)
{
    // The casts bring back the signs of the halves: 0xFFFE0005 is v 5, h -2.
    const auto v = static_cast<std::int16_t>(packedPoint & 0xFFFFu);
    const auto h = static_cast<std::int16_t>(packedPoint >> 16);
    return v >= rect.top && v < rect.bottom && h >= rect.left && h < rect.right;
}

std::uint16_t MaxOfThree16(std::uint16_t a, std::uint16_t b, std::uint16_t c)
{
    return std::max({a, b, c});
}

std::int32_t RoundFixedToInt(Fixed16 value)
{
    // Adding the half to 0x7FFF8000 or more would overflow, so values from the limit up are just
    // shifted and give 32767. Otherwise 1.5 gives 2 and -1.5 gives -1.
    return (value >= kRoundingLimit ? value : value + kHalf) >> 16;
}

TRGBColour ScaleColourValue(const TRGBColour& colour, Fixed16 factor)
{
    return WithValue(colour, [factor](std::uint16_t value) {
        // A factor of 2.0 takes 0xC000 to 0x18000, which is clamped to 0xFFFF; a negative factor
        // gives 0.
        return static_cast<std::uint16_t>(std::clamp<Fixed16>(FixedMultiply16(value, factor), 0, 0xFFFF));
    });
}

TRGBColour LightenColour(const TRGBColour& colour, std::uint16_t amount)
{
    return WithValue(colour, [amount](std::uint16_t value) {
        // The sum is formed in int, so it can pass 0xFFFF before the limit is applied instead of
        // wrapping round.
        return static_cast<std::uint16_t>(std::min<std::int32_t>(value + amount, 0xFFFF));
    });
}

TRGBColour DarkenColour(const TRGBColour& colour, std::uint16_t amount)
{
    return WithValue(colour, [amount](std::uint16_t value) {
        return static_cast<std::uint16_t>(std::max<std::int32_t>(value - amount, 0));
    });
}

TRGBColour InvertColourValue(const TRGBColour& colour)
{
    // The complement is 0xFFFF minus the value: 0x3000 becomes 0xCFFF.
    return WithValue(colour, [](std::uint16_t value) { return static_cast<std::uint16_t>(~value); });
}

void TStopwatch::Start()
{
    startTime_ = platform::Microseconds();
    lastTime_ = startTime_;
}

std::uint32_t TStopwatch::ElapsedMs()
{
    lastTime_ = platform::Microseconds();
    // Unsigned subtraction keeps the difference right when the low 32 bits wrap once between the
    // two readings.
    return (static_cast<std::uint32_t>(lastTime_) - static_cast<std::uint32_t>(startTime_)) / kMicrosecondsPerMs;
}

void DrawCrossMarker(Point16 point, const LPascalString& label)
{
    constexpr std::int16_t kArm = 3;
    gDrawContext.MoveTo(static_cast<std::int16_t>(point.h - kArm), point.v);
    gDrawContext.LineTo(static_cast<std::int16_t>(point.h + kArm), point.v);
    gDrawContext.MoveTo(point.h, static_cast<std::int16_t>(point.v - kArm));
    gDrawContext.LineTo(point.h, static_cast<std::int16_t>(point.v + kArm));
    gDrawContext.MoveTo(static_cast<std::int16_t>(point.h + kArm), static_cast<std::int16_t>(point.v - kArm));
    gDrawContext.DrawString(label.RawString());
}
