/*
 * Joins the user's personal bookmark file and the library files into one keyed list, builds
 * bookmark items from its entries and writes the list back on Save. The constructor reads the
 * files into memory, checks them and hands their streams to the TKeyedList; available becomes true
 * only when all of that has worked, and the other methods depend on it. Additions and replacements
 * become records held in memory, each behind a stream that the list reads like a file. Items are
 * separate objects tied to their entries by key and entry number, so a removal has to renumber
 * those still held elsewhere. The disk copy of the personal list changes only in Save, after the
 * file has been made or loaded at the start.
 */
#include "web/bookmark_lists.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "app/startup_steps.h"
#include "framework/core/array.h"
#include "framework/io/directory_iterator.h"
#include "framework/io/file_stream.h"
#include "framework/io/handle_stream.h"
#include "framework/io/keyed_list.h"
#include "framework/io/memory_stream.h"
#include "framework/ports/program_values.h"
#include "framework/windows/alerts.h"
#include "platform/code_exception.h"
#include "platform/file_replacement.h"
#include "platform/file_spec.h"
#include "platform/host_guard.h"
#include "platform/program_exit.h"
#include "platform/resource_manager.h"
#include "skydata/datafolder/data_subfolder.h"
#include "skydata/ports/program_alerts.h"
#include "web/bookmark_item.h"
#include "web/orbilink_texts.h"

// A bookmark file read whole into memory: the lists read their entries
// from here without a system call each, and no file stays open.
struct LoadedBookmarkFile {
    // The stream is built over the bytes member, not the moved-from parameter. Members are
    // initialised in the order of their declaration, so bytes must stay declared before stream.
    explicit LoadedBookmarkFile(std::vector<char> contents)
        : bytes(std::move(contents)), stream(bytes.data(), static_cast<std::int32_t>(bytes.size()))
    {
    }
    // The source array and ownStreams hold the address of the stream, so the object must stay
    // where it was made; its holders keep it behind a unique_ptr.
    LoadedBookmarkFile(const LoadedBookmarkFile&) = delete;
    LoadedBookmarkFile& operator=(const LoadedBookmarkFile&) = delete;

    std::vector<char> bytes;
    LMemoryStream stream;
};

namespace {

namespace fs = std::filesystem;

constexpr platform::FourCC kBookmarkListTag = platform::MakeFourCC("KeyL");
// STR# 10030: the alert of a personal file that is not a bookmark list, and
// the note of a failed save.
constexpr std::int16_t kPersonalFileDamagedText = 18;
constexpr std::int16_t kBookmarksNotSavedText = 34;

std::string BookmarkListsErrorText(const std::exception& error)
{
    // A coded exception is reported by its error code; the others give their own text.
    if (const auto* coded = dynamic_cast<const platform::CodeException*>(&error)) {
        return "error " + platform::CodeText(coded->Code());
    }
    return error.what();
}

// A bookmark file of more bytes than this is not read.
constexpr std::int32_t kMaxBookmarkFileBytes = 64 * 1024 * 1024;

// Reads the file; null when it cannot be read or is too large.
std::unique_ptr<LoadedBookmarkFile> ReadBookmarkFile(const platform::FileSpec& spec, std::string& failure)
{
    try {
        LFileStream file(spec);
        file.OpenDataFork(static_cast<std::int8_t>(platform::FilePermission::Read));
        const std::int32_t length = file.GetLength();
        // A file of exactly the limit, 67108864 bytes, is still read. The limit also keeps the
        // size well within the 32-bit length that the memory stream takes.
        if (length > kMaxBookmarkFileBytes) {
            failure = "more than " + std::to_string(kMaxBookmarkFileBytes) + " bytes";
            return nullptr;
        }
        std::vector<char> bytes(static_cast<std::size_t>(length));
        file.ReadBlock(bytes.data(), length);
        return std::make_unique<LoadedBookmarkFile>(std::move(bytes));
    } catch (const std::exception& error) {
        failure = BookmarkListsErrorText(error);
        return nullptr;
    }
}

// Whether the stream begins with the list tag; the marker goes back to 0.
bool BeginsWithBookmarkListTag(LStream& stream)
{
    bool tagged = false;
    try {
        stream.SetMarker(0, platform::PositionMode::FromStart);
        // The length is tested first, so a file of 0 to 3 bytes counts as untagged without a read
        // past its end.
        tagged = stream.BytesLeft() >= 4 && stream.ReadInt32() == kBookmarkListTag;
    } catch (const std::exception&) {
        tagged = false;
    }
    stream.SetMarker(0, platform::PositionMode::FromStart);
    return tagged;
}

// Whether the whole list in the stream holds together: a keyed list over
// that stream alone reads every count and length against its bytes. The
// marker goes back to 0.
bool HoldsWholeBookmarkList(LStream& stream)
{
    bool whole = true;
    try {
        LStream* source = &stream;
        LArray sources(sizeof(LStream*));
        // The array element is the pointer itself, hence the address of the local pointer
        // variable.
        sources.InsertAt(1, kArrayIndexLast, &source);
        stream.SetMarker(0, platform::PositionMode::FromStart);
        // The list is built only for its checks: the constructor throws when a count or length
        // does not fit, and the object is dropped at once.
        const TKeyedList check(sources);
    } catch (const std::exception&) {
        whole = false;
    }
    stream.SetMarker(0, platform::PositionMode::FromStart);
    return whole;
}

} // namespace

