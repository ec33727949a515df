#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "astro/ports/preferences_file.h"
#include "framework/io/file_stream.h"
#include "platform/file_spec.h"
#include "platform/four_cc.h"

class LBoundedStream;
class THandleStream;

// One item of an item file's directory, in memory. While the item's data is
// still in the file, stream is the item file itself and offset and length are
// the stored ones; once the item is handed out for writing, stream is its
// THandleStream, offset 0 and length kLengthFromStream.
struct ItemDirectoryEntry {
    static constexpr std::int32_t kLengthFromStream = -9999;

    platform::FourCC type = 0;
    std::int32_t id = 0;
    LStream* stream = nullptr;
    std::int32_t offset = 0;
    std::int32_t length = 0;
    std::array<std::int32_t, 3> reserved{};

    // The memory stream handed out for the item, if any.
    std::unique_ptr<THandleStream> written;
    // The read view FindItem hands out for an item still in the file, made on
    // first use.
    std::unique_ptr<LBoundedStream> readView;
};

// A keyed item file: byte items found by type and id, stored after a 20-byte
// header and a directory of 28-byte entries (all numbers big-endian). The
// file is only ever read; items to change are handed out as memory streams,
// and closing writes the whole file anew beside the old one and renames it
// over it, so that the file on disk is always either the old or the new one,
// whole.
//
// Streams handed out stay owned by the item file. A read view from FindItem
// stays valid until its item is handed out for writing, the file is saved or
// the item file is destroyed; a THandleStream until its item is handed out
// again, the file is saved or the item file is destroyed.
class TItemFile : public LFileStream, public TItemFileInterface {
public:
    static constexpr std::uint32_t kMagic = 0x0BD16A6D;
    static constexpr std::int32_t kVersion = 1;

    // Opens the file read-only, creating it with an empty directory only when
    // it does not exist; any other failure is thrown as its error. A file
    // whose first word is not the magic opens empty. A directory that does
    // not fit the file is refused with 'asrt'.
    explicit TItemFile(const platform::FileSpec& spec);
    // Saves when the file has not been saved yet and rewriting is on; a
    // failure is written as one line to standard error.
    ~TItemFile() override;
    TItemFile(const TItemFile&) = delete;
    TItemFile& operator=(const TItemFile&) = delete;

    LStream* FindItem(platform::FourCC type, std::int32_t id, std::int32_t& offset,
                      std::int32_t& length) override;
    LStream* GetItemStream(platform::FourCC type, std::int32_t id) override;
    // Closes without writing anything.
    void DiscardChanges() { rewriteOnClose_ = false; }

    // Rewrites the file (when rewriting is on) and closes it; the error of a
    // failed save is thrown, the old file then left as it was. Runs once,
    // whatever its outcome: afterwards no item is handed out for writing, and
    // after a successful save the item file holds no items.
    void Save();

    // The entries in directory order.
    const std::vector<ItemDirectoryEntry>& Directory() const { return directory_; }
    std::int32_t Version() const { return version_; }

private:
    void CreateEmptyFile();
    void ReadDirectory();
    void WriteReplacement();
    ItemDirectoryEntry* Find(platform::FourCC type, std::int32_t id);
    THandleStream& Attach(ItemDirectoryEntry& entry, std::int32_t growStep);

    std::vector<ItemDirectoryEntry> directory_;
    std::int32_t version_ = 0;
    bool rewriteOnClose_ = true;
    bool saved_ = false;
};

// Tests make one item's save buffer fail to allocate: a buffer of more than
// the given bytes is refused as a failed allocation is. Negative: no limit.
void SetItemBufferLimitForTesting(std::int32_t bytes);
