#include <cstdint>

#include "framework/core/pascal_string.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/text_style.h"
#include "graphics/clipped_pen.h"
#include "graphics/graphics_strings.h"
#include "graphics/grid_line_steps.h"
#include "graphics/ports/sky_view.h"
#include "graphics/sphere_grid.h"

// The meridians and parallels of a sphere grid, with hour and degree labels
// and small marks at the poles.

namespace {

// Labels sit this far right of the node they belong to; the second line
// drops by this many pixels at label scale 1.
constexpr std::int16_t kLabelGap = 3;
constexpr double kLabelDrop = 11.0;
// Labels only on meridians of mask columns and rows that are multiples of
// these.
constexpr std::int16_t kLabelColumnMultiple = 6;
constexpr std::int16_t kLabelRowMultiple = 4;
// Keeps an hour that lies on a whole number from truncating below it.
constexpr double kHourNudge = 0.00001;
constexpr double kHoursPerTurn = 24.0;
constexpr double kDegreesPoleToPole = 180.0;
constexpr double kDegreesAtNorthPole = 90.0;

// The pole marks: triangles with corners about 0.0085 radian from each pole.
constexpr Fract31 kPoleMarkOffset = 12884901;   // 0.006
constexpr Fract31 kNorthMarkZ = 2147406336;      // 0.99996
constexpr Fract31 kSouthMarkZ = -2147406336;

// The texts a meridian segment is labelled with.
struct GridSegmentLabels {
    LPascalString255 hours;
    LPascalString255 latitude;
    std::int16_t drop = 0;
};

// The first multiple of the step that is not below `first`.
std::int32_t FirstMultipleFrom(std::int32_t first, std::int32_t step)
{
    return first <= 0 ? 0 : (first + step - 1) / step * step;
}

// The hour text of a node column with its suffix.
LPascalString255 HourText(std::int16_t column, double hoursPerColumn, bool hoursFollowColumns,
                          const LPascalString255& suffix)
{
    auto hour = static_cast<std::int32_t>(column * hoursPerColumn + kHourNudge);
    if (!hoursFollowColumns) {
        hour = static_cast<std::int32_t>(kHoursPerTurn) - (hour == 0 ? static_cast<std::int32_t>(kHoursPerTurn) : hour);
    }
    LPascalString255 text(hour);
    text.Append(suffix);
    return text;
}

// Draws the hour text right of the sky pen's current point and the latitude
// text below it.
void DrawSegmentLabels(const GridSegmentLabels& labels)
{
    const Point16 at = ClampPointTo16(gSkyPen.GetCurrentPoint());
    const auto h = static_cast<std::int16_t>(at.h + kLabelGap);
    gDrawContext.MoveTo(h, at.v);
    gDrawContext.DrawString(labels.hours.RawString());
    gDrawContext.MoveTo(h, static_cast<std::int16_t>(at.v + labels.drop));
    gDrawContext.DrawString(labels.latitude.RawString());
}

// One segment of a line from node `from` to node `to`: a move to `from`
// first when the pen is lifted, then a line to `to` when it projects and a
// move to it when it does not. Labels, when given, go at `from` before the
// line.
void DrawLineSegment(TSphereGrid& grid, GridCell from, GridCell to, bool& penLifted,
                     const GridSegmentLabels* labels)
{
    LongPoint point;
    if (penLifted) {
        grid.CachedNodePosition(from.column, from.row, point);
        gSkyPen.SetCurrentPoint(point);
    }
    if (grid.CachedNodePosition(to.column, to.row, point)) {
        if (labels != nullptr) {
            DrawSegmentLabels(*labels);
        }
        gSkyPen.LineTo(point);
    } else {
        gSkyPen.SetCurrentPoint(point);
    }
    penLifted = false;
}

// The current point moves to the direction, or draws to it when it
// projects and `draw` is set; whether it projected.
bool PoleMarkCorner(TSphereGrid& grid, const FixedVector3& direction, bool draw)
{
    LongPoint point;
    const bool projects = grid.ProjectDirection(direction, point);
    if (projects && draw) {
        gSkyPen.LineTo(point);
    } else {
        gSkyPen.SetCurrentPoint(point);
    }
    return projects;
}

void DrawPoleMarks(TSphereGrid& grid)
{
    const Fract31 poles[2][2] = {{kFract31One, kNorthMarkZ}, {kFract31MinusOne, kSouthMarkZ}};
    for (const auto& [poleZ, markZ] : poles) {
        const FixedVector3 pole {0, 0, poleZ};
        const bool poleProjects = PoleMarkCorner(grid, pole, false);
        PoleMarkCorner(grid, {-kPoleMarkOffset, kPoleMarkOffset, markZ}, true);
        PoleMarkCorner(grid, {-kPoleMarkOffset, -kPoleMarkOffset, markZ}, true);
        if (poleProjects) {
            PoleMarkCorner(grid, pole, true);
        }
    }
}

// Emphasised lines take the emphasis colour, and the print pen size while
// printing.
void BeginEmphasis(const TSkyViewGraphicsInterface& view, const GridLineStyle& style)
{
    gDrawContext.SetForeColor(style.emphasisColour);
    if (view.IsPrinting()) {
        const auto size = static_cast<std::int16_t>(view.GetPrintPenSize());
        gDrawContext.SetPenSize(size, size);
    }
}

void EndEmphasis(const GridLineStyle& style)
{
    gDrawContext.SetForeColor(style.lineColour);
    gDrawContext.ResetPen();
}

} // namespace

