#include "skydata/stars/gsc_star_record.h"

#include <cstdio>

#include "astro/core/vector3.h"
#include "framework/core/pascal_string.h"
#include "skydata/stars/gsc_region_file_name.h"
#include "skydata/stars/gsc_regions.h"
#include "skydata/stars/star_options.h"

namespace {

constexpr std::size_t kPackedWordAt = 12;
constexpr std::uint32_t kMagnitudeCodeMask = 0x3FF;
constexpr int kClassShift = 10;
constexpr std::uint32_t kClassMask = 0xF;
constexpr int kNumberShift = 14;
constexpr std::uint32_t kNumberMask = 0x3FFF;
// The code of magnitude 0.
constexpr int kZeroMagnitudeCode = 128;

constexpr std::int16_t kLabelPrefixItem = 1;
constexpr std::int16_t kLabelSeparatorItem = 2;

// The big-endian word at a fixed offset of the record; the drawing passes
// read every visible faint star's words, so this stays a few shifts.
std::uint32_t WordAt(const std::array<std::uint8_t, GSCStarRecord::kSize>& bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at]) << 24 | static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
}

} // namespace

std::int16_t GSCMagnitudeOfCode(int code)
{
    const int steps = code - kZeroMagnitudeCode;
    return static_cast<std::int16_t>(3 * steps + (steps >> 3));
}

int GSCCodeLimitOfMagnitude(std::int32_t magnitude)
{
    return magnitude * 8 / 25 + kZeroMagnitudeCode;
}

FixedVector3 GSCStarRecord::Direction() const
{
    return {static_cast<std::int32_t>(WordAt(bytes, 0)), static_cast<std::int32_t>(WordAt(bytes, 4)),
            static_cast<std::int32_t>(WordAt(bytes, 8))};
}

int GSCStarRecord::MagnitudeCode() const
{
    return static_cast<int>(WordAt(bytes, kPackedWordAt) & kMagnitudeCodeMask);
}

std::int16_t GSCStarRecord::GetMagnitude() const
{
    return GSCMagnitudeOfCode(MagnitudeCode());
}

std::uint8_t GSCStarRecord::GetClass() const
{
    return static_cast<std::uint8_t>((WordAt(bytes, kPackedWordAt) >> kClassShift) & kClassMask);
}

int GSCStarRecord::GetNumber() const
{
    return static_cast<int>((WordAt(bytes, kPackedWordAt) >> kNumberShift) & kNumberMask);
}

int GSCStarRecord::GetRegion() const
{
    const SphericalPosition position = CartesianToSpherical(FixedToVector(Direction()));
    return GSCRegionOfDirection(position.longitude, position.latitude);
}

void GSCStarRecord::LabelName(LPascalString& text, const TStarOptions* options) const
{
    text.Assign("", 0);
    if (options == nullptr || options->standardNames) {
        LPascalString255 number;
        text.AssignFromResource(kGSCNameTexts, kLabelPrefixItem);
        number.AssignNumber(GetRegion());
        text.Append(number);
        text.Append(LPascalString255(kGSCNameTexts, kLabelSeparatorItem));
        number.AssignNumber(GetNumber());
        text.Append(number);
    }
    if (options != nullptr && options->showMagnitudes) {
        char magnitude[16];
        std::snprintf(magnitude, sizeof magnitude, "%.2f", GetMagnitude() * 0.01);
        if (text.Length() != 0) {
            text.AppendChar(' ');
        }
        text.Append(LPascalString255(magnitude));
    }
}
