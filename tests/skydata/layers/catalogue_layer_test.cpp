/*
 * Tests how a catalogue layer orders its grids, draws them and searches them for a hit.
 * TestCatalogueLayer notes which grids each pass is handed and answers hit tests from a table the
 * test fills. The fixture writes small catalogue files, opens them and wraps them in grids, while
 * a background layer supplies the sky limit. A test adds grids to a layer, calls DrawOnce or
 * FindObjectAt, then reads the notes. Memory and mapping settings are globals, so the fixture sets
 * them back afterwards.
 */
#include "skydata/layers/catalogue_layer.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <random>

#include "astro/sky_messages.h"
#include "graphics/offscreen_image.h"
#include "platform/memory_facts.h"
#include "skydata/catalogue/catalogue_memory.h"
#include "skydata/catalogue/sky_grid_cells.h"
#include "skydata/layers/hit_rule.h"
#include "skydata/layers/sky_object_selection.h"
#include "skydata/ports/memory_status.h"
#include "tests/graphics/sky_grid_fixture.h"
#include "tests/skydata/catalogue/catalogue_fixtures.h"
#include "tests/support/layer_fakes.h"
#include "tests/support/scratch_folder.h"

namespace {

using datawriter::CatalogueFileWriter;
using datawriter::CatalogueLayout;

// A found object of a given magnitude.
class MagnitudeSelection : public TSkyObjectSelection {
public:
    explicit MagnitudeSelection(double objectMagnitude) : TSkyObjectSelection(2003, 9000, 0), magnitude(objectMagnitude)
    {
    }
    std::unique_ptr<TSkyObjectSelection> Clone() const override
    {
        return std::make_unique<MagnitudeSelection>(magnitude);
    }
    std::uint32_t GetIdentityCode() const override { return 1; }
    // Identity is the address, so two candidates are not taken for the same object even with equal
    // magnitudes, and a clone differs from its original.
    bool IsSame(const TSkyObjectSelection& other) const override { return &other == this; }
    void GetDirection(TSkyStateInterface&, FixedVector3& direction, double) override { direction = {}; }
    double GetMagnitude(TSkyStateLayersInterface&) override { return magnitude; }

    double magnitude;
};

// A background layer with a sky limit of its own.
class LimitLayer : public TestLayer {
public:
    using TestLayer::TestLayer;
    std::int16_t GetSkyBrightnessLimit() const override { return limit; }
    std::int16_t limit = kNoSkyLimit;
};

// Draws its fixture catalogues' records: the bytes each pass saw, the bytes
// left to load, and the candidates a hit test is to find, per catalogue
// name.
class TestCatalogueLayer : public TCatalogueLayer {
public:
    TestCatalogueLayer(TSkyStateLayersInterface& state, TSkyLayerType& type, bool findsObjects)
        : TCatalogueLayer(state, type, 4, findsObjects)
    {
        options = std::make_unique<RecordingOptionSet>(type.id);
        options->shown = true;
    }

    // A guide grid has no owner, so the cast gives null and the grid is noted without loading
    // anything. extraBytesToLoad is added once for each grid prepared. cacheDuringPrepare is
    // overwritten each time and ends up describing the last grid.
    void PrepareCatalogue(TSphereGrid& grid, TSkyViewLayersInterface&, const Rect16&) override
    {
        prepared.push_back(&grid);
        if (auto* catalogue = dynamic_cast<TChunkedCatalogue*>(CatalogueOf(grid))) {
            TSkyGridCells cells(grid);
            bytesToLoad += catalogue->PrepareRect(cells, visitor);
        }
        bytesToLoad += extraBytesToLoad;
        cacheDuringPrepare = grid.HasNodeCache();
    }
    void DrawCatalogue(TSphereGrid& grid, TSkyViewLayersInterface&, const Rect16&) override
    {
        drawn.push_back(&grid);
        if (auto* catalogue = dynamic_cast<TChunkedCatalogue*>(CatalogueOf(grid))) {
            TSkyGridCells cells(grid);
            catalogue->VisitRect(cells, visitor);
        }
    }
    // Answers with the candidate filed under this grid, or with kNoHitDistance and null where
    // there is none. The grid is noted as searched either way, which lets a test tell a search
    // without result from no search at all.
    std::unique_ptr<TSkyObjectSelection> FindInCatalogue(TSphereGrid& grid, Point16, std::int32_t& distance) override
    {
        searched.push_back(&grid);
        distance = kNoHitDistance;
        auto found = candidates.find(&grid);
        if (found == candidates.end()) {
            return nullptr;
        }
        distance = found->second.first;
        return std::make_unique<MagnitudeSelection>(found->second.second);
    }

