/*
 * Collects star catalogues from data files in one star layer type, which is looked up in a layer
 * type list by its id and made on first need. The two readers take an open stream, pass it to the
 * maker registered for their file kind and store the catalogue that comes back. The makers are
 * shared by the whole program, so they must be set through StarCatalogueMakerFor before files are
 * read; a reader whose maker is null returns without touching the list or the stream.
 */
#include "skydata/stars/star_layer_type.h"

#include <array>

#include "framework/io/file_stream.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/options/option_set.h"
#include "skydata/stars/star_layer.h"
#include "skydata/stars/star_options.h"

namespace {

// STR# 10004 item 10: the stars' Find category, "Star".
constexpr std::int16_t kStarFindCategoryItem = 10;
// STR# 10010 item 12: "Stars".
constexpr std::int16_t kStarLayerNameItem = 12;

StarCatalogueMaker gSaoCatalogueMaker = nullptr;
StarCatalogueMaker gGuideStarRegionMaker = nullptr;

void AppendStarCatalogue(TSkyLayerTypeList& list, std::unique_ptr<LFileStream>& stream, ECatalogueAccess access,
                         StarCatalogueMaker maker)
{
    TStarLayerType& type = FindOrMakeStarLayerType(list);
    // A maker may answer null; the layer type then stays in the list without a new catalogue.
    if (std::unique_ptr<TStarCatalogueFile> catalogue = maker(std::move(stream), access)) {
        type.AddCatalogue(std::move(catalogue));
    }
}

} // namespace

TStarLayerType::TStarLayerType()
    : TSkyLayerType(kObjectKind, TStarOptions::kGroup, kStarLayerId, kStarLayerId), sizeOffset(kDefaultStarSizeOffset)
{
    name = LPascalString255(kLayerNamesList, kStarLayerNameItem);
    // Two separate sets with equal values, so changing the current one leaves the defaults as they
    // are.
    auto current = std::make_unique<TStarOptions>();
    current->SetDefaults();
    auto defaults = std::make_unique<TStarOptions>();
    defaults->SetDefaults();
    currentOptions = std::move(current);
    defaultOptions = std::move(defaults);
}

TStarLayerType::~TStarLayerType() = default;

std::unique_ptr<TSkyLayer> TStarLayerType::CreateLayer(TSkyStateLayersInterface& state)
{
    return std::make_unique<TStarLayer>(state, *this);
}

bool TStarLayerType::AddOptionsMenuItems(std::int16_t position)
{
    return AddNamedOptionsItem(position, kStarsCommand, TStarOptions::kClassId);
}

void TStarLayerType::AddFindCategory(platform::Menu& menu)
{
    AppendFindCategory(menu, LPascalString255(kFindCategoryNamesList, kStarFindCategoryItem));
}

void TStarLayerType::AddCatalogue(std::unique_ptr<TStarCatalogueFile> catalogue)
{
    catalogues.push_back(std::move(catalogue));
}

bool TStarLayerType::HasCatalogueFile(const platform::FileSpec& file) const
{
    for (const auto& catalogue : catalogues) {
        if (catalogue->IsSameFile(file)) {
            return true;
        }
    }
    return false;
}

TStarLayerType& FindOrMakeStarLayerType(TSkyLayerTypeList& list)
{
    if (auto* type = dynamic_cast<TStarLayerType*>(list.FindLayerType(kStarLayerId))) {
        return *type;
    }
    auto made = std::make_unique<TStarLayerType>();
    // The reference is taken before the move empties made; the object itself stays where it is on
    // the heap while its ownership goes to the list.
    TStarLayerType& type = *made;
    list.AppendLayerType(std::move(made));
    return type;
}

// Answers a reference to the slot itself, so the same call serves to read a maker and to set one.
StarCatalogueMaker& StarCatalogueMakerFor(EDataFileKind kind)
{
    switch (kind) {
    case EDataFileKind::kSaoStars:
        return gSaoCatalogueMaker;
    case EDataFileKind::kGuideStarRegion:
        return gGuideStarRegionMaker;
    default:
        platform::ThrowCode(platform::kCodeAssertion);
    }
}

void ReadSaoStarFile(TSkyLayerTypeList& list, std::unique_ptr<LFileStream>& stream, ECatalogueAccess access)
{
    if (gSaoCatalogueMaker != nullptr) {
        AppendStarCatalogue(list, stream, access, gSaoCatalogueMaker);
    }
}

void ReadGuideStarRegionFile(TSkyLayerTypeList& list, std::unique_ptr<LFileStream>& stream, ECatalogueAccess access)
{
    // The null test comes first so that without a maker no layer type is made. The file comparison
    // must come before AppendStarCatalogue, which moves the stream away.
    if (gGuideStarRegionMaker == nullptr || FindOrMakeStarLayerType(list).HasCatalogueFile(stream->Specifier())) {
        return;
    }
    AppendStarCatalogue(list, stream, access, gGuideStarRegionMaker);
}
