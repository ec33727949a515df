/*
 * Turns a custom catalogue file into a layer type in the list and finds such types again by layer
 * id. The reader works out the next number, checks the header's id and passes the stream to a new
 * type, whose catalogue then owns it. The type's option sets carry the same id, so they get back
 * to their type and its number through the lookups at the end.
 */
#include "skydata/custom/custom_objects_layer_type.h"

#include <algorithm>
#include <array>

#include "framework/io/file_stream.h"
#include "skydata/custom/custom_catalogue.h"
#include "skydata/custom/custom_data_header.h"
#include "skydata/custom/custom_objects_layer.h"
#include "skydata/custom/custom_objects_options.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/options/option_set.h"

namespace {

// The ids of the program's own layer types, which no catalogue may take,
// whether or not their type has been made yet.
constexpr std::array<std::int32_t, 13> kBuiltInLayerIds = {1000, 2000, 2050, 3000,  5000,  5500, 6000,
                                                           7000, 7500, 9000, 10000, 55000, 60000};

std::int32_t CustomCatalogueCount(const TSkyLayerTypeList& list)
{
    // Counted by dynamic type over positions that start at 1, so other layer types in the list do
    // not use up catalogue numbers.
    std::int32_t count = 0;
    for (std::int32_t position = 1; position <= list.Count(); ++position) {
        if (dynamic_cast<const TCustomObjectsLayerType*>(list.TypeAt(position)) != nullptr) {
            ++count;
        }
    }
    return count;
}

LPascalString255 CustomTypeName(const TCustomDataHeader& header)
{
    return LPascalString255(header.name.data(),
                            static_cast<std::int32_t>(std::min<std::size_t>(header.name.size(), kOptionSetNameLength)));
}

} // namespace

TCustomObjectsLayerType::TCustomObjectsLayerType(std::unique_ptr<LFileStream> stream, const TCustomDataHeader& header,
                                                 ECatalogueAccess access, std::int32_t number)
    : TSkyLayerType(kObjectKind, TCustomObjectsOptions::kGroup, header.layerId, header.layerSubId),
      catalogue(std::make_unique<TCustomCatalogue>(std::move(stream), header, access)), catalogueNumber(number)
{
    // The name must be set before the option sets are made, because their constructor copies it
    // from this type.
    name = CustomTypeName(header);
    auto current = std::make_unique<TCustomObjectsOptions>(id, *this);
    // The constructor fills in only the id and name, so each set needs this call. The two are
    // separate objects, and a change to the current set leaves the defaults alone.
    current->SetDefaults();
    auto defaults = std::make_unique<TCustomObjectsOptions>(id, *this);
    defaults->SetDefaults();
    currentOptions = std::move(current);
    defaultOptions = std::move(defaults);
}

TCustomObjectsLayerType::~TCustomObjectsLayerType() = default;

std::unique_ptr<TSkyLayer> TCustomObjectsLayerType::CreateLayer(TSkyStateLayersInterface& state)
{
    return std::make_unique<TCustomObjectsLayer>(state, *this);
}

bool TCustomObjectsLayerType::AddOptionsMenuItems(std::int16_t position)
{
    return AddNamedOptionsItem(position, catalogueNumber, static_cast<std::uint32_t>(id), true);
}

void TCustomObjectsLayerType::AddFindCategory(platform::Menu& menu)
{
    AppendFindCategory(menu, name);
}

TCustomObjectsLayerType* FindCustomLayerType(std::int32_t layerId)
{
    const TSkyLayerTypeList* types = InstalledSkyLayerTypes();
    // The cast also gives null when the id belongs to another kind of layer type.
    return types == nullptr ? nullptr : dynamic_cast<TCustomObjectsLayerType*>(types->FindLayerType(layerId));
}

TCustomCatalogue* FindCustomCatalogue(std::int32_t layerId)
{
    TCustomObjectsLayerType* type = FindCustomLayerType(layerId);
    return type != nullptr ? type->catalogue.get() : nullptr;
}

void ReadCustomCatalogueFile(TSkyLayerTypeList& list, std::unique_ptr<LFileStream>& stream, ECatalogueAccess access)
{
    // With three custom types in the list the next number is 5223; with fifty it is 5270, past the
    // last, and the file is left unread. A refused file adds no type and so takes no number.
    const std::int32_t number = kFirstCustomCatalogueNumber + CustomCatalogueCount(list);
    if (number > kLastCustomCatalogueNumber) {
        return;
    }
    stream->SetMarker(0, platform::PositionMode::FromStart);
    const TCustomDataHeader header(*stream);
    if (list.FindLayerType(header.layerId) != nullptr ||
        std::find(kBuiltInLayerIds.begin(), kBuiltInLayerIds.end(), header.layerId) != kBuiltInLayerIds.end()) {
        return;
    }
    // Only here does the stream leave the caller; on the earlier returns the caller still owns it.
    list.AppendLayerType(std::make_unique<TCustomObjectsLayerType>(std::move(stream), header, access, number));
}
