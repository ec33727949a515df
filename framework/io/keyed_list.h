#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class LArray;
class LStream;

// Variable-length items filed under 32-bit keys and kept in streams under the
// tag 'KeyL'. Items are never loaded when a list is read: each remembers the
// stream, offset and length of its bytes, which are copied out when the item
// is asked for or the list is written. Items of streams in the source array
// are shown but never written back.
//
// Stream form (big-endian): 'KeyL', version (0), number of keys K, then K
// times: key, number of items N, then N times: length L and L bytes.
class TKeyedList {
public:
    // Reads each stream of the array (an array of LStream pointers, kept by
    // the caller, as are the streams, for the list's lifetime) in order from
    // its marker. A stream without the 'KeyL' tag contributes nothing. A
    // stream whose counts or lengths claim more bytes than it holds is thrown
    // as the assertion code before any of its items is added.
    explicit TKeyedList(LArray& sourceStreams);
    TKeyedList(const TKeyedList&) = delete;
    TKeyedList& operator=(const TKeyedList&) = delete;
    ~TKeyedList();

    // Takes the stream out of the source array, so that its items are written.
    void MakeSourceWritable(LStream* stream);

    // Appends an item to the key's chain (adding the key in its sorted place
    // when it is new); answers the number of keys. A failed allocation is
    // thrown as the missing-object code.
    std::int32_t AddItem(std::uint32_t key, LStream* stream, std::int32_t offset, std::uint32_t length);

    // Item numbers count from 1; any number below 1 names the first item.
    // A new copy of item n's bytes, with its length and stream; null (and a
    // null stream) when the key has no item n. When the item's stream no
    // longer holds its bytes, throws the assertion code.
    std::unique_ptr<char[]> FindItem(std::uint32_t key, std::int32_t n, std::uint32_t& length, LStream*& stream);
    // False when there is no item n.
    bool ReplaceItem(std::uint32_t key, std::int32_t n, LStream* stream, std::int32_t offset, std::uint32_t length);
    // False when there is no item n; the key stays even when it has no items
    // left.
    bool RemoveItem(std::uint32_t key, std::int32_t n);

    std::int32_t CountItems(std::uint32_t key) const;
    // The key is present and has at least one item.
    bool HasKey(std::uint32_t key) const;
    // The key at index 0 .. CountKeys() - 1 in ascending unsigned order;
    // otherwise 0 with found false.
    std::uint32_t GetKeyAt(std::int32_t index, bool& found) const;

    // Writes the list at the stream's marker: only keys with items outside
    // the source streams, and only those items. Throws the assertion code
    // when an item's stream no longer holds its bytes.
    void WriteTo(LStream& stream);
    // Writes an empty list and moves the marker back to 0.
    static void WriteEmpty(LStream& stream);

private:
    struct Item {
        LStream* stream;
        std::int32_t offset;
        std::uint32_t length;
    };
    struct KeyEntry {
        std::uint32_t key;
        std::vector<Item> items;
    };

    void ReadFrom(LStream& stream);
    KeyEntry* FindKey(std::uint32_t key);
    const KeyEntry* FindKey(std::uint32_t key) const;
    Item* FindItemNode(std::uint32_t key, std::int32_t n);
    std::int32_t SourceIndexOf(const LStream* stream) const;
    static std::unique_ptr<char[]> CopyItemBytes(const Item& item);

    LArray& sources_;
    std::vector<KeyEntry> keys_;
};
