// A bright-star catalogue file of these bytes, opened as the loader opens it
// (mapped and loaded chunk by chunk), its name table searched by name and by
// number, every cell's run plotted in the three styles and hit-tested, and
// every star found named and stored.

#include <memory>
#include <vector>

#include "framework/core/pascal_string.h"
#include "framework/io/file_stream.h"
#include "framework/io/handle_stream.h"
#include "fuzz/fuzz_support.h"
#include "platform/code_exception.h"
#include "platform/file_access.h"
#include "platform/file_spec.h"
#include "skydata/ports/finder.h"
#include "skydata/stars/sao_catalogue.h"
#include "skydata/stars/sao_file_header.h"
#include "skydata/stars/sao_star_selection.h"
#include "skydata/stars/star_options.h"
#include "skydata/stars/star_plotter.h"
#include "skydata/catalogue/every_cell_visibility.h"

namespace {

// Plots nothing; every other star wants a label and counts as visible, so
// the label and plug-in paths run too.
class CountingPlotter : public TStarPlotter {
public:
    bool PlotStarDot(const FixedVector3& direction, std::int16_t magnitude) override
    {
        return Count(direction, magnitude);
    }
    bool PlotStarSprite(const FixedVector3& direction, std::int16_t magnitude, std::uint32_t colour, Point16& point,
                        bool& visible) override
    {
        point = Point16{static_cast<std::int16_t>(colour), magnitude};
        visible = (stars & 1) == 0;
        return Count(direction, magnitude);
    }
    bool PlotStarChart(const FixedVector3& direction, std::int16_t magnitude) override
    {
        return Count(direction, magnitude);
    }
    std::uint32_t StarColour(std::uint8_t spectralCode) const override { return spectralCode; }
    void DrawLabel(const FixedVector3&, const LPascalString& text, std::int16_t, bool) override
    {
        labelBytes += text.Length();
    }
    std::int16_t FaintestMagnitude() const override { return 1200; }
    const TStarOptions& StarOptions() const override { return options; }
    std::int32_t LayerTypeId() const override { return kStarLayerId; }

    TStarOptions options;
    std::uint64_t stars = 0;
    std::uint64_t labelBytes = 0;

private:
    bool Count(const FixedVector3& direction, std::int16_t magnitude)
    {
        ++stars;
        return ((direction.x ^ magnitude) & 1) == 0;
    }
};

class StarTextFinder : public TFinderInterface {
public:
    explicit StarTextFinder(const char* text) : text_(text) {}
    const LPascalString& GetSearchText() const override { return text_; }
    std::int16_t GetKindItem() const override { return kAllKindsItem; }
    bool NameMatches(const LPascalString&) const override { return false; }
    void SpinSearchIcon() override {}

private:
    LPascalString255 text_;
};

// Names the star and stores it, as the information window and a document do.
void UseSelection(TSkyObjectSelection& found)
{
    auto* star = dynamic_cast<TSAOStarSelection*>(&found);
    if (star == nullptr) {
        return;
    }
    LPascalString255 text;
    star->GetKindName(text);
    star->GetBayerName(text);
    star->GetFlamsteedNumber(text);
    LHandleStream stream;
    star->Write(stream);
}

void OpenAndUse(const std::filesystem::path& path, ECatalogueAccess access)
{
    platform::FileSpec spec;
    platform::MakeFileSpec(path, spec);
    auto stream = std::make_unique<LFileStream>(spec);
    stream->OpenDataFork(static_cast<std::int8_t>(platform::FilePermission::Read));
    const SAOFileHeader header(*stream);
    TSAOCatalogue catalogue(std::move(stream), header, access);

    CountingPlotter plotter;
    TPreferredStarHit hits(FixedVector3{}, 0);
    {
        EveryCellVisibility grid(catalogue.Rows(), catalogue.Columns());
        catalogue.VisitAllStarRuns(grid, plotter.FaintestMagnitude(),
                                   [&hits](std::span<const TRunStar> stars) { hits.TakeRun(stars); });
    }
    for (const EStarPass pass : {EStarPass::kChart, EStarPass::kDots, EStarPass::kSprites}) {
        EveryCellVisibility grid(catalogue.Rows(), catalogue.Columns());
        catalogue.VisitAllStarRuns(grid, plotter.FaintestMagnitude(), [&](std::span<const TRunStar> stars) {
            PlotStarRun(plotter, catalogue, pass, stars);
        });
    }
    std::int32_t distance = kNoHitDistance;
    if (std::unique_ptr<TSkyObjectSelection> nearest = hits.Select(catalogue, distance)) {
        UseSelection(*nearest);
    }

    for (const char* text : {"SIR", "ALPHA CEN", "ALPHA2 CEN", "1 CYG", "CYG", "BETA", "SAO 308", "SAO 4242"}) {
        StarTextFinder finder(text);
        catalogue.ResetSearch();
        for (int i = 0; i < 20; ++i) {
            std::unique_ptr<TSkyObjectSelection> found = catalogue.FindStarByName(finder);
            if (!found) {
                break;
            }
            UseSelection(*found);
        }
    }
    std::int64_t toFree = 1;
    catalogue.Purge(toFree, true);
}

} // namespace

FUZZ_INITIALISE(star_catalogue)
{
    return fuzz::Initialise();
}

FUZZ_TEST_ONE_INPUT(star_catalogue)
{
    const std::filesystem::path path = fuzz::WriteScratchFile("stars.ssd", data, size);
    for (ECatalogueAccess access : {ECatalogueAccess::kMapped, ECatalogueAccess::kLoaded}) {
        try {
            OpenAndUse(path, access);
        } catch (const platform::CodeException&) {
        }
    }
    return 0;
}
