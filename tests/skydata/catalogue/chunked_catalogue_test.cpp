/*
 * Writes small catalogues with the data writer, opens them mapped or loaded, and checks which
 * records a view receives and which chunks stay in memory. A view is drawn in two steps on one
 * visibility grid: PrepareRect visits what is at hand and returns how much is still to load, then
 * VisitRect loads and visits the rest; VisitAll serves where the split does not matter. Taking a
 * cell uses it up, so each pass needs a freshly marked grid. The memory tests set process-wide
 * values and must put them back for the tests that follow.
 */
#include "astro/core/constants.h"
#include "skydata/catalogue/chunked_catalogue.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cmath>
#include <map>
#include <random>
#include <set>

#include "framework/io/memory_stream.h"
#include "framework/ports/busy_cursor.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/memory_facts.h"
#include "skydata/catalogue/catalogue_memory.h"
#include "skydata/ports/memory_status.h"
#include "tests/skydata/catalogue/catalogue_fixtures.h"
#include "tests/support/scratch_folder.h"

namespace {

using datawriter::CatalogueFileWriter;
using datawriter::CatalogueLayout;


// Counts the checks made during loading, the only call a test looks at; the other calls have no
// effect.
class CountingBusyCursor : public TBusyCursorInterface {
public:
    void Start() override {}
    void Stop() override {}
    void Check() override { ++checks; }
    void Restart() override {}
    void SetLayerName(std::string_view /*name*/) override {}
    int checks = 0;
};

// The place in degrees and the magnitude x 100 of one object. Its index in the list becomes its
// record number, which is how the tests recognise it.
struct PlacedFixture {
    double rightAscension = 0.0;   // degrees
    double declination = 0.0;
    std::int16_t magnitude = 0;
};

// Objects at both poles, on right ascension 0 and just below 360, on cell
// edges of an 8 x 8 grid, and random ones with repeated magnitudes.
std::vector<PlacedFixture> RoundTripObjects()
{
    // The brightest (-146) and the faintest (1103) objects are among these sixteen. The random
    // magnitudes below stay between -140 and 1050, so the limits that the tests expect do not
    // depend on the random numbers.
    std::vector<PlacedFixture> objects = {
        {0.0, 90.0, 100},     {123.0, 90.0, -50},  {10.0, -90.0, 300},   {250.0, -89.999, 250},
        {0.0, 0.0, 450},      {359.9999, 0.0, 451}, {359.9999, -45.0, 12}, {0.0, 67.5, 800},
        {45.0, 22.5, 801},    {90.0, -22.5, 801},  {315.0, -67.5, 799},  {180.0, 0.0, -146},
        {45.0, 45.0, 999},    {45.0, 45.0, 1000},  {45.0, 45.0, 999},    {0.0, -90.0, 1103},
    };
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> magnitude(-140, 1050);
    for (int i = 0; i < 400; ++i) {
        // The arcsine spreads the objects evenly over the sphere: a unit value of 0.75 gives
        // asin(0.5), or 30 degrees. Dividing by 10 and multiplying again rounds magnitudes towards
        // zero, 457 to 450, so that many are equal and the order among equals is put to the test.
        objects.push_back({unit(random) * 360.0, std::asin(2.0 * unit(random) - 1.0) / kRadiansPerDegree,
                           static_cast<std::int16_t>(magnitude(random) / 10 * 10)});
    }
    return objects;
}

// Writes the objects with their list index as record number and returns the path of the file in
// the given folder. An empty list is allowed and gives a catalogue without records.
std::filesystem::path WriteRoundTrip(const ScratchFolder& folder, const CatalogueLayout& layout,
                                     const std::vector<PlacedFixture>& objects)
{
    CatalogueFileWriter writer(3, "Round trip", layout);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        writer.AddObjectAt(objects[i].rightAscension * kRadiansPerDegree, objects[i].declination * kRadiansPerDegree,
                           objects[i].magnitude, FixtureRecord(static_cast<std::uint32_t>(i), objects[i].magnitude));
    }
    const auto path = folder / "RoundTrip.ssd";
    writer.WriteTo(path);
    return path;
}

struct LayoutCase {
    const char* name;
    CatalogueLayout layout;
};

