#include "skydata/stars/gsc_star_record.h"

#include <cstdio>

#include "astro/core/vector3.h"
#include "framework/core/pascal_string.h"
#include "skydata/stars/gsc_region_file_name.h"
#include "skydata/stars/gsc_regions.h"
#include "skydata/stars/star_options.h"

namespace {

constexpr int kNumberShift = 14;
constexpr std::uint32_t kNumberMask = 0x3FFF;

constexpr std::int16_t kLabelPrefixItem = 1;
constexpr std::int16_t kLabelSeparatorItem = 2;

} // namespace

int GSCCodeLimitOfMagnitude(std::int32_t magnitude)
{
    return magnitude * 8 / 25 + kGSCZeroMagnitudeCode;
}

int GSCStarRecord::GetNumber() const
{
    return static_cast<int>((WordAt(bytes.data(), kPackedWordAt) >> kNumberShift) & kNumberMask);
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
