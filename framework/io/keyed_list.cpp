/*
 * Builds a sorted index of keys over streams that hold the items' bytes, and writes that index out
 * again as one tagged list. Reading records only where each item lies; FindItem and WriteTo fetch
 * the bytes later through CopyItemBytes, which moves the marker of the item's stream. The recorded
 * bytes must therefore stay where they were for as long as the item is filed. Whether an item is
 * written is decided at the time of writing, by looking its stream up in sources_.
 */
#include "framework/io/keyed_list.h"

#include <algorithm>
#include <new>
#include <utility>

#include "framework/core/array.h"
#include "framework/io/stream.h"
#include "platform/code_exception.h"
#include "platform/four_cc.h"

namespace {

constexpr platform::FourCC kKeyedListTag = platform::MakeFourCC("KeyL");
constexpr std::uint64_t kBytesPerKey = 8;   // key and item count
constexpr std::uint64_t kBytesPerItem = 4;  // item length

} // namespace

TKeyedList::TKeyedList(LArray& sourceStreams)
    : sources_(sourceStreams)
{
    // GetItem is given the address of one stream pointer, so the array's elements must be exactly
    // that size.
    if (sources_.ItemSize() != sizeof(LStream*)) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    for (std::int32_t i = 1; i <= sources_.Count(); ++i) {
        LStream* stream = nullptr;
        sources_.GetItem(i, &stream);
        if (stream != nullptr) {
            ReadFrom(*stream);
        }
    }
}

TKeyedList::~TKeyedList() = default;

// The whole structure is walked and checked before any item is added, so a
// damaged stream adds nothing.
void TKeyedList::ReadFrom(LStream& stream)
{
    // The room is tested first because ReadInt32 throws when the stream runs short, whereas a
    // stream without the tag is to be passed over quietly. The four bytes stay consumed even when
    // they do not match.
    if (stream.BytesLeft() < static_cast<std::int32_t>(sizeof(kKeyedListTag)) || stream.ReadInt32() != kKeyedListTag) {
        return;
    }
    struct Pending {
        std::uint32_t key;
        std::int32_t offset;
        std::uint32_t length;
    };
    std::vector<Pending> pending;
    try {
        stream.CheckBytesLeft(8);
        stream.ReadSInt32();  // version: any value is accepted
        const std::uint32_t keyCount = stream.ReadInt32();
        // An early bound before the loop: each key takes at least 8 bytes, so with 20 bytes left a
        // count of 3 asks for 24 and is refused. The constant is 64 bits wide, so a huge count
        // cannot wrap the product.
        stream.CheckBytesLeft(keyCount * kBytesPerKey);
        for (std::uint32_t k = 0; k < keyCount; ++k) {
            stream.CheckBytesLeft(kBytesPerKey);
            const std::uint32_t key = stream.ReadInt32();
            const std::uint32_t itemCount = stream.ReadInt32();
            stream.CheckBytesLeft(itemCount * kBytesPerItem);
            for (std::uint32_t n = 0; n < itemCount; ++n) {
                stream.CheckBytesLeft(kBytesPerItem);
                const std::uint32_t length = stream.ReadInt32();
                stream.CheckBytesLeft(length);
                // The marker now stands just past the length field, where the item's bytes begin;
                // they are skipped, not read. The check above has bounded length by the bytes
                // left, so the signed cast and the sum below cannot overflow.
                const std::int32_t offset = stream.GetMarker();
                pending.push_back({key, offset, length});
                stream.SetMarker(offset + static_cast<std::int32_t>(length), platform::PositionMode::FromStart);
            }
        }
    } catch (const std::bad_alloc&) {
        platform::ThrowCode(platform::kCodeNilObject);
    }
    // Adding in stream order settles the item numbers: when a key turns up again, in this stream
    // or a later one, its items follow those already filed.
    for (const Pending& item : pending) {
        AddItem(item.key, &stream, item.offset, item.length);
    }
}