struct TBookmarkLists::State {
    // A record the lists own, read through a stream of its own.
    struct OwnedRecord {
        // As in LoadedBookmarkFile, bytes is declared before stream because the stream is built
        // from the pointer that bytes already holds.
        OwnedRecord(std::unique_ptr<char[]> record, std::uint32_t size)
            : bytes(std::move(record)), stream(bytes.get(), static_cast<std::int32_t>(size))
        {
        }

        std::unique_ptr<char[]> bytes;
        LMemoryStream stream;
    };

    // Stays false until the constructor's last step, so each early return leaves the lists
    // switched off.
    bool available = false;
    bool saved = false;
    fs::path personalPath;
    fs::path backupPath;
    // Kept for the life of the lists: entries are read from it, and Save writes its original bytes
    // as the backup.
    std::unique_ptr<LoadedBookmarkFile> personal;
    std::vector<std::unique_ptr<LoadedBookmarkFile>> libraries;
    // Records are only added, also when a later change replaces them, so a stream the list was
    // given stays alive as long as the list does.
    std::vector<std::unique_ptr<OwnedRecord>> records;
    // The streams whose entries are the user's own.
    std::unordered_set<const LStream*> ownStreams;
    LArray sources {sizeof(LStream*)};
    std::unique_ptr<TKeyedList> list;
    // The keys with at least one entry, for the marker test.
    std::unordered_set<std::uint32_t> keys;
    // The entry numbers of the items built, by key, so that a removal counts
    // the later ones down.
    std::map<std::uint32_t, std::vector<std::weak_ptr<std::int32_t>>> builtItems;
    // Called after an entry has been added, replaced or removed; it may be empty.
    std::function<void()> listener;
};