// The numbers are rows, columns, rows in each polar cap, and rows and columns of cells in a band
// chunk. The first layout thus has two caps and 3 x 2 band chunks; the cap-heavy one has a single
// band chunk between caps of three rows. In the one-row layout the same row is first and last, so
// its objects all lie in column 0.
const LayoutCase kRoundTripLayouts[] = {
    {"multi-chunk", CatalogueLayout{8, 8, 1, 2, 4}},
    {"one chunk", CatalogueLayout::OneChunk(8, 8)},
    {"cap-heavy", CatalogueLayout{8, 8, 3, 2, 8}},
    {"one row", CatalogueLayout::OneChunk(1, 4)},
};

TEST(ChunkedCatalogue, GivesEveryRecordOnceBrightestFirstInEveryLayoutAndAccess)
{
    const std::vector<PlacedFixture> objects = RoundTripObjects();
    for (const LayoutCase& layoutCase : kRoundTripLayouts) {
        for (ECatalogueAccess access : {ECatalogueAccess::kMapped, ECatalogueAccess::kLoaded}) {
            SCOPED_TRACE(std::string(layoutCase.name) + (access == ECatalogueAccess::kMapped ? " mapped" : " loaded"));
            ScratchFolder folder;
            auto catalogue = OpenChunkedCatalogue(WriteRoundTrip(folder, layoutCase.layout, objects), access);
            EXPECT_EQ(catalogue->IsMapped(), access == ECatalogueAccess::kMapped);
            EXPECT_EQ(catalogue->Brightest(), -146);
            EXPECT_EQ(catalogue->Faintest(), 1103);

            FakeCellVisibility grid(layoutCase.layout.rows, layoutCase.layout.columns);
            grid.MarkAll();
            RecordingVisitor visitor;
            catalogue->VisitAll(grid, visitor);

            std::multiset<std::uint32_t> expected;
            for (std::uint32_t i = 0; i < objects.size(); ++i) {
                expected.insert(i);
            }
            // Comparing multisets makes a record given twice fail just as a missing one does.
            EXPECT_EQ(visitor.Numbers(), expected);
            for (const auto& run : visitor.runs) {
                ASSERT_FALSE(run.empty());
                for (std::size_t i = 1; i < run.size(); ++i) {
                    // A smaller magnitude is brighter, so the values may only rise along a run.
                    EXPECT_LE(run[i - 1].magnitude, run[i].magnitude);
                    if (run[i - 1].magnitude == run[i].magnitude) {
                        EXPECT_LT(run[i - 1].number, run[i].number) << "input order among equals";
                    }
                }
            }
            // Every cell's decoded brightest is at most 0.04 brighter than
            // the truth; polar rows hold objects only in column 0.
            for (std::int32_t row = 0; row < layoutCase.layout.rows; ++row) {
                for (std::int32_t column = 0; column < layoutCase.layout.columns; ++column) {
                    std::uint32_t offset = 0;
                    std::int32_t count = 0;
                    std::int16_t decoded = 0;
                    ASSERT_TRUE(catalogue->GetCellRun(column, row, offset, count, decoded));
                    if (count == 0) {
                        continue;
                    }
                    EXPECT_FALSE((row == 0 || row == layoutCase.layout.rows - 1) && column > 0);
                    // Visiting this cell alone gives a single run, and since runs start with their
                    // brightest record, its front is the true value to hold against the decoded
                    // one.
                    RecordingVisitor cell;
                    FakeCellVisibility one(layoutCase.layout.rows, layoutCase.layout.columns);
                    one.Mark(column, row);
                    catalogue->VisitAll(one, cell);
                    ASSERT_EQ(cell.runs.size(), 1U);
                    const std::int16_t truth = cell.runs[0].front().magnitude;
                    EXPECT_LE(decoded, truth);
                    EXPECT_GE(decoded, truth - 4);
                }
            }
        }
    }
}

