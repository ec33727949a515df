/*
 * Supplies what star catalogues share whatever their record format: the start of a hit test, a
 * comparison of files and the choice of plotter. BeginHitTest must run before the hit-test
 * visitor, whose runs are judged against the state it sets.
 */
#include "skydata/star_catalogue_file.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "framework/io/file_stream.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/file_mapping.h"
#include "platform/file_spec.h"
#include "skydata/hit_rule.h"
#include "skydata/ports/sky_view.h"
#include "skydata/star_plotter.h"

TStarCatalogueFile::TStarCatalogueFile(std::unique_ptr<LFileStream> stream, const TGridFileHeader& header,
                                       ECatalogueAccess access)
    : TChunkedCatalogue(std::move(stream), header, access)
{
}

TStarCatalogueFile::~TStarCatalogueFile() = default;

void TStarCatalogueFile::BeginHitTest(const FixedVector3& target, TSkyViewLayersInterface& view)
{
    bestDistance = kNoHitDistance;
    hitTarget = target;
    hitView = &view;
    hitRadius = HitRadius(*view.GetProjection());
}

bool TStarCatalogueFile::IsSameFile(const platform::FileSpec& file) const
{
    // The lengths first: files of different lengths are never read.
    std::error_code error;
    const std::uintmax_t ownLength = std::filesystem::file_size(spec.path, error);
    // The second file_size call overwrites error, so it is tested both before and after that call.
    if (error || std::filesystem::file_size(file.path, error) != ownLength || error) {
        return false;
    }
    platform::ReadOnlyFileMapping own;
    platform::ReadOnlyFileMapping other;
    // The sizes are compared again because memcmp reads own.Size() bytes from both mappings, and a
    // file may have changed since its length was taken.
    if (other.Map(file.path) != platform::kNoError || own.Map(spec.path) != platform::kNoError ||
        own.Size() != other.Size()) {
        return false;
    }
    return std::memcmp(own.Data(), other.Data(), own.Size()) == 0;
}

TStarPlotter& TStarCatalogueFile::Plotter() const
{
    if (plotterOverride_ != nullptr) {
        return *plotterOverride_;
    }
    // Outside a visit by a star plotter the cast gives null, also for a null layer, and the
    // assertion code is thrown.
    auto* plotter = dynamic_cast<TStarPlotter*>(VisitLayer());
    if (plotter == nullptr) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    return *plotter;
}
