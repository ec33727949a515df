/*
 * Turns camera directions into screen points and screen points back into directions, with the
 * forward formula in integer arithmetic. The single forward calls fetch the projection centre and
 * integer scale and pass them to file-local routines. The run versions first bring sky vectors
 * into camera space through the view matrix, and leave whole blocks to separate block routines
 * where those serve. The way back starts from a rough guess, projects it, compares the result with
 * the wanted point and corrects it. Vector components are 1.31 fractions, and a forward call
 * stores its point even when it answers false for a direction behind the viewer.
 */
#include "astro/standard_projection.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "astro/core/truncation.h"
#include "astro/projection_run_blocks.h"

namespace {

// The product of two 1.31 fractions, as MultiplyFract31 gives it, inline
// for the per-star path.
inline std::int32_t Multiply31(std::int32_t a, std::int32_t b)
{
    // The product needs 64 bits before the shift. The shift rounds down, not towards zero: -3
    // times one half (2^30) is -1.5 and gives -2.
    return static_cast<std::int32_t>((static_cast<std::int64_t>(a) * b) >> 31);
}

inline std::int32_t SaturateProjected32(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

inline std::int16_t Saturate16(std::int32_t value)
{
    // The lower limit is -32767, so a stored coordinate can change sign and still fit in 16 bits.
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, -32767, 32767));
}

// The error, in 1/256 pixel, at which the inverse stops: two pixels.
constexpr std::int64_t kInverseTolerance = 512;
// The limit is needed because some points have no direction: the projected radius peaks at about
// 1.57 scales from the centre, and for points well beyond that the error stays above the
// tolerance.
constexpr int kInverseRounds = 20;

} // namespace

TStandardProjection::TStandardProjection(SkyViewSize size, double altitude, double azimuth, double scale,
                                         TReferenceFrames* frames)
    : TSkyProjection(size, altitude, azimuth, scale, frames, kMinimumScaleFactor)
{
}

double TStandardProjection::GetFieldRadius() const
{
    return GetScale() + 0.5 * GetScale();
}

// Two cheap integer tests settle most points before the circle test. With s = 300 the radius r is
// 450: offsets 200 and 200 add up to 400 and are accepted at once, while 320 and 320 pass both
// tests and fail on the squares, 204800 against 202500.
bool TStandardProjection::IsInField(std::int32_t h, std::int32_t v) const
{
    const LongPoint centre = GetProjectionCentre();
    const std::int64_t s = GetIntegerScale();
    // The half is rounded down, so s = 301 gives 451, where 1.5 times the scale is 451.5.
    const std::int64_t r = s + (s >> 1);
    const std::int64_t e = std::llabs(static_cast<std::int64_t>(v) - centre.v);
    const std::int64_t f = std::llabs(static_cast<std::int64_t>(centre.h) - h);
    if (e + f < r) {
        return true;
    }
    // An offset equal to r is not rejected here, since with the other offset 0 the point lies on
    // the circle and counts as inside.
    if (e > r || f > r) {
        return false;
    }
    // The squares are taken in doubles because at the largest scales r is about 3.2e9, and its
    // square no longer fits a signed 64-bit integer.
    const double rd = static_cast<double>(r);
    const double ed = static_cast<double>(e);
    const double fd = static_cast<double>(f);
    return rd * rd >= ed * ed + fd * fd;
}