    RecordingVisitor visitor;
    std::vector<TSphereGrid*> prepared;
    std::vector<TSphereGrid*> drawn;
    std::vector<TSphereGrid*> searched;
    std::map<TSphereGrid*, std::pair<std::int32_t, double>> candidates;
    std::int64_t extraBytesToLoad = 0;
    bool cacheDuringPrepare = false;
};

class CatalogueLayerTest : public SkyGridFixture {
protected:
    CatalogueLayerTest()
    {
        state_.AddLayer(std::make_unique<LimitLayer>(state_, backgroundType_));
        // The unique_ptr has been handed over, so the layer is picked out of the list straight
        // away, while it is still the last one.
        background_ = static_cast<LimitLayer*>(state_.layers.back());
        Look(kCmdOrientEquatorial, 0.3, 0.2, 60.0);
        allCataloguesMapped = true;
    }
    // Runs even when an ASSERT cuts a test short, so changed globals do not reach the next test.
    ~CatalogueLayerTest() override
    {
        allCataloguesMapped = true;
        gMemoryStatusKnown = false;
        gTotalPhysicalMemory = 0;
    }

    // A catalogue whose brightest object has the magnitude, and a grid for
    // it over its edge tables.
    TChunkedCatalogue& AddCatalogue(const char* name, std::int16_t brightest, ECatalogueAccess access,
                                    const CatalogueLayout& layout = CatalogueLayout{18, 36, 1, 4, 6})
    {
        // The magnitudes run from brightest to brightest + 299 and repeat after 300 objects: a
        // brightest of 600 gives 600 to 899. The seed comes from the same number, which makes runs
        // repeatable and gives two catalogues of equal brightness the same random sequence. The
        // name becomes the file name, so it must be unique within a test.
        CatalogueFileWriter writer(0, name, layout);
        std::mt19937 random(static_cast<unsigned>(brightest + 1000));
        std::uniform_real_distribution<double> unit(-1.0, 1.0);
        for (std::uint32_t i = 0; i < 2000; ++i) {
            const auto magnitude = static_cast<std::int16_t>(brightest + i % 300);
            writer.AddObject(unit(random), unit(random), unit(random), magnitude, FixtureRecord(i, magnitude));
        }
        const auto path = folder_ / (std::string(name) + ".ssd");
        writer.WriteTo(path);
        catalogues_.push_back(OpenChunkedCatalogue(path, access));
        return *catalogues_.back();
    }
    // The grid points back to the catalogue as its owner, so the catalogue must outlive it; the
    // fixture keeps the catalogues, while the layers are locals of the tests. Each call makes a
    // new grid, so one catalogue can serve several layers.
    std::unique_ptr<TSphereGrid> GridFor(TChunkedCatalogue& catalogue)
    {
        return std::make_unique<TSphereGrid>(4, catalogue.Columns(), catalogue.Rows(), &catalogue.GetEdgeTables(),
                                             &catalogue);
    }
    void DrawOnce(TestCatalogueLayer& layer, bool quick = false)
    {
        TOffscreenImage image;
        layer.Draw(*view_, image, Rect16{0, 0, 600, 800}, quick);
    }

