/*
 * Keeps a file of items keyed by type and id, reading it through an in-memory directory and
 * replacing it whole on save. The constructor loads the directory; FindItem then gives read
 * access, while GetItemStream gives an empty memory stream for new contents. Each directory entry
 * says where its bytes are now, in the file or in memory, so Save can copy both kinds in the same
 * way. The data fork must stay open until Save ends, because unchanged items are still read from
 * it.
 */
#include "app/item_file.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <limits>
#include <new>
#include <utility>

#include "app/item_handle_stream.h"
#include "framework/io/bounded_stream.h"
#include "framework/ports/program_values.h"
#include "platform/big_endian_reader.h"
#include "platform/big_endian_writer.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/event_pump.h"
#include "platform/file_access.h"
#include "platform/file_replacement.h"
#include "platform/host_guard.h"
#include "platform/memory.h"

namespace {

constexpr std::int32_t kHeaderSize = 20;
constexpr std::int32_t kEntrySize = 28;
constexpr std::int32_t kWordSize = 4;
constexpr std::int32_t kNewItemGrowStep = 500;
constexpr std::int32_t kRewrittenItemGrowStep = 510;
constexpr std::int32_t kGrowStepBeyondLength = 10;
// The file type of a new item file (its creator is the program's); types
// follow from names on this platform, so they are carried for the file
// layer's sake only.
constexpr platform::FourCC kItemFileType = platform::MakeFourCC("????");

std::int32_t gItemBufferLimit = -1;

void RefuseDamagedFile()
{
    platform::ThrowCode(platform::kCodeAssertion);
}

std::int8_t Permission(platform::FilePermission permission)
{
    return static_cast<std::int8_t>(permission);
}

// Five words of 4 bytes: magic, version, two zero words and the count, 20 bytes in all, which must
// equal kHeaderSize.
void PutHeader(platform::BigEndianWriter& writer, std::int32_t count)
{
    writer.Put32(TItemFile::kMagic);
    writer.Put32(TItemFile::kVersion);
    writer.Put32(0);
    writer.Put32(0);
    writer.Put32(static_cast<std::uint32_t>(count));
}

// The buffer of one item's bytes while saving; null when it cannot be had.
using SaveBuffer = std::unique_ptr<char, void (*)(char*)>;
SaveBuffer AllocateSaveBuffer(std::int32_t size)
{
    const bool refused = gItemBufferLimit >= 0 && size > gItemBufferLimit;
    return SaveBuffer(refused ? nullptr : platform::AllocateBlock(size), platform::FreeBlock);
}

void WriteOrThrow(platform::FileReplacement& replacement, const void* bytes, std::int64_t size)
{
    platform::ThrowIfError(replacement.Write(bytes, size));
}

} // namespace

void SetItemBufferLimitForTesting(std::int32_t bytes)
{
    gItemBufferLimit = bytes;
}

TItemFile::TItemFile(const platform::FileSpec& spec) :
    LFileStream(spec)
{
    try {
        OpenDataFork(Permission(platform::FilePermission::Read));
    } catch (const platform::CodeException& failure) {
        // Only a missing file is created. Any other failure goes to the caller, so a file that
        // exists but cannot be opened is never replaced by an empty one.
        if (failure.Code() != platform::kErrFileNotFound) {
            throw;
        }
        CreateEmptyFile();
    }
    ReadDirectory();
}

TItemFile::~TItemFile()
{
    if (saved_) {
        return;
    }
    // A destructor must not let an exception out, so the failure is reported here. A caller that
    // needs to know of it calls Save itself beforehand.
    try {
        Save();
    } catch (...) {
        std::fprintf(stderr, "orvanta: could not save %s (error %s)\n", Specifier().path.string().c_str(),
                     platform::CodeText(platform::FailureCode(std::current_exception())).c_str());
    }
}

void TItemFile::CreateEmptyFile()
{
    CreateNewDataFile(kProgramCreator, kItemFileType, 0);
    OpenDataFork(Permission(platform::FilePermission::ReadWrite));
    platform::BigEndianWriter header;
    PutHeader(header, 0);
    WriteBlock(header.Bytes().data(), static_cast<std::int32_t>(header.Bytes().size()));
    CloseDataFork();
    // Reopened for reading only, so a new file ends up in the same state as one that already
    // existed.
    OpenDataFork(Permission(platform::FilePermission::Read));
}

