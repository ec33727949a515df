/*
 * Damages small catalogue files in memory, writes them to a scratch folder and checks how opening
 * and visiting them ends. SmallCatalogueBytes builds a good file, the Put and Get helpers patch
 * its big-endian fields, and OpensAndVisits reports acceptance or an assertion refusal for mapped
 * and loaded access alike. One test applies chosen damage that must be refused; the other sweeps
 * header and table bytes and flips chunk bits, where either answer passes but a different error
 * code or an escaping exception fails.
 */
#include "skydata/catalogue/chunked_catalogue.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "tests/skydata/catalogue/catalogue_fixtures.h"
#include "tests/support/scratch_folder.h"

namespace {

using datawriter::CatalogueFileWriter;
using datawriter::CatalogueLayout;

// R 8, C 8, P 1, H 2, W 4: six band chunks and two caps, table at 104.
std::string SmallCatalogueBytes(const CatalogueLayout& layout = CatalogueLayout{8, 8, 1, 2, 4})
{
    CatalogueFileWriter writer(3, "Damaged", layout);
    // The fixed seed repeats the same objects for a given layout, so a damaged copy differs from
    // the good file by its damage alone.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (std::uint32_t i = 0; i < 60; ++i) {
        writer.AddObject(unit(random) - 0.5, unit(random) - 0.5, unit(random) - 0.5, static_cast<std::int16_t>(i * 10),
                         FixtureRecord(i, static_cast<std::int16_t>(i * 10)));
    }
    return AsText(writer.Bytes());
}

// High byte first, keeping the low 16 bits of the value: 5000 is 0x1388 and is stored as 13 88.
// Both bytes must already exist in the string.
void Put16At(std::string& bytes, std::size_t at, std::uint32_t value)
{
    bytes[at] = static_cast<char>(value >> 8);
    bytes[at + 1] = static_cast<char>(value);
}

void Put32At(std::string& bytes, std::size_t at, std::uint32_t value)
{
    Put16At(bytes, at, value >> 16);
    Put16At(bytes, at + 2, value);
}

