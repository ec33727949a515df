#include "skydata/stars/star_catalogue_file.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "framework/io/file_stream.h"
#include "platform/error_codes.h"
#include "platform/file_mapping.h"
#include "platform/file_spec.h"

TStarCatalogueFile::TStarCatalogueFile(std::unique_ptr<LFileStream> stream, const TGridFileHeader& header,
                                       ECatalogueAccess access)
    : TChunkedCatalogue(std::move(stream), header, access)
{
}

TStarCatalogueFile::~TStarCatalogueFile() = default;

bool TStarCatalogueFile::DescribeToPlugIns(const TRunStar& /*star*/, PlugInObjectRecord& /*object*/) const
{
    return false;
}

void TStarCatalogueFile::RunDecoder::VisitCellRecords(const std::uint8_t* records, std::int32_t byteCount)
{
    catalogue_.DecodeRun(records, byteCount, faintestMagnitude_, catalogue_.runStars_);
    if (!catalogue_.runStars_.empty()) {
        action_(catalogue_.runStars_);
    }
}

std::int64_t TStarCatalogueFile::PrepareStarRuns(TCellVisibility& grid, std::int16_t faintestMagnitude,
                                                 const StarRunAction& action)
{
    RunDecoder decoder(*this, faintestMagnitude, action);
    return PrepareRect(grid, decoder);
}

void TStarCatalogueFile::VisitAllStarRuns(TCellVisibility& grid, std::int16_t faintestMagnitude,
                                          const StarRunAction& action)
{
    RunDecoder decoder(*this, faintestMagnitude, action);
    VisitAll(grid, decoder);
}

bool TStarCatalogueFile::IsSameFile(const platform::FileSpec& file) const
{
    // The lengths first: files of different lengths are never read.
    std::error_code error;
    const std::uintmax_t ownLength = std::filesystem::file_size(spec.path, error);
    if (error || std::filesystem::file_size(file.path, error) != ownLength || error) {
        return false;
    }
    platform::ReadOnlyFileMapping own;
    platform::ReadOnlyFileMapping other;
    if (other.Map(file.path) != platform::kNoError || own.Map(spec.path) != platform::kNoError ||
        own.Size() != other.Size()) {
        return false;
    }
    return std::memcmp(own.Data(), other.Data(), own.Size()) == 0;
}