namespace {

// The projections of a camera vector for a centre and integer scale, inline
// for the single calls and the runs alike.
inline bool ProjectLong(const FixedVector3& camera, LongPoint centre, std::int32_t integerScale, LongPoint& point)
{
    // Doubling the scale keeps one extra bit, which the last shift by one removes. With s = 1000,
    // x = 0.5 and z = 0.866, b is 1000, d is 1732 and e is 866; then (1000 + 500 - 433) >> 1 is
    // 533, against an exact s x (1.5 - 0.5 z) of 533.5.
    const std::int32_t a = 2 * integerScale;
    const std::int32_t b = Multiply31(camera.x, a);
    const std::int32_t c = Multiply31(camera.y, a);
    const std::int32_t d = Multiply31(camera.z, a);
    const std::int32_t e = Multiply31(d, camera.x);
    const std::int32_t f = Multiply31(d, camera.y);
    point.v = SaturateProjected32(static_cast<std::int64_t>((b + (b >> 1) - (e >> 1)) >> 1) + centre.v);
    // The offset is subtracted because camera y points left while h grows to the right.
    point.h = SaturateProjected32(static_cast<std::int64_t>(centre.h) - ((c + (c >> 1) - (f >> 1)) >> 1));
    // Directions behind the viewer fold back towards the centre, so the point alone cannot tell
    // front from back. A direction exactly at 90 degrees, z = 0, counts as in front.
    return camera.z >= 0;
}

inline bool ProjectShort(const FixedVector3& camera, LongPoint centre, std::int32_t integerScale, Point16& point)
{
    LongPoint full;
    const bool visible = ProjectLong(camera, centre, integerScale, full);
    // Limiting the 32-bit result keeps a far point off to its own side; a plain cast would wrap
    // it, possibly back onto the screen.
    point.v = Saturate16(full.v);
    point.h = Saturate16(full.h);
    return visible;
}

inline bool ProjectSubpixel(const FixedVector3& camera, LongPoint centre, std::int32_t integerScale, LongPoint& point)
{
    const std::int64_t s = integerScale;
    const std::int64_t x = camera.x;
    const std::int64_t y = camera.y;
    std::int64_t d = 0;
    std::int64_t e = 0;
    std::int64_t f = 0;
    std::int64_t g = 0;
    if (s < kSubpixelScaleLimit) {
        // The scale is taken in 1/256 pixel, so d and e are s x and s y, and f and g are s x z and
        // s y z, in that unit. With s = 1000, x = 0.5 and z = 0.866, d is 128000 and f is 110851,
        // so the offset is 136575, or about 533.5 pixels.
        const std::int64_t a = s * 256;
        d = (x * a) >> 31;
        e = (y * a) >> 31;
        f = (static_cast<std::int64_t>(Multiply31(camera.x, camera.z)) * a) >> 31;
        g = (static_cast<std::int64_t>(Multiply31(camera.y, camera.z)) * a) >> 31;
    } else {
        // The scale times 16 with x and y times 16: (16 x)(16 s) / 2^31 is
        // x s / 2^23, and (16 x z / 2^31)(16 s) / 2^31 is (x z / 2^27) s / 2^27.
        // In 64 bits none of these overflows, however far off screen the
        // direction lies; where 16 x and 16 y fit in 32 bits the results are
        // those of the 32-bit products.
        d = (x * s) >> 23;
        e = (y * s) >> 23;
        f = (((x * camera.z) >> 27) * s) >> 27;
        g = (((y * camera.z) >> 27) * s) >> 27;
    }
    // The sum is formed in 64 bits and limited last, so that the centre times 256 cannot overflow
    // on the way.
    point.v = SaturateProjected32(d + (d >> 1) - (f >> 1) + static_cast<std::int64_t>(centre.v) * 256);
    point.h = SaturateProjected32(static_cast<std::int64_t>(centre.h) * 256 - e - (e >> 1) + (g >> 1));
    return camera.z >= 0;
}

} // namespace

bool TStandardProjection::SkyToScreenLongRaw(const FixedVector3& camera, LongPoint& point) const
{
    return ProjectLong(camera, GetProjectionCentre(), GetIntegerScale(), point);
}

bool TStandardProjection::SkyToScreenShortRaw(const FixedVector3& camera, Point16& point) const
{
    return ProjectShort(camera, GetProjectionCentre(), GetIntegerScale(), point);
}

bool TStandardProjection::SkyToScreenSubpixelRaw(const FixedVector3& camera, LongPoint& point) const
{
    return ProjectSubpixel(camera, GetProjectionCentre(), GetIntegerScale(), point);
}

