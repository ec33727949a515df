#pragma once

#include <cstdint>
#include <memory>

#include "astro/core/fixed_vector.h"
#include "skydata/cell_visitor.h"
#include "skydata/chunked_catalogue.h"
#include "skydata/sky_layer.h"

class TFinderInterface;
class TSkyObjectSelection;
class TSkyViewLayersInterface;
class TStarPlotter;

namespace platform {
struct FileSpec;
}

// A star catalogue file as the star layer uses it: four record visitors
// (hit test, chart, dots, sprites) that the chunked storage hands each
// visible cell's run of records, the hit-test state they share, the name
// search and the selection of one record. Subclasses read their own record
// format; each run goes to the matching protected operation.
class TStarCatalogueFile : public TChunkedCatalogue {
public:
    TStarCatalogueFile(std::unique_ptr<LFileStream> stream, const TGridFileHeader& header, ECatalogueAccess access);
    ~TStarCatalogueFile() override;

    // The best distance of the last hit test and a new selection of the
    // record it kept; null when no record was hit.
    virtual std::unique_ptr<TSkyObjectSelection> TakeNearest(std::int32_t& distance) = 0;
    // Restarts the name search at the catalogue's first entry.
    virtual void ResetSearch() = 0;
    // The next star whose name matches the finder's text; null when none is
    // left.
    virtual std::unique_ptr<TSkyObjectSelection> FindStarByName(TFinderInterface& finder) = 0;
    // Starts a hit test at the target: no best record yet (the best distance
    // is the largest), and the view's hit radius for the visitors.
    virtual void BeginHitTest(const FixedVector3& target, TSkyViewLayersInterface& view);

    TCellVisitor& HitTestVisitor() { return hitTestVisitor_; }
    TCellVisitor& ChartVisitor() { return chartVisitor_; }
    TCellVisitor& DotVisitor() { return dotVisitor_; }
    TCellVisitor& SpriteVisitor() { return spriteVisitor_; }

    // A new selection object for one record of the catalogue.
    virtual std::unique_ptr<TSkyObjectSelection> MakeSelection(const std::uint8_t* record) = 0;

    // Whether the file holds the same data as this catalogue's file: equal
    // lengths and byte-identical contents. A file that cannot be read is not
    // the same.
    bool IsSameFile(const platform::FileSpec& file) const;

    // The plotter of the current visit: the visit's layer, which must be a
    // star plotter ('asrt' otherwise), or the plotter set by UsePlotter.
    TStarPlotter& Plotter() const;
    // Makes the visitors plot through this plotter instead of the visit's
    // layer (catalogue tests record the calls); null returns to the layer.
    void UsePlotter(TStarPlotter* plotter) { plotterOverride_ = plotter; }

protected:
    virtual void HitTestRun(const std::uint8_t* records, std::int32_t byteCount) = 0;
    virtual void PlotRunChart(const std::uint8_t* records, std::int32_t byteCount) = 0;
    virtual void PlotRunDots(const std::uint8_t* records, std::int32_t byteCount) = 0;
    virtual void PlotRunSprites(const std::uint8_t* records, std::int32_t byteCount) = 0;

    // The hit test's state: the best distance so far (a 1.31 sine), the
    // target direction (frame code 4), the view and its hit radius (1.31).
    std::int32_t bestDistance = kNoHitDistance;
    FixedVector3 hitTarget{};
    TSkyViewLayersInterface* hitView = nullptr;
    std::int64_t hitRadius = 0;

private:
    using RunOperation = void (TStarCatalogueFile::*)(const std::uint8_t*, std::int32_t);
    // Forwards every visited run to one of the catalogue's run operations.
    class RunVisitor : public TCellVisitor {
    public:
        RunVisitor(TStarCatalogueFile& catalogue, RunOperation operation)
            : catalogue_(catalogue), operation_(operation)
        {
        }
        void VisitCellRecords(const std::uint8_t* records, std::int32_t byteCount) override
        {
            (catalogue_.*operation_)(records, byteCount);
        }

    private:
        TStarCatalogueFile& catalogue_;
        RunOperation operation_;
    };

    RunVisitor hitTestVisitor_{*this, &TStarCatalogueFile::HitTestRun};
    RunVisitor chartVisitor_{*this, &TStarCatalogueFile::PlotRunChart};
    RunVisitor dotVisitor_{*this, &TStarCatalogueFile::PlotRunDots};
    RunVisitor spriteVisitor_{*this, &TStarCatalogueFile::PlotRunSprites};
    TStarPlotter* plotterOverride_ = nullptr;
};