std::uint32_t Get32At(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // The cast keeps a byte of 0x80 or more from being sign-extended, which would set the
        // higher bits already gathered in value.
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

constexpr std::size_t kTable = 104;
// Table entries take 16 bytes, with the chunk's offset at byte 6 and its length four bytes later.
// For chunk 4 that is 104 + 64 + 6 = 174, and 178 for the length.
std::size_t ChunkOffsetField(std::size_t chunk)
{
    return kTable + chunk * 16 + 6;
}

// Opens and visits every cell; false when the catalogue refused the file
// with 'asrt'.
bool OpensAndVisits(const std::filesystem::path& path, ECatalogueAccess access)
{
    try {
        auto catalogue = OpenChunkedCatalogue(path, access);
        // The grid takes its size from the opened catalogue, so a damaged size that was accepted
        // is visited at that size.
        FakeCellVisibility grid(catalogue->Rows(), catalogue->Columns());
        grid.MarkAll();
        RecordingVisitor visitor;
        catalogue->VisitAll(grid, visitor);
        return true;
    } catch (const platform::CodeException& error) {
        EXPECT_EQ(error.Code(), static_cast<std::int32_t>(platform::kCodeAssertion));
        return false;
    }
}

struct DamageCase {
    const char* name;
    std::function<void(std::string&)> damage;
};

TEST(DamagedCatalogue, EveryDamageIsRefusedWithAsrtMappedAndLoaded)
{
    const DamageCase cases[] = {
        {"truncated header", [](std::string& b) { b.resize(90); }},
        {"format 1000", [](std::string& b) { Put32At(b, 2, 1000); }},
        {"R = 0", [](std::string& b) { Put16At(b, 10, 0); }},
        {"C = 5000", [](std::string& b) { Put16At(b, 12, 5000); }},
        {"H breaks the band", [](std::string& b) { Put16At(b, 86, 3); }},
        {"W breaks the columns", [](std::string& b) { Put16At(b, 88, 3); }},
        {"P = 0 with several chunks", [](std::string& b) { Put16At(b, 90, 0); }},
        {"wrong table size", [](std::string& b) { Put32At(b, 100, 9 * 16); }},
        {"table past the end", [](std::string& b) { Put32At(b, 96, static_cast<std::uint32_t>(b.size()) - 64); }},
        {"a chunk past the end", [](std::string& b) { Put32At(b, ChunkOffsetField(4), static_cast<std::uint32_t>(b.size()) - 8); }},
        {"a chunk smaller than its index", [](std::string& b) { Put32At(b, ChunkOffsetField(4) + 4, 8 * 8 - 1); }},
        {"an entry past its chunk",
         [](std::string& b) {
             const std::uint32_t chunk = Get32At(b, ChunkOffsetField(3));
             // The entry's second word is set four bytes short of the chunk's length, so what the
             // entry describes starts inside the chunk and runs over its end.
             Put32At(b, chunk, 5);
             Put32At(b, chunk + 4, Get32At(b, ChunkOffsetField(3) + 4) - 4);
         }},
        {"an entry inside its chunk's index",
         [](std::string& b) {
             const std::uint32_t chunk = Get32At(b, ChunkOffsetField(0));
             Put32At(b, chunk, 6);
             // Eight cells at eight bytes each make an index of 64 bytes, so a start at 8 falls
             // within the index itself.
             Put32At(b, chunk + 4, 8);
         }},
        {"a name of 64 characters", [](std::string& b) { b[22] = 64; }},
    };
    ScratchFolder folder;
    const std::string good = SmallCatalogueBytes();
    const auto intact = folder.Write("Intact.ssd", good);
    // The undamaged file must pass first, or the refusals below would prove nothing about the
    // damage.
    ASSERT_TRUE(OpensAndVisits(intact, ECatalogueAccess::kMapped));
    ASSERT_TRUE(OpensAndVisits(intact, ECatalogueAccess::kLoaded));
    for (const DamageCase& c : cases) {
        std::string bytes = good;
        c.damage(bytes);
        const auto path = folder.Write("Damaged.ssd", bytes);
        EXPECT_FALSE(OpensAndVisits(path, ECatalogueAccess::kMapped)) << c.name;
        EXPECT_FALSE(OpensAndVisits(path, ECatalogueAccess::kLoaded)) << c.name;
    }
}

TEST(DamagedCatalogue, NoByteOfHeaderOrTableAndNoFlipInTheChunksReadsOutOfBounds)
{
    ScratchFolder folder;
    for (const CatalogueLayout& layout : {CatalogueLayout{8, 8, 1, 2, 4}, CatalogueLayout::OneChunk(4, 4)}) {
        const std::string good = SmallCatalogueBytes(layout);
        const std::size_t tableEnd = kTable + static_cast<std::size_t>(layout.ChunkTableEntries()) * 16;
        for (std::size_t at = 0; at < tableEnd; ++at) {
            for (char value : {'\0', '\xFF'}) {
                std::string bytes = good;
                bytes[at] = value;
                const auto path = folder.Write("Swept.ssd", bytes);
                OpensAndVisits(path, ECatalogueAccess::kMapped);
                OpensAndVisits(path, ECatalogueAccess::kLoaded);
            }
        }
        std::mt19937 random(5);
        // Flips start after the table, leaving header and table intact so that they reach the
        // chunk contents. The generator runs on across the 500 files, giving them different flips.
        std::uniform_int_distribution<std::size_t> where(tableEnd, good.size() - 1);
        std::uniform_int_distribution<int> bit(0, 7);
        for (int file = 0; file < 500; ++file) {
            std::string bytes = good;
            for (int flip = 0; flip < 10; ++flip) {
                // Two flips may hit the same bit and cancel, so a file carries at most ten changed
                // bits.
                bytes[where(random)] ^= static_cast<char>(1 << bit(random));
            }
            const auto path = folder.Write("Flipped.ssd", bytes);
            OpensAndVisits(path, ECatalogueAccess::kMapped);
            OpensAndVisits(path, ECatalogueAccess::kLoaded);
        }
    }
}

} // namespace