namespace {

// A run projected in whole blocks by projectBlocks where the blocks serve
// (blocksServe), and the vectors after them one by one by projectOne(vector,
// point), each point noting whether it lies in front of the viewer.
template <typename Point, typename ProjectBlocks, typename ProjectOne>
void ProjectRunInBlocks(const ProjectionRunFrame& frame, std::span<const FixedVector3> vectors, Point* points,
                        std::uint8_t* inFront, bool blocksServe, ProjectBlocks projectBlocks, ProjectOne projectOne)
{
    // The single vectors start where the blocks end. Where the blocks do not serve, this stays 0
    // and the loop below handles the whole run. The caller provides room in points and inFront for
    // as many entries as there are vectors.
    std::size_t done = 0;
    if (blocksServe) {
        const std::size_t blocks = vectors.size() / kProjectionBlock;
        done = blocks * kProjectionBlock;
        projectBlocks(frame, vectors.data(), blocks, points, inFront);
    }
    for (std::size_t i = done; i < vectors.size(); ++i) {
        inFront[i] = projectOne(vectors[i], points[i]) ? 1 : 0;
    }
}

} // namespace

void TStandardProjection::SkyToScreenShortRun(const FixedMatrix3& view, std::span<const FixedVector3> vectors,
                                              Point16* points, std::uint8_t* inFront) const
{
    // Centre and scale are read once, so the blocks and the leftover vectors of one run share the
    // same values.
    const ProjectionRunFrame frame{view, GetProjectionCentre(), GetIntegerScale()};
    ProjectRunInBlocks(frame, vectors, points, inFront, true, ProjectShortBlocks, [&](const FixedVector3& v, Point16& p) {
        return ProjectShort(CameraVector(view, v), frame.centre, frame.integerScale, p);
    });
}

// The points come out in 1/256 pixel, as from SkyToScreenSubpixelRaw, not in whole pixels as in
// the other two runs. The flag only says that z is not negative; no field test is made here.
void TStandardProjection::SkyToScreenTestedRun(const FixedMatrix3& view, std::span<const FixedVector3> vectors,
                                               LongPoint* points, std::uint8_t* inFront) const
{
    const ProjectionRunFrame frame{view, GetProjectionCentre(), GetIntegerScale()};
    // The blocks serve the usual scales; the largest ones go one by one.
    const bool blocksServe = frame.integerScale >= 0 && frame.integerScale < kSubpixelScaleLimit;
    ProjectRunInBlocks(frame, vectors, points, inFront, blocksServe, ProjectSubpixelBlocks,
                       [&](const FixedVector3& v, LongPoint& p) {
                           return ProjectSubpixel(CameraVector(view, v), frame.centre, frame.integerScale, p);
                       });
}

void TStandardProjection::SkyToScreenLongRun(const FixedMatrix3& view, std::span<const FixedVector3> vectors,
                                             LongPoint* points, std::uint8_t* inFront) const
{
    const ProjectionRunFrame frame{view, GetProjectionCentre(), GetIntegerScale()};
    ProjectRunInBlocks(frame, vectors, points, inFront, true, ProjectLongBlocks, [&](const FixedVector3& v, LongPoint& p) {
        return ProjectLong(CameraVector(view, v), frame.centre, frame.integerScale, p);
    });
}

// Takes the pixel offset times the radians per pixel as the sine of the angle, and finds z from
// the unit length. This is close near the axis and only a start further out.
FixedVector3 TStandardProjection::InitialGuess(Point16 point) const
{
    const LongPoint centre = GetProjectionCentre();
    double x = (point.v - centre.v) * GetRadiansPerPixel();
    double y = (centre.h - point.h) * GetRadiansPerPixel();
    double q = x * x + y * y;
    // Far offsets are drawn in, since the projection stretches them by up to 1.5. An offset of 1.2
    // has q = 1.44 and becomes 0.8, which leaves z = 0.6.
    if (q > 0.75) {
        x *= 2.0 / 3.0;
        y *= 2.0 / 3.0;
        q = x * x + y * y;
    }
    // Offsets beyond 1.5 still have q above 1 after the reduction; the cap keeps the root real and
    // makes z 0.
    q = std::min(q, 1.0);
    return {TruncateToInt32(x * 2147483647.0), TruncateToInt32(y * 2147483647.0),
            TruncateToInt32(std::sqrt(1.0 - q) * 2147483647.0)};
}

