/*
 * Converts colours between 16-bit RGB channels and 16-bit hue, saturation and lightness. Both
 * directions scale the components to fractions of 65535, with the hue in degrees, and return to 16
 * bits through ToComponent. HSLToRGB finds the smallest and largest channel level and reads red,
 * green and blue off one hue curve, shifted by 120 degrees between them; RGBToHSL works back from
 * the largest and smallest channel.
 */
#include "framework/core/hsl_colour.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kFull = 65535.0;

// Rounds to the nearest step, so 0.5 gives 32767.5 and then 32768. The clamp comes before the cast
// because converting a double outside the 16-bit range is undefined.
std::uint16_t ToComponent(double fraction)
{
    return static_cast<std::uint16_t>(std::clamp(std::round(fraction * kFull), 0.0, kFull));
}

// One channel of the colour: hue in degrees, brought into 0 .. 360 once.
double Channel(double m1, double m2, double hue)
{
    // HSLToRGB passes hues from -120 to 480, so one turn either way is enough.
    if (hue < 0.0) {
        hue += 360.0;
    } else if (hue > 360.0) {
        hue -= 360.0;
    }
    // The curve climbs from m1 to m2 over the first 60 degrees, stays at m2 up to 180, falls back
    // by 240 and rests at m1 for the remainder.
    if (hue < 60.0) {
        return m1 + (m2 - m1) * hue / 60.0;
    }
    if (hue < 180.0) {
        return m2;
    }
    if (hue < 240.0) {
        return m1 + (m2 - m1) * (240.0 - hue) / 60.0;
    }
    return m1;
}

} // namespace

void HSLToRGB(const HSLColour& hsl, TRGBColour& rgb)
{
    const double hue = hsl.hue / kFull * 360.0;
    const double saturation = hsl.saturation / kFull;
    const double lightness = hsl.lightness / kFull;
    if (saturation == 0.0) {
        rgb.red = rgb.green = rgb.blue = ToComponent(lightness);
        return;
    }
    // m2 is the largest channel and m1 the smallest, with the lightness as their mean. Lightness
    // 0.5 at full saturation gives m2 = 1 and m1 = 0; lightness 0.75 gives 1 and 0.5.
    const double m2 = lightness <= 0.5 ? lightness * (1.0 + saturation)
                                       : lightness + saturation - lightness * saturation;
    const double m1 = 2.0 * lightness - m2;
    rgb.red = ToComponent(Channel(m1, m2, hue + 120.0));
    rgb.green = ToComponent(Channel(m1, m2, hue));
    rgb.blue = ToComponent(Channel(m1, m2, hue - 120.0));
}

void RGBToHSL(const TRGBColour& rgb, HSLColour& hsl)
{
    const double red = rgb.red / kFull;
    const double green = rgb.green / kFull;
    const double blue = rgb.blue / kFull;
    const double maximum = std::max({red, green, blue});
    const double minimum = std::min({red, green, blue});
    const double lightness = (maximum + minimum) / 2.0;
    double hue = 0.0;
    double saturation = 0.0;
    // Equal channels have no hue, and d would be a zero divisor, so greys keep hue and saturation
    // 0.
    if (maximum != minimum) {
        const double d = maximum - minimum;
        saturation = lightness <= 0.5 ? d / (maximum + minimum) : d / (2.0 - maximum - minimum);
        // The exact comparison works because maximum is a copy of one of the three values. With
        // red and blue at 1 and green at 0 the red branch gives -60, which becomes 300 degrees.
        if (red == maximum) {
            hue = 60.0 * ((green - blue) / d);
        } else if (green == maximum) {
            hue = 60.0 * ((blue - red) / d + 2.0);
        } else {
            hue = 60.0 * ((red - green) / d + 4.0);
        }
        if (hue < 0.0) {
            hue += 360.0;
        }
    }
    hsl.hue = ToComponent(hue / 360.0);
    hsl.saturation = ToComponent(saturation);
    hsl.lightness = ToComponent(lightness);
}
