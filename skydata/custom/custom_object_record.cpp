/*
 * Gives typed access to the 24 raw bytes of a custom object. The bytes are kept in file order and
 * decoded anew by each getter, so copying or storing a record never converts anything. Write and
 * Read move the same bytes in a second order, the one used by selection streams, which a single
 * table defines for both.
 */
#include "skydata/custom/custom_object_record.h"

#include <cstring>

#include "framework/io/stream.h"
#include "platform/big_endian_reader.h"

namespace {

constexpr std::size_t kCustomDirectionAt = 0;
constexpr std::size_t kCustomDirectionBytes = 12;
constexpr std::size_t kNameOffsetAt = 12;
constexpr std::size_t kNumberAt = 16;
constexpr std::size_t kCategoryAt = 20;
constexpr std::size_t kSymbolAt = 21;
constexpr std::size_t kMagnitudeAt = 22;

// Decodes a big-endian word; at may be 20 at most, so that four bytes remain.
std::uint32_t CustomWordAt(const std::array<std::uint8_t, CustomObjectRecord::kSize>& bytes, std::size_t at)
{
    return platform::BigEndianReader(bytes.data() + at, 4).Read32();
}

// The fields of the selection's stream order: where each lies in the record
// and how long it is.
struct CustomStreamField {
    std::size_t at;
    std::size_t size;
};
// The sizes add up to 24 and the pieces do not overlap, so Read fills the whole record. Reordering
// the entries would make streams written earlier decode into the wrong fields.
constexpr CustomStreamField kCustomStreamOrder[] = {
    {kCustomDirectionAt, kCustomDirectionBytes}, {kMagnitudeAt, 2}, {kNumberAt, 4},
    {kCategoryAt, 1},                {kSymbolAt, 1},    {kNameOffsetAt, 4},
};

} // namespace

CustomObjectRecord CustomObjectRecord::At(const std::uint8_t* record)
{
    CustomObjectRecord copy;
    // The caller must have 24 readable bytes at record; the copy does not depend on that buffer
    // afterwards.
    std::memcpy(copy.bytes.data(), record, kSize);
    return copy;
}

FixedVector3 CustomObjectRecord::GetDirection() const
{
    return FixedVector3{static_cast<std::int32_t>(CustomWordAt(bytes, kCustomDirectionAt)),
                        static_cast<std::int32_t>(CustomWordAt(bytes, kCustomDirectionAt + 4)),
                        static_cast<std::int32_t>(CustomWordAt(bytes, kCustomDirectionAt + 8))};
}

std::int32_t CustomObjectRecord::NameOffset() const
{
    return static_cast<std::int32_t>(CustomWordAt(bytes, kNameOffsetAt));
}

std::int32_t CustomObjectRecord::Number() const
{
    return static_cast<std::int32_t>(CustomWordAt(bytes, kNumberAt));
}

std::uint8_t CustomObjectRecord::Category() const
{
    return bytes[kCategoryAt];
}

std::int8_t CustomObjectRecord::Symbol() const
{
    // The byte is signed: 0xFF becomes -1, not 255.
    return static_cast<std::int8_t>(bytes[kSymbolAt]);
}

std::int16_t CustomObjectRecord::Magnitude() const
{
    // The cast restores the sign: bytes D8 F1 make 55537, which becomes -9999, the marker for no
    // magnitude.
    return static_cast<std::int16_t>(bytes[kMagnitudeAt] << 8 | bytes[kMagnitudeAt + 1]);
}

std::int16_t CustomObjectRecord::MagnitudeOr(std::int16_t defaultMagnitude) const
{
    const std::int16_t magnitude = Magnitude();
    return magnitude == kNoCustomMagnitude ? defaultMagnitude : magnitude;
}

void CustomObjectRecord::Write(LStream& stream) const
{
    for (const CustomStreamField& field : kCustomStreamOrder) {
        stream.WriteBlock(bytes.data() + field.at, static_cast<std::int32_t>(field.size));
    }
}

void CustomObjectRecord::Read(LStream& stream)
{
    // Checked before the first piece is read, so a short stream leaves the record as it was.
    stream.CheckBytesLeft(kSize);
    for (const CustomStreamField& field : kCustomStreamOrder) {
        stream.ReadBlock(bytes.data() + field.at, static_cast<std::int32_t>(field.size));
    }
}