TEST(DataFileHeader, ReadsAndWritesBackTheGridHeader)
{
    CatalogueFileWriter writer(7, "Region 1234", CatalogueLayout{8, 8, 1, 2, 4});
    // With a single object, the header's brightest and faintest are both its magnitude.
    writer.AddObjectAt(0.1, 0.2, -12, FixtureRecord(1, -12));
    std::vector<std::uint8_t> bytes = writer.Bytes();
    bytes[1] = 0x55;   // the reserved byte is ignored, and written back as 0
    LMemoryStream source(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    const TGridFileHeader header(source);
    EXPECT_EQ(header.kind, 7);
    EXPECT_EQ(header.format, 2000U);
    EXPECT_EQ(header.brightest, -12);
    EXPECT_EQ(header.faintest, -12);
    EXPECT_EQ(header.name, "Region 1234");
    EXPECT_EQ(header.capRows, 1);
    EXPECT_EQ(header.chunkColumns, 2);
    EXPECT_EQ(header.chunkTableOffset, 104U);

    // The filler differs from zero, so a byte that Write leaves out, the reserved one included,
    // shows up in the comparison.
    std::vector<std::uint8_t> written(104, 0xEE);
    LMemoryStream target(written.data(), static_cast<std::int32_t>(written.size()));
    header.Write(target);
    // The source had 0x55 here, but a zero is written back, so the expected bytes are changed to
    // match.
    bytes[1] = 0;
    EXPECT_EQ(written, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 104));
}

TEST(ChunkedCatalogue, CellArithmeticOfTheChunks)
{
    ScratchFolder folder;
    // Without objects the file still has its layout, which is all that the chunk arithmetic needs.
    auto catalogue = OpenChunkedCatalogue(WriteRoundTrip(folder, CatalogueLayout{8, 8, 1, 2, 4}, {}), ECatalogueAccess::kMapped);
    // The first four bytes pack the count and the brightest magnitude, the last four are the
    // offset: 0x10 is 16.
    const std::uint8_t entry[8] = {0xFF, 0xC0, 0x00, 0x05, 0, 0, 0, 0x10};
    std::int32_t count = 0;
    std::int16_t brightest = 0;
    std::uint32_t offset = 0;
    TCellCatalogue::DecodeCellEntry(entry, count, brightest, offset);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(brightest, 3692);
    EXPECT_EQ(offset, 16U);

    // Two caps and six band chunks: rows 1 to 6 in pairs, times columns 0 to 3 and 4 to 7.
    EXPECT_EQ(catalogue->ChunkCount(), 8);
    // Columns past the eighth repeat the sky: 13 and 21 both stand for column 5.
    for (std::int32_t row = 0; row < 8; ++row) {
        EXPECT_EQ(catalogue->ChunkOfCell(8 + 5, row), catalogue->ChunkOfCell(5, row));
        EXPECT_EQ(catalogue->ChunkOfCell(16 + 5, row), catalogue->ChunkOfCell(5, row));
    }
    // The caps are chunks 0 and 1 whatever the column, and the band chunks follow from 2 on, row
    // by row. Cell (4, 3) lies in band row (3 - 1) / 2 = 1 and chunk column 4 / 4 = 1, which makes
    // it chunk 5.
    EXPECT_EQ(catalogue->ChunkOfCell(3, 0), 0);
    EXPECT_EQ(catalogue->ChunkOfCell(3, 7), 1);
    EXPECT_EQ(catalogue->ChunkOfCell(4, 3), 2 + 1 * 2 + 1);
    // A view past column C meets the chunks at the start of the sky.
    EXPECT_TRUE(catalogue->RectsOverlap(TCellRect{1, 0, 3, 4}, TCellRect{1, 9, 3, 11}));
    // Rectangles are top, left, bottom, right, with bottom and right exclusive. Column 17 is
    // column 1 in the third copy of the sky, so it meets columns 0 to 3; in the next check the
    // columns meet as well, but rows 1 and 2 do not meet rows 4 and 5.
    EXPECT_TRUE(catalogue->RectsOverlap(TCellRect{1, 0, 3, 4}, TCellRect{1, 17, 3, 18}));
    EXPECT_FALSE(catalogue->RectsOverlap(TCellRect{1, 0, 3, 4}, TCellRect{4, 9, 6, 11}));
    // Columns 6 to 10 span chunk columns 1 and 2, the latter not wrapped back to 0, and the cap
    // rows 0 and 7 drop out, leaving all three band rows. A rectangle of cap cells alone therefore
    // has no band chunks.
    EXPECT_EQ(catalogue->CellRectToChunkRect(TCellRect{0, 6, 8, 11}), (TCellRect{0, 1, 3, 3}));
    EXPECT_TRUE(catalogue->CellRectToChunkRect(TCellRect{0, 0, 1, 8}).IsEmpty());
}

