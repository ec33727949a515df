/*
 * Owns the layer types and keeps them in drawing order. ReadSkyData and ReadFolderSky append
 * built-in types from the maker table, then read data files and sort once at the end, while
 * AddLayerType sorts at once. CreateLayers and BuildOptionsMenu then walk the sorted list, so both
 * follow its order. The list items are raw pointers, so the list deletes them itself, and replaced
 * types move to retired_.
 */
#include "skydata/layers/sky_layer_type_list.h"

#include <array>

#include "astro/planet_database.h"
#include "framework/commands/menu.h"
#include "framework/commands/menu_bar_registry.h"
#include "framework/core/pascal_string.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/menu_model.h"
#include "skydata/background/background_layer.h"
#include "skydata/constellations/constellation_layer_type.h"
#include "skydata/guides/guides_layer.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/layers/sky_layer_type.h"
#include "skydata/layers/view_hook_layer.h"
#include "skydata/onscreen/onscreen_info_layer.h"
#include "skydata/options/option_set.h"
#include "skydata/ports/startup_progress.h"

namespace {

// BuildOptionsMenu hands the types positions from here on; the menu puts a
// position past its end at its end.
constexpr std::int16_t kFirstOptionsMenuPosition = 1000;
// STR# 10010 item 1: "<no data>(", grayed by its final "(".
constexpr std::int16_t kNoDataItem = 1;

// Wraps a default-constructed type in a plain function, so that its address fits the maker table.
template <typename LayerType>
std::unique_ptr<TSkyLayerType> MakeBuiltInType()
{
    return std::make_unique<LayerType>();
}

} // namespace

TPlanetDatabase* PlanetDatabaseOfLayerTypes()
{
    const TSkyLayerTypeList* types = InstalledSkyLayerTypes();
    return types != nullptr ? types->planetDatabase : nullptr;
}

TSkyLayerTypeList::TSkyLayerTypeList() = default;

TSkyLayerTypeList::~TSkyLayerTypeList()
{
    // The items are plain pointers, so each type is deleted here before the entries are removed.
    // Retired types are no longer in the list and go with retired_ afterwards.
    for (std::int32_t position = Count(); position >= 1; --position) {
        delete TypeAt(position);
    }
    RemoveAt(Count(), 1);
}

std::int32_t TSkyLayerTypeList::CompareItems(void* itemA, void* itemB)
{
    const auto* a = static_cast<const TSkyLayerType*>(itemA);
    const auto* b = static_cast<const TSkyLayerType*>(itemB);
    // The keys are compared rather than subtracted, as a difference of two 32-bit values can
    // overflow. With equal sub-id and id, serials 9 and 4 give 1, so the type added earlier comes
    // first.
    if (a->subId != b->subId) {
        return a->subId > b->subId ? 1 : -1;
    }
    if (a->id != b->id) {
        return a->id > b->id ? 1 : -1;
    }
    if (a->serial != b->serial) {
        return a->serial > b->serial ? 1 : -1;
    }
    return 0;
}

void TSkyLayerTypeList::AppendLayerType(std::unique_ptr<TSkyLayerType> type)
{
    type->serial = nextSerial_++;
    TSkyLayerType* raw = type.get();
    // The list stores the pointer, not the object. Ownership is released only after InsertAt
    // returns, so the type is still deleted if the insertion throws.
    InsertAt(1, kArrayIndexLast, &raw);
    type.release();
}

void TSkyLayerTypeList::AddLayerType(std::unique_ptr<TSkyLayerType> type, bool replaceSameId)
{
    if (replaceSameId) {
        // Runs backwards because a removal moves the later items down one place. With matches at 3
        // and 4, going forwards would remove 3 and then step over the other match.
        for (std::int32_t position = Count(); position >= 1; --position) {
            TSkyLayerType* old = TypeAt(position);
            if (old->id == type->id) {
                RemoveAt(1, position);
                // From here retired_ owns the old type. It has already left the list, so the
                // destructor does not delete it twice.
                retired_.emplace_back(old);
            }
        }
    }
    AppendLayerType(std::move(type));
    Sort();
}

TSkyLayerType* TSkyLayerTypeList::FindLayerType(std::int32_t layerId) const
{
    for (std::int32_t position = 1; position <= Count(); ++position) {
        TSkyLayerType* type = TypeAt(position);
        if (type->id == layerId) {
            return type;
        }
    }
    return nullptr;
}