namespace {

// The personal file: opened, or made as an empty list when missing. Null
// with the lists left unavailable for a file error; the program ends when
// the file is not a bookmark list.
std::unique_ptr<LoadedBookmarkFile> OpenPersonalBookmarkFile(const fs::path& path)
{
    platform::FileSpec spec;
    const platform::ErrorCode found = platform::MakeFileSpec(path, spec);
    // Only a missing file is made new. Another error code is left to the read below, so an
    // existing file is not overwritten with an empty list.
    if (found == platform::kErrFileNotFound) {
        LHandleStream empty;
        TKeyedList::WriteEmpty(empty);
        if (const platform::ErrorCode made = platform::ReplaceFileWith(path, *empty.GetDataHandle(), empty.GetLength());
            made != platform::kNoError) {
            std::fprintf(stderr, "orvanta: the bookmark file %s cannot be made (error %s)\n", path.c_str(),
                         platform::CodeText(made).c_str());
            return nullptr;
        }
        // The first call found no file, so the spec is made again now that there is one.
        platform::MakeFileSpec(path, spec);
    }
    std::string failure;
    std::unique_ptr<LoadedBookmarkFile> personal = ReadBookmarkFile(spec, failure);
    if (personal == nullptr) {
        std::fprintf(stderr, "orvanta: the bookmark file %s cannot be read (%s)\n", path.c_str(), failure.c_str());
        return nullptr;
    }
    // The tag is tested first, so the full check runs only over data that claims to be a bookmark
    // list.
    if (!BeginsWithBookmarkListTag(personal->stream) || !HoldsWholeBookmarkList(personal->stream)) {
        // Left as it is: the user decides what becomes of it.
        std::fprintf(stderr, "orvanta: %s is not a bookmark list; move it away and start again\n", path.c_str());
        if (TProgramAlerts* alerts = ProgramAlerts()) {
            alerts->ItemFileUnusable(kProgramNotesList, kPersonalFileDamagedText, kKeepLayoutText, kQuitButtonItem);
        }
        platform::ExitProgram(kFailedStartExitStatus);
        // Should the exit call come back, null keeps the constructor from going on with this file.
        return nullptr;
    }
    return personal;
}

// The libraries of the folder that are whole bookmark lists, at most the
// limit of them.
std::vector<std::unique_ptr<LoadedBookmarkFile>> OpenBookmarkLibraries(const fs::path& folder)
{
    std::vector<std::unique_ptr<LoadedBookmarkFile>> libraries;
    LDirectoryIterator files;
    platform::FileSpec spec;
    // The iterator counts from 1. A file that is passed over still uses up its index, so the loop
    // moves on with continue and ends when Next finds no further file.
    for (std::int32_t index = 1; files.Next(index, folder, spec); ++index) {
        if (platform::IsResourceCompanionName(spec.path)) {
            continue;
        }
        std::string failure;
        std::unique_ptr<LoadedBookmarkFile> library = ReadBookmarkFile(spec, failure);
        if (library == nullptr) {
            std::fprintf(stderr, "orvanta: the bookmark library %s cannot be read (%s); left out\n",
                         spec.path.c_str(), failure.c_str());
            continue;
        }
        // A file without the tag is simply something else in the folder: it is skipped without a
        // message and does not count towards the limit.
        if (!BeginsWithBookmarkListTag(library->stream)) {
            continue;
        }
        // Tested before the full check, so files beyond the limit are not scanned. A damaged file
        // takes none of the places, because only whole lists are pushed. The loop goes on so that
        // each further tagged file is named in the log.
        if (libraries.size() >= static_cast<std::size_t>(TBookmarkLists::kMaxLibraries)) {
            std::fprintf(stderr, "orvanta: more than %d bookmark libraries; %s is left out\n",
                         TBookmarkLists::kMaxLibraries, spec.path.c_str());
            continue;
        }
        if (!HoldsWholeBookmarkList(library->stream)) {
            std::fprintf(stderr, "orvanta: the bookmark library %s is damaged; left out\n", spec.path.c_str());
            continue;
        }
        libraries.push_back(std::move(library));
    }
    return libraries;
}

} // namespace

TBookmarkLists::TBookmarkLists() : state_(std::make_unique<State>())
{
    State& state = *state_;
    fs::path userBookmarks;
    // The true argument asks for the folder to be made when it is missing, so a failure means
    // there is no place for the personal file and nothing else is tried.
    if (!FindDataSubfolder(kOrbilinkTextsList, kUserBookmarksFolderItem, true, userBookmarks)) {
        std::fprintf(stderr, "orvanta: the folder \"%s\" cannot be made; bookmarks are off\n",
                     platform::IndexedString(kOrbilinkTextsList, kUserBookmarksFolderItem).c_str());
        return;
    }
    platform::FileSpec spec;
    // The result is not tested, since either file may be missing on a first start. Only the path
    // is taken here; OpenPersonalBookmarkFile looks for the file again.
    platform::MakeFileSpec(userBookmarks, platform::IndexedString(kOrbilinkTextsList, orbilink_text::kPersonalFile),
                           spec);
    state.personalPath = spec.path;
    platform::MakeFileSpec(userBookmarks, platform::IndexedString(kOrbilinkTextsList, orbilink_text::kBackupFile),
                           spec);
    state.backupPath = spec.path;
    // Leftovers of replacements that did not finish are cleared before the personal file is read
    // or made.
    platform::RemoveLeftOverReplacements(state.personalPath);
    platform::RemoveLeftOverReplacements(state.backupPath);
    state.personal = OpenPersonalBookmarkFile(state.personalPath);
    if (state.personal == nullptr) {
        return;
    }
    fs::path librariesFolder;
    // Libraries are optional: without their folder the lists work with the personal file alone.
    if (FindDataSubfolder(kOrbilinkTextsList, kBookmarkLibrariesFolderItem, true, librariesFolder)) {
        state.libraries = OpenBookmarkLibraries(librariesFolder);
    }

    // The personal stream is the first source, ahead of the libraries.
    LStream* personal = &state.personal->stream;
    state.sources.InsertAt(1, kArrayIndexLast, &personal);
    for (const auto& library : state.libraries) {
        LStream* stream = &library->stream;
        state.sources.InsertAt(1, kArrayIndexLast, &stream);
    }
    try {
        state.list = std::make_unique<TKeyedList>(state.sources);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvanta: the bookmark lists cannot be read (%s); bookmarks are off\n",
                     BookmarkListsErrorText(error).c_str());
        return;
    }
    // Of the file streams only the personal one is made writable and entered in ownStreams;
    // entries from a library are therefore built with own set to false.
    state.list->MakeSourceWritable(personal);
    state.ownStreams.insert(personal);
    bool found = true;
    // Positions count from 0, and GetKeyAt clears found past the last key, which ends the loop.
    // HasKey filters out a key that is listed without entries, so HasBookmarks does not report it.
    for (std::int32_t index = 0; found; ++index) {
        const std::uint32_t key = state.list->GetKeyAt(index, found);
        if (found && state.list->HasKey(key)) {
            state.keys.insert(key);
        }
    }
    state.available = true;
}

