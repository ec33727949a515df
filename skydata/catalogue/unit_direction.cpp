/*
 * Reads three components from a stream and returns them as a direction only when their length is
 * close enough to one. The check works in raw 1.31 units, where one is kFract31One.
 */
#include "skydata/catalogue/unit_direction.h"

#include <cmath>

#include "framework/io/stream.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"

namespace {

constexpr double kUnitDirectionLength = kFract31One;
constexpr double kShortestUnitDirection = 0.99 * kUnitDirectionLength;
constexpr double kLongestUnitDirection = 1.01 * kUnitDirectionLength;

} // namespace

FixedVector3 ReadUnitDirection(LStream& stream)
{
    FixedVector3 direction;
    direction.x = stream.ReadSInt32();
    direction.y = stream.ReadSInt32();
    direction.z = stream.ReadSInt32();
    // Squared as doubles, because three squares near 2^62 would overflow even 64-bit integers.
    const double x = direction.x;
    const double y = direction.y;
    const double z = direction.z;
    const double length = std::sqrt(x * x + y * y + z * z);
    // An all-zero direction has length 0 and is refused here too.
    if (length < kShortestUnitDirection || length > kLongestUnitDirection) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    return direction;
}
