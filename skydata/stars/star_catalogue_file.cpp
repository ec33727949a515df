#include "skydata/stars/star_catalogue_file.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "framework/io/file_stream.h"
#include "platform/error_codes.h"
#include "platform/file_mapping.h"
#include "platform/file_spec.h"
#include "skydata/layers/sky_object_selection.h"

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

std::size_t TStarCatalogueFile::MostStarsOfRun(std::int32_t byteCount) const
{
    return byteCount > 0 ? static_cast<std::size_t>(byteCount) : 0;
}

std::size_t TStarCatalogueFile::DecodeRunInto(const std::uint8_t* records, std::int32_t byteCount,
                                              std::int16_t faintestMagnitude, TRunStar* stars,
                                              FixedVector3* directions) const
{
    std::vector<TRunStar> run;
    DecodeRun(records, byteCount, faintestMagnitude, run);
    for (std::size_t i = 0; i < run.size(); ++i) {
        stars[i] = run[i];
        directions[i] = run[i].direction;
    }
    return run.size();
}

void TStarCatalogueFile::RunDecoder::VisitCellRecords(const std::uint8_t* records, std::int32_t byteCount)
{
    catalogue_.DecodeRun(records, byteCount, faintestMagnitude_, catalogue_.runStars_);
    if (!catalogue_.runStars_.empty()) {
        action_(catalogue_.runStars_);
    }
}

std::unique_ptr<TSkyObjectSelection> TStarCatalogueFile::FindPreferredStar(TCellVisibility& grid,
                                                                         std::int16_t faintestMagnitude,
                                                                         const FixedVector3& target,
                                                                         std::int64_t hitRadius,
                                                                         std::int32_t& distance)
{
    TPreferredStarHit hit(target, hitRadius);
    const StarRunAction takeRun = [&hit](std::span<const TRunStar> stars) { hit.TakeRun(stars); };
    RunDecoder decoder(*this, faintestMagnitude, takeRun);
    PrepareRect(grid, decoder);
    return hit.Select(*this, distance);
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

void TPreferredStarHit::TakeRun(std::span<const TRunStar> stars)
{
    for (const TRunStar& star : stars) {
        const THitCandidate candidate{FixedVectorLength(FixedCrossProduct(star.direction, target_)), star.magnitude};
        if (bestRecord_ == nullptr || WithinHitRadius(best_.distance, best_.magnitude, candidate.distance,
                                                      candidate.magnitude, hitRadius_)) {
            best_ = candidate;
            bestRecord_ = star.record;
        }
    }
}

std::unique_ptr<TSkyObjectSelection> TPreferredStarHit::Select(TStarCatalogueFile& catalogue,
                                                               std::int32_t& distance) const
{
    std::unique_ptr<TSkyObjectSelection> selection =
        bestRecord_ != nullptr ? catalogue.MakeSelection(bestRecord_) : nullptr;
    distance = selection != nullptr ? best_.distance : kNoHitDistance;
    return selection;
}