TEST(ChunkedCatalogue, PrepareThenVisitGivesEachCellOnceAndLoadsOnlyWhatTheViewNeeds)
{
    ScratchFolder folder;
    const auto path = WriteRoundTrip(folder, CatalogueLayout{8, 8, 1, 2, 4}, RoundTripObjects());
    auto mapped = OpenChunkedCatalogue(path, ECatalogueAccess::kMapped);
    auto loaded = OpenChunkedCatalogue(path, ECatalogueAccess::kLoaded);

    // A view across right ascension 0: mask columns 6 to 9 of rows 2 to 4.
    const auto markView = [](FakeCellVisibility& grid) {
        // Mask columns 8 and 9 are columns 0 and 1 in the next copy of the sky, so the view covers
        // twelve different cells.
        for (std::int32_t column = 6; column < 10; ++column) {
            for (std::int32_t row = 2; row < 5; ++row) {
                grid.Mark(column, row);
            }
        }
    };
    RecordingVisitor fromMapping;
    {
        FakeCellVisibility grid(8, 8);
        markView(grid);
        // One visitor serves both steps, as the cells may arrive in either of them.
        EXPECT_EQ(mapped->PrepareRect(grid, fromMapping), 0);
        mapped->VisitRect(grid, fromMapping);
    }
    RecordingVisitor prepared;
    RecordingVisitor visited;
    {
        CountingBusyCursor cursor;
        // The counting cursor is installed for this block only, and has to be in place before
        // VisitRect does the loading.
        platform::ScopedInstall<TBusyCursorInterface> installed(&cursor);
        FakeCellVisibility grid(8, 8);
        markView(grid);
        EXPECT_GT(loaded->PrepareRect(grid, prepared), 0);
        EXPECT_TRUE(prepared.runs.empty()) << "nothing is loaded yet";
        EXPECT_EQ(cursor.checks, 0);
        loaded->VisitRect(grid, visited);
        EXPECT_GT(cursor.checks, 0) << "loading advances the busy cursor";
    }
    EXPECT_EQ(visited.Numbers(), fromMapping.Numbers());
    EXPECT_FALSE(fromMapping.runs.empty());
    // Chunks 0 and 1 are the caps, and rows 2 to 4 touch neither. Rows 3 and 4 fall in the second
    // band row, where columns 6 and 7 need its right chunk and the wrapped columns 0 and 1 its
    // left one.
    EXPECT_FALSE(loaded->IsChunkLoaded(0));
    EXPECT_FALSE(loaded->IsChunkLoaded(1));
    EXPECT_TRUE(loaded->IsChunkLoaded(2 + 1 * 2 + 0));
    EXPECT_TRUE(loaded->IsChunkLoaded(2 + 1 * 2 + 1));

    // Drawn again, the loaded chunks are visited before any loading.
    RecordingVisitor again;
    FakeCellVisibility grid(8, 8);
    markView(grid);
    // The band chunks are now in memory, so this pass may give records during PrepareRect already;
    // the same visitor therefore collects from both steps.
    const std::int64_t stillToLoad = loaded->PrepareRect(grid, again);
    loaded->VisitRect(grid, again);
    EXPECT_EQ(again.Numbers(), fromMapping.Numbers());
    EXPECT_EQ(loaded->ChunkState(2 + 1 * 2 + 0), EChunkState::kVisited);
    EXPECT_LT(stillToLoad, 1000);
}

