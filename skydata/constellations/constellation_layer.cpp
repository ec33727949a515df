/*
 * Draws the constellations' boundaries, pictures, stick figures and names, and finds the
 * constellation at a screen point or by a search text. A drawing pass marks the constellations
 * that the visible grid cells can hold, draws every marked one and leaves the marks set; the later
 * label pass writes the names and clears them, so labels must follow the drawing. The marks and
 * the find position live in the data object borrowed from the layer type, not in the layer.
 * Highlighting draws a single constellation without marks, by changing the layer's own options and
 * colour mode for the duration of the call. Boundary points and cell lookups use B1875.0, while
 * figures, labels and the projection use J2000.0.
 */
#include "skydata/constellations/constellation_layer.h"

#include <cmath>
#include <cstdlib>

#include "astro/core/fixed_scalar.h"
#include "astro/core/truncation.h"
#include "astro/ports/selection_style.h"
#include "astro/frame_codes.h"
#include "astro/sky_projection.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/text_layout.h"
#include "graphics/clipped_pen.h"
#include "graphics/drawing_utilities.h"
#include "graphics/offscreen_image.h"
#include "graphics/sphere_grid.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/four_cc.h"
#include "skydata/constellations/constellation_data.h"
#include "skydata/constellations/constellation_layer_type.h"
#include "skydata/constellations/constellation_options.h"
#include "skydata/constellations/constellation_precession.h"
#include "skydata/constellations/constellation_selection.h"
#include "skydata/ports/memory_status.h"
#include "skydata/ports/plug_ins.h"
#include "skydata/ports/sky_state.h"
#include "skydata/ports/sky_view.h"

namespace {

// The plug-ins' record code of a zodiac constellation.
constexpr std::uint32_t kZodiacRecordCode = platform::MakeFourCC("Zodi");
constexpr TRGBColour kConstellationPrinterBlack{0, 0, 0};
// Angles in 16.16 radians: pi rounded up, a whole turn, and the 5-degree
// step of a parallel arc.
constexpr Fixed16 kHalfTurn = 205889;
constexpr Fixed16 kWholeTurn = 411776;
constexpr std::int32_t kArcStep = 5719;
// The cosine and sine of 5 degrees (1.31).
constexpr Fract31 kArcStepCosine = 2139311823;
constexpr Fract31 kArcStepSine = 187165532;
// The squared chords (1.31) of 5, 10, 15, 20 and 25 degrees: the meridian
// pieces' limits. The first three are strict, the last two inclusive.
constexpr std::int64_t kChordFivePieces = 16354018;
constexpr std::int64_t kChordTenPieces = 65416074;
constexpr std::int64_t kChordFifteenPieces = 147186166;
constexpr std::int64_t kChordTwentyPieces = 261664295;
constexpr std::int64_t kChordTwentyFivePieces = 408850461;
// The label is centred on its point.
constexpr std::int16_t kCentredText = 2;
// The index record field of each figure style's list.
constexpr std::int32_t kTavFiguresField = 1;
constexpr std::int32_t kAstronomicalFiguresField = 2;

// Turns a 16.16 angle into a 16.16 count of 5-degree steps. 30 degrees is 34315, and 34315 * 65536
// / 5719 is about 6.0002 in 16.16, which the caller rounds to 6. The product alone exceeds 32
// bits, hence the double.
Fixed16 ArcSteps(Fixed16 d)
{
    // d reaches 205,889: a 32-bit ratio, never one of narrowed operands.
    return TruncateToInt32(static_cast<double>(d) * 65536.0 / kArcStep);
}

LongRect ImageBounds(const TOffscreenImage& image)
{
    const platform::ToolboxRect& frame = image.GetFrame();
    return LongRect(frame.top, frame.left, frame.bottom, frame.right);
}

// Restores the options' five drawing flags and the colour mode when a
// highlight ends, also by an exception.
class HighlightFlags {
public:
    // The values are copied here, so the object must be built before the caller changes an option
    // or the colour mode; anything changed earlier would be restored as if it were the user's
    // setting.
    HighlightFlags(TConstellationOptions& options, std::uint8_t& colourMode)
        : options_(options), colourMode_(colourMode), savedMode_(colourMode), zodiacOnly_(options.zodiacOnly),
          boundaries_(options.boundaries), figures_(options.figures), labels_(options.labelsShown),
          pictures_(options.pictures)
    {
    }
    // A copy would write the saved values back a second time, perhaps after the options had been
    // changed again.
    HighlightFlags(const HighlightFlags&) = delete;
    HighlightFlags& operator=(const HighlightFlags&) = delete;
    ~HighlightFlags()
    {
        options_.zodiacOnly = zodiacOnly_;
        options_.boundaries = boundaries_;
        options_.figures = figures_;
        options_.labelsShown = labels_;
        options_.pictures = pictures_;
        colourMode_ = savedMode_;
    }

private:
    // References to the live settings; both must outlive this object because the destructor writes
    // through them.
    TConstellationOptions& options_;
    std::uint8_t& colourMode_;
    std::uint8_t savedMode_;
    bool zodiacOnly_;
    bool boundaries_;
    bool figures_;
    bool labels_;
    bool pictures_;
};

// The boundaries and the figures of the chosen style, checked and held for
// one drawing; damaged or missing resources throw the out-of-resources code.
class DrawingShapes {
public:
    // A style value other than the astronomical one selects Tav's figures. The resource id and the
    // index field must change together, since the field holds the offsets into that very resource.
    DrawingShapes(std::uint8_t figureStyle, std::span<const std::uint8_t> index)
        : figures(figureStyle != kAstronomicalFigureStyle ? kTavFiguresResource : kAstronomicalFiguresResource,
                  figureStyle != kAstronomicalFigureStyle ? kTavFiguresField : kAstronomicalFiguresField, index),
          boundaries(kBoundariesResource, 0, index)
    {
        // Both resources are required even if the options show just one of them, so a damaged
        // figure list also stops a drawing of boundaries alone.
        if (!figures.IsValid() || !boundaries.IsValid()) {
            platform::ThrowCode(platform::kCodeOutOfResources);
        }
    }

