#include "skydata/options/magnitude_limits.h"

#include <algorithm>

#include "astro/sky_projection.h"
#include "framework/io/stream.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "skydata/ports/sky_view.h"

namespace {

// The first version that stores the cut-offs.
constexpr std::int32_t kFirstCutOffVersion = 6;
// Stored bytes: a flag and two 32-bit values, in each half.
constexpr std::uint64_t kHalfRecordBytes = 1 + 4 + 4;
// Every limit stays a 16-bit magnitude, whatever offset or cut-off was read.
constexpr std::int64_t kFaintestLimit = 32767;
constexpr std::int64_t kBrightestLimit = -32767;

std::int16_t ClampedLimit(std::int64_t magnitude)
{
    return static_cast<std::int16_t>(std::clamp(magnitude, kBrightestLimit, kFaintestLimit));
}

// The automatic limit of the view's field (its printing reference scale
// while it prints), shifted by the offset unless in basic mode, and cut off
// when the cut-offs are on. The sum is formed in 64 bits, so no offset read
// from a file can wrap it.
std::int16_t LimitsForView(const MagnitudeLimits& limits, const TSkyViewLayersInterface& view, std::int32_t offset,
                           std::int32_t cutOff, std::int16_t& base, std::int16_t& scrolling)
{
    TSkyProjection* projection = view.GetProjection();
    if (projection == nullptr) {
        platform::ThrowCode(platform::kCodeNilObject);
    }
    base = projection->GetMagnitudeLimitIndex(view.IsPrinting());
    scrolling = base;
    std::int16_t drawing = base;
    if (!limits.basicMode) {
        drawing = ClampedLimit(static_cast<std::int64_t>(base) + offset);
        scrolling = std::min(scrolling, drawing);
    }
    if (limits.cutOffOn) {
        const std::int16_t faintest = ClampedLimit(cutOff);
        scrolling = std::min(scrolling, faintest);
        drawing = std::min(drawing, faintest);
    }
    return drawing;
}

} // namespace

void MagnitudeLimits::Read(LStream& stream, std::int32_t version)
{
    const bool hasCutOffs = version >= kFirstCutOffVersion;
    stream.CheckBytesLeft(hasCutOffs ? 2 * kHalfRecordBytes : kHalfRecordBytes);
    basicMode = stream.ReadUInt8() != 0;
    starOffset = stream.ReadSInt32();
    deepSkyOffset = stream.ReadSInt32();
    if (hasCutOffs) {
        cutOffOn = stream.ReadUInt8() != 0;
        starCutOff = stream.ReadSInt32();
        deepSkyCutOff = stream.ReadSInt32();
    } else {
        cutOffOn = false;
        starCutOff = kDefaultStarCutOff;
        deepSkyCutOff = kDefaultDeepSkyCutOff;
    }
}

void MagnitudeLimits::Write(LStream& stream, std::int32_t version) const
{
    stream.WriteBoolean(basicMode);
    stream.WriteSInt32(starOffset);
    stream.WriteSInt32(deepSkyOffset);
    if (version >= kFirstCutOffVersion) {
        stream.WriteBoolean(cutOffOn);
        stream.WriteSInt32(starCutOff);
        stream.WriteSInt32(deepSkyCutOff);
    }
}

std::int16_t MagnitudeLimits::StarLimitsForView(const TSkyViewLayersInterface& view, std::int16_t& base,
                                                std::int16_t& scrolling) const
{
    return LimitsForView(*this, view, starOffset, starCutOff, base, scrolling);
}

std::int16_t MagnitudeLimits::DeepSkyLimitsForView(const TSkyViewLayersInterface& view, std::int16_t& base,
                                                   std::int16_t& scrolling) const
{
    return LimitsForView(*this, view, deepSkyOffset, deepSkyCutOff, base, scrolling);
}
