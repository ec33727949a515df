#pragma once

#include <cstdint>

#include "astro/core/fixed_scalar.h"
#include "astro/rect_geometry.h"
#include "framework/core/pascal_string.h"
#include "platform/rgb_colour.h"
#include "platform/toolbox_geometry.h"

// Small shared helpers of the drawing code: geometry, fixed-point rounding
// and colour tweaks in hue, saturation and value.

// The Euclidean distance of two points.
double PointDistance(platform::ToolboxPoint a, platform::ToolboxPoint b);
// A point packed v in the low 16 bits, h in the high 16: inside with the
// right and bottom edges excluded.
bool PointInRect32(std::uint32_t packedPoint, const platform::ToolboxRect& rect);
// The largest, compared as unsigned 16-bit numbers.
std::uint16_t MaxOfThree16(std::uint16_t a, std::uint16_t b, std::uint16_t c);
// Rounded (half up) without overflow for the largest values.
std::int32_t RoundFixedToInt(Fixed16 value);

// The colour with its value scaled by a 16.16 factor, raised or lowered by
// an amount (saturating), or inverted (chart colours).
TRGBColour ScaleColourValue(const TRGBColour& colour, Fixed16 factor);
TRGBColour LightenColour(const TRGBColour& colour, std::uint16_t amount);
TRGBColour DarkenColour(const TRGBColour& colour, std::uint16_t amount);
TRGBColour InvertColourValue(const TRGBColour& colour);

// A cross of two 7-pixel strokes centred on the point, in the foreground
// colour, with the label's baseline starting 3 pixels right of and above it.
void DrawCrossMarker(Point16 point, const LPascalString& label);

// Times in milliseconds from the platform's microsecond clock. ElapsedMs
// counts from the low 32 bits of the microseconds, so it wraps after about
// 71.6 minutes.
class TStopwatch {
public:
    TStopwatch() { Start(); }
    virtual ~TStopwatch() = default;

    virtual void Start();
    virtual std::uint32_t ElapsedMs();

private:
    std::uint64_t startTime_ = 0;
    std::uint64_t lastTime_ = 0;
};