    const ConstellationShapes figures;
    const ConstellationShapes boundaries;
};

} // namespace

// The layer keeps a reference to the type's data, so the type must outlive it, and layers made
// from the same type share the marks and the find position.
TConstellationLayer::TConstellationLayer(TSkyStateLayersInterface& state, TConstellationLayerType& type)
    : TCatalogueLayer(state, type, kFrameEquatorJ2000, true), data_(type.GetData())
{
    // The grid borrows the cosine and sine tables held by the data. FindConstellationAt takes the
    // first catalogue grid, so this one has to stay at the front, with the same 60 by 45 cells as
    // the cell index.
    AddCatalogueGrid(std::make_unique<TSphereGrid>(kFrameEquatorJ2000, kConstellationGridColumns,
                                                   kConstellationGridRows, &data_.GetGridTables(), nullptr));
    searchOrder = kSearchOrder;
    options = std::make_unique<TConstellationOptions>();
}

TConstellationLayer::~TConstellationLayer() = default;

TConstellationOptions& TConstellationLayer::ConstellationOptions() const
{
    // The unchecked cast relies on the constructor's choice of options object; replacing it with
    // another type would break every caller.
    return static_cast<TConstellationOptions&>(*options);
}

// The view is attached first because the projection used for the conversion belongs to it. The
// distance is set to 0 in every case, also when no constellation is returned.
std::unique_ptr<TSkyObjectSelection> TConstellationLayer::FindObjectAt(TSkyViewLayersInterface& hitView, Point16 point,
                                                                       std::int32_t& distance)
{
    AttachToView(hitView);
    FixedVector3 direction{};
    projection->ScreenToSky(point, kFrameEquatorJ2000, direction);
    distance = 0;
    return FindConstellationAt(direction);
}

