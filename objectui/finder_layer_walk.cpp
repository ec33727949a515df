#include "objectui/finder_layer_walk.h"

#include <algorithm>

#include "skydata/layers/sky_layer.h"
#include "skydata/layers/sky_object_selection.h"
#include "skydata/ports/finder.h"

void TFinderLayerWalk::Restart(const std::vector<TSkyLayer*>& layers)
{
    lastLayer_ = kNoLayer;
    lastLayerEntry_ = nullptr;
    for (TSkyLayer* layer : layers) {
        layer->ResetObjectIterator();
    }
}

std::size_t TFinderLayerWalk::StartPosition(const std::vector<TSkyLayer*>& layers, bool continuing) const
{
    if (!continuing || lastLayerEntry_ == nullptr) {
        return 0;
    }
    const auto found = std::find(layers.begin(), layers.end(), lastLayerEntry_);
    return found != layers.end() ? static_cast<std::size_t>(found - layers.begin()) : 0;
}

std::unique_ptr<TSkyObjectSelection> TFinderLayerWalk::Next(const std::vector<TSkyLayer*>& layers,
                                                            TFinderInterface& finder, bool continuing)
{
    for (std::size_t position = StartPosition(layers, continuing); position < layers.size(); ++position) {
        finder.SpinSearchIcon();
        if (std::unique_ptr<TSkyObjectSelection> object = layers[position]->NextObject(finder)) {
            lastLayer_ = static_cast<std::int32_t>(position);
            lastLayerEntry_ = layers[position];
            return object;
        }
    }
    return nullptr;
}
