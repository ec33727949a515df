#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/pascal_string.h"
#include "platform/rgb_colour.h"
#include "skydata/layers/catalogue_layer.h"
#include "skydata/layers/sky_layer_type.h"

class TGuideOptions;

// The pole labels of the guides: STR# 10014.
inline constexpr std::int16_t kGuideLabelTexts = 10014;
// The red of the pole markers.
inline constexpr TRGBColour kPoleMarkerColour {0xFFFF, 0, 0};

// One coordinate guide in one sky: a catalogue layer whose only grid is a
// 144 x 72 sphere grid of 2.5-degree cells in the guide's frame, without a
// catalogue. Drawing computes the grid's visible cells and then draws the
// guide's grid lines, pole markers and reference plane.
class TGuidesLayer : public TCatalogueLayer {
public:
    static constexpr std::int16_t kGridColumns = 144;
    static constexpr std::int16_t kGridRows = 72;
    // The reference plane: 15 x 15 points, 10 shades.
    static constexpr int kPlaneHalfSteps = 7;
    static constexpr int kPlaneShades = 10;

    // Draws the guide: grid lines, pole markers and reference plane as its
    // set asks.
    void PrepareCatalogue(TSphereGrid& grid, TSkyViewLayersInterface& view, const Rect16& update) override;

    // The grid's meridians and parallels through the sphere grid.
    virtual void DrawGridLines(TSphereGrid& grid, TSkyViewLayersInterface& view);
    // A red cross with its label at each pole inside the update rectangle,
    // north first.
    virtual void DrawPoleMarkers(const Rect16& update);
    // A 15 x 15 grid in the frame's fundamental plane around its origin,
    // seen in perspective from the observer and fading with distance; an
    // observer at the origin sees nothing.
    virtual void DrawReferencePlane(TSkyViewLayersInterface& view);

    // Black on a printer without colour; the chart copy when printing or in
    // chart colours; otherwise the grid colour.
    TRGBColour GetGridColour(const TSkyViewLayersInterface& view) const;
    // The chart copy when printing or in chart colours, else the emphasis
    // colour.
    TRGBColour GetEmphasisColour(const TSkyViewLayersInterface& view) const;

    TGuideOptions& Guide() const { return *guide_; }

    // Set: hours follow the node columns; clear (Local guides): they run
    // the other way.
    std::uint8_t labelDirection = 1;
    LPascalString255 southPoleLabel;
    LPascalString255 northPoleLabel;
    std::int16_t gridColumns = kGridColumns;
    std::int16_t gridRows = kGridRows;

protected:
    // The guide's set becomes the layer's options; the spacing byte is the
    // one the layer starts with, until the type's set is taken.
    TGuidesLayer(std::uint8_t frameCode, TSkyStateLayersInterface& state, TSkyLayerType& type,
                 std::unique_ptr<TGuideOptions> set, std::uint8_t spacing, std::int16_t southLabelItem,
                 std::int16_t northLabelItem);

private:
    TGuideOptions* guide_;
};

class TLocalGuidesLayer : public TGuidesLayer {
public:
    TLocalGuidesLayer(TSkyStateLayersInterface& state, TSkyLayerType& type);
    // Shown only while the observer stands on a body.
    bool IsShown(bool quick) const override;
};

class TEquatorialGuidesLayer : public TGuidesLayer {
public:
    TEquatorialGuidesLayer(TSkyStateLayersInterface& state, TSkyLayerType& type);
};

class TEclipticGuidesLayer : public TGuidesLayer {
public:
    TEclipticGuidesLayer(TSkyStateLayersInterface& state, TSkyLayerType& type);
};

class TGalacticGuidesLayer : public TGuidesLayer {
public:
    TGalacticGuidesLayer(TSkyStateLayersInterface& state, TSkyLayerType& type);
};

// Makers of the four guides' layer types for the built-in layer-type table:
// kind 0, the guides' group, the guide's id as id and sub-id, a current and
// a default set of the guide's own class; no menu item, toggler button or
// Find category.
std::unique_ptr<TSkyLayerType> MakeLocalGuidesLayerType();
std::unique_ptr<TSkyLayerType> MakeEquatorialGuidesLayerType();
std::unique_ptr<TSkyLayerType> MakeEclipticGuidesLayerType();
std::unique_ptr<TSkyLayerType> MakeGalacticGuidesLayerType();
