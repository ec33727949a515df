#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/class_registry.h"
#include "framework/io/handle_stream.h"
#include "framework/io/memory_stream.h"
#include "framework/io/stream.h"
#include "platform/four_cc.h"
#include "skydata/options/option_set.h"
#include "skydata/options/option_set_list.h"

// Two option sets of the kind the layers keep, registered as persistent
// records. The star kind stores its id (as custom catalogues do), so that
// two of its sets can be told apart in a list; the guide kind has a fixed id.
class TestStarOptions : public TOptionSet {
public:
    static constexpr platform::FourCC kClassId = platform::MakeFourCC("TsSt");
    static constexpr std::int32_t kDefaultExtra = 7;

    explicit TestStarOptions(std::int32_t setId = 9000)
    {
        tag = kClassId;
        id = setId;
        group = 4;
    }
    explicit TestStarOptions(LStream& stream) : TOptionSet(stream)
    {
        tag = kClassId;
        group = 4;
        id = stream.ReadSInt32();
        extra = stream.ReadSInt32();
    }

    void Write(LStream& stream, std::int32_t version) const override
    {
        TOptionSet::Write(stream, version);
        stream.WriteSInt32(id);
        stream.WriteSInt32(extra);
    }
    void CopyFrom(const TOptionSet& other) override
    {
        TOptionSet::CopyFrom(other);
        if (const auto* star = dynamic_cast<const TestStarOptions*>(&other)) {
            extra = star->extra;
        }
    }
    // Its own defaults show labels, which Reset turns off again.
    void SetDefaults() override
    {
        TOptionSet::SetDefaults();
        labelsShown = true;
        extra = kDefaultExtra;
    }

    std::int32_t extra = 0;
};

class TestGuideOptions : public TOptionSet {
public:
    static constexpr platform::FourCC kClassId = platform::MakeFourCC("TsGu");
    static constexpr std::int32_t kId = 3000;

    TestGuideOptions()
    {
        tag = kClassId;
        id = kId;
        group = 5;
    }
    explicit TestGuideOptions(LStream& stream) : TOptionSet(stream)
    {
        tag = kClassId;
        id = kId;
        group = 5;
        gridShown = stream.ReadUInt8() != 0;
    }

    void Write(LStream& stream, std::int32_t version) const override
    {
        TOptionSet::Write(stream, version);
        stream.WriteBoolean(gridShown);
    }
    void CopyFrom(const TOptionSet& other) override
    {
        TOptionSet::CopyFrom(other);
        if (const auto* guide = dynamic_cast<const TestGuideOptions*>(&other)) {
            gridShown = guide->gridShown;
        }
    }

    bool gridShown = false;
};

// A persistent record that is not an option set (a place, say), which a list
// must refuse.
class ListedPlaceRecord : public LRegistrable {
public:
    static constexpr platform::FourCC kClassId = platform::MakeFourCC("TsPl");

    explicit ListedPlaceRecord(LStream& stream) : number(stream.ReadSInt32()) {}

    std::int32_t number;
};

// Registers the two sets and the place record as persistent records.
inline void RegisterTestOptionSets()
{
    RegisterClassCreator(ListedPlaceRecord::kClassId, &CreateFromStream<ListedPlaceRecord>,
                         ERegisteredKind::kPersistentRecord);
    RegisterClassCreator(TestStarOptions::kClassId, &CreateFromStream<TestStarOptions>,
                         ERegisteredKind::kPersistentRecord);
    RegisterClassCreator(TestGuideOptions::kClassId, &CreateFromStream<TestGuideOptions>,
                         ERegisteredKind::kPersistentRecord);
}

// Every byte of a stream.
inline std::vector<std::uint8_t> StreamBytes(LStream& stream)
{
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stream.GetLength()));
    stream.SetMarker(0, platform::PositionMode::FromStart);
    if (!bytes.empty()) {
        stream.ReadBlock(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    }
    return bytes;
}

// The bytes of an option-set list put together entry by entry, for lists
// the writer would not write.
class OptionSetListBytes {
public:
    explicit OptionSetListBytes(std::int32_t version) : version_(version) {}

    // The entry of a set as the list writer writes it; lengthDelta is added
    // to its stated length.
    OptionSetListBytes& Set(TOptionSet& set, std::int32_t lengthDelta = 0)
    {
        LHandleStream stream;
        WriteOptionSetList({&set}, stream, version_);
        const std::vector<std::uint8_t> written = StreamBytes(stream);
        const std::size_t start = entries_.size();
        entries_.insert(entries_.end(), written.begin() + 4, written.end());
        if (lengthDelta != 0) {
            PatchInt32(start, ReadInt32At(start) + static_cast<std::uint32_t>(lengthDelta));
        }
        ++count_;
        return *this;
    }
    // An entry of the tag and the bytes after it; the length (from version
    // 3) is the number of bytes unless given.
    OptionSetListBytes& Raw(platform::FourCC tag, const std::vector<std::uint8_t>& payload,
                            std::int64_t statedLength = -1)
    {
        if (version_ >= 3) {
            AppendInt32(static_cast<std::uint32_t>(statedLength >= 0 ? statedLength : payload.size()));
        }
        AppendInt32(tag);
        entries_.insert(entries_.end(), payload.begin(), payload.end());
        ++count_;
        return *this;
    }
    // Bytes after the last entry.
    OptionSetListBytes& Append(const std::vector<std::uint8_t>& bytes)
    {
        entries_.insert(entries_.end(), bytes.begin(), bytes.end());
        return *this;
    }
    // States another count than the number of entries.
    OptionSetListBytes& Count(std::uint32_t count)
    {
        statedCount_ = count;
        hasStatedCount_ = true;
        return *this;
    }

    std::vector<std::uint8_t> Bytes() const
    {
        const std::uint32_t count = hasStatedCount_ ? statedCount_ : count_;
        std::vector<std::uint8_t> bytes {static_cast<std::uint8_t>(count >> 24), static_cast<std::uint8_t>(count >> 16),
                                         static_cast<std::uint8_t>(count >> 8), static_cast<std::uint8_t>(count)};
        bytes.insert(bytes.end(), entries_.begin(), entries_.end());
        return bytes;
    }

private:
    void AppendInt32(std::uint32_t value)
    {
        for (int shift = 24; shift >= 0; shift -= 8) {
            entries_.push_back(static_cast<std::uint8_t>(value >> shift));
        }
    }
    std::uint32_t ReadInt32At(std::size_t at) const
    {
        return static_cast<std::uint32_t>(entries_[at]) << 24 | static_cast<std::uint32_t>(entries_[at + 1]) << 16
            | static_cast<std::uint32_t>(entries_[at + 2]) << 8 | entries_[at + 3];
    }
    void PatchInt32(std::size_t at, std::uint32_t value)
    {
        for (int k = 0; k < 4; ++k) {
            entries_[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(value >> (24 - 8 * k));
        }
    }

    std::int32_t version_;
    std::vector<std::uint8_t> entries_;
    std::uint32_t count_ = 0;
    std::uint32_t statedCount_ = 0;
    bool hasStatedCount_ = false;
};

// Reads the bytes as a list into the resident sets.
inline std::int32_t ReadListBytes(std::vector<std::uint8_t> bytes, const std::vector<TOptionSet*>& resident,
                                  std::int32_t version)
{
    LMemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    return ReadOptionSetList(resident, stream, version);
}