std::unique_ptr<TConstellationSelection> TConstellationLayer::FindConstellationAt(const FixedVector3& direction)
{
    // The matrix leads from B1875.0 to J2000.0; as a rotation its transpose is its inverse, so
    // this goes the other way, into the frame of the boundaries and the cell index.
    const FixedVector3 b1875 = FixedTransposedMatrixTimesVector(kPrecessionB1875ToJ2000, direction);
    const GridCell cell = catalogueGrids.front()->CellOfDirection(b1875);
    const ConstellationCell candidates = data_.GetCellCandidates(cell.column, cell.row);
    // The code also serves as the index of the last candidate, so a larger one would run past the
    // four entries.
    if (candidates.countCode > kLargestCandidateCode) {
        return nullptr;
    }
    // The last candidate wins by elimination and is never tested. With count code 2 there are
    // three candidates: 0 and 1 are tested against their boundaries, and if neither contains the
    // direction, 2 is the answer. It is also the answer when the boundary resource is invalid. A
    // cell with one candidate needs no boundaries, so they are not loaded for it.
    std::int32_t winner = candidates.candidates.at(candidates.countCode);
    if (candidates.countCode > 0) {
        const ConstellationShapes boundaries(kBoundariesResource, 0, data_.IndexBytes());
        for (std::uint8_t k = 0; k < candidates.countCode; ++k) {
            if (boundaries.IsValid() &&
                TConstellationData::ContainsB1875(b1875, candidates.candidates.at(k), boundaries)) {
                winner = candidates.candidates.at(k);
                break;
            }
        }
    }
    if (winner >= kConstellationAreaCount) {
        return nullptr;
    }
    return std::make_unique<TConstellationSelection>(winner);
}

void TConstellationLayer::ResetObjectIterator()
{
    data_.findPosition = 0;
}

std::unique_ptr<TSkyObjectSelection> TConstellationLayer::NextObject(TFinderInterface& finder)
{
    // A finder for another category gets nothing and leaves the find position where it was.
    if (!layerType->IsFindCategory(finder)) {
        return nullptr;
    }
    const TConstellationOptions& set = ConstellationOptions();
    return data_.FindNextByName(set.astronomicalNames, set.commonNames, finder);
}

bool TConstellationLayer::HasSkyObjects() const
{
    return true;
}

void TConstellationLayer::PrepareCatalogue(TSphereGrid& grid, TSkyViewLayersInterface& /*view*/,
                                           const Rect16& /*update*/)
{
    // Marking must come first, as DrawMarked goes by the marks alone. The flag is raised when many
    // cells are visible on a machine known to have little memory; it ends up as an argument of the
    // picture drawing.
    const std::int32_t visibleCells = MarkVisible(grid);
    DrawMarked(visibleCells > kManyVisibleCells && gMemoryStatusKnown && gTotalPhysicalMemory < kSmallMachineMemory);
}

// Sets a mark for every candidate of every visible cell, so a constellation can be marked although
// only a neighbour is in view. Marks are added, not reset, here. The result counts visible cells,
// including those whose candidates are skipped.
std::int32_t TConstellationLayer::MarkVisible(const TSphereGrid& grid)
{
    const Rect16& bounds = grid.GetVisibleBounds();
    std::int32_t count = 0;
    for (std::int16_t row = bounds.top; row < bounds.bottom; ++row) {
        for (std::int16_t column = bounds.left; column < bounds.right; ++column) {
            if (!grid.IsCellVisible(column, row)) {
                continue;
            }
            ++count;
            // The visible range can run past the last column where the view crosses 0h, so column
            // 62 reads cell 2. The visibility test above takes the unwrapped number.
            const ConstellationCell cell = data_.GetCellCandidates(column % kConstellationGridColumns, row);
            if (cell.countCode > kLargestCandidateCode) {
                continue;
            }
            // The loop includes the count code itself, because code 0 stands for one candidate and
            // 3 for four.
            for (std::uint8_t k = 0; k <= cell.countCode; ++k) {
                data_.marks.at(cell.candidates.at(k)) = 1;
            }
        }
    }
    return count;
}

