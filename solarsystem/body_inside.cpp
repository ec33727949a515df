/*
 * Paints the whole frame first and then writes one centred line of text over it, all through the
 * shared draw context, whose text size, face and fore colour are left changed afterwards.
 */
#include "solarsystem/body_inside.h"

#include <cmath>

#include "astro/astro_strings.h"
#include "framework/core/pascal_string.h"
#include "framework/drawing/draw_context.h"
#include "platform/pictures.h"
#include "platform/rgb_colour.h"

namespace {

constexpr std::int16_t kInsideTextItem = 1;
constexpr double kInsideTextSize = 18.0;

} // namespace

void DrawBodyInside(std::string_view bodyName, const platform::ToolboxRect& frame, double printScale)
{
    platform::PixelPatternOwner pattern(platform::LoadPixelPattern(kInsidePlanetPatternId));
    if (pattern.Get() != nullptr) {
        platform::FillWithPixelPattern(pattern.Get(), frame);
    } else {
        gDrawContext.SetForeColor(kBlackColour);
        gDrawContext.PaintRect(frame);
    }
    // The fixed words come from the string list, and the body's name is appended to them.
    LPascalString255 text(kPlanetFileTexts, kInsideTextItem);
    text.Append(bodyName.data(), static_cast<std::int32_t>(bodyName.size()));
    gDrawContext.SetTextSize(static_cast<std::int16_t>(std::trunc(kInsideTextSize * printScale)));
    gDrawContext.SetTextFace(kFaceBold);
    gDrawContext.SetForeColor(kWhiteColour);
    // Measured only after the size and face are set, because the width depends on both.
    const std::int32_t width = gDrawContext.StringWidth(text.RawString());
    // For a frame from 100 to 500 and a text 120 wide, the start is 100 + 200 - 60 = 240.
    const std::int32_t h = frame.left + (frame.right - frame.left) / 2 - width / 2;
    const std::int32_t v = frame.top + (frame.bottom - frame.top) / 2;
    gDrawContext.MoveTo(static_cast<std::int16_t>(h), static_cast<std::int16_t>(v));
    gDrawContext.DrawString(text.RawString());
}