void TKeyedList::MakeSourceWritable(LStream* stream)
{
    // No filed item is touched; WriteTo asks SourceIndexOf anew for each item, so the change takes
    // effect at the next write. A stream that is not listed changes nothing.
    if (const std::int32_t index = SourceIndexOf(stream); index != 0) {
        sources_.RemoveAt(1, index);
    }
}

std::int32_t TKeyedList::AddItem(std::uint32_t key, LStream* stream, std::int32_t offset, std::uint32_t length)
{
    try {
        // The search gives the first entry whose key is not below the one sought, which serves
        // both as the place of an existing key and as the insertion point of a new one. With keys
        // 3 and 9, key 5 lands on 9 and goes in before it. FindKey's binary search depends on this
        // order.
        auto place = std::lower_bound(keys_.begin(), keys_.end(), key,
                                      [](const KeyEntry& entry, std::uint32_t value) { return entry.key < value; });
        if (place == keys_.end() || place->key != key) {
            // Inserting may move the entries, so the iterator it returns replaces the old one.
            place = keys_.insert(place, KeyEntry{key, {}});
        }
        place->items.push_back({stream, offset, length});
    } catch (const std::bad_alloc&) {
        platform::ThrowCode(platform::kCodeNilObject);
    }
    return static_cast<std::int32_t>(keys_.size());
}

std::unique_ptr<char[]> TKeyedList::FindItem(std::uint32_t key, std::int32_t n, std::uint32_t& length,
                                             LStream*& stream)
{
    const Item* item = FindItemNode(key, n);
    if (item == nullptr) {
        length = 0;
        stream = nullptr;
        return nullptr;
    }
    // The copy comes before the outputs are set, so when it throws the caller's length and stream
    // are unchanged.
    std::unique_ptr<char[]> copy = CopyItemBytes(*item);
    length = item->length;
    stream = item->stream;
    return copy;
}

bool TKeyedList::ReplaceItem(std::uint32_t key, std::int32_t n, LStream* stream, std::int32_t offset,
                             std::uint32_t length)
{
    Item* item = FindItemNode(key, n);
    if (item == nullptr) {
        return false;
    }
    *item = Item{stream, offset, length};
    return true;
}

bool TKeyedList::RemoveItem(std::uint32_t key, std::int32_t n)
{
    KeyEntry* entry = FindKey(key);
    // An item that is found implies that its key's entry exists, so entry needs no null test of
    // its own below.
    if (FindItemNode(key, n) == nullptr) {
        return false;
    }
    // Numbers below 1 mean the first item here as in FindItemNode: n of 3 erases index 2, n of 0
    // or 1 erases index 0. The items after it each move down by one number.
    entry->items.erase(entry->items.begin() + std::max(n - 1, 0));
    return true;
}

std::int32_t TKeyedList::CountItems(std::uint32_t key) const
{
    const KeyEntry* entry = FindKey(key);
    return entry != nullptr ? static_cast<std::int32_t>(entry->items.size()) : 0;
}

bool TKeyedList::HasKey(std::uint32_t key) const
{
    return CountItems(key) > 0;
}

std::uint32_t TKeyedList::GetKeyAt(std::int32_t index, bool& found) const
{
    found = index >= 0 && static_cast<std::size_t>(index) < keys_.size();
    return found ? keys_[static_cast<std::size_t>(index)].key : 0;
}

