/*
 * Builds a gridded catalogue file in memory, then replaces the file on disk with it. Objects get
 * their cell as they are added and stay in input order; nothing is laid out until Bytes, which
 * shares them out among the chunks, has ChunkBytes turn each share into an index and record runs,
 * and finally patches in the offsets of the appended blocks. The kind's fields have to be written
 * before AppendBlock can name an offset among them. ObjectPlaces works out run positions on its
 * own, so its ordering and that of ChunkBytes have to change together.
 */
#include "tools/datawriter/catalogue_file_writer.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

#include "platform/bitmap.h"
#include "platform/file_replacement.h"
#include "platform/four_cc.h"
#include "platform/resource_image.h"

namespace datawriter {

namespace {

// One length byte and up to 63 characters, padded with zeros.
constexpr std::size_t kNameBlockSize = 64;
// Shifts the scale so that magnitude x 100 = -400 gets code 0.
constexpr std::int32_t kMagnitudeCodeOrigin = 400;

// Offsets and sizes are stored in 32 bits; a larger one is refused here, since the cast would
// silently drop its high bits.
std::uint32_t CheckedOffset(std::size_t offset)
{
    if (offset > std::numeric_limits<std::uint32_t>::max()) {
        throw std::runtime_error("the file grows past 4 GiB");
    }
    return static_cast<std::uint32_t>(offset);
}

void PatchUnsigned32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value)
{
    // Most significant byte first, matching the big-endian file: the shifts run 24, 16, 8, 0.
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
    }
}

} // namespace

std::uint32_t CellMagnitudeCode(std::int32_t brightest)
{
    const std::int32_t shifted = brightest + kMagnitudeCodeOrigin;
    // Rounds down, towards brighter: 146 shifts to 546 and gets code 136, which decodes to 4 x 136
    // - 400 = 144.
    const std::int32_t code = shifted >= 0 ? shifted / 4 : -((-shifted + 3) / 4);
    // The clamp keeps the code within the ten bits an index entry has above its 22-bit run size.
    return static_cast<std::uint32_t>(std::clamp<std::int32_t>(code, 0, static_cast<std::int32_t>(kEmptyCellCode)));
}

// The comma expression runs Check before placement_ is built, because CellPlacement divides by the
// row count and sizes its table from it.
CatalogueFileWriter::CatalogueFileWriter(std::uint8_t kind, std::string_view name, const CatalogueLayout& layout)
    : kind_(kind), name_(name), layout_(layout), placement_((layout.Check(), layout.rows), layout.columns)
{
    // Bytes pads with 63 minus the name's length, an unsigned count that would wrap round for a
    // longer name.
    if (name_.size() > kMaxDataFileNameLength) {
        throw std::runtime_error("the name is longer than 63 characters");
    }
}

void CatalogueFileWriter::AddObject(double x, double y, double z, std::int16_t magnitude,
                                    std::vector<std::uint8_t> record)
{
    // The size before the push is the object's own index in objects_; ObjectPlaces uses this order
    // to put its results back in input order.
    objects_.push_back(PlacedObject{placement_.CellOfDirection(x, y, z), magnitude, objects_.size(), std::move(record)});
}

void CatalogueFileWriter::AddObjectAt(double rightAscension, double declination, std::int16_t magnitude,
                                      std::vector<std::uint8_t> record)
{
    objects_.push_back(
        PlacedObject{placement_.CellOfPosition(rightAscension, declination), magnitude, objects_.size(), std::move(record)});
}

void CatalogueFileWriter::AddObjectFixed(std::int32_t x, std::int32_t y, std::int32_t z, std::int16_t magnitude,
                                         std::vector<std::uint8_t> record)
{
    // The coordinates go to the grid search as they are, without the conversion from double that
    // AddObject makes.
    objects_.push_back(
        PlacedObject{placement_.CellOfFixedDirection(x, y, z), magnitude, objects_.size(), std::move(record)});
}

std::vector<CatalogueFileWriter::ObjectPlace> CatalogueFileWriter::ObjectPlaces() const
{
    // Sorting by cell, then magnitude, then input order lines up every
    // cell's run as ChunkBytes writes it.
    std::vector<const PlacedObject*> sorted;
    sorted.reserve(objects_.size());
    for (const PlacedObject& object : objects_) {
        sorted.push_back(&object);
    }
    // With input order as the last key no two objects compare equal, so the unstable std::sort
    // still agrees with the stable sort in ChunkBytes.
    std::sort(sorted.begin(), sorted.end(), [](const PlacedObject* a, const PlacedObject* b) {
        if (a->cell.row != b->cell.row) {
            return a->cell.row < b->cell.row;
        }
        if (a->cell.column != b->cell.column) {
            return a->cell.column < b->cell.column;
        }
        if (a->magnitude != b->magnitude) {
            return a->magnitude < b->magnitude;
        }
        return a->order < b->order;
    });
    std::vector<ObjectPlace> places(objects_.size());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        // A run's first object gets index 0 and each later one follows its predecessor, whose
        // place is already filled in. Magnitudes 300, 120, 300 added to one cell in that order get
        // indices 1, 0, 2.
        const bool startsRun = i == 0 || !(sorted[i - 1]->cell == sorted[i]->cell);
        ObjectPlace& place = places[sorted[i]->order];
        place.cell = sorted[i]->cell;
        place.runIndex = startsRun ? 0 : places[sorted[i - 1]->order].runIndex + 1;
    }
    return places;
}

