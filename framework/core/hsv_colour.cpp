/*
 * Converts colours between RGB and hue, saturation and value, and inverts a colour's brightness by
 * way of that form. The hue is handled in sixths of the circle: RGBToHSV picks the sixth from the
 * largest channel, and HSVToRGB uses the whole part as a sector and the rest as the position
 * inside it. Both directions use the same rounding of sixths to 16 bits, which lets HSVToRGB
 * recognise a hue that stands for a sector boundary.
 */
#include "framework/core/hsv_colour.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kHsvFull = 65535.0;

std::uint16_t ToHsvComponent(double fraction)
{
    return static_cast<std::uint16_t>(std::clamp(std::round(fraction * kHsvFull), 0.0, kHsvFull));
}

} // namespace

void RGBToHSV(const TRGBColour& rgb, HSVColour& hsv)
{
    const double red = rgb.red;
    const double green = rgb.green;
    const double blue = rgb.blue;
    const double maximum = std::max({red, green, blue});
    const double minimum = std::min({red, green, blue});
    hsv.value = static_cast<std::uint16_t>(maximum);
    // Black would divide by a zero maximum below and other greys by a zero range, so both leave
    // here with hue and saturation 0.
    if (maximum == 0.0 || maximum == minimum) {
        hsv.hue = 0;
        hsv.saturation = 0;
        return;
    }
    const double range = maximum - minimum;
    hsv.saturation = ToHsvComponent(range / maximum);
    // The hue in sixths of the circle, 0 .. 6.
    double sixths = 0.0;
    // Red as the largest channel gives -1 to 1, green 1 to 3 and blue 3 to 5; the negative part of
    // red's range is moved to the end of the circle.
    if (red == maximum) {
        sixths = (green - blue) / range;
        if (sixths < 0.0) {
            sixths += 6.0;
        }
    } else if (green == maximum) {
        sixths = (blue - red) / range + 2.0;
    } else {
        sixths = (red - green) / range + 4.0;
    }
    // A full circle wraps to 0 rather than rounding up to 65535's neighbour.
    const double hue = std::round(sixths / 6.0 * kHsvFull);
    hsv.hue = hue >= kHsvFull ? 0 : static_cast<std::uint16_t>(hue);
}

void HSVToRGB(const HSVColour& hsv, TRGBColour& rgb)
{
    const double value = hsv.value;
    // Greys return the value itself, without passing through floating point.
    if (hsv.saturation == 0) {
        rgb.red = rgb.green = rgb.blue = hsv.value;
        return;
    }
    const double saturation = hsv.saturation / kHsvFull;
    double sixths = hsv.hue / kHsvFull * 6.0;
    // The hue nearest a sector boundary stands for the boundary itself, so
    // that primaries and secondaries come back exactly.
    const double boundary = std::round(sixths);
    // Cyan, for example, is 3 sixths, or 32767.5, stored as 32768. Read back, that is slightly
    // more than 3; the boundary 3 rounds to 32768 again, so 3 is used and no trace of red is left.
    if (std::round(boundary / 6.0 * kHsvFull) == hsv.hue) {
        sixths = boundary;
    }
    // Hue 65535 gives 6 sixths, which the limit keeps in sector 5 with fraction 1. Falling then
    // equals minimum, so the result matches hue 0.
    const int sector = std::min(static_cast<int>(sixths), 5);
    // 6 sixths is the full circle, sector 5 at its end.
    const double fraction = sixths - sector;
    // With value 60000, full saturation and fraction 0.25, minimum is 0, falling 45000 and rising
    // 15000.
    const double minimum = value * (1.0 - saturation);
    const double falling = value * (1.0 - saturation * fraction);
    const double rising = value * (1.0 - saturation * (1.0 - fraction));
    double red = value;
    double green = value;
    double blue = value;
    // In a sector one channel stays at value, one sits at minimum and one moves between them, so a
    // case sets just the two that differ from value.
    switch (sector) {
    case 0: green = rising; blue = minimum; break;
    case 1: red = falling; blue = minimum; break;
    case 2: red = minimum; blue = rising; break;
    case 3: red = minimum; green = falling; break;
    case 4: red = rising; green = minimum; break;
    default: green = minimum; blue = falling; break;
    }
    const auto channel = [](double v) { return static_cast<std::uint16_t>(std::clamp(std::round(v), 0.0, kHsvFull)); };
    rgb.red = channel(red);
    rgb.green = channel(green);
    rgb.blue = channel(blue);
}

// Applying this twice need not restore the colour: full red goes to value 0, which is black and
// has lost its hue and saturation, and black then becomes white.
TRGBColour WithInvertedValue(const TRGBColour& rgb)
{
    HSVColour hsv;
    RGBToHSV(rgb, hsv);
    hsv.value = static_cast<std::uint16_t>(0xFFFF - hsv.value);
    TRGBColour inverted;
    HSVToRGB(hsv, inverted);
    return inverted;
}
