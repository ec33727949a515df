#pragma once

#include <cstdint>
#include <memory>

#include "astro/rect_geometry.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/layers/sky_layer_type.h"
#include "skydata/ports/plug_in_interface.h"

class LPascalString;
class TPlugIn;
class TSkyLayerTypeList;

// The most objects one drawing of a plug-in's layer asks for: a plug-in that
// never marks an object the last one stops there.
inline constexpr std::int32_t kPlugInLayerObjectLimit = 100000;

// The layer type a plug-in asked for: one per plug-in, in the program's
// layer list for the program's life. The host draws its id; only the
// drawing order comes from the plug-in. It has no option set and no Find
// category.
class TPlugInLayer : public TSkyLayerType {
public:
    TPlugInLayer(std::int32_t layerId, std::int32_t drawingOrder, TPlugIn& plugIn);

    std::unique_ptr<TSkyLayer> CreateLayer(TSkyStateLayersInterface& state) override;

    TPlugIn& GetPlugIn() const { return plugIn_; }
    // True the first time a drawing of the layer stopped at the object
    // limit, so that the plug-in is named once a run.
    bool ReportRunaway();

private:
    TPlugIn& plugIn_;
    bool runawayReported_ = false;
};

// A plug-in's layer in one sky: the plug-in is told each drawing's view and
// pixels, then asked object by object what to draw, and the host draws a
// cross, a circle or a box with a label for each.
class TPlugInSkyObject : public TSkyLayer {
public:
    TPlugInSkyObject(TSkyStateLayersInterface& state, TPlugInLayer& type);

    void Draw(TSkyViewLayersInterface& skyView, TOffscreenImage& image, const Rect16& update, bool quick) override;
    // Always shown: the plug-in decides what it draws.
    bool IsShown(bool quick) const override;

    // Fills the layer-draw block of a drawing of the view into the image
    // (pixels while the image's pixel access is held).
    static void FillDrawBlock(TSkyViewLayersInterface& skyView, TOffscreenImage& image, bool fast,
                              PlugInLayerDrawBlock& block);
    // The object's defaults before the plug-in is asked: none returned, a
    // circle, the last object, the view's centre, one degree, the view's
    // scale, red and no label.
    static void FillObjectDefaults(const PlugInLayerDrawBlock& drawing, PlugInLayerObject& object);

private:
    // Asks for the objects and draws them; answers whether the plug-in
    // marked an object the last one before the limit.
    bool DrawObjects(const PlugInLayerDrawBlock& drawing);
    // Draws one object the plug-in answered; false when it is not in view.
    bool DrawObject(const PlugInLayerObject& object);
    // The box's outline through its four corners, folded over a pole, and
    // its label under the lowest corner.
    void DrawBox(const PlugInLayerObject& object, const LPascalString& label, std::int64_t labelLeft,
                 std::int16_t ascent);

    TPlugInLayer& plugInLayer_;
    LongRect viewFrame_ {};
};

// The id of a new plug-in layer, drawn from the microsecond clock: drawn
// again while it is 0, the id of one of the program's own layer kinds, or
// the id of a layer type the list holds.
std::int32_t DrawPlugInLayerId(const TSkyLayerTypeList& list);
// Adds the layer type a plug-in asked for, with a newly drawn id and the
// plug-in's drawing order, to the list; answers it.
TPlugInLayer& AddPlugInLayer(TSkyLayerTypeList& list, std::int32_t drawingOrder, TPlugIn& plugIn);
