#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "skydata/layers/sky_layer.h"
#include "skydata/layers/sky_layer_type.h"

// The type of a test layer with its id, whose every layer is made with the
// same list of items (the objects it is to find).
template <class Layer, class Item>
class ListedLayerType : public TSkyLayerType {
public:
    ListedLayerType(std::int32_t layerId, std::vector<Item> items)
        : TSkyLayerType(0, 2, layerId, layerId), items_(std::move(items))
    {
    }
    std::unique_ptr<TSkyLayer> CreateLayer(TSkyStateLayersInterface& state) override
    {
        return std::make_unique<Layer>(state, *this, items_);
    }

private:
    std::vector<Item> items_;
};
