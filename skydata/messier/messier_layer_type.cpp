/*
 * Loads the 110 Messier records into a layer type that owns them and hands them out by number to
 * the layers it creates. ReadMessierFile builds the type from an open data file, gives it that
 * file to keep and appends it to the list, where FindMessierLayerType later looks it up by id.
 */
#include "skydata/messier/messier_layer_type.h"

#include <algorithm>

#include "framework/io/file_stream.h"
#include "platform/code_exception.h"
#include "platform/file_access.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/messier/messier_layer.h"
#include "skydata/messier/messier_options.h"

namespace {

// STR# 10004 item 9: the Messier Find category, "Messier".
constexpr std::int16_t kMessierFindCategoryItem = 9;
// STR# 10010 item 14: "Messier".
constexpr std::int16_t kMessierLayerNameItem = 14;

} // namespace

TMessierLayerType::TMessierLayerType(LStream& objects)
    : TSkyLayerType(kObjectKind, TMessierOptions::kGroup, kMessierLayerId, kMessierLayerId)
{
    name = LPascalString255(kLayerNamesList, kMessierLayerNameItem);
    auto current = std::make_unique<TMessierOptions>();
    current->SetDefaults();
    auto defaults = std::make_unique<TMessierOptions>();
    defaults->SetDefaults();
    currentOptions = std::move(current);
    defaultOptions = std::move(defaults);
    // 110 records of 84 bytes make 9240, checked before the first is read. Position in the stream
    // decides the index, so record n becomes object n whatever number it carries.
    objects.CheckBytesLeft(std::uint64_t{kMessierObjectCount} * kMessierRecordSize);
    for (std::int32_t number = 1; number <= kMessierObjectCount; ++number) {
        objects_[static_cast<std::size_t>(number)].Read(objects);
    }
}

// Defined here, where LFileStream is a complete type, because destroying the file pointer needs
// the full class.
TMessierLayerType::~TMessierLayerType() = default;

std::unique_ptr<TSkyLayer> TMessierLayerType::CreateLayer(TSkyStateLayersInterface& state)
{
    return std::make_unique<TMessierLayer>(state, *this);
}

bool TMessierLayerType::AddOptionsMenuItems(std::int16_t position)
{
    return AddNamedOptionsItem(position, kMessierCommand, TMessierOptions::kClassId);
}

void TMessierLayerType::AddFindCategory(platform::Menu& menu)
{
    AppendFindCategory(menu, LPascalString255(kFindCategoryNamesList, kMessierFindCategoryItem));
}

MessierObject& TMessierLayerType::Object(std::int32_t number)
{
    // 0 gives object 1 and 200 gives object 110, so the unused element 0 is not handed out.
    return objects_[static_cast<std::size_t>(std::clamp<std::int32_t>(number, 1, kMessierObjectCount))];
}

TMessierLayerType* FindMessierLayerType()
{
    const TSkyLayerTypeList* types = InstalledSkyLayerTypes();
    return types == nullptr ? nullptr : dynamic_cast<TMessierLayerType*>(types->FindLayerType(kMessierLayerId));
}

void ReadMessierFile(TSkyLayerTypeList& list, std::unique_ptr<LFileStream>& stream, ECatalogueAccess /*access*/)
{
    if (list.FindLayerType(kMessierLayerId) != nullptr) {
        return;
    }
    // Without its companion the objects are still drawn, as outlines.
    try {
        stream->OpenResourceFork(static_cast<std::int8_t>(platform::FilePermission::Read));
    } catch (const platform::CodeException&) {
    }
    auto type = std::make_unique<TMessierLayerType>(*stream);
    // Ownership moves after the constructor has read from the stream; if that throws, the caller
    // still holds it.
    type->file = std::move(stream);
    list.AppendLayerType(std::move(type));
}
