/*
 * Paints the layers in a single pass, slipping the ground body and the labels in between them. Two
 * flags make each insertion happen once, which relies on the list being sorted by sub-id. If no
 * layer reaches a threshold, what belongs there is not drawn at all.
 */
#include "skyview/sky_layer_order.h"

#include "framework/core/pascal_string.h"
#include "framework/ports/busy_cursor.h"
#include "skydata/constellations/constellation_layer.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/layers/sky_layer_type.h"
#include "skydata/ports/sky_state.h"
#include "solarsystem/planets_layer.h"

void DrawSkyLayersInOrder(TSkyViewLayersInterface& view, TSkyStateLayersInterface& state, TPlanetsLayer* planets,
                          TOffscreenImage& image, const Rect16& rect, bool fast,
                          const std::function<void(bool secondRange)>& selectedLabels)
{
    TBusyCursorInterface* cursor = BusyCursor();
    bool groundDrawn = false;
    bool firstLabelsDrawn = false;
    for (TSkyLayer* layer : state.GetLayers()) {
        // Tested before the label threshold, so a layer that is first past both gets the ground
        // beneath the names.
        if (!groundDrawn && layer->subId >= kFirstSubIdOverGround) {
            if (planets != nullptr) {
                planets->DrawGroundBody(view, image, rect, fast);
            }
            groundDrawn = true;
        }
        if (cursor != nullptr) {
            LPascalString255 name;
            layer->layerType->GetName(name);
            cursor->SetLayerName(name.Text());
            cursor->Check();
        }
        // Kept in a local because the flag is already set by the time the second range must be
        // decided, after the layer's drawing.
        const bool firstHigh = !firstLabelsDrawn && layer->subId >= kFirstSubIdOverConstellationNames;
        if (firstHigh) {
            DrawConstellationLabels(state, view);
            if (selectedLabels) {
                selectedLabels(false);
            }
            firstLabelsDrawn = true;
        }
        layer->Draw(view, image, rect, fast);
        if (firstHigh && selectedLabels) {
            selectedLabels(true);
        }
    }
}