void CatalogueFileWriter::AppendBlock(std::vector<std::uint8_t> block, std::size_t offsetField)
{
    // All four bytes must lie within the kind's fields written so far, or Bytes would patch the
    // grid header or the chunk table. With 8 bytes of fields, offsets 104 to 108 are accepted.
    if (offsetField < kGridFileHeaderSize || offsetField + 4 > kGridFileHeaderSize + kindFields_.Bytes().size()) {
        throw std::runtime_error("a block's offset field lies outside the kind's header fields");
    }
    blocks_.push_back(Block{std::move(block), offsetField});
}

void CatalogueFileWriter::AttachPicture(CompanionPicture picture)
{
    pictures_.push_back(std::move(picture));
}

// The objects must all belong to this chunk and come in input order: an index entry is only unique
// within its chunk, and ties in magnitude keep the order given.
std::vector<std::uint8_t> CatalogueFileWriter::ChunkBytes(std::int32_t chunk,
                                                          const std::vector<const PlacedObject*>& objects) const
{
    const auto entries = static_cast<std::size_t>(layout_.IndexEntriesOfChunk(chunk));
    std::vector<std::vector<const PlacedObject*>> cells(entries);
    for (const PlacedObject* object : objects) {
        cells[static_cast<std::size_t>(layout_.IndexEntryOfCell(object->cell.column, object->cell.row))].push_back(
            object);
    }
    platform::BigEndianWriter index;
    platform::BigEndianWriter runs;
    const std::size_t indexSize = entries * kCellIndexEntrySize;
    for (std::vector<const PlacedObject*>& cell : cells) {
        if (cell.empty()) {
            // An empty cell has run size 0 in the low 22 bits and the empty code in the top ten.
            index.Put32(kEmptyCellCode << 22);
            index.Put32(0);
            continue;
        }
        std::stable_sort(cell.begin(), cell.end(),
                         [](const PlacedObject* a, const PlacedObject* b) { return a->magnitude < b->magnitude; });
        // Run offsets count from the chunk's start, where the index comes first. With two entries
        // the index takes 16 bytes, so the first run starts at 16, and after a 20-byte record the
        // next starts at 36.
        const std::size_t runStart = indexSize + runs.Bytes().size();
        for (const PlacedObject* object : cell) {
            runs.PutBytes(object->record);
        }
        const std::size_t runSize = indexSize + runs.Bytes().size() - runStart;
        // A larger size would spill out of its 22 bits into the magnitude code.
        if (runSize > kMaxCellRunBytes) {
            throw std::runtime_error("a cell's records exceed 4194303 bytes");
        }
        // After the sort the front object is the cell's brightest, so its magnitude gives the code
        // for the whole run.
        index.Put32(static_cast<std::uint32_t>(runSize) | CellMagnitudeCode(cell.front()->magnitude) << 22);
        index.Put32(CheckedOffset(runStart));
    }
    std::vector<std::uint8_t> bytes = index.Bytes();
    bytes.insert(bytes.end(), runs.Bytes().begin(), runs.Bytes().end());
    return bytes;
}

