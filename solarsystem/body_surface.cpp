#include "solarsystem/body_surface.h"

// Interim: no warped surfaces yet; every disc is drawn plain.

void InitBodySurfaceDrawing() {}

BodyWarpPicture FindBodyWarpPicture(const TSolarBodyRecord& /*record*/, bool /*useAlternate*/)
{
    return {};
}

bool DrawBodySurfaceTexture(TSolarBody& /*body*/, bool /*useAlternate*/, const platform::ToolboxRect& /*clip*/,
                            const TRGBColour& /*shade*/)
{
    return false;
}

void DrawBodyAxisStubs(TSolarBody& /*body*/, bool /*frontPass*/) {}

void DrawBodySurfaceGrid(TSolarBody& /*body*/, const platform::ToolboxRect& /*clip*/,
                         const BodySurfaceGridRequest& /*request*/)
{
}
