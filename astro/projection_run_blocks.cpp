#include "astro/projection_run_blocks.h"

#include <algorithm>
#include <limits>

// Each block passes through loops of kProjectionBlock steps: the vectors
// into coordinate arrays, the camera coordinates, then each screen
// coordinate and the in-front flags in loops of their own. Loops of a fixed
// count over plain arrays, with no branch the compiler cannot turn into a
// select, vectorise even under the cheapest cost model. The block functions
// are built once per processor level and the loader picks the best the
// processor runs; the helpers below are always inlined so that every
// level's build holds its own copy.

namespace {

// The 1.31 product of FixedMatrixTimesVector and the projections. Its low
// 32 bits are the same whether the 64-bit product is shifted arithmetically
// or logically; the logical shift vectorises on more processors.
[[gnu::always_inline]] inline std::int32_t Product31(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(a) * b) >> 31);
}

// One row of the view matrix times a vector: 1.31 products, the sum
// saturated to 32 bits.
[[gnu::always_inline]] inline std::int32_t CameraRow(const Fract31 (&row)[3], std::int32_t x, std::int32_t y, std::int32_t z)
{
    const std::int64_t sum =
        static_cast<std::int64_t>(Product31(row[0], x)) + Product31(row[1], y) + Product31(row[2], z);
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// A block's camera-space vectors as coordinate arrays.
struct CameraBlock {
    std::int32_t x[kProjectionBlock];
    std::int32_t y[kProjectionBlock];
    std::int32_t z[kProjectionBlock];
};

[[gnu::always_inline]] inline void CameraBlockOf(const FixedMatrix3& view, const FixedVector3* vectors, CameraBlock& camera)
{
    std::int32_t x[kProjectionBlock];
    std::int32_t y[kProjectionBlock];
    std::int32_t z[kProjectionBlock];
    for (std::size_t i = 0; i < kProjectionBlock; ++i) {
        x[i] = vectors[i].x;
        y[i] = vectors[i].y;
        z[i] = vectors[i].z;
    }
    for (std::size_t i = 0; i < kProjectionBlock; ++i) {
        camera.x[i] = CameraRow(view.m[0], x[i], y[i], z[i]);
        camera.y[i] = CameraRow(view.m[1], x[i], y[i], z[i]);
        camera.z[i] = CameraRow(view.m[2], x[i], y[i], z[i]);
    }
}

// Whether each vector of the block lies in front of the viewer.
[[gnu::always_inline]] inline void FrontFlagsOf(const CameraBlock& camera, std::uint8_t (&front)[kProjectionBlock])
{
    for (std::size_t i = 0; i < kProjectionBlock; ++i) {
        front[i] = camera.z[i] >= 0 ? 1 : 0;
    }
}

[[gnu::always_inline]] inline std::int32_t SaturateTo32(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// A block's screen points and in-front flags into the run's arrays.
template <typename Point, typename Coordinate>
[[gnu::always_inline]] inline void StoreBlock(const Coordinate (&v)[kProjectionBlock], const Coordinate (&h)[kProjectionBlock],
                                              const std::uint8_t (&front)[kProjectionBlock], Point* points,
                                              std::uint8_t* inFront)
{
    // Two loops: a flag's byte store might alias a point, which keeps one
    // loop of both from vectorising.
    for (std::size_t i = 0; i < kProjectionBlock; ++i) {
        points[i].v = v[i];
        points[i].h = h[i];
    }
    for (std::size_t i = 0; i < kProjectionBlock; ++i) {
        inFront[i] = front[i];
    }
}

// The whole-pixel projection of blocks of a run (the short and the long
// forms differ only in how a coordinate is saturated into Coordinate).
template <typename Coordinate, typename Point, typename Saturate>
[[gnu::always_inline]] inline void ProjectWholePixelBlocks(ProjectionRunFrame frame, const FixedVector3* vectors,
                                                           std::size_t blocks, Point* points, std::uint8_t* inFront,
                                                           Saturate saturate)
{
    const std::int32_t a = 2 * frame.integerScale;
    const std::int64_t centreV = frame.centre.v;
    const std::int64_t centreH = frame.centre.h;
    for (std::size_t block = 0; block < blocks; ++block) {
        const std::size_t first = block * kProjectionBlock;
        CameraBlock camera;
        CameraBlockOf(frame.view, vectors + first, camera);
        // The vertical and the horizontal coordinate in loops of their own,
        // each simple enough to vectorise at the registers' full width.
        Coordinate v[kProjectionBlock];
        Coordinate h[kProjectionBlock];
        std::uint8_t front[kProjectionBlock];
        for (std::size_t i = 0; i < kProjectionBlock; ++i) {
            const std::int32_t b = Product31(camera.x[i], a);
            const std::int32_t e = Product31(Product31(camera.z[i], a), camera.x[i]);
            v[i] = saturate(static_cast<std::int64_t>((b + (b >> 1) - (e >> 1)) >> 1) + centreV);
        }
        for (std::size_t i = 0; i < kProjectionBlock; ++i) {
            const std::int32_t c = Product31(camera.y[i], a);
            const std::int32_t f = Product31(Product31(camera.z[i], a), camera.y[i]);
            h[i] = saturate(centreH - ((c + (c >> 1) - (f >> 1)) >> 1));
        }
        FrontFlagsOf(camera, front);
        StoreBlock(v, h, front, points + first, inFront + first);
    }
}

} // namespace

__attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
void ProjectShortBlocks(ProjectionRunFrame frame, const FixedVector3* vectors, std::size_t blocks, Point16* points,
                        std::uint8_t* inFront)
{
    // Saturating to 32 bits and then to 16 is saturating to 16 at once.
    ProjectWholePixelBlocks<std::int16_t>(frame, vectors, blocks, points, inFront, [](std::int64_t value) {
        return static_cast<std::int16_t>(std::clamp<std::int64_t>(value, -32767, 32767));
    });
}

__attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
void ProjectLongBlocks(ProjectionRunFrame frame, const FixedVector3* vectors, std::size_t blocks, LongPoint* points,
                       std::uint8_t* inFront)
{
    ProjectWholePixelBlocks<std::int32_t>(frame, vectors, blocks, points, inFront, SaturateTo32);
}

__attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
void ProjectSubpixelBlocks(ProjectionRunFrame frame, const FixedVector3* vectors, std::size_t blocks,
                           LongPoint* points, std::uint8_t* inFront)
{
    // Below the limit 256 times the scale fits 32 bits.
    const std::int32_t a = frame.integerScale * 256;
    const std::int64_t centreV = static_cast<std::int64_t>(frame.centre.v) * 256;
    const std::int64_t centreH = static_cast<std::int64_t>(frame.centre.h) * 256;
    for (std::size_t block = 0; block < blocks; ++block) {
        const std::size_t first = block * kProjectionBlock;
        CameraBlock camera;
        CameraBlockOf(frame.view, vectors + first, camera);
        // The vertical and the horizontal coordinate in loops of their own,
        // each simple enough to vectorise at the registers' full width.
        std::int32_t v[kProjectionBlock];
        std::int32_t h[kProjectionBlock];
        std::uint8_t front[kProjectionBlock];
        for (std::size_t i = 0; i < kProjectionBlock; ++i) {
            const std::int64_t d = (static_cast<std::int64_t>(camera.x[i]) * a) >> 31;
            const std::int64_t f = (static_cast<std::int64_t>(Product31(camera.x[i], camera.z[i])) * a) >> 31;
            v[i] = SaturateTo32(d + (d >> 1) - (f >> 1) + centreV);
        }
        for (std::size_t i = 0; i < kProjectionBlock; ++i) {
            const std::int64_t e = (static_cast<std::int64_t>(camera.y[i]) * a) >> 31;
            const std::int64_t g = (static_cast<std::int64_t>(Product31(camera.y[i], camera.z[i])) * a) >> 31;
            h[i] = SaturateTo32(centreH - e - (e >> 1) + (g >> 1));
        }
        FrontFlagsOf(camera, front);
        StoreBlock(v, h, front, points + first, inFront + first);
    }
}
