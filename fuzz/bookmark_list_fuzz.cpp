// The bytes as a bookmark library beside an empty personal list: the
// library is checked, joins the lists when it is whole, and every entry of
// every key goes through the record reader. No item may hold more bytes than
// its entry, the upgrade link aside.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/pascal_string.h"
#include "framework/io/keyed_list.h"
#include "fuzz/fuzz_support.h"
#include "platform/four_cc.h"
#include "skydata/datafolder/data_subfolder.h"
#include "web/bookmark_item.h"
#include "web/bookmark_lists.h"
#include "web/orbilink_texts.h"

namespace {

// Used both as the upgrade text and in the size check of the harness, which recognises the exempt
// item by this address.
constexpr const char* kBookmarkListFuzzUpgrade = "http://bookmarks.test/upgradeavailable";

// STR# 10062 with the two folders, the personal file and the upgrade
// address.
std::vector<std::uint8_t> BookmarkListFuzzTexts()
{
    constexpr int kItems = 46;
    // A string list opens with a 16-bit big-endian count. The zero is its high byte, so kItems
    // must stay below 256.
    std::vector<std::uint8_t> texts {0, kItems};
    // Items count from 1. Those without a text here are still written, as a single zero length
    // byte, because an item is found only by stepping over the ones before it.
    for (int item = 1; item <= kItems; ++item) {
        std::string text;
        if (item == kBookmarkLibrariesFolderItem) {
            text = "Bookmark Libraries";
        } else if (item == kUserBookmarksFolderItem) {
            text = "User Bookmarks";
        } else if (item == orbilink_text::kPersonalFile) {
            text = "Personal Bookmarks";
        } else if (item == orbilink_text::kBackupFile) {
            text = "Personal Bookmarks.bak";
        } else if (item == orbilink_text::kUpgradeAddress) {
            text = kBookmarkListFuzzUpgrade;
        }
        texts.push_back(static_cast<std::uint8_t>(text.size()));
        texts.insert(texts.end(), text.begin(), text.end());
    }
    return texts;
}

// Aborts rather than asserts, so the check also holds in builds with NDEBUG and the fuzzer sees a
// crash.
void BookmarkListFuzzRequire(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

} // namespace

FUZZ_INITIALISE(bookmark_list)
{
    return fuzz::Initialise();
}

FUZZ_TEST_ONE_INPUT(bookmark_list)
{
    const std::vector<std::uint8_t> texts = BookmarkListFuzzTexts();
    // Declared first so that the resource file stays open until the lists below have been
    // destroyed.
    const fuzz::ScratchResourceFile resources(
        {fuzz::Resource(platform::MakeFourCC("STR#"), kOrbilinkTextsList, texts.data(), texts.size())});
    std::filesystem::path libraries;
    if (!resources.IsOpen() || !FindDataSubfolder(kOrbilinkTextsList, kBookmarkLibrariesFolderItem, true, libraries)) {
        return 0;
    }
    {
        // The enclosing block closes the stream, so the bytes are on disk before the lists are
        // constructed. Truncating drops what the previous input left in the file.
        std::ofstream out(libraries / "fuzzed library", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    TBookmarkLists lists;
    TKeyedList* list = lists.KeyedList();
    if (list == nullptr) {
        return 0;
    }
    bool found = true;
    // GetKeyAt reports through found whether the index had a key; the first index without one ends
    // the walk.
    for (std::int32_t index = 0; found; ++index) {
        const std::uint32_t key = list->GetKeyAt(index, found);
        if (!found) {
            break;
        }
        for (const std::unique_ptr<TBookmarkItem>& item : lists.FindBookmarks(key)) {
            std::uint32_t entryLength = 0;
            LStream* stream = nullptr;
            // Fetches the raw entry behind the item, for its stored length. An item whose key and
            // number lead to no entry is a failure.
            const std::unique_ptr<char[]> entry = list->FindItem(key, item->EntryNumber(), entryLength, stream);
            BookmarkListFuzzRequire(entry != nullptr);
            LPascalString255 address;
            item->GetDataString(address);
            std::uint32_t flattened = 0;
            const std::unique_ptr<char[]> record = item->Flatten(flattened);
            // An item from a 40-byte entry may flatten to 40 bytes but not to 41, unless its
            // address is the upgrade address.
            BookmarkListFuzzRequire(flattened <= entryLength || address.Text() == kBookmarkListFuzzUpgrade);
            // The personal list is empty here, so an item that claims to belong to it has been
            // given the wrong origin.
            BookmarkListFuzzRequire(!item->IsOwn());
        }
    }
    return 0;
}
