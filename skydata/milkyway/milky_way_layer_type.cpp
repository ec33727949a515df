#include "skydata/milkyway/milky_way_layer_type.h"

#include "astro/fixed_vector_stream.h"
#include "framework/io/file_stream.h"
#include "platform/big_endian_reader.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "skydata/catalogue/every_cell_visibility.h"
#include "skydata/datafolder/data_folder_reading.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/milkyway/milky_way_layer.h"
#include "skydata/milkyway/milky_way_options.h"
#include "skydata/options/option_set.h"

namespace {

// STR# 10010 item 10: "Milky Way".
constexpr std::int16_t kMilkyWayTypeNameItem = 10;
constexpr std::size_t kPolygonRunHeadBytes = 8;

class TPolygonRunCheck : public TCellVisitor {
public:
    void VisitCellRecords(const std::uint8_t* records, std::int32_t byteCount) override
    {
        if (!IsWellFormedPolygonRun(records, byteCount)) {
            platform::ThrowCode(platform::kCodeAssertion);
        }
    }
};

template <typename Options>
void InstallOptionSets(TSkyLayerType& type)
{
    auto current = std::make_unique<Options>();
    current->SetDefaults();
    auto defaults = std::make_unique<Options>();
    defaults->SetDefaults();
    type.currentOptions = std::move(current);
    type.defaultOptions = std::move(defaults);
}

} // namespace

bool IsWellFormedPolygonRun(const std::uint8_t* records, std::int32_t byteCount)
{
    if (byteCount < 0) {
        return false;
    }
    platform::BigEndianReader reader(records, static_cast<std::size_t>(byteCount));
    const std::uint32_t polygons = reader.Read32();
    for (std::uint32_t polygon = 0; polygon < polygons; ++polygon) {
        if (!reader.Holds(kPolygonRunHeadBytes)) {
            return false;
        }
        reader.Read32();
        const std::uint32_t vertices = reader.Read32();
        const std::size_t vertexBytes = static_cast<std::size_t>(vertices) * kPaddedFixedVectorBytes;
        if (vertices == 0 || !reader.Holds(vertexBytes)) {
            return false;
        }
        reader.Skip(vertexBytes);
    }
    return !reader.Failed() && reader.AtEnd();
}

TMilkyWayLayerType::TMilkyWayLayerType(std::unique_ptr<TChunkedCatalogue> catalogue)
    : TSkyLayerType(kObjectKind, kMilkyWayGroup, kMilkyWayLayerId, kMilkyWayLayerId),
      catalogue_(std::move(catalogue))
{
    platform::ThrowIfNull(catalogue_.get(), platform::kCodeNilObject);
    EveryCellVisibility everyCell(catalogue_->Rows(), catalogue_->Columns());
    TPolygonRunCheck check;
    catalogue_->VisitAll(everyCell, check);
    name = LPascalString255(kLayerNamesList, kMilkyWayTypeNameItem);
    InstallOptionSets<TMilkyWayOptions>(*this);
}

TMilkyWayLayerType::~TMilkyWayLayerType() = default;

std::unique_ptr<TSkyLayer> TMilkyWayLayerType::CreateLayer(TSkyStateLayersInterface& state)
{
    return std::make_unique<TMilkyWayLayer>(state, *this);
}

bool TMilkyWayLayerType::AddOptionsMenuItems(std::int16_t position)
{
    return AddNamedOptionsItem(position, kMilkyWayCommand, TMilkyWayOptions::kClassId);
}

TMilkyWayVariantLayerType::TMilkyWayVariantLayerType(std::unique_ptr<TChunkedCatalogue> catalogue)
    : TMilkyWayLayerType(std::move(catalogue))
{
    InstallOptionSets<TMilkyWayVariantOptions>(*this);
    group = TMilkyWayVariantOptions::kGroup;
    id = kLayerId;
    subId = kDrawingOrder;
}

bool TMilkyWayVariantLayerType::AddOptionsMenuItems(std::int16_t /*position*/)
{
    return false;
}

void ReadMilkyWayFile(TSkyLayerTypeList& list, std::unique_ptr<LFileStream>& stream, ECatalogueAccess access)
{
    if (list.FindLayerType(kMilkyWayLayerId) != nullptr) {
        return;
    }
    list.AppendLayerType(std::make_unique<TMilkyWayLayerType>(ReadChunkedCatalogue(std::move(stream), access)));
}

void ReadMilkyWayVariantFile(TSkyLayerTypeList& list, std::unique_ptr<LFileStream>& stream,
                             ECatalogueAccess access)
{
    list.AppendLayerType(
        std::make_unique<TMilkyWayVariantLayerType>(ReadChunkedCatalogue(std::move(stream), access)));
}
