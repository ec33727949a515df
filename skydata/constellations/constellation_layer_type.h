#pragma once

#include <cstdint>
#include <memory>

#include "skydata/constellations/constellation_picture.h"
#include "skydata/layers/sky_layer_type.h"

class TConstellationData;

// The constellations' layer type: the constellation data (read from the
// program's resources at start), the 'CoOp' sets, and the Find category
// "Constellation". The last of the built-in layer types.
class TConstellationLayerType : public TSkyLayerType, public TConstellationPictureOwner {
public:
    static constexpr std::int16_t kObjectKind = 2002;

    // Id and sub-id 6000, group 6, named "Constellations". Throws 'Plin'
    // when the index or the cell index resource is missing or damaged.
    TConstellationLayerType();
    ~TConstellationLayerType() override;

    std::unique_ptr<TSkyLayer> CreateLayer(TSkyStateLayersInterface& state) override;
    // "Constellation" in the Find dialog's kind menu.
    void AddFindCategory(platform::Menu& menu) override;

    TConstellationData& GetData() { return *data_; }
    TConstellationPictureSet& GetConstellationPictures() override;

private:
    std::unique_ptr<TConstellationData> data_;
};

// The built-in maker: the layer type, or none when its resources are
// missing or damaged.
std::unique_ptr<TSkyLayerType> MakeConstellationLayerType();

// The data of the application's constellation layer type; null when the
// list has none.
TConstellationData* FindConstellationData();