std::vector<std::uint8_t> CatalogueFileWriter::Bytes() const
{
    // These starting values give way to any ordinary magnitude; with no objects they go into the
    // header unchanged.
    std::int16_t brightest = kNoBrightest;
    std::int16_t faintest = kNoFaintest;
    const std::int32_t tableEntries = layout_.ChunkTableEntries();
    // The pointers refer into objects_, which this method leaves alone, and each chunk's list
    // keeps input order for ChunkBytes.
    std::vector<std::vector<const PlacedObject*>> chunkObjects(static_cast<std::size_t>(tableEntries));
    for (const PlacedObject& object : objects_) {
        brightest = std::min(brightest, object.magnitude);
        faintest = std::max(faintest, object.magnitude);
        chunkObjects[static_cast<std::size_t>(layout_.ChunkOfCell(object.cell.column, object.cell.row))].push_back(
            &object);
    }

    platform::BigEndianWriter file;
    // The fields up to the end of the name block take 22 + 64 = 86 bytes, and the layout and table
    // fields after it 18 more, giving the 104 of kGridFileHeaderSize. Adding or widening a field
    // means changing that constant, since the table offset and block patches build on it.
    file.Put8(kind_);
    file.Put8(0);
    file.Put32(kCellIndexFormat);
    file.Put16(static_cast<std::uint16_t>(brightest));
    file.Put16(static_cast<std::uint16_t>(faintest));
    file.Put16(static_cast<std::uint32_t>(layout_.rows));
    file.Put16(static_cast<std::uint32_t>(layout_.columns));
    file.Put32(0);
    file.Put32(0);
    file.PutPString(name_);
    file.PutZeros(kNameBlockSize - 1 - name_.size());
    file.Put16(static_cast<std::uint32_t>(layout_.rowsPerChunk));
    file.Put16(static_cast<std::uint32_t>(layout_.columnsPerChunk));
    file.Put16(static_cast<std::uint32_t>(layout_.capRows));
    file.Put16(static_cast<std::uint32_t>(layout_.ChunkRows()));
    file.Put16(static_cast<std::uint32_t>(layout_.ChunkColumns()));
    const std::size_t tableOffset = kGridFileHeaderSize + kindFields_.Bytes().size();
    const std::size_t tableSize = static_cast<std::size_t>(tableEntries) * kChunkTableEntrySize;
    file.Put32(CheckedOffset(tableOffset));
    file.Put32(CheckedOffset(tableSize));
    file.PutBytes(kindFields_.Bytes());

    std::vector<std::vector<std::uint8_t>> chunks(static_cast<std::size_t>(tableEntries));
    // Chunk data starts right after the table. A one-chunk file without kind fields has three
    // 16-byte entries at 104, so its chunk starts at 152.
    std::size_t chunkOffset = tableOffset + tableSize;
    for (std::int32_t chunk = 0; chunk < tableEntries; ++chunk) {
        auto& bytes = chunks[static_cast<std::size_t>(chunk)];
        // Only the two cap entries of a one-chunk layout have no index; their table entries keep
        // offset and size 0. A chunk without objects still gets its full index of empty cells.
        if (layout_.IndexEntriesOfChunk(chunk) > 0) {
            bytes = ChunkBytes(chunk, chunkObjects[static_cast<std::size_t>(chunk)]);
        }
        file.Put32(0);
        file.Put16(0);
        file.Put32(bytes.empty() ? 0 : CheckedOffset(chunkOffset));
        file.Put32(CheckedOffset(bytes.size()));
        file.Put16(kChunkStateUnseen);
        chunkOffset += bytes.size();
    }
    // The chunks follow in table order, because the offsets above were summed in that order.
    for (const auto& bytes : chunks) {
        file.PutBytes(bytes);
    }
    std::vector<std::uint8_t> result = file.Bytes();
    for (const Block& block : blocks_) {
        // The size before the insert is where the block will start, so the patch has to come
        // first.
        PatchUnsigned32(result, block.offsetField, CheckedOffset(result.size()));
        result.insert(result.end(), block.bytes.begin(), block.bytes.end());
    }
    // Checks the end of the file as well, since the last block or chunk may start below the limit
    // and run past it.
    CheckedOffset(result.size());
    return result;
}

std::vector<platform::ResourceEntry> CompanionPictureEntries(const std::vector<CompanionPicture>& pictures)
{
    std::vector<platform::ResourceEntry> entries;
    for (const CompanionPicture& picture : pictures) {
        platform::BigEndianWriter data;
        data.Put16(0);
        // The casts keep the bit pattern, so a negative coordinate is stored in two's complement.
        data.Put16(static_cast<std::uint16_t>(picture.top));
        data.Put16(static_cast<std::uint16_t>(picture.left));
        data.Put16(static_cast<std::uint16_t>(picture.bottom));
        data.Put16(static_cast<std::uint16_t>(picture.right));
        data.PutBytes(picture.png);
        platform::ResourceEntry entry;
        entry.type = platform::kPictureResourceType;
        entry.id = picture.id;
        entry.data = data.Bytes();
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<std::uint8_t> EncodeCompanionPictures(const std::vector<CompanionPicture>& pictures)
{
    std::vector<std::uint8_t> bytes;
    const platform::ErrorCode error = platform::EncodeResourceFile(CompanionPictureEntries(pictures), bytes);
    if (error != platform::kNoError) {
        throw std::runtime_error("cannot encode the pictures (error " + std::to_string(error) + ")");
    }
    return bytes;
}

std::filesystem::path CompanionPath(const std::filesystem::path& path)
{
    std::filesystem::path companion = path;
    // Appends to the whole name and keeps an existing extension: "stars.dat" becomes
    // "stars.dat.qtr".
    companion += ".qtr";
    return companion;
}

void ReplaceWholeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    if (platform::ReplaceFileWith(path, bytes.data(), static_cast<std::int64_t>(bytes.size())) != platform::kNoError) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

void ReplaceWholeFile(const std::filesystem::path& path, const std::string& text)
{
    if (platform::ReplaceFileWith(path, text.data(), static_cast<std::int64_t>(text.size())) != platform::kNoError) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

void CatalogueFileWriter::WriteTo(const std::filesystem::path& path) const
{
    // Bytes finishes before the replacement begins, so a refused layout or run leaves the file on
    // disk as it was. The data file goes first; if the companion then fails, the new data file is
    // already in place.
    ReplaceWholeFile(path, Bytes());
    if (pictures_.empty()) {
        return;
    }
    const platform::ErrorCode error = platform::WriteResourceFile(CompanionPath(path), CompanionPictureEntries(pictures_));
    if (error != platform::kNoError) {
        throw std::runtime_error("cannot write the pictures of " + path.string() + " (error " +
                                 std::to_string(error) + ")");
    }
}

} // namespace datawriter
