#include "skydata/stars/gsc_region_file_name.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "framework/core/pascal_string.h"
#include "skydata/stars/gsc_regions.h"

namespace {

// The folders of the bands 0-23, south pole first.
constexpr std::array<const char*, kGSCBandCount> kBandFolders{
    "S8230", "S7500", "S6730", "S6000", "S5230", "S4500", "S3730", "S3000", "S2230", "S1500", "S0730", "S0000",
    "N0000", "N0730", "N1500", "N2230", "N3000", "N3730", "N4500", "N5230", "N6000", "N6730", "N7500", "N8230"};
constexpr const char* kUnknownFolder = "??";

constexpr std::int16_t kRegionFileExtensionItem = 3;

// The folder of a region number: the band with the smallest last region not
// below it.
const char* FolderOfRegion(int region)
{
    const char* folder = kUnknownFolder;
    int bound = kGSCSmallRegionCount + 1;
    for (int band = 0; band < kGSCBandCount; ++band) {
        const int last = GSCLastSmallRegionOfBand(band);
        if (region <= last && last < bound) {
            bound = last;
            folder = kBandFolders[band];
        }
    }
    return folder;
}

} // namespace

void GSCRegionFileName(int region, LPascalString& text)
{
    char name[32];
    std::snprintf(name, sizeof name, "%s:%04d", FolderOfRegion(region), region);
    text.Assign(name, static_cast<std::int32_t>(std::strlen(name)));
    text.Append(LPascalString255(kGSCNameTexts, kRegionFileExtensionItem));
}
