#include "skydata/options/option_set_list.h"

#include <memory>

#include "framework/core/class_registry.h"
#include "framework/io/bounded_stream.h"
#include "framework/io/stream.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/four_cc.h"
#include "skydata/options/option_set.h"

namespace {

// The first version whose entries carry their length.
constexpr std::int32_t kFirstLengthVersion = 3;
// The length field and the tag of an entry.
constexpr std::int32_t kLengthBytes = 4;
constexpr std::int32_t kTagBytes = 4;

// The star-sprite set writes its tag alone.
constexpr platform::FourCC kTagOnlySetTag = platform::MakeFourCC("SWOp");
// A retired set whose record is passed over unread.
constexpr platform::FourCC kRetiredFixedSetTag = platform::MakeFourCC("GaOp");
constexpr std::int32_t kRetiredFixedSetBytes = 15;
constexpr std::int32_t kRetiredFixedSetBytesBeforeLengths = 8;
// The retired guide sets of the first versions, each 27 bytes after its tag.
constexpr platform::FourCC kRetiredGuideSetTags[] = {
    platform::MakeFourCC("CSOp"),
    platform::MakeFourCC("ESOp"),
    platform::MakeFourCC("GSOp"),
    platform::MakeFourCC("LSOp"),
};
constexpr std::int32_t kRetiredGuideSetBytes = 27;

[[noreturn]] void RefuseList()
{
    platform::ThrowCode(platform::kCodeAssertion);
}

bool IsRetiredGuideSet(platform::FourCC tag)
{
    for (const platform::FourCC retired : kRetiredGuideSetTags) {
        if (tag == retired) {
            return true;
        }
    }
    return false;
}

// Moves the marker over bytes that the stream must hold.
void SkipBytes(LStream& stream, std::int32_t count)
{
    stream.CheckBytesLeft(static_cast<std::uint64_t>(count));
    stream.SetMarker(count, platform::PositionMode::FromMark);
}

// Makes the record of a registered class from the bytes between the marker
// and end, and copies it into the first resident set it matches. Answers
// false, reading nothing, when no creator is registered for the tag.
bool ReadRegisteredRecord(const std::vector<TOptionSet*>& resident, platform::FourCC tag, LStream& stream,
                          std::int32_t end, bool exactLength)
{
    const std::int32_t start = stream.GetMarker();
    LBoundedStream record(stream, end);
    std::unique_ptr<LRegistrable> made(CreatePersistentObjectByClassID(tag, record));
    if (made == nullptr) {
        stream.SetMarker(start, platform::PositionMode::FromStart);
        return false;
    }
    const auto* set = dynamic_cast<const TOptionSet*>(made.get());
    if (set == nullptr || (exactLength && record.GetMarker() != end)) {
        RefuseList();
    }
    stream.SetMarker(record.GetMarker(), platform::PositionMode::FromStart);
    for (TOptionSet* candidate : resident) {
        if (candidate->IsSameSet(*set)) {
            candidate->CopyFrom(*set);
            break;
        }
    }
    return true;
}

// Reads one entry; with lengths the entry must end exactly where its length
// says.
void ReadEntry(const std::vector<TOptionSet*>& resident, LStream& stream, std::int32_t version)
{
    const bool hasLength = version >= kFirstLengthVersion;
    std::uint32_t length = 0;
    if (hasLength) {
        stream.CheckBytesLeft(kLengthBytes + kTagBytes);
        length = stream.ReadInt32();
    } else {
        stream.CheckBytesLeft(kTagBytes);
    }
    const platform::FourCC tag = stream.ReadInt32();
    const std::int32_t start = stream.GetMarker();
    std::int32_t end = stream.GetLength();
    if (hasLength) {
        stream.CheckBytesLeft(length);
        end = start + static_cast<std::int32_t>(length);
    }

    if (tag == kRetiredFixedSetTag) {
        SkipBytes(stream, hasLength ? kRetiredFixedSetBytes : kRetiredFixedSetBytesBeforeLengths);
    } else if (tag != kTagOnlySetTag && !ReadRegisteredRecord(resident, tag, stream, end, hasLength)) {
        if (hasLength) {
            stream.SetMarker(end, platform::PositionMode::FromStart);
        } else if (IsRetiredGuideSet(tag)) {
            SkipBytes(stream, kRetiredGuideSetBytes);
        } else {
            RefuseList();
        }
    }
    if (hasLength && stream.GetMarker() != end) {
        RefuseList();
    }
}

} // namespace

void WriteOptionSetList(const std::vector<TOptionSet*>& sets, LStream& stream, std::int32_t version)
{
    const ScopedOptionsStreamVersion streamVersion(version);
    stream.WriteInt32(static_cast<std::uint32_t>(sets.size()));
    for (const TOptionSet* set : sets) {
        if (version < kFirstLengthVersion) {
            set->Write(stream, version);
            continue;
        }
        const std::int32_t lengthMarker = stream.GetMarker();
        stream.WriteSInt32(0);
        set->Write(stream, version);
        const std::int32_t endMarker = stream.GetMarker();
        stream.SetMarker(lengthMarker, platform::PositionMode::FromStart);
        stream.WriteSInt32(endMarker - lengthMarker - kLengthBytes - kTagBytes);
        stream.SetMarker(endMarker, platform::PositionMode::FromStart);
    }
}

std::int32_t ReadOptionSetList(const std::vector<TOptionSet*>& resident, LStream& stream, std::int32_t version)
{
    const ScopedOptionsStreamVersion streamVersion(version);
    stream.CheckBytesLeft(sizeof(std::uint32_t));
    const std::uint32_t count = stream.ReadInt32();
    const std::uint64_t leastEntryBytes = version >= kFirstLengthVersion ? kLengthBytes + kTagBytes : kTagBytes;
    stream.CheckBytesLeft(count * leastEntryBytes);
    for (std::uint32_t entry = 0; entry < count; ++entry) {
        ReadEntry(resident, stream, version);
    }
    return static_cast<std::int32_t>(count);
}
