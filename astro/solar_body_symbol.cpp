/*
 * Places a square symbol to the left of a point and centres it vertically: at scale 1, h 100 and v
 * 50 give left 64, right 96, top 34, bottom 66.
 */
#include "astro/solar_body_record.h"

platform::ToolboxRect TSolarBodyRecord::SymbolRect(const platform::ToolboxPoint& point, double scale)
{
    const auto side = static_cast<std::int32_t>(32.0 * scale);
    const auto gap = static_cast<std::int32_t>(4.0 * scale);
    platform::ToolboxRect rect;
    rect.top = static_cast<std::int16_t>(point.v - side / 2);
    rect.bottom = static_cast<std::int16_t>(rect.top + side);
    rect.right = static_cast<std::int16_t>(point.h - gap);
    rect.left = static_cast<std::int16_t>(rect.right - side);
    return rect;
}
