#pragma once

#include <cstdint>
#include <memory>

#include "astro/core/fixed_vector.h"
#include "skydata/layers/catalogue_layer.h"

class ConstellationShapes;
class TConstellationData;
class TConstellationLayerType;
class TConstellationOptions;
class TConstellationSelection;
struct TRGBColour;

// The sky view writes the constellation names just before the first layer
// of this sub-id or more (the planets and later layers), so that the names
// lie over the stars and deep-sky objects but under the planets.
inline constexpr std::int32_t kFirstSubIdOverConstellationNames = 10000;

// The constellations in one sky: boundaries, stick figures, classical
// pictures and names of the constellations that the view's cells of the
// coarse B1875.0 grid list, the highlight of a selected constellation, the
// constellation under a point and Find by name.
class TConstellationLayer : public TCatalogueLayer {
public:
    // Colour modes: the highlight of a selection in the current colour
    // (boundary, figure and name), the highlight in the selection colour
    // (the parts the tool window chose), and the normal drawing in the
    // option set's colours.
    static constexpr std::uint8_t kCurrentColour = 0;
    static constexpr std::uint8_t kToolWindowColours = 1;
    static constexpr std::uint8_t kOptionColours = 2;
    static constexpr std::int32_t kSearchOrder = 2000;
    // More visible cells than this, on a machine with less physical memory
    // than kSmallMachineMemory, load pictures one size smaller.
    static constexpr std::int32_t kManyVisibleCells = 180;
    static constexpr std::int64_t kSmallMachineMemory = 24000000;

    TConstellationLayer(TSkyStateLayersInterface& state, TConstellationLayerType& type);
    ~TConstellationLayer() override;

    // The constellation under the point, at distance 0.
    std::unique_ptr<TSkyObjectSelection> FindObjectAt(TSkyViewLayersInterface& view, Point16 point,
                                                      std::int32_t& distance) override;
    void ResetObjectIterator() override;
    std::unique_ptr<TSkyObjectSelection> NextObject(TFinderInterface& finder) override;
    bool HasSkyObjects() const override;
    // Marks the constellations the visible cells list and draws their
    // shapes; the names wait for DrawLabels.
    void PrepareCatalogue(TSphereGrid& grid, TSkyViewLayersInterface& view, const Rect16& update) override;

    // The constellation holding the J2000.0 direction: the only candidate
    // of its B1875.0 cell, else the first candidate whose boundary holds
    // it, else the last candidate untested; none for a cell whose count
    // code is beyond 3.
    std::unique_ptr<TConstellationSelection> FindConstellationAt(const FixedVector3& direction);
    // Writes the names of the constellations marked in the latest drawing
    // and clears their marks. The sky view calls it once, before the first
    // layer of sub-id 10000 or more, so that names lie over the stars and
    // under the planets.
    void DrawLabels(TSkyViewLayersInterface& view);
    // Draws constellation n as a selection: colour mode 0 draws boundary,
    // figure and name in the current colour; mode 1 the parts the tool
    // window chose, in the selection colour. The options are left as they
    // were.
    void DrawHighlighted(TSkyViewLayersInterface& view, std::int32_t n, std::uint8_t mode);

    // Sets the drawing mark of every candidate of every visible cell;
    // answers the count of visible cells.
    std::int32_t MarkVisible(const TSphereGrid& grid);
    // The shapes of every marked constellation, each handed to the plug-ins'
    // object tests (hidden ones too). 'Plin' when the boundaries or the
    // figures of the chosen style are missing or damaged.
    void DrawMarked(bool qualityFlag);
    // Boundaries, picture and figure of constellation n as the options
    // say; with figure fallback a picture that is not drawn gives way to
    // the figure.
    void DrawConstellation(std::int32_t n, const ConstellationShapes& boundaries, const ConstellationShapes& figures,
                           bool figureFallback, bool qualityFlag);
    // Each edge of constellation n's boundary (B1875.0), along its parallel
    // or as a great-circle chord, through the sky pen.
    void DrawBoundary(const ConstellationShapes& boundaries, std::int32_t n);
    // An edge along a parallel, the shorter way round, in 5-degree steps.
    void DrawParallelArc(const FixedVector3& a, const FixedVector3& b);
    // Any other edge, in as many straight pieces as its length calls for.
    void DrawMeridianEdge(const FixedVector3& a, const FixedVector3& b);
    // 1 to 6 pieces for the squared chord length (1.31): one per 5 degrees
    // up to 25.
    static std::int32_t MeridianPieces(std::int64_t squaredChord);
    // The segments of constellation n's figure (J2000.0) whose ends both
    // project.
    void DrawFigure(const ConstellationShapes& figures, std::int32_t n);
    // The name as the options choose ("Latin", "meaning" or "Latin,
    // meaning"), centred on the label direction.
    void DrawLabel(std::int32_t n);
    // DrawLabel when labels are shown and the zodiac-only rule allows.
    void DrawLabelIfShown(std::int32_t n);

    TConstellationOptions& ConstellationOptions() const;

    std::uint8_t colourMode = kOptionColours;

private:
    // Shapes and label of one constellation, for a highlight.
    void DrawOne(std::int32_t n);
    bool IsHiddenByZodiacRule(std::int32_t n) const;
    // The drawing colour of an element in the current colour mode; false
    // leaves the current colour.
    bool ElementColour(const TRGBColour& optionColour, bool selectionColoured, TRGBColour& colour) const;
    void LineToSky(const FixedVector3& b1875, bool last);

    TConstellationData& data_;
};

// The names of the constellations marked in the view's latest drawing, by
// the state's constellation layer; nothing when the state has none.
void DrawConstellationLabels(TSkyStateLayersInterface& state, TSkyViewLayersInterface& view);