    // Declared before catalogues_ and so destroyed after it, which lets go of the catalogues
    // before their folder.
    ScratchFolder folder_;
    TestLayerType backgroundType_{kBackgroundLayerId, kBackgroundLayerId};
    TestLayerType starType_{9000, 9000};
    LimitLayer* background_ = nullptr;
    SphereGridTableSet guideTables_{36, 18};
    std::vector<std::unique_ptr<TChunkedCatalogue>> catalogues_;
};

TEST_F(CatalogueLayerTest, GridsStayBrightestFirstWithGuidesLast)
{
    TestCatalogueLayer layer(state_, starType_, true);
    auto& middle = AddCatalogue("Middle", 300, ECatalogueAccess::kMapped);
    auto& bright = AddCatalogue("Bright", -100, ECatalogueAccess::kMapped);
    auto& faint = AddCatalogue("Faint", 800, ECatalogueAccess::kMapped);
    auto& alsoMiddle = AddCatalogue("AlsoMiddle", 300, ECatalogueAccess::kMapped);
    // One guide grid goes in ahead of the catalogues and one after them, so the first has to be
    // overtaken by all four.
    layer.AddCatalogueGrid(std::make_unique<TSphereGrid>(4, 36, 18, &guideTables_.Tables(), nullptr));
    for (TChunkedCatalogue* catalogue : {&middle, &bright, &faint, &alsoMiddle}) {
        layer.AddCatalogueGrid(GridFor(*catalogue));
    }
    layer.AddCatalogueGrid(std::make_unique<TSphereGrid>(4, 36, 18, &guideTables_.Tables(), nullptr));
    std::vector<TSkyGridOwner*> owners;
    for (const auto& grid : layer.catalogueGrids) {
        owners.push_back(grid->GetOwner());
    }
    // Bright starts at -100, the two middle ones at 300 and Faint at 800. Between equals the later
    // addition comes first, so AlsoMiddle stands before Middle.
    EXPECT_EQ(owners, (std::vector<TSkyGridOwner*>{&bright, &alsoMiddle, &middle, &faint, nullptr, nullptr}));
}

TEST_F(CatalogueLayerTest, DrawsTheVisibleCellsOfCataloguesBrighterThanTheSkyLimitAndFreesTheNodeCaches)
{
    TestCatalogueLayer layer(state_, starType_, true);
    layer.allocateNodeCache = 1;
    auto& bright = AddCatalogue("Bright", 100, ECatalogueAccess::kLoaded);
    auto& atLimit = AddCatalogue("AtLimit", 600, ECatalogueAccess::kLoaded);
    layer.AddCatalogueGrid(GridFor(bright));
    layer.AddCatalogueGrid(GridFor(atLimit));
    layer.AddCatalogueGrid(std::make_unique<TSphereGrid>(4, 36, 18, &guideTables_.Tables(), nullptr));
    // The limit is exclusive: Bright at 100 is drawn, while AtLimit is left out because its
    // brightest object, at 600, equals the limit. The guide grid has no catalogue to compare and
    // is drawn regardless.
    background_->limit = 600;

    DrawOnce(layer);
    ASSERT_EQ(layer.prepared.size(), 2U);
    EXPECT_EQ(layer.prepared[0]->GetOwner(), &bright);
    EXPECT_EQ(layer.prepared[1]->GetOwner(), nullptr);
    EXPECT_EQ(layer.drawn, layer.prepared);
    // The guide grid was prepared last, so this is its cache. The loop below finds that cache and
    // the others gone once Draw has returned.
    EXPECT_TRUE(layer.cacheDuringPrepare);
    EXPECT_GT(layer.bytesToLoad, 0);
    EXPECT_FALSE(layer.visitor.runs.empty());
    for (const auto& grid : layer.catalogueGrids) {
        EXPECT_FALSE(grid->HasNodeCache());
    }
    // Drawn again, the chunks in memory are visited before the purge.
    layer.visitor.runs.clear();
    DrawOnce(layer);
    EXPECT_FALSE(layer.visitor.runs.empty());
}

TEST_F(CatalogueLayerTest, HiddenLayersDrawAndFindNothingAndQuickHideSkipsQuickRedraws)
{
    TestCatalogueLayer layer(state_, starType_, true);
    auto& catalogue = AddCatalogue("Stars", 100, ECatalogueAccess::kMapped);
    layer.AddCatalogueGrid(GridFor(catalogue));
    // A shown layer would offer this candidate, so the null result below comes from the hiding.
    layer.candidates[layer.catalogueGrids[0].get()] = {10, 1.0};

    layer.options->shown = false;
    DrawOnce(layer);
    std::int32_t distance = 0;
    EXPECT_EQ(layer.FindObjectAt(*view_, Point16{300, 400}, distance), nullptr);
    EXPECT_EQ(distance, kNoHitDistance);
    EXPECT_TRUE(layer.prepared.empty());

    layer.options->shown = true;
    starType_.quickHide = 1;
    DrawOnce(layer, true);
    EXPECT_TRUE(layer.prepared.empty());
    DrawOnce(layer, false);
    EXPECT_EQ(layer.prepared.size(), 1U);
}

TEST_F(CatalogueLayerTest, TheBudgetAppliesFromFiveThousandBytesToLoad)
{
    TestCatalogueLayer layer(state_, starType_, true);
    // A catalogue loading its chunks that nothing shows any longer: every
    // chunk it holds is droppable, and only a budget frees them.
    auto& loaded = AddCatalogue("Loaded", 200, ECatalogueAccess::kLoaded);
    {
        // Marking all cells and visiting them loads the chunks that the draws below keep or drop.
        FakeCellVisibility every(loaded.Rows(), loaded.Columns());
        every.MarkAll();
        RecordingVisitor ignored;
        loaded.VisitAll(every, ignored);
    }
    const auto loadedChunks = [&loaded] {
        int count = 0;
        for (std::int32_t chunk = 0; chunk < loaded.ChunkCount(); ++chunk) {
            count += loaded.IsChunkLoaded(chunk) ? 1 : 0;
        }
        return count;
    };
    const int before = loadedChunks();
    ASSERT_GT(before, 10);
    layer.AddCatalogueGrid(GridFor(loaded));
    // The view now shows a small field elsewhere, so nearly every loaded
    // chunk is droppable; the budget asks for all the memory there is.
    gMemoryStatusKnown = true;
    gTotalPhysicalMemory = std::int64_t{1} << 40;
    platform::InjectMemoryFacts(platform::MemoryFacts{std::int64_t{1} << 40, 0, 100});
    allCataloguesMapped = false;
    Look(kCmdOrientEquatorial, 3.0, 1.2, 1.0);

    // The chunks in view are loaded already and add no bytes, and the layer has one grid, so the
    // total is exactly 4999.
    layer.extraBytesToLoad = 4999;
    DrawOnce(layer);
    EXPECT_EQ(loadedChunks(), before) << "no budget below 5000 bytes";

    // One byte more reaches the threshold. The check allows up to four chunks to stay, since those
    // for the cells in view are still needed.
    layer.extraBytesToLoad = 5000;
    DrawOnce(layer);
    EXPECT_LE(loadedChunks(), 4) << "the budget frees the droppable chunks";
    platform::InjectMemoryFacts(std::nullopt);
}

TEST_F(CatalogueLayerTest, HitTestsKeepTheBrighterOfCloseCandidates)
{
    auto& first = AddCatalogue("First", 100, ECatalogueAccess::kMapped);
    auto& second = AddCatalogue("Second", 200, ECatalogueAccess::kMapped);
    const std::int64_t radius = HitRadius(*projection_);
    const auto nearDistance = static_cast<std::int32_t>(radius);

    // A lower magnitude is brighter, and the window is one hit radius r. The distances differ by
    // about r/2 in the first case, r - 1 in the second and 4r in the third. The first two gaps lie
    // inside the window, so the magnitude decides; the third is wider, so the nearer candidate
    // wins although it is fainter.
    struct Case {
        const char* name;
        std::int32_t firstDistance;
        double firstMagnitude;
        std::int32_t secondDistance;
        double secondMagnitude;
        double winner;
    } cases[] = {
        {"brighter and farther wins inside the window", nearDistance, 5.0, nearDistance + nearDistance / 2, 2.0, 2.0},
        {"fainter and nearer within the window loses", nearDistance * 3, 2.0, nearDistance * 2 + 1, 5.0, 2.0},
        {"nearer by more than the window wins", nearDistance * 5, 2.0, nearDistance, 5.0, 5.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestCatalogueLayer layer(state_, starType_, true);
        layer.AddCatalogueGrid(GridFor(first));
        layer.AddCatalogueGrid(GridFor(second));
        // Index 0 is First's grid because its brightest magnitude of 100 sorts ahead of Second's
        // 200.
        layer.candidates[layer.catalogueGrids[0].get()] = {c.firstDistance, c.firstMagnitude};
        layer.candidates[layer.catalogueGrids[1].get()] = {c.secondDistance, c.secondMagnitude};
        std::int32_t distance = 0;
        auto found = layer.FindObjectAt(*view_, Point16{300, 400}, distance);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->GetMagnitude(state_), c.winner);
    }

    // The candidate sits at distance 1, but a layer built with findsObjects false does not search
    // its grids at all.
    TestCatalogueLayer notHitTestable(state_, starType_, false);
    notHitTestable.AddCatalogueGrid(GridFor(first));
    notHitTestable.candidates[notHitTestable.catalogueGrids[0].get()] = {1, 1.0};
    std::int32_t distance = 0;
    EXPECT_EQ(notHitTestable.FindObjectAt(*view_, Point16{300, 400}, distance), nullptr);
    EXPECT_TRUE(notHitTestable.searched.empty());
}

TEST_F(CatalogueLayerTest, CataloguesOfTheSameGeometryDrawTheCellsEachWorksOutAloneInEveryView)
{
    // Two catalogues on the same grid and one on another: the second takes
    // the first's visible cells, the third works out its own.
    auto& first = AddCatalogue("First", 100, ECatalogueAccess::kMapped);
    auto& second = AddCatalogue("Second", 200, ECatalogueAccess::kMapped);
    auto& coarser = AddCatalogue("Coarser", 300, ECatalogueAccess::kMapped, CatalogueLayout{12, 24, 1, 2, 6});
    // One layer serves all the views, so cells kept from an earlier view would show up as a
    // mismatch.
    TestCatalogueLayer together(state_, starType_, true);
    for (TChunkedCatalogue* catalogue : {&first, &second, &coarser}) {
        together.AddCatalogueGrid(GridFor(*catalogue));
    }
    // A fresh layer holding a single grid has no neighbour to take cells from, so it gives the
    // reference result. It draws with whatever view Look set last.
    const auto drawnAlone = [&](TChunkedCatalogue& catalogue) {
        TestCatalogueLayer alone(state_, starType_, true);
        alone.AddCatalogueGrid(GridFor(catalogue));
        DrawOnce(alone);
        return alone.visitor.Numbers();
    };
    struct ViewCase {
        const char* what;
        double longitude;
        double latitude;
        double field;
    } views[] = {
        {"a small field", 0.3, 0.2, 60.0},
        {"elsewhere, wider", 3.5, -0.9, 120.0},
        {"the north pole", 0.0, 1.5707963, 90.0},
    };
    for (const ViewCase& c : views) {
        SCOPED_TRACE(c.what);
        Look(kCmdOrientEquatorial, c.longitude, c.latitude, c.field);
        together.visitor.runs.clear();
        DrawOnce(together);
        // The records of all three catalogues are made from the same indices, 0 to 1999, so the
        // same number can come from more than one. A multiset keeps the repeats, where a plain set
        // would hide a record drawn too often or too seldom.
        std::multiset<std::uint32_t> expected;
        for (TChunkedCatalogue* catalogue : {&first, &second, &coarser}) {
            expected.merge(drawnAlone(*catalogue));
        }
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(together.visitor.Numbers(), expected);
    }
}

} // namespace