void TConstellationLayer::DrawMarked(bool qualityFlag)
{
    PlugInObjectRecord record;
    InitPlugInObjectRecord(record);
    record.layerId = kConstellationLayerId;
    // Loaded once for the whole loop and held until it ends. If this throws, nothing has been
    // drawn and the marks are still set.
    const DrawingShapes shapes(ConstellationOptions().figureStyle, data_.IndexBytes());
    const ConstellationShapes& figures = shapes.figures;
    const ConstellationShapes& boundaries = shapes.boundaries;
    TPlugInManagerInterface* plugIns = ActiveObjectTests();
    for (std::int32_t n = 0; n < kConstellationAreaCount; ++n) {
        if (data_.marks.at(static_cast<std::size_t>(n)) == 0) {
            continue;
        }
        const FixedVector3 label = data_.GetLabelDirection(n);
        record.direction[0] = label.x;
        record.direction[1] = label.y;
        record.direction[2] = label.z;
        record.identityCode = TConstellationSelection::kIdentityBase | static_cast<std::uint32_t>(n);
        record.catalogueNumber = n;
        record.kind = data_.IsZodiac(n) ? static_cast<std::int32_t>(kZodiacRecordCode) : 0;
        LongPoint point;
        if (projection != nullptr && projection->SkyToScreenLong(kFrameEquatorJ2000, label, point)) {
            record.screenV = static_cast<std::int16_t>(point.v);
            record.screenH = static_cast<std::int16_t>(point.h);
        }
        DrawConstellation(n, boundaries, figures, false, qualityFlag);
        // The plug-ins are called after the drawing, and for each marked constellation, even one
        // that DrawConstellation passed over because of the zodiac option.
        if (plugIns != nullptr) {
            plugIns->TestDrawnObject(record);
        }
    }
}

bool TConstellationLayer::IsHiddenByZodiacRule(std::int32_t n) const
{
    return ConstellationOptions().zodiacOnly && !data_.IsZodiac(n);
}

// Chooses the colour of one element; false means that the caller must keep the current pen colour,
// and colour is then untouched. The order matters: a printer without colour gets black before the
// colour mode is looked at. The selection colour applies to boundaries and labels, whose callers
// pass true, but not to figures.
bool TConstellationLayer::ElementColour(const TRGBColour& optionColour, bool selectionColoured,
                                        TRGBColour& colour) const
{
    if (view != nullptr && view->IsPrinting() && !view->IsColourPrinter()) {
        colour = kConstellationPrinterBlack;
        return true;
    }
    if (colourMode == kCurrentColour) {
        return false;
    }
    if (colourMode == kToolWindowColours && selectionColoured) {
        colour = CurrentSelectionColour();
        return true;
    }
    colour = optionColour;
    return true;
}

