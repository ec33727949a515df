/*
 * Holds bookmarks of sky objects and turns them into stored records and back. The base class
 * answers for an item without data, the text bookmark adds a data buffer with search and
 * flattening, and the address bookmark adds opening in a browser and export as HTML.
 * MakeBookmarkFromRecord reads the layout that Flatten writes, so the two must change together.
 * Setters mark an item as changed, and the constructors that take content clear that mark last, so
 * a newly built item starts out unchanged.
 */
#include "web/bookmark_item.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "app/ports/browser_link.h"
#include "framework/io/stream.h"
#include "platform/address_opener.h"
#include "platform/text_encoding.h"
#include "skydata/ports/plug_in_interface.h"
#include "web/html_text.h"
#include "web/orbilink_texts.h"

TBookmarkItem::TBookmarkItem(std::uint32_t key, std::int32_t group, std::int16_t flags, bool own)
    : key_(key), group_(group), flags_(flags), own_(own)
{
}

TBookmarkItem::~TBookmarkItem() = default;

// The base has nothing to store: a size of 0 goes with the null result, as it does in CopyData.
std::unique_ptr<char[]> TBookmarkItem::Flatten(std::uint32_t& size) const
{
    size = 0;
    return nullptr;
}

bool TBookmarkItem::Matches(const LPascalString&) const
{
    return false;
}

void TBookmarkItem::GetDataString(LPascalString255& text) const
{
    text = "";
}

std::unique_ptr<char[]> TBookmarkItem::CopyData(std::uint32_t& size) const
{
    size = 0;
    return nullptr;
}

void TBookmarkItem::ShowData(LWindow&) {}

void TBookmarkItem::SetTitle(const LPascalString& title)
{
    title_ = title;
    MarkChanged();
}

void TBookmarkItem::SetObjectName(const LPascalString& name)
{
    objectName_ = name;
    MarkChanged();
}

void TBookmarkItem::SetKey(std::uint32_t key)
{
    key_ = key;
    MarkChanged();
}

// Ignores the data and only records the change; a class that keeps data overrides this.
void TBookmarkItem::SetData(const void*, std::uint32_t)
{
    MarkChanged();
}

// The item itself stays alive; the text bookmark's Flatten then gives no record for it.
void TBookmarkItem::MarkDeleted()
{
    deleted_ = true;
    MarkChanged();
}

bool TBookmarkItem::CanEdit() const
{
    return false;
}

