#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "astro/core/vector3.h"
#include "framework/core/pascal_string.h"
#include "skydata/stars/gsc_region_file_name.h"
#include "skydata/stars/gsc_regions.h"
#include "skydata/stars/star_options.h"
#include "tests/skydata/stars/gsc_test_records.h"
#include "tests/support/program_resources.h"

namespace {

std::string GSCText(const LPascalString& text)
{
    return std::string(text.Text());
}

TEST(GSCStarRecord, MagnitudeCodesStepByAboutAThirtySecond)
{
    const struct {
        int code;
        std::int16_t magnitude;
    } cases[] = {{128, 0}, {160, 100}, {127, -4}, {0, -400}, {512, 1200}, {1023, 2796}};
    for (const auto& c : cases) {
        EXPECT_EQ(GSCMagnitudeOfCode(c.code), c.magnitude) << "code " << c.code;
        EXPECT_EQ(MakeGSCRecord({0, 0, 0x7FFFFFFF}, c.code).GetMagnitude(), c.magnitude) << "code " << c.code;
    }
    EXPECT_EQ(GSCCodeLimitOfMagnitude(1200), 512);
    EXPECT_EQ(GSCCodeLimitOfMagnitude(1199), 511);
}

TEST(GSCStarRecord, PackedWordHoldsCodeClassAndNumber)
{
    const GSCStarRecord record = MakeGSCRecord({-5, 6, 0x7FFFFFF0}, 1023, 5, 16383);
    EXPECT_EQ((FixedVector3{-5, 6, 0x7FFFFFF0}), record.Direction());
    EXPECT_EQ(record.MagnitudeCode(), 1023);
    EXPECT_EQ(record.GetClass(), 5);
    EXPECT_EQ(record.GetNumber(), 16383);
    EXPECT_FALSE(record.IsDrawn());
    EXPECT_TRUE(MakeGSCRecord({0, 0, 1}, 200, 2, 1).IsDrawn());
    // The four unused bits change nothing.
    GSCStarRecord noisy = MakeGSCRecord({0, 0, 1}, 300, 1, 77);
    noisy.bytes[12] |= 0xF0;
    EXPECT_EQ(noisy.MagnitudeCode(), 300);
    EXPECT_EQ(noisy.GetClass(), 1);
    EXPECT_EQ(noisy.GetNumber(), 77);
}

TEST(GSCStarRecord, RegionComesFromTheDirection)
{
    for (int region : {1, 593, 594, 4567, 4663, 9537}) {
        EXPECT_EQ(MakeGSCRecord(GSCDirectionInRegion(region), 300).GetRegion(), region);
    }
}

class GSCTextsTest : public ::testing::Test {
protected:
    ProgramResources resources_;
};

TEST_F(GSCTextsTest, RegionFileNamesTakeTheFolderOfTheirBand)
{
    const struct {
        int region;
        const char* name;
    } cases[] = {
        {1, "N0000:0001.GSC"},    {593, "N0000:0593.GSC"},  {594, "N0730:0594.GSC"},
        {4662, "N8230:4662.GSC"}, {4663, "S0000:4663.GSC"}, {5260, "S0730:5260.GSC"},
        {9537, "S8230:9537.GSC"}, {9538, "??:9538.GSC"},
    };
    for (const auto& c : cases) {
        LPascalString255 name;
        GSCRegionFileName(c.region, name);
        EXPECT_EQ(GSCText(name), c.name);
    }
    // Region 1 begins where right ascension and declination are 0.
    LPascalString255 name;
    GSCRegionFileName(GSCRegionOfDirection(0, 0), name);
    EXPECT_EQ(GSCText(name), "N0000:0001.GSC");
}

TEST_F(GSCTextsTest, LabelIsRegionAndNumberWithStandardNames)
{
    const GSCStarRecord record = MakeGSCRecord(GSCDirectionInRegion(4567), GSCCodeLimitOfMagnitude(1250), 0, 123);
    TStarOptions standard;
    TStarOptions standardWithMagnitudes;
    standardWithMagnitudes.showMagnitudes = true;
    TStarOptions custom;
    custom.standardNames = false;
    TStarOptions customWithMagnitudes;
    customWithMagnitudes.standardNames = false;
    customWithMagnitudes.showMagnitudes = true;
    const struct {
        const char* what;
        const TStarOptions* options;
        const char* label;
    } cases[] = {
        {"no options", nullptr, "H4567.123"},
        {"standard names", &standard, "H4567.123"},
        {"with magnitudes", &standardWithMagnitudes, "H4567.123 12.50"},
        {"custom names", &custom, ""},
        {"custom names with magnitudes", &customWithMagnitudes, "12.50"},
    };
    for (const auto& c : cases) {
        LPascalString255 label("stale");
        record.LabelName(label, c.options);
        EXPECT_EQ(GSCText(label), c.label) << c.what;
    }
}

}  // namespace