std::vector<std::unique_ptr<TSkyLayer>> TSkyLayerTypeList::CreateLayers(TSkyStateLayersInterface& state) const
{
    std::vector<std::unique_ptr<TSkyLayer>> layers;
    for (std::int32_t position = 1; position <= Count(); ++position) {
        // A skipped type leaves no gap, so an index in the result is not a list position: if the
        // second of three types makes no layer, the third type's layer has index 1.
        if (std::unique_ptr<TSkyLayer> layer = TypeAt(position)->CreateLayer(state)) {
            layers.push_back(std::move(layer));
        }
    }
    return layers;
}

TSkyLayerType* TSkyLayerTypeList::TypeAt(std::int32_t position) const
{
    TSkyLayerType* type = nullptr;
    GetItem(position, &type);
    return type;
}

void TSkyLayerTypeList::ReadSkyData(void* progressContext)
{
    ReportStartupProgress(kReadingGuidesProgressStep, progressContext);
    for (int index = 0; index < kBuiltInLayerTypeCount; ++index) {
        const BuiltInLayerTypeMaker maker = BuiltInLayerTypeMakerFor(static_cast<EBuiltInLayerType>(index));
        // Both an empty table entry and a maker that answers null are passed over.
        if (maker == nullptr) {
            continue;
        }
        if (std::unique_ptr<TSkyLayerType> type = maker()) {
            AppendLayerType(std::move(type));
        }
    }
    ReadDataFolders(progressContext);
    // AppendLayerType leaves the list unsorted, so this one sort puts built-in and data types in
    // order.
    Sort();
}

void TSkyLayerTypeList::ReadFolderSky(const std::filesystem::path& folder, ECatalogueAccess access)
{
    // The view hook and on-screen information types are left out here, unlike in ReadSkyData.
    for (const EBuiltInLayerType builtIn :
         {EBuiltInLayerType::kBackground, EBuiltInLayerType::kLocalGuides, EBuiltInLayerType::kEquatorialGuides,
          EBuiltInLayerType::kGalacticGuides, EBuiltInLayerType::kEclipticGuides,
          EBuiltInLayerType::kConstellations}) {
        if (BuiltInLayerTypeMaker maker = BuiltInLayerTypeMakerFor(builtIn)) {
            AppendLayerType(maker());
        }
    }
    ReadDataFolder(nullptr, folder, access);
    Sort();
}

void TSkyLayerTypeList::BuildOptionsMenu()
{
    std::int16_t added = 0;
    for (std::int32_t position = 1; position <= Count(); ++position) {
        // The position moves on only when a type added an item, so the first item gets 1000 and
        // the next 1001, however many types between them add none.
        if (TypeAt(position)->AddOptionsMenuItems(static_cast<std::int16_t>(kFirstOptionsMenuPosition + added))) {
            ++added;
        }
    }
    if (added == 0) {
        GetOptionsMenu().InsertItem(LPascalString255(kLayerNamesList, kNoDataItem), platform::kMenuInertCommand, 0);
    }
}

BuiltInLayerTypeMaker& BuiltInLayerTypeMakerFor(EBuiltInLayerType type)
{
    // The table is indexed by the enum value, so its entries must stay in the order of
    // EBuiltInLayerType. It is returned by reference, so assigning to the result changes the maker
    // for later calls.
    static std::array<BuiltInLayerTypeMaker, kBuiltInLayerTypeCount> makers {
        &MakeBuiltInType<TBackgroundLayerType>, &MakeBuiltInType<TViewHookLayerType>,
        &MakeBuiltInType<TOnscreenInfoLayerType>, &MakeLocalGuidesLayerType, &MakeEquatorialGuidesLayerType,
        &MakeGalacticGuidesLayerType, &MakeEclipticGuidesLayerType, &MakeConstellationLayerType};
    // A value outside the table makes at() throw std::out_of_range.
    return makers.at(static_cast<std::size_t>(type));
}

LMenu& GetOptionsMenu()
{
    // A missing menu bar and a missing menu both end as null and share the one error below.
    LMenu* menu = gMenuBarRegistry != nullptr ? gMenuBarRegistry->FindMenu(kOptionsMenuId) : nullptr;
    if (menu == nullptr) {
        platform::ThrowCode(platform::kCodeNilObject);
    }
    return *menu;
}