// The header and directory, every number checked against the file's size,
// so a short or damaged file is refused as damaged before any item is read.
void TItemFile::ReadDirectory()
{
    const std::int64_t fileSize = GetLength();
    // Too short even for the magic: the file opens with no items and version 0.
    if (fileSize < kWordSize) {
        return;
    }
    std::array<std::uint8_t, kHeaderSize> headerBytes{};
    SetMarker(0, platform::PositionMode::FromStart);
    const std::int32_t headerRead = ReadData(headerBytes.data(), kHeaderSize);
    // The reader covers just the bytes that were read, so a file cut off inside its header makes
    // it fail, and the check after the count refuses the file.
    platform::BigEndianReader header(headerBytes.data(), static_cast<std::size_t>(headerRead));
    if (header.Read32() != kMagic) {
        return;
    }
    version_ = header.ReadInt32();
    // Files with a version above 0 have one word more before the count: their header is 20 bytes
    // long, that of the others 16.
    if (version_ > 0) {
        header.Skip(kWordSize);
    }
    header.Skip(kWordSize);
    const std::int32_t count = header.ReadInt32();
    const auto headerSize = static_cast<std::int32_t>(header.Position());
    // The sum is made in 64 bits so that a huge count cannot wrap round. With version 1 and two
    // entries, 20 + 2 * 28 = 76 bytes must be there. The check comes before the count is used to
    // size any memory.
    if (header.Failed() || count < 0 || headerSize + std::int64_t{kEntrySize} * count > fileSize) {
        RefuseDamagedFile();
    }

    std::vector<std::uint8_t> entryBytes;
    try {
        entryBytes.resize(static_cast<std::size_t>(count) * kEntrySize);
        directory_.resize(static_cast<std::size_t>(count));
    } catch (const std::bad_alloc&) {
        // A failed allocation is turned into a CodeException, the kind of failure the other steps
        // of opening report.
        platform::ThrowCode(platform::kCodeNilObject);
    }
    SetMarker(headerSize, platform::PositionMode::FromStart);
    ReadBlock(entryBytes.data(), static_cast<std::int32_t>(entryBytes.size()));
    platform::BigEndianReader reader(entryBytes.data(), entryBytes.size(), platform::kCodeAssertion);
    for (ItemDirectoryEntry& entry : directory_) {
        entry.type = reader.ReadFourCC();
        entry.id = reader.ReadInt32();
        entry.offset = reader.ReadInt32();
        entry.length = reader.ReadInt32();
        for (std::int32_t& word : entry.reserved) {
            word = reader.ReadInt32();
        }
        // The item file itself is the stream of an item still on disk; offset then counts from the
        // start of the file.
        entry.stream = this;
        // An item at offset 76 with length 24 needs a file of at least 100 bytes. Again the sum is
        // 64-bit, so it cannot overflow.
        if (entry.offset < 0 || entry.length < 0 || std::int64_t{entry.offset} + entry.length > fileSize) {
            RefuseDamagedFile();
        }
    }
}

// A linear search in which the first match wins if a type and id occur twice. The pointer leads
// into directory_ and may dangle once an entry is added, so it is not to be kept.
ItemDirectoryEntry* TItemFile::Find(platform::FourCC type, std::int32_t id)
{
    const auto found = std::find_if(directory_.begin(), directory_.end(), [&](const ItemDirectoryEntry& entry) {
        return entry.type == type && entry.id == id;
    });
    return found == directory_.end() ? nullptr : &*found;
}

LStream* TItemFile::FindItem(platform::FourCC type, std::int32_t id, std::int32_t& offset, std::int32_t& length)
{
    offset = 0;
    length = 0;
    ItemDirectoryEntry* entry = Find(type, id);
    if (entry == nullptr) {
        return nullptr;
    }
    offset = entry->offset;
    // An item handed out for writing is read back from its memory stream, so the caller sees what
    // has been written so far, before any save.
    if (entry->written) {
        length = entry->written->GetLength();
        return entry->written.get();
    }
    length = entry->length;
    if (!entry->readView) {
        // The view's window starts at the file's marker, so the marker goes
        // to the item first; the window then ends at the item's end.
        SetMarker(entry->offset, platform::PositionMode::FromStart);
        entry->readView = std::make_unique<LBoundedStream>(*this, entry->offset + entry->length);
    }
    return entry->readView.get();
}