TBookmarkLists::~TBookmarkLists()
{
    // The list refers to the streams and the source array: it goes first.
    state_->list.reset();
}

bool TBookmarkLists::Available() const
{
    return state_->available;
}

std::vector<std::unique_ptr<TBookmarkItem>> TBookmarkLists::FindBookmarks(std::uint32_t key)
{
    std::vector<std::unique_ptr<TBookmarkItem>> items;
    if (!state_->available) {
        return items;
    }
    const std::int32_t count = state_->list->CountItems(key);
    // Entries that build nothing are left out, so a position in the result is not an entry number.
    // With three entries of which the second is a text note, the result holds two items numbered 1
    // and 3.
    for (std::int32_t n = 1; n <= count; ++n) {
        if (std::unique_ptr<TBookmarkItem> item = BuildEntry(key, n)) {
            items.push_back(std::move(item));
        }
    }
    return items;
}

std::unique_ptr<TBookmarkItem> TBookmarkLists::BuildEntry(std::uint32_t key, std::int32_t n)
{
    State& state = *state_;
    if (!state.available || n < 1 || n > state.list->CountItems(key)) {
        return nullptr;
    }
    std::unique_ptr<TBookmarkItem> item;
    try {
        std::uint32_t length = 0;
        LStream* stream = nullptr;
        const std::unique_ptr<char[]> record = state.list->FindItem(key, n, length, stream);
        if (record == nullptr) {
            return nullptr;
        }
        // The stream that FindItem reports tells where the entry came from, and that decides
        // whether the item counts as the user's own.
        item = MakeBookmarkFromRecord(record.get(), length, key, IsKnownSource(stream));
    } catch (const std::exception&) {
        // An entry that cannot be had is passed over like one that builds
        // nothing.
        return nullptr;
    }
    if (item == nullptr) {
        return nullptr;
    }
    item->SetEntryNumber(n);
    auto& built = state.builtItems[key];
    // Counters of items that no longer exist are dropped on each build, so repeated lookups of a
    // key do not let its list grow without end.
    std::erase_if(built, [](const std::weak_ptr<std::int32_t>& number) { return number.expired(); });
    // The item and this list share one counter. It is held weakly, so the lists neither keep an
    // item's number alive nor need to be told when the item goes.
    built.push_back(item->entryNumber_);
    return item;
}

void TBookmarkLists::AddBookmark(const TBookmarkItem& item)
{
    State& state = *state_;
    if (!state.available) {
        return;
    }
    std::uint32_t size = 0;
    // An item without data or marked deleted flattens to null and adds nothing; the listener is
    // not called either.
    std::unique_ptr<char[]> record = item.Flatten(size);
    if (record == nullptr) {
        return;
    }
    auto owned = std::make_unique<State::OwnedRecord>(std::move(record), size);
    // The list gets the address of the stream inside the heap object. Moving the unique_ptr into
    // records below does not move that object, so the address stays good. The item itself is not
    // tied to the new entry and keeps its entry number.
    state.list->AddItem(item.Key(), &owned->stream, 0, size);
    state.ownStreams.insert(&owned->stream);
    state.records.push_back(std::move(owned));
    state.keys.insert(item.Key());
    if (state.listener) {
        state.listener();
    }
}

