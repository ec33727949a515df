#pragma once

#include <cstdint>

#include "framework/drawing/draw_context.h"

// Lines in local coordinates computed in 32 bits, drawn with the pen of the
// drawing context, whose coordinates are 16 bits.
inline void DrawLineSegment(std::int32_t h1, std::int32_t v1, std::int32_t h2, std::int32_t v2)
{
    gDrawContext.MoveTo(static_cast<std::int16_t>(h1), static_cast<std::int16_t>(v1));
    gDrawContext.LineTo(static_cast<std::int16_t>(h2), static_cast<std::int16_t>(v2));
}

// On from the pen's place.
inline void ContinueLineTo(std::int32_t h, std::int32_t v)
{
    gDrawContext.LineTo(static_cast<std::int16_t>(h), static_cast<std::int16_t>(v));
}