// An existing item comes back as an empty stream: its old bytes are not copied, so the caller must
// write the item whole. Asking again for the same item drops what was written to the earlier
// stream. After a save, successful or not, the answer is null.
LStream* TItemFile::GetItemStream(platform::FourCC type, std::int32_t id)
{
    if (saved_) {
        return nullptr;
    }
    if (ItemDirectoryEntry* entry = Find(type, id)) {
        // A stored item of 1000 bytes gets a step of 1010, so new contents of about the same size
        // fit after one growth. An item already rewritten has no stored length and takes the fixed
        // step. The 64-bit sum is capped before it is narrowed.
        const std::int64_t step = entry->length == ItemDirectoryEntry::kLengthFromStream
                                      ? kRewrittenItemGrowStep
                                      : std::int64_t{entry->length} + kGrowStepBeyondLength;
        return &Attach(*entry, static_cast<std::int32_t>(std::min<std::int64_t>(step, THandleStream::kLargestGrowStep)));
    }
    try {
        // The stream is made before the entry is added, so running out of memory leaves the
        // directory without a half-filled entry.
        auto stream = std::make_unique<THandleStream>(kNewItemGrowStep);
        ItemDirectoryEntry& entry = directory_.emplace_back();
        entry.type = type;
        entry.id = id;
        entry.offset = stream->GetMarker();
        entry.length = ItemDirectoryEntry::kLengthFromStream;
        entry.stream = stream.get();
        entry.written = std::move(stream);
        return entry.stream;
    } catch (const std::bad_alloc&) {
        return nullptr;
    } catch (const platform::CodeException&) {
        return nullptr;
    }
}

THandleStream& TItemFile::Attach(ItemDirectoryEntry& entry, std::int32_t growStep)
{
    // The new stream is made first: if that throws, the entry still has its old stream, offset and
    // length. After it, the read view or earlier memory stream is destroyed, and pointers to it
    // become invalid.
    auto stream = std::make_unique<THandleStream>(growStep);
    entry.readView.reset();
    entry.written = std::move(stream);
    entry.stream = entry.written.get();
    entry.offset = entry.written->GetMarker();
    entry.length = ItemDirectoryEntry::kLengthFromStream;
    return *entry.written;
}

void TItemFile::Save()
{
    if (saved_) {
        return;
    }
    // Set before anything is written, so that a save that throws is not tried a second time by the
    // destructor.
    saved_ = true;
    if (rewriteOnClose_) {
        WriteReplacement();
    }
    // Reached only when nothing was thrown. Clearing frees the streams handed out, and the fork
    // closes after the last item has been read from it.
    directory_.clear();
    CloseDataFork();
}

// Writes the whole file anew beside the old one: header, the directory as a
// placeholder, each item through one buffer, then the directory with its
// final offsets and lengths; the new file is renamed over the old one only
// when all of it is written and synced. The old file stays open for reading
// until then. Any failure drops the new file.
void TItemFile::WriteReplacement()
{
    const auto count = static_cast<std::int32_t>(directory_.size());
    platform::FileReplacement replacement(Specifier().path);
    platform::ThrowIfError(replacement.Status());

    platform::BigEndianWriter head;
    PutHeader(head, count);
    head.PutZeros(static_cast<std::size_t>(count) * kEntrySize);   // the directory's place
    WriteOrThrow(replacement, head.Bytes().data(), static_cast<std::int64_t>(head.Bytes().size()));

    platform::BigEndianWriter directory;
    // Item data starts right after the directory. With two items that is 20 + 56 = 76; if the
    // first is 100 bytes long, the second starts at 176.
    std::int64_t position = kHeaderSize + std::int64_t{kEntrySize} * count;
    for (ItemDirectoryEntry& entry : directory_) {
        const std::int32_t length =
            entry.length == ItemDirectoryEntry::kLengthFromStream ? entry.stream->GetLength() : entry.length;
        // Offsets are stored in 32 bits, so a file that would grow past that range is refused as a
        // full disk.
        if (position + length > std::numeric_limits<std::int32_t>::max()) {
            platform::ThrowCode(platform::kErrDiskFull);
        }
        SaveBuffer buffer = AllocateSaveBuffer(length);
        if (!buffer) {
            platform::ThrowCode(platform::kErrOutOfMemory);
        }
        // The same two calls serve both kinds of item: one still on disk is read from the old file
        // at its stored offset, a rewritten one from its memory stream at 0.
        entry.stream->SetMarker(entry.offset, platform::PositionMode::FromStart);
        entry.stream->ReadBlock(buffer.get(), length);
        WriteOrThrow(replacement, buffer.get(), length);
        directory.PutFourCC(entry.type);
        directory.Put32(static_cast<std::uint32_t>(entry.id));
        directory.Put32(static_cast<std::uint32_t>(position));
        directory.Put32(static_cast<std::uint32_t>(length));
        // Four words and these 12 zero bytes make 28, the size of one entry. The directory must
        // come out exactly as long as the space left for it.
        directory.PutZeros(sizeof(entry.reserved));
        position += length;
    }
    // Back to just after the header: the finished directory overwrites the zeros put there
    // earlier, and the item data behind it is untouched.
    platform::ThrowIfError(replacement.Seek(kHeaderSize));
    WriteOrThrow(replacement, directory.Bytes().data(), static_cast<std::int64_t>(directory.Bytes().size()));
    platform::ThrowIfError(replacement.Commit());
}