TEST(ChunkedCatalogue, CataloguesKeepNoFileOpenBetweenReads)
{
    ScratchFolder folder;
    const auto path = WriteRoundTrip(folder, CatalogueLayout{8, 8, 1, 2, 4}, RoundTripObjects());
    rlimit saved{};
    ::getrlimit(RLIMIT_NOFILE, &saved);
    // With at most 48 descriptors for the process, opening and reading a hundred catalogues would
    // fail if each of them held on to its file.
    rlimit few = saved;
    few.rlim_cur = 48;
    ::setrlimit(RLIMIT_NOFILE, &few);
    std::vector<std::unique_ptr<TChunkedCatalogue>> catalogues;
    for (int i = 0; i < 100; ++i) {
        catalogues.push_back(OpenChunkedCatalogue(path, i % 2 == 0 ? ECatalogueAccess::kMapped : ECatalogueAccess::kLoaded));
    }
    std::int64_t bytes = 0;
    for (const auto& catalogue : catalogues) {
        FakeCellVisibility grid(8, 8);
        grid.MarkAll();
        RecordingVisitor visitor;
        catalogue->VisitAll(grid, visitor);
        bytes += visitor.bytes;
    }
    ::setrlimit(RLIMIT_NOFILE, &saved);
    // Each catalogue gives its 416 objects of 6 bytes, 2,496 bytes, so a hundred of them give
    // 249,600. A catalogue that failed to read would leave the sum short.
    EXPECT_EQ(bytes, 100 * static_cast<std::int64_t>(RoundTripObjects().size()) * kFixtureRecordSize);
}

TEST(ChunkedCatalogue, SingleChunkCatalogueVisitsAtOnceWithNothingToLoad)
{
    ScratchFolder folder;
    auto catalogue = OpenChunkedCatalogue(WriteRoundTrip(folder, CatalogueLayout::OneChunk(8, 8), RoundTripObjects()),
                                   ECatalogueAccess::kLoaded);
    FakeCellVisibility grid(8, 8);
    grid.Mark(3, 4);
    RecordingVisitor prepared;
    // PrepareRect has already visited the cell here and thereby taken it from the grid, so the
    // VisitRect below finds nothing left to give.
    EXPECT_EQ(catalogue->PrepareRect(grid, prepared), 0);
    ASSERT_EQ(prepared.runs.size(), 1U);
    RecordingVisitor visited;
    catalogue->VisitRect(grid, visited);
    EXPECT_TRUE(visited.runs.empty());
}

// A catalogue of one band of the sky (as each faint-star file is): the walk
// asks the grid for no cell of a row without records and loads no chunk
// without them, yet gives every record.
TEST(ChunkedCatalogue, WalkOfABandCatalogueAsksOnlyForTheRowsOfItsRecords)
{
    // The last object lies at right ascension 171.6 and declination 20.5 degrees, still inside the
    // one row and the four columns that the test relies on.
    std::vector<PlacedFixture> band;
    for (int i = 0; i < 40; ++i) {
        band.push_back({i * 4.4, 1.0 + i * 0.5, static_cast<std::int16_t>(i * 10)});
    }
    // Declinations 1 to 20.5 degrees lie in row 3 of 8; right ascensions
    // below 180 degrees in columns 0 to 3.
    constexpr std::int32_t kBandRow = 3;
    // Only layouts of 8 x 8 cells fit here, because the grid below has that size.
    for (const LayoutCase& layoutCase : {kRoundTripLayouts[0], kRoundTripLayouts[1]}) {
        SCOPED_TRACE(layoutCase.name);
        ScratchFolder folder;
        auto catalogue = OpenChunkedCatalogue(WriteRoundTrip(folder, layoutCase.layout, band), ECatalogueAccess::kLoaded);

        class AskedRows : public FakeCellVisibility {
        public:
            using FakeCellVisibility::FakeCellVisibility;
            // The row is noted before the cell is looked up, so a request that the grid refuses
            // counts as well.
            bool TakeVisibleCell(std::int32_t column, std::int32_t row) override
            {
                rows.insert(row);
                return FakeCellVisibility::TakeVisibleCell(column, row);
            }
            std::set<std::int32_t> rows;
        };
        AskedRows grid(8, 8);
        grid.MarkAll();
        RecordingVisitor visitor;
        catalogue->VisitAll(grid, visitor);

        EXPECT_EQ(visitor.Numbers().size(), band.size());
        EXPECT_EQ(grid.rows, std::set<std::int32_t>{kBandRow});
        // The records lie in columns 0 to 3 of row 3, which is a single band chunk, number 4. The
        // other chunks, caps included, must stay unloaded although the whole sky is marked
        // visible.
        if (!catalogue->IsSingleChunk()) {
            const std::int32_t bandChunk = catalogue->ChunkOfCell(0, kBandRow);
            for (std::int32_t chunk = 0; chunk < catalogue->ChunkCount(); ++chunk) {
                EXPECT_EQ(catalogue->IsChunkLoaded(chunk), chunk == bandChunk) << "chunk " << chunk;
            }
        }
    }
}

