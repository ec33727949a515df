#include "solarsystem/feature_outlines.h"

#include "astro/core/fixed_vector.h"
#include "framework/drawing/polygon.h"
#include "graphics/clipped_pen.h"
#include "platform/big_endian_reader.h"
#include "solarsystem/body_projection.h"

namespace {

constexpr std::size_t kOutlineHeadBytes = 8;
constexpr std::size_t kOutlinePointBytes = 16;

FixedVector3 ReadOutlinePoint(platform::BigEndianReader& reader)
{
    FixedVector3 point;
    point.x = reader.ReadInt32();
    point.y = reader.ReadInt32();
    point.z = reader.ReadInt32();
    reader.Read32();
    return point;
}

} // namespace

std::int32_t DrawFeatureOutlines(TSolarBody& body, const std::uint8_t* block, std::size_t size)
{
    if (block == nullptr) {
        return 0;
    }
    platform::BigEndianReader reader(block, size);
    if (!reader.Holds(4)) {
        return 0;
    }
    const std::uint32_t outlines = reader.Read32();
    std::int32_t filled = 0;
    for (std::uint32_t outline = 0; outline < outlines && reader.Holds(kOutlineHeadBytes); ++outline) {
        reader.Read32();
        const std::uint32_t points = reader.Read32();
        if (points == 0 || !reader.Holds(static_cast<std::size_t>(points) * kOutlinePointBytes)) {
            break;
        }
        LPolygon region(true);
        LongPoint first;
        bool front = !ProjectOutlinePoint(body, ReadOutlinePoint(reader), first);
        gSkyPen.SetCurrentPoint(first);
        LongPoint pixel;
        for (std::uint32_t point = 1; point < points; ++point) {
            front = !ProjectOutlinePoint(body, ReadOutlinePoint(reader), pixel) || front;
            gSkyPen.LineToClamped(pixel);
        }
        if (front) {
            gSkyPen.LineToClamped(first);
            region.Close();
            region.Paint();
            ++filled;
        } else {
            region.Close();
        }
    }
    return filled;
}