void TSphereGrid::DrawGridLines(const TSkyViewGraphicsInterface& view, const GridLineStyle& style)
{
    gDrawContext.SetForeColor(style.lineColour);
    GridSegmentLabels labels;
    labels.drop = static_cast<std::int16_t>(kLabelDrop * view.GetLabelScale());
    // The suffixes are read once for all the labels of the drawing.
    LPascalString255 hourSuffix;
    LPascalString255 degreeSuffix;
    if (style.numbers) {
        LTextStyle textStyle;
        textStyle.UseApplicationFont();
        textStyle.ApplyScaled(view.GetLabelScale());
        hourSuffix = LPascalString255(kGridLabelTexts, kHourSuffixText);
        degreeSuffix = LPascalString255(kGridLabelTexts, kDegreeSuffixText);
    }
    const std::int16_t columns = GetColumns();
    const std::int16_t rows = GetRows();
    const double degreesPerRow = kDegreesPoleToPole / rows;
    const double hoursPerColumn = kHoursPerTurn / columns;
    SetProjection(view);
    GridLineStepSet steps;
    if (!GridLineSteps(*this, style.spacing, steps)) {
        return;
    }
    const Rect16 bounds = GetVisibleBounds();
    bool emphasisDrawn = false;

    if (style.grid || style.meridian) {
        const std::int16_t polarRows = steps.rowStep;
        const auto innerRows = static_cast<std::int16_t>(steps.innerZone * steps.rowStep);
        for (std::int32_t k = FirstMultipleFrom(bounds.left, steps.columnStep); k < bounds.right;
             k += steps.columnStep) {
            const auto column = static_cast<std::int16_t>(k % columns);
            std::int32_t previous = k - 1;
            if (previous < bounds.left) {
                previous += columns;
            }
            const bool hasPrevious = previous < bounds.right;
            const bool emphasis = style.meridian && column == 0;
            if (!style.grid && !emphasis) {
                continue;
            }
            if (emphasis) {
                BeginEmphasis(view, style);
                emphasisDrawn = true;
            }
            if (style.numbers) {
                labels.hours = HourText(column, hoursPerColumn, style.hoursFollowColumns, hourSuffix);
            }
            bool penLifted = true;
            for (std::int16_t g = bounds.top; g < bounds.bottom; ++g) {
                const bool nearPole = g < polarRows || g >= rows - polarRows;
                const bool innerZone = g < innerRows || g >= rows - innerRows;
                const bool visible = IsCellVisible(static_cast<std::int16_t>(k), g) ||
                                     (hasPrevious && IsCellVisible(static_cast<std::int16_t>(previous), g));
                if ((nearPole && column % steps.polarModulus != 0) ||
                    (innerZone && column % steps.innerModulus != 0) || !visible) {
                    penLifted = true;
                    continue;
                }
                const bool labelled = style.numbers && g != 0 && g % steps.rowStep == 0 &&
                                      g % kLabelRowMultiple == 0 && k % kLabelColumnMultiple == 0;
                if (labelled) {
                    labels.latitude = LPascalString255(static_cast<std::int32_t>(kDegreesAtNorthPole - degreesPerRow * g));
                    labels.latitude.Append(degreeSuffix);
                }
                DrawLineSegment(*this, {g, column}, {static_cast<std::int16_t>(g + 1), column}, penLifted,
                                labelled ? &labels : nullptr);
            }
            if (emphasisDrawn) {
                EndEmphasis(style);
            }
        }
    }

    if (style.grid || style.equator) {
        for (std::int32_t g = FirstMultipleFrom(bounds.top, steps.rowStep); g < bounds.bottom;
             g += steps.rowStep) {
            const auto row = static_cast<std::int16_t>(g);
            const bool emphasis = style.equator && row == rows / 2;
            if (!style.grid && !emphasis) {
                continue;
            }
            if (emphasis) {
                BeginEmphasis(view, style);
                emphasisDrawn = true;
            }
            bool penLifted = true;
            for (std::int16_t k = bounds.left; k < bounds.right; ++k) {
                if (!IsCellVisible(k, row) && !(row > 0 && IsCellVisible(k, static_cast<std::int16_t>(row - 1)))) {
                    penLifted = true;
                    continue;
                }
                const auto column = static_cast<std::int16_t>(k % columns);
                DrawLineSegment(*this, {row, column}, {row, static_cast<std::int16_t>((column + 1) % columns)},
                                penLifted, nullptr);
            }
            if (emphasisDrawn) {
                EndEmphasis(style);
            }
        }
    }

    if (style.meridian) {
        gDrawContext.SetForeColor(style.emphasisColour);
        DrawPoleMarks(*this);
    }
}