void TConstellationLayer::DrawConstellation(std::int32_t n, const ConstellationShapes& boundaries,
                                            const ConstellationShapes& figures, bool figureFallback,
                                            bool qualityFlag)
{
    if (IsHiddenByZodiacRule(n)) {
        return;
    }
    const TConstellationOptions& set = ConstellationOptions();
    const bool printing = view != nullptr && view->IsPrinting();
    const bool chart = printing || (view != nullptr && view->IsChartView());
    const double printScale = view != nullptr ? view->GetPrintScale() : 1.0;
    TRGBColour colour;
    if (set.boundaries) {
        if (ElementColour(set.BoundaryColour(chart), true, colour)) {
            gDrawContext.SetForeColor(colour);
        }
        // On paper the lines are widened by the print scale: at 4.0 the boundary pen is 4 and the
        // figure pen 2. The pen goes back to 1 after each element so that the width does not leak
        // into later drawing.
        if (printing) {
            const auto r = static_cast<std::int16_t>(printScale);
            gDrawContext.SetPenSize(r, r);
        }
        DrawBoundary(boundaries, n);
        gDrawContext.SetPenSize(1, 1);
    }
    bool pictureFailed = false;
    if (set.pictures) {
        // The tests run from left to right, so the image is dereferenced only when there is one.
        // On charts and in print no picture is tried and it counts as failed.
        pictureFailed = chart || image == nullptr ||
                        !data_.pictures.DrawPicture(n, *projection, *image, ImageBounds(*image), set.quality,
                                                    set.brightness, qualityFlag);
    }
    // The fallback draws the figure in place of a picture that could not be shown. DrawOne asks
    // for it; the normal pass does not, and there a failed picture leaves a gap.
    if (set.figures || (pictureFailed && figureFallback)) {
        if (ElementColour(set.FigureColour(chart), false, colour)) {
            gDrawContext.SetForeColor(colour);
        }
        // Below a scale of 2 the half would truncate to a pen of size 0, so the pen stays at 1.
        if (printing && printScale >= 2.0) {
            const auto r2 = static_cast<std::int16_t>(printScale / 2.0);
            gDrawContext.SetPenSize(r2, r2);
        }
        DrawFigure(figures, n);
        gDrawContext.SetPenSize(1, 1);
    }
}

// Takes a B1875.0 direction and rotates it to J2000.0 before projecting. The first point of an
// edge moves the pen without drawing, and no line is drawn to a direction that does not project.
void TConstellationLayer::LineToSky(const FixedVector3& b1875, bool first)
{
    LongPoint point;
    const bool projects =
        projection->SkyToScreenLong(kFrameEquatorJ2000, FixedMatrixTimesVector(kPrecessionB1875ToJ2000, b1875), point);
    if (first || !projects) {
        gSkyPen.SetCurrentPoint(point);
    } else {
        gSkyPen.LineTo(point);
    }
}

void TConstellationLayer::DrawBoundary(const ConstellationShapes& boundaries, std::int32_t n)
{
    const std::uint32_t count = boundaries.Count(n);
    if (count == 0) {
        return;
    }
    const FixedVector3 first = boundaries.Direction(n, 0);
    FixedVector3 a = first;
    // Running up to count itself closes the polygon: with three points the edges are 0-1, 1-2 and
    // 2-0.
    for (std::uint32_t k = 1; k <= count; ++k) {
        const FixedVector3 b = k < count ? boundaries.Direction(n, k) : first;
        // The difference is taken in 64 bits because two 1.31 values of opposite sign can differ
        // by more than 32 bits hold.
        if (std::abs(std::int64_t{a.z} - b.z) > kParallelEdgeZTolerance) {
            DrawMeridianEdge(a, b);
        } else {
            DrawParallelArc(a, b);
        }
        a = b;
    }
}

// Follows the parallel by turning the start point about the z axis in 5-degree steps. The turn
// always increases the angle, so the ends are swapped where needed to start at the one from which
// the shorter arc runs that way.
void TConstellationLayer::DrawParallelArc(const FixedVector3& a, const FixedVector3& b)
{
    const Fixed16 angleA = FixedAtan2(a.x, a.y);
    const Fixed16 angleB = FixedAtan2(b.x, b.y);
    Fixed16 d = angleB - angleA;
    FixedVector3 start = a;
    FixedVector3 end = b;
    if (std::abs(d) < kHalfTurn) {
        if (angleB < angleA) {
            start = b;
            end = a;
        }
    } else if (d < 0) {
        // The arc crosses the half-turn seam. From 170 to -170 degrees d is -340, which becomes
        // 20, and a remains the start. In the opposite direction d is 340, the ends are swapped
        // and d becomes -20; its sign no longer matters for the step count.
        d += kWholeTurn;
    } else {
        start = b;
        end = a;
        d -= kWholeTurn;
    }
    // The count is rounded and the last piece takes up the remainder: an arc of 13 degrees gives 3
    // pieces of 5, 5 and 3 degrees, one of 12 gives 2 of 5 and 7.
    const std::int32_t steps = std::abs(RoundFixedToInt(ArcSteps(d)));
    LineToSky(start, true);
    FixedVector3 current = start;
    for (std::int32_t i = 1; i < steps; ++i) {
        // Both products need the old x and y, so the new values are stored only after both are
        // computed. z is left alone, which keeps the point on its parallel.
        const Fract31 x = MultiplyFract31(current.x, kArcStepCosine) - MultiplyFract31(current.y, kArcStepSine);
        const Fract31 y = MultiplyFract31(current.y, kArcStepCosine) + MultiplyFract31(current.x, kArcStepSine);
        current.x = x;
        current.y = y;
        LineToSky(current, false);
    }
    // Ends on the stored vertex rather than a turned point, so rounding leaves no gap to the next
    // edge.
    LineToSky(end, false);
}

