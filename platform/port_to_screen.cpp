/*
 * Moves a rectangle between the current port's coordinates and the screen by converting two
 * opposite corners as points.
 */
#include "platform/port_to_screen.h"

#include "platform/draw_port.h"
#include "platform/host_window.h"

namespace platform {

void RectLocalToGlobal(ToolboxRect& rect)
{
    const Port* port = CurrentPort();
    // Points and rectangles both put the vertical value first. Both corners are computed before
    // rect is overwritten, as it is also the input.
    const ToolboxPoint topLeft = LocalToGlobal(port, {rect.top, rect.left});
    const ToolboxPoint bottomRight = LocalToGlobal(port, {rect.bottom, rect.right});
    rect = {topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
}

void RectGlobalToLocal(ToolboxRect& rect)
{
    const Port* port = CurrentPort();
    const ToolboxPoint topLeft = GlobalToLocal(port, {rect.top, rect.left});
    const ToolboxPoint bottomRight = GlobalToLocal(port, {rect.bottom, rect.right});
    rect = {topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
}

} // namespace platform