// A catalogue of four band chunks of 10,000 bytes each, loaded.
class ChunkBudget : public ::testing::Test {
protected:
    void SetUp() override
    {
        CatalogueWriterFill();
        catalogue = OpenChunkedCatalogue(path, ECatalogueAccess::kLoaded);
        gMemoryStatusKnown = true;
    }
    // These values are shared by the whole test program. The mapped flag is put back too, because
    // the test of an unreadable chunk ends with it false.
    void TearDown() override
    {
        gMemoryStatusKnown = false;
        gTotalPhysicalMemory = 0;
        platform::InjectMemoryFacts(std::nullopt);
        allCataloguesMapped = true;
    }
    void CatalogueWriterFill()
    {
        // Each band chunk covers two rows of one column. Its 1,664 records of 6 bytes take 9,984
        // bytes and its two cell entries of 8 bytes take 16, which makes 10,000. The limits in the
        // tests depend on this size.
        CatalogueFileWriter writer(3, "Budget", CatalogueLayout{4, 4, 1, 2, 1});
        std::uint32_t number = 0;
        // These are the middles of the four columns of 90 degrees, and declination 10 lies in row
        // 1, so each right ascension fills one cell of its own band chunk.
        for (double rightAscension : {45.0, 135.0, 225.0, 315.0}) {
            for (int i = 0; i < 1664; ++i) {
                writer.AddObjectAt(rightAscension * kRadiansPerDegree, 10.0 * kRadiansPerDegree, 500, FixtureRecord(number++, 500));
            }
        }
        path = folder / "Budget.ssd";
        writer.WriteTo(path);
    }
    // Brings the four band chunks into memory and leaves them droppable, the state from which both
    // TrimCache and Purge are tested.
    void LoadEveryBand()
    {
        FakeCellVisibility grid(4, 4);
        for (std::int32_t column = 0; column < 4; ++column) {
            grid.Mark(column, 1);
        }
        RecordingVisitor visitor;
        catalogue->VisitAll(grid, visitor);
        // A later pass that sees none of them leaves them all droppable.
        FakeCellVisibility nothing(4, 4);
        catalogue->PrepareRect(nothing, visitor);
    }
    // Counts caps as well as band chunks, so a result of 4 after LoadEveryBand also means that the
    // empty caps were not loaded.
    std::int32_t LoadedChunks() const
    {
        std::int32_t loaded = 0;
        for (std::int32_t chunk = 0; chunk < catalogue->ChunkCount(); ++chunk) {
            loaded += catalogue->IsChunkLoaded(chunk) ? 1 : 0;
        }
        return loaded;
    }

    ScratchFolder folder;
    std::filesystem::path path;
    std::unique_ptr<TChunkedCatalogue> catalogue;
};

TEST_F(ChunkBudget, TrimFreesDroppableChunksPastAFifteenthOrForcedATwentyFifth)
{
    // Four droppable chunks of about 10 kB: 40 kB. T = 128 MB scaled by 1/1000.
    struct Case {
        std::int64_t total;
        bool force;
        bool frees;
    } cases[] = {
        {128000 * 5, false, false},   // 40 kB < 42.7 kB
        {128000 * 4, false, true},    // 40 kB > 34.1 kB
        {128000 * 8, true, false},    // 40 kB < 40.96 kB
        {128000 * 7, true, true},     // 40 kB > 35.8 kB
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        // Loading again in each round restores what the round before may have freed, so the cases
        // do not depend on their order.
        LoadEveryBand();
        ASSERT_EQ(LoadedChunks(), 4);
        gTotalPhysicalMemory = c.total;
        catalogue->TrimCache(c.force);
        // Once past the limit, all four chunks go, not just enough of them to get below it.
        EXPECT_EQ(LoadedChunks(), c.frees ? 0 : 4);
    }
}