namespace {

// How far a coordinate of the current vector moves towards its target: the
// ratio of target to current offset, limited to [-2, 2] and damped by k.
double StepFactor(std::int64_t target, std::int64_t current, double k, double whenZero)
{
    if (current == 0) {
        return whenZero;
    }
    // With target 3000, current 1000 and k = 0.5, the ratio 3 is cut to 2 and the factor is 1.5. A
    // ratio of 1 gives 1 for any k, so a coordinate that is already right stays put.
    const double ratio = std::clamp(static_cast<double>(target) / static_cast<double>(current), -2.0, 2.0);
    return k * (ratio - 1.0) + 1.0;
}

} // namespace

void TStandardProjection::ScreenToSkyRaw(Point16 point, FixedVector3& camera) const
{
    const LongPoint centre = GetProjectionCentre();
    const std::int64_t targetV = (static_cast<std::int64_t>(point.v) - centre.v) * 256;
    const std::int64_t targetH = (static_cast<std::int64_t>(centre.h) - point.h) * 256;
    // Any value above the tolerance does here; it only lets the loop begin.
    std::int64_t error = 0x40000;
    std::int64_t bestError = 0x7FFFFFFF;
    FixedVector3 current = InitialGuess(point);
    FixedVector3 best = current;
    for (int round = 0; error > kInverseTolerance && round < kInverseRounds; ++round) {
        LongPoint projected;
        // The qualified name keeps to this class's own formula even if a derived class overrides
        // the call. The answer can be ignored because z comes from a root or is set to 0, so the
        // search stays in front of the viewer.
        TStandardProjection::SkyToScreenSubpixelRaw(current, projected);
        const std::int64_t currentV = projected.v - static_cast<std::int64_t>(centre.v) * 256;
        const std::int64_t currentH = static_cast<std::int64_t>(centre.h) * 256 - projected.h;
        error = std::llabs(currentH - targetH) + std::llabs(currentV - targetV);
        // A correction can overshoot and make the error grow, so the best vector is kept apart
        // from the current one.
        if (error < bestError) {
            bestError = error;
            best = current;
        }
        if (error <= kInverseTolerance) {
            break;
        }
        // Near the rim a small change of x or y moves the point a long way, so the step shrinks
        // with z. The floor of 0.04 keeps the search moving at z = 0. With z = 0.6, a ratio of 1.1
        // gives a factor of 1.06.
        const double k = std::max(std::fabs(static_cast<double>(current.z)) / 2147483647.0, 0.04);
        const double factorV = StepFactor(targetV, currentV, k, 1.05);
        const double factorH = StepFactor(targetH, currentH, k, 0.95);
        current.x = TruncateToInt32(factorV * current.x);
        current.y = TruncateToInt32(factorH * current.y);
        const double xd = static_cast<double>(current.x);
        const double yd = static_cast<double>(current.y);
        // The constant is 2^62, the square of 1.0 in 1.31 form, so w is the square that remains
        // for z in a unit vector.
        const double w = 4611686018427387904.0 - xd * xd - yd * yd;
        if (w > 0.0) {
            current.z = TruncateToInt32(std::sqrt(w));
        } else {
            // x and y alone already reach unit length, so the vector is put on the rim and scaled
            // back to length 1.
            current.z = 0;
            FixedNormalizeVector(current);
        }
    }
    // After the last round the current vector has been corrected but not measured, so the best
    // measured one is returned.
    camera = best;
}

bool TStandardProjection::ScreenToSkyTestedRaw(Point16 point, FixedVector3& camera) const
{
    // For a point outside the field, camera is left as it was.
    if (!TStandardProjection::IsInField(point.h, point.v)) {
        return false;
    }
    TStandardProjection::ScreenToSkyRaw(point, camera);
    return true;
}
