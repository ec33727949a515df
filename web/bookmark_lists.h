#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class LStream;
class TBookmarkItem;
class TKeyedList;

// The bookmark lists: the user's "Personal Bookmarks" file, the read-only
// libraries of "Bookmark Libraries" and the bookmarks added or changed since
// start, held in one keyed list. Items are built from the list's entries on
// demand.
class TBookmarkLists {
public:
    static constexpr int kMaxLibraries = 64;

    // Finds or makes "User Bookmarks"/"Personal Bookmarks" (an empty 'KeyL'
    // stream when missing) and the libraries. A personal file that is not a
    // bookmark list shows its alert, writes one line on standard error with
    // the file's full path and ends the program with status 1 (returning
    // afterwards only under a test's exit hook). Other file errors leave the
    // lists unavailable.
    TBookmarkLists();
    TBookmarkLists(const TBookmarkLists&) = delete;
    TBookmarkLists& operator=(const TBookmarkLists&) = delete;
    // Does not save.
    ~TBookmarkLists();

    bool Available() const;

    // The items under the key that build (each with its entry number), own
    // flag from IsKnownSource.
    std::vector<std::unique_ptr<TBookmarkItem>> FindBookmarks(std::uint32_t key);
    // Entry n under the key as an item; null when it builds none.
    std::unique_ptr<TBookmarkItem> BuildEntry(std::uint32_t key, std::int32_t n);
    void AddBookmark(const TBookmarkItem& item);
    // Replaces the item's entry by its entry number, or removes it when the
    // item flattens to none (deleted or empty).
    void ReplaceBookmark(TBookmarkItem& item);
    // The personal file's stream or one of the lists' memory streams.
    bool IsKnownSource(const LStream* stream) const;
    // Whether the key has an entry.
    bool HasBookmarks(std::uint32_t key) const;
    // Null while unavailable.
    TKeyedList* KeyedList();

    // Called after every add and replace.
    void SetChangeListener(std::function<void()> listener);

    // Writes the previous personal file to "Personal Bookmarks.bak", then the
    // list (library entries left out) to the personal file, each through an
    // atomic replacement. A failed list write shows a note and keeps the old
    // file. Runs once; later calls do nothing.
    void Save();

private:
    struct State;
    std::unique_ptr<State> state_;
};