TEST_F(ChunkBudget, PurgeFreesDroppableChunksUntilEnoughAndAMappedCatalogueAnswersMinusOne)
{
    // Four chunks of 10 kB are far below a fifteenth of this total, so only the amount asked of
    // Purge decides what goes.
    gTotalPhysicalMemory = std::int64_t{128} << 30;
    LoadEveryBand();
    // The first chunk freed brings 15,000 down to about 5,000 and the second to about -5,000,
    // where Purge stops with two chunks left.
    std::int64_t toFree = 15000;
    catalogue->Purge(toFree, false);
    EXPECT_EQ(LoadedChunks(), 2);
    EXPECT_LT(toFree, 0);

    auto mapped = OpenChunkedCatalogue(path, ECatalogueAccess::kMapped);
    std::int64_t mappedToFree = 15000;
    mapped->Purge(mappedToFree, true);
    EXPECT_EQ(mappedToFree, -1);
}

TEST_F(ChunkBudget, AChunkThatCannotBeReadSkipsOnlyItsCells)
{
    // The file changes under the catalogue: the first band chunk's index now
    // points past its chunk.
    std::string bytes = ReadWholeFile(path);
    // The detour through an unsigned byte stops values from 0x80 up from turning negative and
    // spoiling the number put together below.
    const auto tableByte = [&bytes](std::size_t at) { return static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at])); };
    // The chunk table starts after the 104 bytes of the header. Two cap entries of 16 bytes come
    // first, and an entry holds its chunk's file offset, big-endian, from byte 6 on.
    const std::size_t firstBandEntry = 104 + 2 * 16 + 6;
    const std::uint32_t firstBand = tableByte(firstBandEntry) << 24 | tableByte(firstBandEntry + 1) << 16 |
                                    tableByte(firstBandEntry + 2) << 8 | tableByte(firstBandEntry + 3);
    // The last four bytes of the chunk's first cell entry are that cell's offset. Four bytes
    // replace four, so everything else stays in its place, and the chunk is read only in the visit
    // below.
    WriteWholeFile(path, bytes.replace(firstBand + 4, 4, "\x7F\xFF\xFF\xFF", 4));
    FakeCellVisibility grid(4, 4);
    grid.MarkAll();
    RecordingVisitor visitor;
    catalogue->VisitAll(grid, visitor);
    // The other three band chunks still give their 1,664 records each.
    EXPECT_EQ(visitor.Numbers().size(), 3U * 1664);
    EXPECT_FALSE(allCataloguesMapped);
}

TEST(CatalogueMemory, BudgetFollowsLoadAndTotalWithoutWrapping)
{
    constexpr std::int64_t kGiB = std::int64_t{1} << 30;
    // The budget is the larger of free memory and (92 - load) percent of the total. At 50 percent
    // load that share is 42 percent of 64 GiB, about 26.9 GiB, which beats 4 GiB free but not 40.
    // At 92 percent nothing is left, however much is free. Beyond that the budget is negative: 95
    // percent of 128,000,000 gives -3,840,000, while 99 percent of 64 GiB would give -4.48 GiB and
    // stops at -T / 15, about -4.27 GiB.
    struct Case {
        std::int64_t total;
        std::int32_t load;
        std::int64_t available;
        std::int64_t budget;
    } cases[] = {
        {64 * kGiB, 50, 4 * kGiB, 42 * 64 * kGiB / 100},   // share above what is free now
        {64 * kGiB, 50, 40 * kGiB, 40 * kGiB},             // what is free now, when more
        {64 * kGiB, 92, 40 * kGiB, 0},
        {64 * kGiB, 99, 1 * kGiB, -64 * kGiB / 15},        // floor of -T / 15
        {128000000, 95, 0, -3840000},
    };
    for (const Case& c : cases) {
        gTotalPhysicalMemory = c.total;
        platform::InjectMemoryFacts(platform::MemoryFacts{c.total, c.available, c.load});
        EXPECT_EQ(AvailableCatalogueMemory(), c.budget) << c.total << " at " << c.load << "%";
    }
    // Puts the shared memory values back, as this test has no fixture to do it.
    gTotalPhysicalMemory = 0;
    platform::InjectMemoryFacts(std::nullopt);
}

} // namespace
