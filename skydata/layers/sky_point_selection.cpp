/*
 * Represents a selection that is nothing but a fixed direction, so its position and its identity
 * code both come from the three stored components. Write and the stream constructor mirror each
 * other: the base record first, then x, y and z as 32-bit integers.
 */
#include "skydata/layers/sky_point_selection.h"

#include "framework/io/stream.h"

namespace {

// The stored direction: three 32-bit components.
constexpr std::uint64_t kDirectionRecordBytes = 12;

} // namespace

TSkyPointSelection::TSkyPointSelection(const FixedVector3& position) : TSkyObjectSelection(0, 0, 0), direction(position)
{
    // Set once the base constructor has run; IsSame compares tags before it looks at directions.
    tag = kClassId;
}

TSkyPointSelection::TSkyPointSelection(LStream& stream) : TSkyObjectSelection(stream)
{
    tag = kClassId;
    stream.CheckBytesLeft(kDirectionRecordBytes);
    direction.x = stream.ReadSInt32();
    direction.y = stream.ReadSInt32();
    direction.z = stream.ReadSInt32();
}

std::unique_ptr<TSkyObjectSelection> TSkyPointSelection::Clone() const
{
    return std::make_unique<TSkyPointSelection>(*this);
}

void TSkyPointSelection::Write(LStream& stream) const
{
    TSkyObjectSelection::Write(stream);
    stream.WriteSInt32(direction.x);
    stream.WriteSInt32(direction.y);
    stream.WriteSInt32(direction.z);
}

bool TSkyPointSelection::HasInfoWindow() const
{
    return false;
}

void TSkyPointSelection::GetDirection(TSkyStateInterface& /*state*/, FixedVector3& out, double /*date*/)
{
    // The direction is fixed, so neither the sky state nor the date changes it.
    out = direction;
}

std::uint32_t TSkyPointSelection::GetIdentityCode() const
{
    return DirectionIdentityCode(direction);
}

bool TSkyPointSelection::IsSame(const TSkyObjectSelection& other) const
{
    if (other.tag != tag) {
        return false;
    }
    const auto* point = dynamic_cast<const TSkyPointSelection*>(&other);
    return point != nullptr && point->direction == direction;
}
