/*
 * Makes the constellation layer type, which owns the constellation data and two option sets, and
 * finds it again by id. The maker turns one kind of construction failure into null. Layers are
 * handed a reference to the type, and FindConstellationData reaches the same data through the
 * installed list, so what it returns lives only as long as the type.
 */
#include "skydata/constellations/constellation_layer_type.h"

#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "skydata/constellations/constellation_data.h"
#include "skydata/constellations/constellation_layer.h"
#include "skydata/constellations/constellation_options.h"
#include "skydata/layers/sky_layer_type_list.h"

namespace {

// STR# 10004 item 8: the constellations' Find category, "Constellation".
constexpr std::int16_t kConstellationFindCategoryItem = 8;
// STR# 10010 item 3: "Constellations".
constexpr std::int16_t kConstellationLayerNameItem = 3;

} // namespace

TConstellationLayerType::TConstellationLayerType()
    : TSkyLayerType(kObjectKind, TConstellationOptions::kGroup, kConstellationLayerId, kConstellationLayerId),
      data_(std::make_unique<TConstellationData>())
{
    name = LPascalString255(kLayerNamesList, kConstellationLayerNameItem);
    // Each set needs its own SetDefaults call, as constructing one leaves the figure and boundary
    // colours unset.
    auto current = std::make_unique<TConstellationOptions>();
    current->SetDefaults();
    auto defaults = std::make_unique<TConstellationOptions>();
    defaults->SetDefaults();
    currentOptions = std::move(current);
    defaultOptions = std::move(defaults);
}

TConstellationLayerType::~TConstellationLayerType() = default;

std::unique_ptr<TSkyLayer> TConstellationLayerType::CreateLayer(TSkyStateLayersInterface& state)
{
    return std::make_unique<TConstellationLayer>(state, *this);
}

void TConstellationLayerType::AddFindCategory(platform::Menu& menu)
{
    AppendFindCategory(menu, LPascalString255(kFindCategoryNamesList, kConstellationFindCategoryItem));
}

TConstellationPictureSet& TConstellationLayerType::GetConstellationPictures()
{
    return data_->pictures;
}

std::unique_ptr<TSkyLayerType> MakeConstellationLayerType()
{
    try {
        return std::make_unique<TConstellationLayerType>();
    } catch (const platform::CodeException& exception) {
        // Only the out-of-resources code becomes null; other codes, and exceptions of other types,
        // go on to the caller.
        if (exception.Code() != static_cast<std::int32_t>(platform::kCodeOutOfResources)) {
            throw;
        }
        return nullptr;
    }
}

TConstellationData* FindConstellationData()
{
    const TSkyLayerTypeList* types = InstalledSkyLayerTypes();
    if (types == nullptr) {
        return nullptr;
    }
    // The cast gives null both when the list has no such id and when the id belongs to another
    // class.
    auto* type = dynamic_cast<TConstellationLayerType*>(types->FindLayerType(kConstellationLayerId));
    return type != nullptr ? &type->GetData() : nullptr;
}