// Picks the number of straight pieces, about one per 5 degrees. A 12-degree edge has a squared
// chord near 93.9 million, which is below the 15-degree limit and gives 3. Edges beyond 25 degrees
// stay at 6, however long.
std::int32_t TConstellationLayer::MeridianPieces(std::int64_t squaredChord)
{
    if (squaredChord < kChordFivePieces) {
        return 1;
    }
    if (squaredChord < kChordTenPieces) {
        return 2;
    }
    if (squaredChord < kChordFifteenPieces) {
        return 3;
    }
    if (squaredChord <= kChordTwentyPieces) {
        return 4;
    }
    if (squaredChord <= kChordTwentyFivePieces) {
        return 5;
    }
    return 6;
}

void TConstellationLayer::DrawMeridianEdge(const FixedVector3& a, const FixedVector3& b)
{
    const FixedVector3 chord = FixedSubtractVectors(b, a);
    // The sum is built in 64 bits, since three 1.31 squares together can exceed the 32-bit range.
    const std::int32_t pieces =
        MeridianPieces(std::int64_t{MultiplyFract31(chord.x, chord.x)} + MultiplyFract31(chord.y, chord.y) +
                       MultiplyFract31(chord.z, chord.z));
    LineToSky(a, true);
    const std::int32_t step = kFract31One / pieces;
    for (std::int32_t i = 1; i < pieces; ++i) {
        // The weights t and rest add up to exactly one. With 3 pieces t is about 1/3 and then 2/3.
        // The points lie on the straight chord and are not stretched back to unit length.
        const Fract31 t = i * step;
        const Fract31 rest = kFract31One - t;
        LineToSky(FixedVector3{MultiplyFract31(t, b.x) + MultiplyFract31(rest, a.x),
                               MultiplyFract31(t, b.y) + MultiplyFract31(rest, a.y),
                               MultiplyFract31(t, b.z) + MultiplyFract31(rest, a.z)},
                  false);
    }
    LineToSky(b, false);
}

void TConstellationLayer::DrawFigure(const ConstellationShapes& figures, std::int32_t n)
{
    const std::uint32_t count = figures.Count(n);
    // The list holds pairs, each a separate stroke: 0-1, 2-3 and so on. Writing k + 1 < count
    // rather than subtracting from the unsigned count keeps an empty list from wrapping round. A
    // stroke is dropped when either end does not project.
    for (std::uint32_t k = 0; k + 1 < count; k += 2) {
        LongPoint from;
        if (!projection->SkyToScreenLong(kFrameEquatorJ2000, figures.Direction(n, k), from)) {
            continue;
        }
        gSkyPen.SetCurrentPoint(from);
        LongPoint to;
        if (projection->SkyToScreenLong(kFrameEquatorJ2000, figures.Direction(n, k + 1), to)) {
            gSkyPen.LineTo(to);
        }
    }
}

