// A catalogue data file of these bytes, opened as the loader opens it, mapped
// and loaded chunk by chunk, and every cell visited.

#include <memory>

#include "framework/io/file_stream.h"
#include "fuzz/fuzz_support.h"
#include "platform/code_exception.h"
#include "platform/file_access.h"
#include "platform/file_spec.h"
#include "skydata/catalogue/cell_visitor.h"
#include "skydata/catalogue/chunked_catalogue.h"
#include "skydata/catalogue/every_cell_visibility.h"
#include "skydata/datafolder/data_file_header.h"

namespace {

// Sums every byte it is given, so each run is read whole.
class ByteSum : public TCellVisitor {
public:
    void VisitCellRecords(const std::uint8_t* records, std::int32_t byteCount) override
    {
        for (std::int32_t i = 0; i < byteCount; ++i) {
            sum += records[i];
        }
    }
    std::uint64_t sum = 0;
};

void OpenCatalogueAndVisit(const std::filesystem::path& path, ECatalogueAccess access)
{
    platform::FileSpec spec;
    platform::MakeFileSpec(path, spec);
    auto stream = std::make_unique<LFileStream>(spec);
    stream->OpenDataFork(static_cast<std::int8_t>(platform::FilePermission::Read));
    const TGridFileHeader header(*stream);
    TChunkedCatalogue catalogue(std::move(stream), header, access);
    EveryCellVisibility grid(catalogue.Rows(), catalogue.Columns());
    ByteSum visitor;
    catalogue.VisitAll(grid, visitor);
    std::int64_t toFree = 1;
    catalogue.Purge(toFree, true);
}

} // namespace

FUZZ_INITIALISE(data_file)
{
    return fuzz::Initialise();
}

FUZZ_TEST_ONE_INPUT(data_file)
{
    const std::filesystem::path path = fuzz::WriteScratchFile("catalogue.ssd", data, size);
    for (ECatalogueAccess access : {ECatalogueAccess::kMapped, ECatalogueAccess::kLoaded}) {
        try {
            OpenCatalogueAndVisit(path, access);
        } catch (const platform::CodeException&) {
        }
    }
    return 0;
}
