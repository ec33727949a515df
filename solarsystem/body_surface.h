#pragma once

#include <cstdint>
#include <memory>

#include "platform/file_access.h"
#include "platform/rgb_colour.h"
#include "platform/toolbox_geometry.h"

class TGlobalSkyGrid;
class TSolarBody;
class TSolarBodyRecord;

// The body's surface drawing over the warped-picture engine: its map laid
// onto the sphere, its rotation-axis stubs and its planetographic grid.
// Each works on the body set up for drawing (gBodyDrawState and the body
// projection).

// Where a record's surface map is found: its 'PICT' id and the resource
// file that holds it; found is false when the record has no map.
struct BodyWarpPicture {
    std::int16_t id = 0;
    platform::FileRef resourceFile = -1;
    bool found = false;
};

// What the surface grid draws.
struct BodySurfaceGridRequest {
    bool numbers = false;
    bool grid = false;
    bool meridian = false;
    bool equator = false;
    // The grid's labels read as on the Earth, the Moon, Venus and the Sun.
    bool labelDirection = false;
};

// The body-surface grid, 72 columns by 32 rows over the shared coarse
// sphere tables; null until InitBodySurfaceDrawing.
extern std::unique_ptr<TGlobalSkyGrid> gSurfaceGrid;

// Makes the warp tables, the shared sphere-grid tables and the body-surface
// grid; once, at start (later calls change nothing). The drawing functions
// below make them on first use where start-up has not.
void InitBodySurfaceDrawing();
// The map of the record: the one with atmosphere when useAlternate is set
// and the record has it, else the one without.
BodyWarpPicture FindBodyWarpPicture(const TSolarBodyRecord& record, bool useAlternate);
// Warps the body's map onto its disc inside clip, fading the unlit side
// toward shade; false when nothing could be drawn (the caller then draws a
// plain disc).
bool DrawBodySurfaceTexture(TSolarBody& body, bool useAlternate, const platform::ToolboxRect& clip,
                            const TRGBColour& shade);
// The rotation-axis stubs: the pass behind the disc, or the front pass.
void DrawBodyAxisStubs(TSolarBody& body, bool frontPass);
// The body's latitude and longitude lines inside clip, the emphasised
// ones red; numbers as the request says.
void DrawBodySurfaceGrid(TSolarBody& body, const platform::ToolboxRect& clip, const BodySurfaceGridRequest& request);
