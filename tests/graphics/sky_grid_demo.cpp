// Draws the guide grid of 144 x 72 cells into three 800 x 600 views and
// writes them as PNGs, for a person to look at:
//   sky_grid_demo OUTPUT_FOLDER
// Each view shows the cells the grid finds visible, tinted in a checkerboard,
// under the grid lines at the medium spacing with hour and degree labels, the
// zero meridian and the equator emphasised and the pole marks.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "astro/core/constants.h"
#include "astro/frame_codes.h"
#include "astro/sky_messages.h"
#include "astro/standard_projection.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/polygon.h"
#include "graphics/clipped_pen.h"
#include "graphics/grid_line_steps.h"
#include "graphics/scoped_graphics_services.h"
#include "graphics/sphere_grid.h"
#include "graphics/sphere_grid_tables.h"
#include "platform/file_spec.h"
#include "platform/resource_manager.h"
#include "tests/support/demo_canvas.h"
#include "tests/support/sky_fakes.h"

namespace {

constexpr SkyViewSize kDemoViewSize {600, 800};   // height, width
constexpr TRGBColour kSkyColour {0x0400, 0x0800, 0x1800};
constexpr TRGBColour kTintColours[2] = {{0x1400, 0x2000, 0x4400}, {0x1C00, 0x2C00, 0x5400}};
constexpr TRGBColour kLineColour {0x9000, 0xA000, 0xC000};
constexpr TRGBColour kEmphasisColour {0xFFFF, 0x7000, 0x3000};

// One picture to draw: its file name, the message that sets the orientation, the J2000 direction
// looked at and the field, with angles in degrees.
struct DemoView {
    const char* file;
    std::int32_t orientation;
    double rightAscensionDegrees;
    double declinationDegrees;
    double fieldDegrees;   // across the larger side
};

constexpr DemoView kDemoViews[] = {
    {"grid-equator.png", kCmdOrientEquatorial, 0.0, 0.0, 60.0},
    {"grid-north-pole.png", kCmdOrientEquatorial, 30.0, 82.0, 40.0},
    {"grid-wide-across-zero.png", kCmdOrientEquatorial, 350.0, 25.0, 150.0},
};

double Radians(double degrees)
{
    return degrees * kRadiansPerDegree;
}

// The scale at which half the larger side spans half the field.
double ScaleForField(double fieldDegrees)
{
    const double half = Radians(fieldDegrees / 2.0);
    // The divisor is the distance from the centre, at scale 1, of a point half the field away. For
    // 60 degrees it is 0.5 x (1.5 - 0.433) = 0.533, so the scale is 400 / 0.533, about 750. The
    // field must be above zero, or this divides by zero.
    return std::max(kDemoViewSize.width, kDemoViewSize.height) / 2.0 /
           (std::sin(half) * (1.5 - 0.5 * std::cos(half)));
}

// Fills every visible cell whose four corners project, in alternating tints.
void TintVisibleCells(TSphereGrid& grid)
{
    // Bottom and right are exclusive. The bounds only enclose the visible cells, so each cell
    // inside them is still tested.
    const Rect16 bounds = grid.GetVisibleBounds();
    for (std::int16_t row = bounds.top; row < bounds.bottom; ++row) {
        for (std::int16_t k = bounds.left; k < bounds.right; ++k) {
            if (!grid.IsCellVisible(k, row)) {
                continue;
            }
            const auto next = static_cast<std::int16_t>(k + 1);
            const auto below = static_cast<std::int16_t>(row + 1);
            LongPoint corners[4];
            // Cell (k, row) lies between nodes k and k + 1 and rows row and row + 1. The corners
            // are taken in order around the cell, so the outline does not cross itself.
            if (!grid.NodePosition(k, row, corners[0]) || !grid.NodePosition(next, row, corners[1]) ||
                !grid.NodePosition(next, below, corners[2]) || !grid.NodePosition(k, below, corners[3])) {
                continue;
            }
            // Neighbours across or down differ by one in k + row, so they get different tints.
            gDrawContext.SetForeColor(kTintColours[(k + row) % 2]);
            // Created before the first MoveTo so that the lines up to Close become its outline.
            LPolygon polygon(false);
            const Point16 start = ClampPointTo16(corners[0]);
            gDrawContext.MoveTo(start.h, start.v);
            // The fourth step wraps to corner 0 and brings the outline back to its start.
            for (int i = 1; i <= 4; ++i) {
                const Point16 corner = ClampPointTo16(corners[i % 4]);
                gDrawContext.LineTo(corner.h, corner.v);
            }
            polygon.Close();
            polygon.Paint();
        }
    }
}

bool WriteView(const DemoView& demo, const std::filesystem::path& folder)
{
    FakeSkyApplication application;
    application.fullSkyZoom = true;
    FakeSkyState state;
    // The orientation is broadcast before the projection is built from the state's reference
    // frames.
    state.BroadcastMessage(demo.orientation, nullptr);
    TStandardProjection projection(kDemoViewSize, 0.0, 0.0, ScaleForField(demo.fieldDegrees),
                                   state.GetReferenceFrames());
    projection.SetGazeDirection(kFrameEquatorJ2000,
                                {Radians(demo.rightAscensionDegrees), Radians(demo.declinationDegrees), 1.0}, false);
    FakeSkyView view(&state, &projection);

    DemoCanvas canvas(static_cast<std::int16_t>(kDemoViewSize.height), static_cast<std::int16_t>(kDemoViewSize.width));
    if (!canvas.IsReady()) {
        return false;
    }
    gDrawContext.SetForeColor(kSkyColour);
    gDrawContext.PaintRect({0, 0, static_cast<std::int16_t>(kDemoViewSize.height),
                            static_cast<std::int16_t>(kDemoViewSize.width)});

    TSphereGrid grid(kFrameEquatorJ2000, kFineSphereColumns, kFineSphereRows, &FineSphereGridTables(), nullptr);
    const LongRect whole {0, 0, kDemoViewSize.height, kDemoViewSize.width};
    // Must come before the tinting, which reads the visible bounds and cells worked out here. The
    // tints in turn come before the grid lines, which would otherwise be painted over.
    grid.ComputeVisibleCells(view, whole, true);
    TintVisibleCells(grid);
    // gSkyPen is shared, so its clip rectangle is set again for each view.
    gSkyPen.SetClipRect(whole);
    GridLineStyle style;
    style.lineColour = kLineColour;
    style.emphasisColour = kEmphasisColour;
    style.spacing = kGridSpacingMedium;
    style.numbers = true;
    // Right ascension: node column c reads c x 24 / 144 hours.
    style.hoursFollowColumns = true;
    style.grid = true;
    style.meridian = true;
    style.equator = true;
    grid.DrawGridLines(view, style);
    const Rect16& bounds = grid.GetVisibleBounds();
    // One is taken from the exclusive ends so that the printed ranges name the last row and column
    // included.
    std::printf("%s: visible rows %d to %d, mask columns %d to %d\n", demo.file, bounds.top, bounds.bottom - 1,
                bounds.left, bounds.right - 1);
    return canvas.SavePng(folder / demo.file);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sky_grid_demo OUTPUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    // With the error code passed in, a failure does not throw; it shows later, when a picture
    // cannot be saved.
    std::filesystem::create_directories(folder, error);
    platform::FileSpec resources;
    resources.path = ORVANTA_BUILT_RESOURCE_FILE;
    const platform::FileRef ref = platform::OpenResourceFile(resources, 1);
    // Without the resource file nothing is drawn, and the result is 1; wrong usage gives 2.
    if (ref <= 0) {
        std::fprintf(stderr, "cannot open %s\n", ORVANTA_BUILT_RESOURCE_FILE);
        return 1;
    }
    int result = 0;
    {
        // The inner block ends the services' life before the resource file is closed below.
        ScopedGraphicsServices services;
        for (const DemoView& demo : kDemoViews) {
            if (!WriteView(demo, folder)) {
                std::fprintf(stderr, "cannot write %s in %s\n", demo.file, folder.c_str());
                // A failed view sets the result, but the remaining views are still attempted.
                result = 1;
            }
        }
    }
    platform::CloseResourceFile(ref);
    return result;
}