void TBookmarkLists::ReplaceBookmark(TBookmarkItem& item)
{
    State& state = *state_;
    if (!state.available) {
        return;
    }
    // The key and number are copied out first. The removal below can change the item's own counter
    // while the loop still compares against n.
    const std::uint32_t key = item.Key();
    const std::int32_t n = item.EntryNumber();
    std::uint32_t size = 0;
    std::unique_ptr<char[]> record = item.Flatten(size);
    if (n < 1 || n > state.list->CountItems(key)) {
        // Not an entry of the list (a new item): a replacement adds it.
        if (record != nullptr) {
            // AddBookmark calls the listener itself, hence the return before the call at the end.
            AddBookmark(item);
        }
        return;
    }
    if (record != nullptr) {
        auto owned = std::make_unique<State::OwnedRecord>(std::move(record), size);
        // The entry keeps its number, so no item needs renumbering and the key stays in keys.
        state.list->ReplaceItem(key, n, &owned->stream, 0, size);
        state.ownStreams.insert(&owned->stream);
        state.records.push_back(std::move(owned));
    } else {
        state.list->RemoveItem(key, n);
        // The later entries of the key moved up by one: so do the items
        // built from them, wherever they are held.
        if (const auto built = state.builtItems.find(key); built != state.builtItems.end()) {
            // With entries 1, 2 and 3 and the second removed, an item numbered 3 becomes 2, one
            // numbered 2 becomes 0 and one numbered 1 stays. The 0 makes a later ReplaceBookmark
            // treat that item as new instead of touching the entry that moved into its place.
            for (const std::weak_ptr<std::int32_t>& held : built->second) {
                if (const std::shared_ptr<std::int32_t> number = held.lock()) {
                    if (*number > n) {
                        --*number;
                    } else if (*number == n) {
                        *number = 0;
                    }
                }
            }
        }
        // The key leaves the marker set only with its last entry, counting those from libraries
        // too.
        if (!state.list->HasKey(key)) {
            state.keys.erase(key);
        }
    }
    // Called last, so a listener that asks HasBookmarks or FindBookmarks sees the finished change.
    if (state.listener) {
        state.listener();
    }
}

bool TBookmarkLists::IsKnownSource(const LStream* stream) const
{
    // A null stream counts as not the user's own.
    return stream != nullptr && state_->ownStreams.contains(stream);
}

bool TBookmarkLists::HasBookmarks(std::uint32_t key) const
{
    // Needs no test of available: keys is filled only after the steps that can fail, so it is
    // empty when the lists are off.
    return state_->keys.contains(key);
}

TKeyedList* TBookmarkLists::KeyedList()
{
    // The lists keep ownership; the pointer is good only as long as this object exists.
    return state_->available ? state_->list.get() : nullptr;
}

void TBookmarkLists::SetChangeListener(std::function<void()> listener)
{
    // An empty function switches the notices off, since the callers test it before the call.
    state_->listener = std::move(listener);
}

void TBookmarkLists::Save()
{
    State& state = *state_;
    // Lists that could not be loaded are not written, which keeps an unreadable personal file as
    // it is.
    if (state.saved || !state.available) {
        return;
    }
    // Set before the work begins, so there is one attempt only: a second call returns at once,
    // even when the first one failed.
    state.saved = true;
    std::unique_ptr<LHandleStream> written;
    try {
        written = std::make_unique<LHandleStream>();
        // The whole list is written to memory first. If an entry cannot be read, neither the
        // backup nor the personal file has been touched yet.
        state.list->WriteTo(*written);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvanta: the bookmarks cannot be written (%s); %s is kept\n",
                     BookmarkListsErrorText(error).c_str(), state.personalPath.c_str());
        if (TProgramAlerts* alerts = ProgramAlerts()) {
            alerts->ItemFileUnusable(kProgramNotesList, kBookmarksNotSavedText, kKeepLayoutText, kKeepLayoutText);
        }
        return;
    }
    // The backup gets the bytes loaded at the start, which is the list before this run's changes,
    // without reading the disk again.
    const std::vector<char>& previous = state.personal->bytes;
    if (const platform::ErrorCode backup = platform::ReplaceFileWith(
            state.backupPath, previous.data(), static_cast<std::int64_t>(previous.size()));
        backup != platform::kNoError) {
        // A failed backup is only logged, and the save below still goes ahead.
        std::fprintf(stderr, "orvanta: the bookmark backup %s cannot be written (error %s)\n",
                     state.backupPath.c_str(), platform::CodeText(backup).c_str());
    }
    // The personal file is replaced last, after the attempt at the backup.
    if (const platform::ErrorCode saved =
            platform::ReplaceFileWith(state.personalPath, *written->GetDataHandle(), written->GetLength());
        saved != platform::kNoError) {
        std::fprintf(stderr, "orvanta: the bookmarks cannot be saved to %s (error %s); the previous file is kept\n",
                     state.personalPath.c_str(), platform::CodeText(saved).c_str());
        if (TProgramAlerts* alerts = ProgramAlerts()) {
            alerts->ItemFileUnusable(kProgramNotesList, kBookmarksNotSavedText, kKeepLayoutText, kKeepLayoutText);
        }
    }
}
