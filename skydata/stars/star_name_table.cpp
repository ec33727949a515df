/*
 * Holds a block of star name entries in memory and reads them by scan or by byte offset. Both ways
 * go through EntryAt, which checks that the head and its text fit the block before the text is
 * copied. The scan position moves from head to head and becomes -1 after the last entry, until
 * Rewind.
 */
#include "skydata/stars/star_name_table.h"

#include "framework/core/pascal_string.h"
#include "framework/io/stream.h"
#include "platform/big_endian_reader.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "skydata/stars/star_name_fields.h"

namespace {

constexpr std::int32_t kPastTheEnd = -1;
constexpr std::uint16_t kTextLengthMask = 0xFF;

} // namespace

TStarNameTable::TStarNameTable(std::uint32_t size, std::uint32_t fileOffset, LStream& stream)
{
    if (size != 0) {
        // Added in 64 bits, as a 32-bit sum could wrap and pass the test. It also comes before the
        // resize, so a damaged size allocates nothing.
        if (static_cast<std::int64_t>(fileOffset) + size > stream.GetLength()) {
            platform::ThrowCode(platform::kCodeAssertion);
        }
        bytes_.resize(size);
        stream.SetMarker(static_cast<std::int32_t>(fileOffset), platform::PositionMode::FromStart);
        stream.ReadBlock(bytes_.data(), static_cast<std::int32_t>(size));
    }
    Rewind();
}

bool TStarNameTable::EntryAt(std::int32_t offset, StarNameEntryHead& head) const
{
    // Also turns away the -1 of a finished scan, and every offset when the block is shorter than a
    // head, since the limit is then negative.
    if (offset < 0 || offset > Size() - StarNameEntryHead::kSize) {
        return false;
    }
    platform::BigEndianReader reader(bytes_.data() + offset, StarNameEntryHead::kSize);
    head.recordOffset = reader.ReadInt16();
    head.column = reader.ReadInt16();
    head.row = reader.ReadInt16();
    head.length = reader.Read16();
    return head.length <= Size() - offset - StarNameEntryHead::kSize;
}

void TStarNameTable::Check(std::int16_t rows, std::int16_t columns, std::int32_t recordSize) const
{
    std::int32_t offset = 0;
    while (offset < Size()) {
        StarNameEntryHead head;
        // EntryAt must come first, as it fills the head that the other tests look at. Each entry
        // advances the offset by at least 8 bytes, so the walk ends.
        if (!EntryAt(offset, head) || head.column < 0 || head.column >= columns || head.row < 0 ||
            head.row >= rows || head.recordOffset < 0 || head.recordOffset % recordSize != 0) {
            platform::ThrowCode(platform::kCodeAssertion);
        }
        offset += StarNameEntryHead::kSize + head.length;
    }
}

void TStarNameTable::Rewind()
{
    scan_ = bytes_.empty() ? kPastTheEnd : 0;
}

bool TStarNameTable::AtEnd() const
{
    return scan_ == kPastTheEnd;
}

bool TStarNameTable::NextEntry(StarNameEntryHead& head, LPascalString& text)
{
    if (!EntryAt(scan_, head)) {
        scan_ = kPastTheEnd;
        return false;
    }
    // A length of 0x0105 gives a text of 5 characters, yet the scan moves on by 8 + 261 = 269
    // bytes.
    text.Assign(bytes_.data() + scan_ + StarNameEntryHead::kSize, head.length & kTextLengthMask);
    scan_ += StarNameEntryHead::kSize + head.length;
    if (scan_ >= Size()) {
        scan_ = kPastTheEnd;
    }
    return true;
}

void TStarNameTable::GetName(std::int32_t offset, LPascalString& text) const
{
    StarNameEntryHead head;
    if (!EntryAt(offset, head)) {
        text.Assign("", 0);
        return;
    }
    text.Assign(bytes_.data() + offset + StarNameEntryHead::kSize, head.length & kTextLengthMask);
}

bool TStarNameTable::GetFirstField(std::int32_t offset, LPascalString& text) const
{
    LPascalString255 entry;
    GetName(offset, entry);
    // Stays empty when the entry starts with a tab or when no entry fits at the offset.
    ExtractTabField(entry, 1, text);
    return text.Length() != 0;
}