void TKeyedList::WriteTo(LStream& stream)
{
    stream.WriteInt32(kKeyedListTag);
    stream.WriteSInt32(0);
    // The number of keys is known only after the loop, since keys without writable items are
    // skipped. A zero holds its place until the real count is written over it.
    const std::int32_t countMarker = stream.GetMarker();
    stream.WriteInt32(0);
    std::uint32_t keysWritten = 0;
    for (const KeyEntry& entry : keys_) {
        const auto writable = [this](const Item& item) { return SourceIndexOf(item.stream) == 0; };
        // The count stands before the items in the stream, so they are counted first: a key with
        // two source items and one added item writes a count of 1.
        const auto itemCount = std::count_if(entry.items.begin(), entry.items.end(), writable);
        if (itemCount == 0) {
            continue;
        }
        stream.WriteInt32(entry.key);
        stream.WriteInt32(static_cast<std::uint32_t>(itemCount));
        for (const Item& item : entry.items) {
            if (writable(item)) {
                const std::unique_ptr<char[]> bytes = CopyItemBytes(item);
                stream.WriteInt32(item.length);
                stream.WriteBlock(bytes.get(), static_cast<std::int32_t>(item.length));
            }
        }
        ++keysWritten;
    }
    const std::int32_t endMarker = stream.GetMarker();
    stream.SetMarker(countMarker, platform::PositionMode::FromStart);
    stream.WriteInt32(keysWritten);
    // Returns to the end of the list, so that whatever is written next follows it instead of
    // overwriting the first key.
    stream.SetMarker(endMarker, platform::PositionMode::FromStart);
}

void TKeyedList::WriteEmpty(LStream& stream)
{
    stream.WriteInt32(kKeyedListTag);
    stream.WriteSInt32(0);
    stream.WriteInt32(0);
    stream.SetMarker(0, platform::PositionMode::FromStart);
}

TKeyedList::KeyEntry* TKeyedList::FindKey(std::uint32_t key)
{
    // The const overload does the search; casting its answer back is allowed because this overload
    // runs on a list that is not const.
    return const_cast<KeyEntry*>(std::as_const(*this).FindKey(key));
}

const TKeyedList::KeyEntry* TKeyedList::FindKey(std::uint32_t key) const
{
    const auto place = std::lower_bound(keys_.begin(), keys_.end(), key,
                                        [](const KeyEntry& entry, std::uint32_t value) { return entry.key < value; });
    return place != keys_.end() && place->key == key ? &*place : nullptr;
}

TKeyedList::Item* TKeyedList::FindItemNode(std::uint32_t key, std::int32_t n)
{
    KeyEntry* entry = FindKey(key);
    // Item n sits at index n - 1. Taking n <= 1 apart keeps a zero or negative number from turning
    // into a huge unsigned index.
    const std::size_t index = n <= 1 ? 0 : static_cast<std::size_t>(n) - 1;
    if (entry == nullptr || index >= entry->items.size()) {
        return nullptr;
    }
    return &entry->items[index];
}

// Streams are compared by address. Array positions start at 1, which leaves 0 free to mean not
// listed.
std::int32_t TKeyedList::SourceIndexOf(const LStream* stream) const
{
    for (std::int32_t i = 1; i <= sources_.Count(); ++i) {
        LStream* source = nullptr;
        sources_.GetItem(i, &source);
        if (source == stream) {
            return i;
        }
    }
    return 0;
}

// The item's bytes must still lie inside its stream.
std::unique_ptr<char[]> TKeyedList::CopyItemBytes(const Item& item)
{
    // The stream may have been shortened since the item was filed. The sum is taken in 64 bits, so
    // a large length cannot wrap round and pass, and a length that passes also fits the signed
    // cast below.
    if (item.stream == nullptr || item.offset < 0
        || static_cast<std::int64_t>(item.offset) + item.length > item.stream->GetLength()) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    std::unique_ptr<char[]> copy;
    try {
        copy = std::make_unique<char[]>(item.length);
    } catch (const std::bad_alloc&) {
        platform::ThrowCode(platform::kCodeNilObject);
    }
    const auto length = static_cast<std::int32_t>(item.length);
    item.stream->SetMarker(item.offset, platform::PositionMode::FromStart);
    // A stream can still deliver fewer bytes than its length promises; a partly filled copy is
    // refused.
    if (item.stream->ReadData(copy.get(), length) != length) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    return copy;
}
