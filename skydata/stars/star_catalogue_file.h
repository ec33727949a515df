#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "astro/core/fixed_vector.h"
#include "skydata/catalogue/cell_visitor.h"
#include "skydata/catalogue/chunked_catalogue.h"
#include "skydata/layers/hit_rule.h"
#include "skydata/layers/sky_layer.h"

class LPascalString255;
class TFinderInterface;
class TSkyObjectSelection;
class TStarCatalogueFile;
class TStarOptions;
struct PlugInObjectRecord;

namespace platform {
struct FileSpec;
}

// One star of a catalogue cell's run as the star layer draws and hits it:
// its direction (frame code 4), magnitude (x 100), spectral colour code and
// the record it was decoded from, which names it to the catalogue.
struct TRunStar {
    FixedVector3 direction{};
    std::int16_t magnitude = 0;
    std::uint8_t spectralCode = 0;
    const std::uint8_t* record = nullptr;
};

// The star of one catalogue's runs that the hit rule prefers at a target:
// every star, in the order of its runs, is compared by its distance from
// the target and its record's magnitude with the best one taken before it.
// The stars' records must stay in memory until the selection is made, as
// the chunks of one hit test do.
class TPreferredStarHit {
public:
    // The target direction (frame code 4) and the hit radius (1.31 angle).
    TPreferredStarHit(const FixedVector3& target, std::int64_t hitRadius) : target_(target), hitRadius_(hitRadius) {}

    void TakeRun(std::span<const TRunStar> stars);
    // The preferred star's selection, which the catalogue makes from its
    // record with its name entry, and its distance; null and kNoHitDistance
    // when no star was taken or the catalogue makes none.
    std::unique_ptr<TSkyObjectSelection> Select(TStarCatalogueFile& catalogue, std::int32_t& distance) const;

private:
    FixedVector3 target_;
    std::int64_t hitRadius_;
    THitCandidate best_{};
    const std::uint8_t* bestRecord_ = nullptr;
};

// A star catalogue file as the star layer uses it: the visible cells' runs
// of records decoded into stars, which the layer plots and hits itself, what
// the catalogue alone knows of a star (its label, its plug-in fields, its
// selection), and the name search. Subclasses read their own record format.
class TStarCatalogueFile : public TChunkedCatalogue {
public:
    // Receives the decoded stars of one visible cell's run, never empty.
    using StarRunAction = std::function<void(std::span<const TRunStar>)>;

    TStarCatalogueFile(std::unique_ptr<LFileStream> stream, const TGridFileHeader& header, ECatalogueAccess access);
    ~TStarCatalogueFile() override;

    // Restarts the name search at the catalogue's first entry.
    virtual void ResetSearch() = 0;
    // The next star whose name matches the finder's text; null when none is
    // left.
    virtual std::unique_ptr<TSkyObjectSelection> FindStarByName(TFinderInterface& finder) = 0;

    // Replaces the stars with those of a run (byteCount bytes of records)
    // that are drawn and hit at the limit (magnitude x 100), brightest first
    // as the run holds them; the run ends at the first star fainter than
    // the limit.
    virtual void DecodeRun(const std::uint8_t* records, std::int32_t byteCount, std::int16_t faintestMagnitude,
                           std::vector<TRunStar>& stars) const = 0;
    // The most stars a run of byteCount bytes can give: the room that
    // DecodeRunInto needs. The base's bound, one star a byte, holds for
    // records of any size; a catalogue answers its record count.
    virtual std::size_t MostStarsOfRun(std::int32_t byteCount) const;
    // Writes the stars of a run, as DecodeRun gives them, from stars on and
    // each one's direction from directions on, both with room for
    // MostStarsOfRun(byteCount), and answers how many it wrote: the arrays
    // a drawing pass projects, filled in place without growing. Safe to call
    // from several threads at once, as DecodeRun is.
    virtual std::size_t DecodeRunInto(const std::uint8_t* records, std::int32_t byteCount,
                                      std::int16_t faintestMagnitude, TRunStar* stars,
                                      FixedVector3* directions) const;
    // Whether the catalogue's stars are drawn in their spectral colours.
    virtual bool HasStarColours() const { return true; }
    // The star's label as the options form it (empty when it has none), and
    // whether it is a Bayer letter.
    virtual bool StarLabel(const TRunStar& star, const TStarOptions& options, LPascalString255& text) const = 0;
    // Fills the catalogue's own fields of a drawn star's plug-in record (its
    // type code and what the catalogue knows besides direction and
    // magnitude); false when the catalogue's stars do not go to plug-ins.
    virtual bool DescribeToPlugIns(const TRunStar& star, PlugInObjectRecord& object) const;
    // A new selection object for one record of the catalogue.
    virtual std::unique_ptr<TSkyObjectSelection> MakeSelection(const std::uint8_t* record) = 0;

    // The selection of the star that the hit rule prefers at the target
    // (frame code 4) among the stars of the grid's visible cells in the
    // chunks already in memory, drawn at the limit (magnitude x 100), and
    // its distance (1.31 angle); null and kNoHitDistance when none.
    std::unique_ptr<TSkyObjectSelection> FindPreferredStar(TCellVisibility& grid, std::int16_t faintestMagnitude,
                                                           const FixedVector3& target, std::int64_t hitRadius,
                                                           std::int32_t& distance);
    // Hands the decoded runs of every visible cell to the action (VisitAll).
    void VisitAllStarRuns(TCellVisibility& grid, std::int16_t faintestMagnitude, const StarRunAction& action);

    // Whether the file holds the same data as this catalogue's file: equal
    // lengths and byte-identical contents. A file that cannot be read is not
    // the same.
    bool IsSameFile(const platform::FileSpec& file) const;

private:
    // Decodes every visited run and hands its stars on.
    class RunDecoder : public TCellVisitor {
    public:
        RunDecoder(TStarCatalogueFile& catalogue, std::int16_t faintestMagnitude, const StarRunAction& action)
            : catalogue_(catalogue), faintestMagnitude_(faintestMagnitude), action_(action)
        {
        }
        void VisitCellRecords(const std::uint8_t* records, std::int32_t byteCount) override;

    private:
        TStarCatalogueFile& catalogue_;
        std::int16_t faintestMagnitude_;
        const StarRunAction& action_;
    };

    // The stars of the run being handed on, kept between runs.
    std::vector<TRunStar> runStars_;
};
