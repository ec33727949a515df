#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "framework/core/pascal_string.h"
#include "framework/io/file_stream.h"
#include "platform/code_exception.h"
#include "platform/file_access.h"
#include "platform/file_spec.h"
#include "skydata/stars/gsc_catalogue.h"
#include "skydata/stars/gsc_region_file_name.h"
#include "skydata/stars/gsc_star_record.h"
#include "skydata/catalogue/every_cell_visibility.h"

namespace {

const char* const kGSCBands[] = {"N0000", "N0730", "N1500", "N2230", "N3000", "N3730", "N4500", "N5230",
                                 "N6000", "N6730", "N7500", "N8230", "S0000", "S0730", "S1500", "S2230",
                                 "S3000", "S3730", "S4500", "S5230", "S6000", "S6730", "S7500", "S8230"};

// Collects every record of every run, and whether each run is sorted by
// magnitude code.
class BuiltGSCRecords : public TCellVisitor {
public:
    void VisitCellRecords(const std::uint8_t* records, std::int32_t byteCount) override
    {
        int previousCode = -1;
        for (std::int32_t at = 0; at + 16 <= byteCount; at += 16) {
            GSCStarRecord record;
            std::memcpy(record.bytes.data(), records + at, GSCStarRecord::kSize);
            if (record.MagnitudeCode() < previousCode) {
                ++unsortedRuns;
            }
            previousCode = record.MagnitudeCode();
            all.push_back(record);
        }
    }
    std::vector<GSCStarRecord> all;
    int unsortedRuns = 0;
};

std::unique_ptr<TStarCatalogueFile> OpenBuiltGSCFile(const std::filesystem::path& path)
{
    platform::FileSpec spec;
    platform::ThrowIfError(platform::MakeFileSpec(path, spec));
    auto stream = std::make_unique<LFileStream>(spec);
    stream->OpenDataFork(static_cast<std::int8_t>(platform::FilePermission::Read));
    return MakeGSCCatalogue(std::move(stream), ECatalogueAccess::kMapped);
}

// The built faint-star files number their stars with the regions that the
// labels recompute from each star's direction: every star of a band's two
// files lies in a region of that band's folder, runs are sorted by code, and
// the stars of each region carry the numbers 1 to n once each.
TEST(BuiltGSCRegionFiles, StarsAreNumberedWithinTheRegionsTheirLabelsShow)
{
    const std::filesystem::path folder = ORVANTA_BUILT_DATA_FOLDER;
    for (const char* band : kGSCBands) {
        SCOPED_TRACE(band);
        std::map<int, std::vector<int>> numbersByRegion;
        int stars = 0;
        for (const char* source : {"H", "T"}) {
            const std::filesystem::path path = folder / (std::string("GSC ") + band + " " + source + ".ssd");
            ASSERT_TRUE(std::filesystem::exists(path)) << path;
            std::unique_ptr<TStarCatalogueFile> catalogue = OpenBuiltGSCFile(path);
            EveryCellVisibility grid(catalogue->Rows(), catalogue->Columns());
            BuiltGSCRecords records;
            catalogue->VisitAll(grid, records);
            EXPECT_EQ(records.unsortedRuns, 0) << source;
            for (const GSCStarRecord& record : records.all) {
                numbersByRegion[record.GetRegion()].push_back(record.GetNumber());
            }
            stars += static_cast<int>(records.all.size());
        }
        EXPECT_GT(stars, 0);
        for (auto& [region, numbers] : numbersByRegion) {
            LPascalString255 name;
            GSCRegionFileName(region, name);
            ASSERT_EQ(std::string(name.Text()).substr(0, 5), band) << "region " << region;
            std::sort(numbers.begin(), numbers.end());
            for (std::size_t i = 0; i < numbers.size(); ++i) {
                ASSERT_EQ(numbers[i], static_cast<int>(i) + 1) << "region " << region;
            }
        }
    }
}

}  // namespace