namespace {

// The record's fixed part: kind, flags, version, group and the two length
// bytes of the strings.
constexpr std::uint32_t kBookmarkRecordFixedSize = 14;
// The data a search looks at and the longest data string.
constexpr std::uint32_t kBookmarkSearchedDataSize = 255;
// One less than the search looks at, so a long address is cut to 254 bytes in GetDataString.
constexpr std::uint32_t kBookmarkDataStringLimit = 254;

// Record integers are little-endian, unlike every other file of the program.
void BookmarkPutLittleEndian(unsigned char* bytes, std::uint32_t value, int width)
{
    // Lowest byte first: 0x1234 with a width of 2 is written as 34 12.
    for (int i = 0; i < width; ++i) {
        bytes[i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
    }
}

std::uint32_t BookmarkGetLittleEndian(const unsigned char* bytes, int width)
{
    std::uint32_t value = 0;
    // Starts at the last byte, which is the highest: 34 12 gives 0x12, then 0x1234.
    for (int i = width - 1; i >= 0; --i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

// Works on a copy, so the text being searched keeps its letter case.
std::string BookmarkUpperCase(const void* text, std::size_t length)
{
    std::string upper(static_cast<const char*>(text), length);
    platform::UpperCase1252(upper.data(), upper.size());
    return upper;
}

// The pieces of an export item that stands without a link.
constexpr std::string_view kBookmarkPlainItemStart = "<DT>";
constexpr std::string_view kBookmarkPlainItemEnd = "</DT><br>\r";

void BookmarkWriteText(LStream& stream, std::string_view text)
{
    stream.WriteBlock(text.data(), static_cast<std::int32_t>(text.size()));
}

} // namespace

TTextBookmark::TTextBookmark(const void* data, std::uint32_t size, std::uint32_t key, std::int32_t group,
                             std::int16_t flags, bool own)
    : TBookmarkItem(key, group, flags, own)
{
    // Named with its class because a virtual call in a constructor would not reach a derived class
    // anyway. SetData marks the item as changed, so the mark is cleared after it.
    TTextBookmark::SetData(data, size);
    ClearChanged();
}

std::unique_ptr<char[]> TTextBookmark::Flatten(std::uint32_t& size) const
{
    size = 0;
    // A deleted or empty bookmark has no record; the caller gets null and a size of 0.
    if (IsDeleted() || dataSize_ == 0) {
        return nullptr;
    }
    const std::uint32_t nameLength = ObjectName().Length();
    const std::uint32_t titleLength = Title().Length();
    const std::uint32_t total = kBookmarkRecordFixedSize + nameLength + titleLength + dataSize_;
    auto record = std::make_unique<char[]>(total);
    auto* bytes = reinterpret_cast<unsigned char*>(record.get());
    BookmarkPutLittleEndian(bytes, GetKind(), 4);
    BookmarkPutLittleEndian(bytes + 4, static_cast<std::uint16_t>(Flags()), 2);
    BookmarkPutLittleEndian(bytes + 6, static_cast<std::uint16_t>(kBookmarkRecordVersion), 2);
    BookmarkPutLittleEndian(bytes + 8, static_cast<std::uint32_t>(Group()), 4);
    // Each string is copied with its length byte in front. With a name of 4 and a title of 3
    // characters, the name's length is at 12, the title's at 17 and the data starts at 14 + 4 + 3
    // = 21. The data goes in without an end mark, as the total size bounds it.
    std::memcpy(bytes + 12, ObjectName().RawString(), nameLength + 1);
    std::memcpy(bytes + 13 + nameLength, Title().RawString(), titleLength + 1);
    std::memcpy(bytes + kBookmarkRecordFixedSize + nameLength + titleLength, data_.get(), dataSize_);
    size = total;
    return record;
}

bool TTextBookmark::Matches(const LPascalString& text) const
{
    const std::string wanted = BookmarkUpperCase(text.TextPtr(), text.Length());
    // An empty search text is found in any title, so it matches each text bookmark.
    if (BookmarkUpperCase(Title().TextPtr(), Title().Length()).find(wanted) != std::string::npos) {
        return true;
    }
    const std::string data = BookmarkUpperCase(data_.get(), std::min(dataSize_, kBookmarkSearchedDataSize));
    return data.find(wanted) != std::string::npos;
}

platform::FourCC TTextBookmark::GetKind() const
{
    return kTextBookmarkKind;
}

void TTextBookmark::GetDataString(LPascalString255& text) const
{
    text.Assign(data_.get(), static_cast<std::int32_t>(std::min(dataSize_, kBookmarkDataStringLimit)));
}

// The copy includes the closing zero, but the size given back does not count it.
std::unique_ptr<char[]> TTextBookmark::CopyData(std::uint32_t& size) const
{
    auto copy = std::make_unique<char[]>(dataSize_ + 1);
    std::memcpy(copy.get(), data_.get(), dataSize_ + 1);
    size = dataSize_;
    return copy;
}

void TTextBookmark::SetData(const void* data, std::uint32_t size)
{
    if (data == nullptr) {
        size = 0;
    }
    // The new buffer is filled before the old one is let go, so data may point into the item's
    // present text. The buffer exists and ends in a zero even for null or empty input, which
    // CopyData relies on.
    auto copy = std::make_unique<char[]>(size + 1);
    if (size > 0) {
        std::memcpy(copy.get(), data, size);
    }
    copy[size] = '\0';
    data_ = std::move(copy);
    dataSize_ = size;
    MarkChanged();
}

bool TTextBookmark::CanEdit() const
{
    return dataSize_ < kEditableDataLimit;
}

// Takes key, group and name from the object. The flag is set for a declination above 0 only, so
// exactly 0 counts as not positive. The two setters mark a change again, which is why the mark is
// cleared once more.
TUrlBookmark::TUrlBookmark(const LPascalString& address, const LPascalString& title, const PlugInObjectInfo& object)
    : TTextBookmark(address.TextPtr(), address.Length(), static_cast<std::uint32_t>(object.identityCode),
                    object.layerTypeId, object.declination > 0.0 ? kBookmarkDeclinationPositiveFlag : 0, true)
{
    SetTitle(title);
    SetObjectName(LPascalString255(object.name));
    ClearChanged();
}

TUrlBookmark::TUrlBookmark(const void* address, std::uint32_t size, const LPascalString& title,
                           const LPascalString& objectName, std::uint32_t key, std::int32_t group,
                           std::int16_t flags, bool own)
    : TTextBookmark(address, size, key, group, flags, own)
{
    SetTitle(title);
    SetObjectName(objectName);
    ClearChanged();
}

void TUrlBookmark::Open()
{
    // Does nothing when no browser link is present.
    if (TBrowserLinkInterface* link = BrowserLink()) {
        link->OpenURL(std::string_view(Data(), DataSize()));
    }
}

platform::FourCC TUrlBookmark::GetKind() const
{
    return kUrlBookmarkKind;
}

void TUrlBookmark::WriteHTML(LStream& stream) const
{
    const std::string_view address(Data(), DataSize());
    if (!platform::IsOpenableAddress(address)) {
        // A link the program would not open (a script, another scheme)
        // never becomes a live link on the page: its title stands alone.
        BookmarkWriteText(stream, kBookmarkPlainItemStart);
        WriteHtmlEscaped(stream, Title());
        BookmarkWriteText(stream, kBookmarkPlainItemEnd);
        return;
    }
    WriteStringItem(stream, kOrbilinkTextsList, orbilink_text::kLinkStart);
    // Both address and title are escaped, so a quote or an angle bracket in them cannot break the
    // markup around them.
    WriteHtmlEscaped(stream, address);
    WriteStringItem(stream, kOrbilinkTextsList, orbilink_text::kLinkMiddle);
    WriteHtmlEscaped(stream, Title());
    WriteStringItem(stream, kOrbilinkTextsList, orbilink_text::kLinkEnd);
}

std::unique_ptr<TBookmarkItem> MakeBookmarkFromRecord(const char* record, std::uint32_t size, std::uint32_t key,
                                                      bool own)
{
    if (record == nullptr || size < kBookmarkRecordFixedSize) {
        return nullptr;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(record);
    const std::uint32_t nameLength = bytes[12];
    // Makes sure that the title's length byte at 13 + nameLength lies within the record before it
    // is read.
    if (kBookmarkRecordFixedSize + nameLength > size) {
        return nullptr;
    }
    const std::uint32_t titleLength = bytes[13 + nameLength];
    const std::uint32_t dataStart = kBookmarkRecordFixedSize + nameLength + titleLength;
    // Equality is allowed: the record then has no data and gives a bookmark with an empty address.
    if (dataStart > size) {
        return nullptr;
    }
    const platform::FourCC kind = BookmarkGetLittleEndian(bytes, 4);
    const auto flags = static_cast<std::int16_t>(BookmarkGetLittleEndian(bytes + 4, 2));
    const auto version = static_cast<std::int16_t>(BookmarkGetLittleEndian(bytes + 6, 2));
    const auto group = static_cast<std::int32_t>(BookmarkGetLittleEndian(bytes + 8, 4));
    const bool accepted = version == kBookmarkRecordVersion
                          && (kind == kTextBookmarkKind || kind == kUrlBookmarkKind || kind == kFileBookmarkKind);
    if (!accepted) {
        // A record of a later program: a link to the page that offers it.
        const LPascalString255 upgrade(kOrbilinkTextsList, orbilink_text::kUpgradeAddress);
        if (upgrade.Length() == 0) {
            return nullptr;
        }
        return std::make_unique<TUrlBookmark>(upgrade.TextPtr(), upgrade.Length(), LPascalString255(),
                                              LPascalString255(), key, group, flags, own);
    }
    // Text and file records of the current version are known but build no bookmark here, so
    // callers must expect null for them.
    if (kind != kUrlBookmarkKind) {
        return nullptr;
    }
    const char* data = record + dataStart;
    const auto* end = static_cast<const char*>(std::memchr(data, '\0', size - dataStart));
    // The data ends at its first zero byte, or with the record when there is none.
    const std::uint32_t dataSize = end != nullptr ? static_cast<std::uint32_t>(end - data) : size - dataStart;
    const LPascalString255 name(bytes + 13, static_cast<std::int32_t>(nameLength));
    const LPascalString255 title(bytes + 14 + nameLength, static_cast<std::int32_t>(titleLength));
    return std::make_unique<TUrlBookmark>(data, dataSize, title, name, key, group, flags, own);
}

// Unpacks a direction from the key: the low half is x and the high half y, each a signed 16-bit
// fraction moved to the upper half of a 32-bit one. Then z follows from the unit length, so 0x4000
// gives x of about 0.5, y of 0 and z of about 0.866. The key holds no sign for z, which comes out
// zero or positive.
FixedVector3 KeyToDirection(std::uint32_t key)
{
    constexpr double kOne = 2147483647.0;
    FixedVector3 direction;
    direction.x = static_cast<Fract31>(static_cast<std::int16_t>(key & 0xFFFF)) * 65536;
    direction.y = static_cast<Fract31>(static_cast<std::int16_t>(key >> 16)) * 65536;
    const double x = direction.x / kOne;
    const double y = direction.y / kOne;
    // The halves at -1 read a little past it: z is kept within a fraction.
    direction.z = static_cast<Fract31>(std::min(std::sqrt(std::fabs(1.0 - x * x - y * y)) * kOne, kOne));
    return direction;
}