void TConstellationLayer::DrawLabel(std::int32_t n)
{
    const TConstellationOptions& set = ConstellationOptions();
    LPascalString255 text;
    if (set.astronomicalNames) {
        data_.GetName(n, text);
    }
    // The separator is added only between two names; with one kind shown the text is that name
    // alone.
    if (set.astronomicalNames && set.commonNames) {
        text.Append(", ", 2);
    }
    if (set.commonNames) {
        LPascalString255 meaning;
        data_.GetMeaning(n, meaning);
        text.Append(meaning);
    }
    const bool chart = view != nullptr && (view->IsPrinting() || view->IsChartView());
    TRGBColour colour;
    if (ElementColour(set.LabelColour(chart), true, colour)) {
        gDrawContext.SetForeColor(colour);
    }
    Point16 point;
    if (projection->SkyToScreenShort(kFrameEquatorJ2000, data_.GetLabelDirection(n), point)) {
        DrawPStringAligned(point.h, point.v, text, kCentredText);
    }
}

void TConstellationLayer::DrawLabelIfShown(std::int32_t n)
{
    if (ConstellationOptions().labelsShown && !IsHiddenByZodiacRule(n)) {
        DrawLabel(n);
    }
}

void TConstellationLayer::DrawLabels(TSkyViewLayersInterface& drawnView)
{
    AttachToView(drawnView);
    ApplyLabelFont(drawnView.GetLabelScale());
    // A mark is cleared even if the label is switched off or hidden by the zodiac option.
    // Otherwise it would survive into the next pass and draw a constellation that has left the
    // view.
    for (std::int32_t n = 0; n < kConstellationAreaCount; ++n) {
        if (data_.marks.at(static_cast<std::size_t>(n)) != 0) {
            DrawLabelIfShown(n);
            data_.marks.at(static_cast<std::size_t>(n)) = 0;
        }
    }
}

void TConstellationLayer::DrawHighlighted(TSkyViewLayersInterface& drawnView, std::int32_t n, std::uint8_t mode)
{
    if (n < 0 || n >= kConstellationAreaCount) {
        return;
    }
    AttachToView(drawnView);
    ApplyLabelFont(drawnView.GetLabelScale());
    TConstellationOptions& set = ConstellationOptions();
    // Must stand before the first change below. It restores the settings on return and also when
    // DrawOne throws for missing shapes.
    const HighlightFlags saved(set, colourMode);
    // The selected constellation is to appear even if the zodiac option would hide it.
    set.zodiacOnly = false;
    // In the current colour the outline parts and the name are all drawn, without the picture; in
    // other modes the parts chosen for selections decide.
    if (mode == kCurrentColour) {
        set.boundaries = true;
        set.figures = true;
        set.labelsShown = true;
        set.pictures = false;
    } else {
        const SelectedConstellationParts parts = CurrentSelectedConstellationParts();
        set.boundaries = parts.boundary;
        set.figures = parts.figure;
        set.labelsShown = parts.name;
        set.pictures = parts.picture;
    }
    colourMode = mode;
    try {
        image = &drawnView.GetOffscreenImage();
    } catch (const platform::CodeException&) {
        // Without an offscreen image the highlight still goes on: DrawConstellation counts the
        // picture as failed and draws the figure instead.
        image = nullptr;
    }
    DrawOne(n);
}

void TConstellationLayer::DrawOne(std::int32_t n)
{
    const DrawingShapes shapes(ConstellationOptions().figureStyle, data_.IndexBytes());
    const ConstellationShapes& figures = shapes.figures;
    const ConstellationShapes& boundaries = shapes.boundaries;
    DrawConstellation(n, boundaries, figures, true, false);
    DrawLabelIfShown(n);
}

void DrawConstellationLabels(TSkyStateLayersInterface& state, TSkyViewLayersInterface& view)
{
    // The cast yields null both for an absent layer and for one of another type, and then no
    // labels are written and no marks cleared.
    if (auto* constellations = dynamic_cast<TConstellationLayer*>(state.FindLayerEntry(kConstellationLayerId))) {
        constellations->DrawLabels(view);
    }
}
