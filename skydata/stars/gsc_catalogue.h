#pragma once

#include <cstdint>
#include <memory>

#include "skydata/stars/gsc_file_header.h"
#include "skydata/stars/gsc_star_record.h"
#include "skydata/stars/star_catalogue_file.h"

// One faint-star region file (kind 7): 16-byte records sorted by magnitude
// code within each cell. Its stars have no names and no colours; only the
// classes star, galaxy and blended object are drawn, labelled and hit. A run
// ends, for every pass, at the first record whose code passes the code of
// the layer's faintest magnitude, so a star is hit exactly when it is drawn.
class TGSCCatalogue : public TStarCatalogueFile {
public:
    TGSCCatalogue(std::unique_ptr<LFileStream> stream, const GSCFileHeader& header, ECatalogueAccess access);

    // The faint stars have no names: the search finds nothing.
    void ResetSearch() override;
    std::unique_ptr<TSkyObjectSelection> FindStarByName(TFinderInterface& finder) override;
    std::unique_ptr<TSkyObjectSelection> MakeSelection(const std::uint8_t* record) override;
    // The stars, galaxies and blended objects of the run within the limit.
    void DecodeRun(const std::uint8_t* records, std::int32_t byteCount, std::int16_t faintestMagnitude,
                   std::vector<TRunStar>& stars) const override;
    std::size_t MostStarsOfRun(std::int32_t byteCount) const override;
    std::size_t DecodeRunInto(const std::uint8_t* records, std::int32_t byteCount, std::int16_t faintestMagnitude,
                              TRunStar* stars, FixedVector3* directions) const override;
    // Faint stars are drawn without colour.
    bool HasStarColours() const override { return false; }
    // The region and number, or the magnitude, as the options ask; never a
    // Bayer letter.
    bool StarLabel(const TRunStar& star, const TStarOptions& options, LPascalString255& text) const override;
    // The type ' HUB'.
    bool DescribeToPlugIns(const TRunStar& star, PlugInObjectRecord& object) const override;

    // The number of leading records of a run (byteCount / 16 records, sorted
    // by code) whose code is within the faintest magnitude's; the run
    // pointer moves to the last of them. An empty answer leaves it alone.
    static std::int32_t FindFirstFainter(const std::uint8_t*& run, std::int32_t byteCount,
                                         std::int16_t faintestMagnitude);
};

// The loader's maker of kind-7 catalogues: reads the header from the start
// of the stream and builds the catalogue over it; damage throws 'asrt'.
std::unique_ptr<TStarCatalogueFile> MakeGSCCatalogue(std::unique_ptr<LFileStream> stream, ECatalogueAccess access);

// The plug-in type code of a faint star: ' HUB'.
inline constexpr std::uint32_t kGSCPlugInTypeCode = 0x20485542;
