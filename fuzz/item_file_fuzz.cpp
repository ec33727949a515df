// Keyed item files as the preferences, the location database and the
// bookmark settings are read: the bytes are opened as an item file, every
// directory entry's item is read whole through the view FindItem gives, one
// item is handed out and written, and the file is saved and read back: the
// saved file must hold every item as it was read, with the new content.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/item_file.h"
#include "framework/io/stream.h"
#include "fuzz/fuzz_support.h"
#include "platform/code_exception.h"
#include "platform/file_spec.h"

namespace {

constexpr platform::FourCC kItemFileFuzzType = platform::MakeFourCC("FUZZ");
// Items may overlap, so their sum can far exceed the input: larger sums are
// read but not saved, to keep each input quick.
constexpr std::int64_t kItemFileFuzzSavedBytes = 1 << 20;
const std::string kItemFileFuzzContent = "written by the harness";

struct ItemFileFuzzItem {
    platform::FourCC type;
    std::int32_t id;
    std::string bytes;
};

std::string ItemFileFuzzRead(TItemFile& file, platform::FourCC type, std::int32_t id)
{
    std::int32_t offset = 0;
    std::int32_t length = 0;
    LStream* stream = file.FindItem(type, id, offset, length);
    if (stream == nullptr) {
        std::abort();   // an entry of the directory must be found
    }
    std::string bytes(static_cast<std::size_t>(length), '\0');
    stream->SetMarker(offset, platform::PositionMode::FromStart);
    stream->ReadBlock(bytes.data(), length);
    return bytes;
}

// The items as a reader sees them: the first entry of each key.
std::vector<ItemFileFuzzItem> ItemFileFuzzReadAll(TItemFile& file)
{
    std::vector<ItemFileFuzzItem> items;
    for (const ItemDirectoryEntry& entry : file.Directory()) {
        items.push_back({entry.type, entry.id, ItemFileFuzzRead(file, entry.type, entry.id)});
    }
    return items;
}

} // namespace

FUZZ_INITIALISE(item_file)
{
    return fuzz::Initialise();
}

FUZZ_TEST_ONE_INPUT(item_file)
{
    const auto path = fuzz::WriteScratchFile("items", data, size);
    platform::FileSpec spec;
    platform::MakeFileSpec(path, spec);
    std::vector<ItemFileFuzzItem> items;
    try {
        TItemFile file(spec);
        items = ItemFileFuzzReadAll(file);
        std::int64_t total = 0;
        for (const ItemFileFuzzItem& item : items) {
            total += static_cast<std::int64_t>(item.bytes.size());
        }
        const platform::FourCC type = items.empty() ? kItemFileFuzzType : items.front().type;
        const std::int32_t id = items.empty() ? 1 : items.front().id;
        LStream* stream = file.GetItemStream(type, id);
        stream->WriteBlock(kItemFileFuzzContent.data(), static_cast<std::int32_t>(kItemFileFuzzContent.size()));
        if (items.empty()) {
            items.push_back({type, id, {}});
        }
        for (ItemFileFuzzItem& item : items) {
            if (item.type == type && item.id == id) {
                item.bytes = kItemFileFuzzContent;
            }
        }
        if (total > kItemFileFuzzSavedBytes) {
            file.DiscardChanges();
            return 0;
        }
        file.Save();
    } catch (const platform::CodeException&) {
        return 0;
    }

    TItemFile saved(spec);
    saved.DiscardChanges();
    if (ItemFileFuzzReadAll(saved).size() != items.size()) {
        std::abort();
    }
    for (const ItemFileFuzzItem& item : items) {
        if (ItemFileFuzzRead(saved, item.type, item.id) != item.bytes) {
            std::abort();
        }
    }
    return 0;
}
