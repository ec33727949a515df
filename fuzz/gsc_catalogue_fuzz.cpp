// A faint-star region file of these bytes, read as the loader reads it
// (mapped, then loaded chunk by chunk), every cell's run handed to the four
// record visitors through a plotter that asks for every label and counts
// every star visible, and the star kept by the hit test made into a selection
// whose name, kind and record are formed.

#include <memory>
#include <vector>

#include "framework/core/pascal_string.h"
#include "framework/io/file_stream.h"
#include "framework/io/handle_stream.h"
#include "fuzz/fuzz_support.h"
#include "platform/code_exception.h"
#include "platform/file_access.h"
#include "platform/file_spec.h"
#include "platform/installed.h"
#include "skydata/stars/gsc_catalogue.h"
#include "skydata/stars/gsc_star_selection.h"
#include "skydata/ports/plug_ins.h"
#include "skydata/stars/star_options.h"
#include "skydata/stars/star_plotter.h"
#include "skydata/catalogue/every_cell_visibility.h"

namespace {

// Plots nothing, wants every label and reads every text it is given.
class EagerPlotter : public TStarPlotter {
public:
    EagerPlotter() { options.showMagnitudes = true; }
    bool PlotStarDot(const FixedVector3& direction, std::int16_t magnitude) override
    {
        // The casts come before the additions so that sum wraps modulo 2^32 instead of overflowing
        // a signed type: a magnitude of -1 adds 4294967295, which takes one off. Dots read x,
        // sprites y and the chart z, so the three passes between them use the whole direction.
        sum += static_cast<std::uint32_t>(direction.x) + static_cast<std::uint32_t>(magnitude);
        return true;
    }
    bool PlotStarSprite(const FixedVector3& direction, std::int16_t magnitude, std::uint32_t colour, Point16& point,
                        bool& visible) override
    {
        // Shifting a 32-bit y right by 20 leaves -2048 to 2047, which fits the 16-bit coordinate;
        // 0x40000000, for example, becomes 1024.
        point = Point16{static_cast<std::int16_t>(direction.y >> 20), static_cast<std::int16_t>(magnitude)};
        visible = true;
        sum += colour;
        return true;
    }
    bool PlotStarChart(const FixedVector3& direction, std::int16_t magnitude) override
    {
        sum += static_cast<std::uint32_t>(direction.z) + static_cast<std::uint32_t>(magnitude);
        return true;
    }
    std::uint32_t StarColour(std::uint8_t spectralCode) const override { return spectralCode; }
    void DrawLabel(const FixedVector3&, const LPascalString& text, std::int16_t, bool) override
    {
        // Touches every character of the stated length. Going through unsigned char keeps a high
        // byte positive: 0xE9 adds 233 even where char is signed.
        for (char c : text.Text()) {
            sum += static_cast<unsigned char>(c);
        }
    }
    std::int16_t FaintestMagnitude() const override { return 1600; }
    const TStarOptions& StarOptions() const override { return options; }
    std::int32_t LayerTypeId() const override { return kStarLayerId; }

    TStarOptions options;
    std::uint32_t sum = 0;
};

// Reads every record handed to the plug-ins.
class ReadingPlugIns : public TPlugInManagerInterface {
public:
    void TestDrawnObject(PlugInObjectRecord& record) override
    {
        sum += static_cast<std::uint32_t>(record.direction[0]) + static_cast<std::uint32_t>(record.magnitude) +
               static_cast<std::uint32_t>(record.screenV);
    }
    std::uint32_t sum = 0;
};

// Walks the catalogue four times, once to gather hits and once for each drawing pass, then builds
// a selection from what was gathered. A CodeException from any step goes to the caller, and the
// smart pointers release what they own on the way out.
void OpenFaintStarsAndVisit(const std::filesystem::path& path, ECatalogueAccess access)
{
    platform::FileSpec spec;
    platform::MakeFileSpec(path, spec);
    auto stream = std::make_unique<LFileStream>(spec);
    stream->OpenDataFork(static_cast<std::int8_t>(platform::FilePermission::Read));
    // The stream is opened first because the move gives it away here; it must not be used after
    // this line.
    std::unique_ptr<TStarCatalogueFile> catalogue = MakeGSCCatalogue(std::move(stream), access);
    EagerPlotter plotter;
    TPreferredStarHit hits(FixedVector3{}, 0);
    {
        // The row and column counts come from the opened catalogue, so the grid is sized from it
        // and not from a fixed layout.
        EveryCellVisibility grid(catalogue->Rows(), catalogue->Columns());
        catalogue->VisitAllStarRuns(grid, plotter.FaintestMagnitude(),
                                    [&hits](std::span<const TRunStar> stars) { hits.TakeRun(stars); });
    }
    for (const EStarPass pass : {EStarPass::kChart, EStarPass::kDots, EStarPass::kSprites}) {
        EveryCellVisibility grid(catalogue->Rows(), catalogue->Columns());
        catalogue->VisitAllStarRuns(grid, plotter.FaintestMagnitude(), [&](std::span<const TRunStar> stars) {
            PlotStarRun(plotter, *catalogue, pass, stars);
        });
    }
    std::int32_t distance = kNoHitDistance;
    const std::unique_ptr<TSkyObjectSelection> nearest = hits.Select(*catalogue, distance);
    // The cast gives null both for no selection and for one of another type, so either skips the
    // texts and the writing.
    if (auto* star = dynamic_cast<TGSCStarSelection*>(nearest.get())) {
        LPascalString255 text;
        star->record.LabelName(text, nullptr);
        star->GetKindName(text);
        LHandleStream out;
        star->Write(out);
    }
}

} // namespace

FUZZ_INITIALISE(gsc_catalogue)
{
    return fuzz::Initialise();
}

FUZZ_TEST_ONE_INPUT(gsc_catalogue)
{
    const std::filesystem::path path = fuzz::WriteScratchFile("faint-stars.ssd", data, size);
    ReadingPlugIns plugIns;
    // Declared after plugIns and so destroyed before it, which keeps the object alive for as long
    // as the installation lasts.
    const platform::ScopedInstall<TPlugInManagerInterface> installed(&plugIns);
    for (ECatalogueAccess access : {ECatalogueAccess::kMapped, ECatalogueAccess::kLoaded}) {
        // The try sits inside the loop so that a file refused when mapped is still tried loaded.
        try {
            OpenFaintStarsAndVisit(path, access);
        } catch (const platform::CodeException&) {
        }
    }
    return 0;
}
