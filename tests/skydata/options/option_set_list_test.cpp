/*
 * Writes lists of option sets and reads them back into resident sets, checking what is restored,
 * what is passed over and what is refused. In a version 20 list a count comes first, then for each
 * entry a length, a tag and the record's remaining bytes. In version 2 the entries have no length,
 * so an entry can be passed only if the size of its record is known. Reading and writing also work
 * with the global gOptionsStreamVersion, which must be back at its earlier value afterwards, even
 * when a list is refused.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "framework/core/class_registry.h"
#include "framework/io/handle_stream.h"
#include "framework/io/stream.h"
#include "framework/ports/program_values.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "skydata/options/option_set_list.h"
#include "skydata/sky_data_classes.h"
#include "tests/skydata/options/test_option_sets.h"
#include "tests/support/code_of.h"

namespace {

// Stands for a tag the reader does not know: passable where entries carry a length, fatal where
// they do not.
const platform::FourCC kUnknownTag = platform::MakeFourCC("Zzzz");

class OptionSetListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterTestOptionSets();
        // The resident sets start from their defaults, so any other value found in them later came
        // from a list.
        stars_.SetDefaults();
        guides_.SetDefaults();
    }

    std::vector<TOptionSet*> Resident() { return {&stars_, &guides_}; }

    TestStarOptions stars_;
    TestGuideOptions guides_;
};

// Sets every field of the star set away from the defaults.
void ChangeStars(TestStarOptions& stars, std::int32_t extra)
{
    // Starts from the defaults so the fields not named below are known too. The caller picks
    // extra, which lets a test tell which of several records was taken.
    stars.SetDefaults();
    stars.Hide();
    stars.lessDetailWhileScrolling = true;
    stars.labelsShown = false;
    stars.colour = {0x1000, 0x8000, 0xF000};
    stars.textStyle->SetSize(14);
    stars.extra = extra;
}

} // namespace

TEST_F(OptionSetListTest, AVersion20ListRestoresEveryResidentSet)
{
    TestStarOptions stars;
    ChangeStars(stars, 42);
    TestGuideOptions guides;
    guides.SetDefaults();
    guides.labelsShown = true;
    guides.gridShown = true;
    LHandleStream stream;
    WriteOptionSetList({&stars, &guides}, stream, kCurrentStreamVersion);
    stream.SetMarker(0, platform::PositionMode::FromStart);
    // The count, then each entry's length counts the bytes after its tag.
    LHandleStream guideRecord;
    // Written alone to learn its size. The record begins with its four-byte tag, which the entry's
    // length leaves out, hence the 4 taken off below.
    guides.Write(guideRecord, kCurrentStreamVersion);
    EXPECT_EQ(stream.ReadInt32(), 2u);
    const std::uint32_t firstLength = stream.ReadInt32();
    EXPECT_EQ(stream.ReadInt32(), TestStarOptions::kClassId);
    // The tag has just been read, so moving on by the length lands exactly on the second entry's
    // length.
    stream.SetMarker(static_cast<std::int32_t>(firstLength), platform::PositionMode::FromMark);
    EXPECT_EQ(stream.ReadInt32(), static_cast<std::uint32_t>(guideRecord.GetLength() - 4));
    EXPECT_EQ(stream.ReadInt32(), TestGuideOptions::kClassId);

    stream.SetMarker(0, platform::PositionMode::FromStart);
    EXPECT_EQ(ReadOptionSetList(Resident(), stream, kCurrentStreamVersion), 2);
    // Ending on the last byte shows that no entry was read short or too far.
    EXPECT_EQ(stream.GetMarker(), stream.GetLength());
    EXPECT_FALSE(stars_.shown);
    EXPECT_TRUE(stars_.lessDetailWhileScrolling);
    EXPECT_FALSE(stars_.labelsShown);
    EXPECT_EQ(stars_.colour, stars.colour);
    EXPECT_EQ(stars_.textStyle->GetSize(), 14);
    EXPECT_EQ(stars_.extra, 42);
    EXPECT_TRUE(guides_.labelsShown);
    EXPECT_TRUE(guides_.gridShown);
}

// Each list holds two entries from the table and a guide set added at the end. The guide set
// arrives only if the entries before it were passed over by exactly the right number of bytes.
TEST_F(OptionSetListTest, EntriesTheResidentSetsDoNotTakeAreReadAndPassedOver)
{
    TestStarOptions first;
    ChangeStars(first, 1);
    TestStarOptions second;
    ChangeStars(second, 2);
    TestStarOptions otherCatalogue;
    ChangeStars(otherCatalogue, 3);
    // Same tag as the resident star set but another ID, and both must match for a record to be
    // taken.
    otherCatalogue.id = 5220;
    TestGuideOptions guides;
    guides.gridShown = true;
    struct Case {
        const char* what;
        std::int32_t version;
        OptionSetListBytes list;
        std::int32_t extra;   // what the resident star set holds afterwards
    };
    // Filler for the fixed set GaOp, whose body is 15 bytes in version 20 and 8 bytes in version
    // 2.
    const std::vector<std::uint8_t> fifteen(15, 0xEE);
    const std::vector<std::uint8_t> eight(8, 0xEE);
    // Whether the guide sets are registered or not, a record of the first
    // versions is 27 bytes long.
    const std::vector<std::uint8_t> twentySeven(27, 0);
    // Not const, because the loop adds the guide set to each list.
    Case cases[] = {
        {"an unregistered tag is skipped by its length", 20,
         OptionSetListBytes(20).Raw(kUnknownTag, {1, 2, 3, 4, 5}).Set(first), 1},
        {"the later of two records for one set wins", 20, OptionSetListBytes(20).Set(first).Set(second), 2},
        {"a set no resident set matches is dropped", 20,
         OptionSetListBytes(20).Set(otherCatalogue).Set(first), 1},
        {"the star-sprite tag stands alone", 20,
         OptionSetListBytes(20).Raw(platform::MakeFourCC("SWOp"), {}).Set(first), 1},
        {"the retired fixed set is skipped", 20,
         OptionSetListBytes(20).Raw(platform::MakeFourCC("GaOp"), fifteen).Set(first), 1},
        {"the star-sprite tag stands alone before lengths", 2,
         OptionSetListBytes(2).Raw(platform::MakeFourCC("SWOp"), {}).Set(first), 1},
        {"the retired fixed set is shorter before lengths", 2,
         OptionSetListBytes(2).Raw(platform::MakeFourCC("GaOp"), eight).Set(first), 1},
        {"a guide set of the first versions is read or passed over", 2,
         OptionSetListBytes(2).Raw(platform::MakeFourCC("LSOp"), twentySeven).Set(first), 1},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset for each row, so a value left by the row before cannot pass for this one's result.
        stars_.SetDefaults();
        guides_.SetDefaults();
        c.list.Set(guides);
        // Entries that were skipped count too, so each list gives 3.
        EXPECT_EQ(ReadListBytes(c.list.Bytes(), Resident(), c.version), 3);
        EXPECT_EQ(stars_.extra, c.extra);
        // The resident set keeps its own ID, whatever records went past.
        EXPECT_EQ(stars_.id, 9000);
        EXPECT_TRUE(guides_.gridShown);
    }
}

TEST_F(OptionSetListTest, DamagedListsAreRefusedAndTheStreamVersionIsKept)
{
    RegisterSkyDataClasses();
    TestStarOptions stars;
    ChangeStars(stars, 5);
    struct Case {
        const char* what;
        std::int32_t version;
        std::vector<std::uint8_t> bytes;
    };
    // Each row breaks one rule. Count(2) promises two entries where one follows, and an unknown
    // entry claims 3 bytes but has 2. A star record's length is one too small, or one too large
    // with a spare byte added, so that the list does not run out and only the mismatch is left to
    // notice.
    const Case cases[] = {
        {"a count beyond the stream", 20, OptionSetListBytes(20).Set(stars).Count(2).Bytes()},
        {"a count beyond the stream before lengths", 2, OptionSetListBytes(2).Set(stars).Count(0xFFFFFFFF).Bytes()},
        {"no count at all", 20, {0, 0}},
        {"a length beyond the stream", 20, OptionSetListBytes(20).Raw(kUnknownTag, {1, 2}, 3).Bytes()},
        {"a record one byte longer than its length", 20, OptionSetListBytes(20).Set(stars, -1).Bytes()},
        {"a record one byte shorter than its length", 20, OptionSetListBytes(20).Set(stars, 1).Append({0}).Bytes()},
        {"a record that is not an option set", 20,
         OptionSetListBytes(20).Raw(ListedPlaceRecord::kClassId, {0, 0, 0, 1}).Bytes()},
        {"a selection record inside a list", 20,
         OptionSetListBytes(20).Raw(platform::MakeFourCC("SpSe"), std::vector<std::uint8_t>(18, 0)).Bytes()},
        {"an unknown tag before lengths", 2, OptionSetListBytes(2).Raw(kUnknownTag, {}).Set(stars).Bytes()},
        {"a star-sprite entry with bytes", 20, OptionSetListBytes(20).Raw(platform::MakeFourCC("SWOp"), {0}).Bytes()},
        {"a retired fixed set of another length", 20,
         OptionSetListBytes(20).Raw(platform::MakeFourCC("GaOp"), std::vector<std::uint8_t>(16, 0)).Bytes()},
        {"a retired guide set cut short", 1, OptionSetListBytes(1).Raw(platform::MakeFourCC("CSOp"), {0, 0}).Bytes()},
        {"a record cut short before lengths", 2,
         [&] {
             // Without lengths nothing announces the missing byte; the record itself runs out
             // while being read.
             std::vector<std::uint8_t> bytes = OptionSetListBytes(2).Set(stars).Bytes();
             bytes.pop_back();
             return bytes;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 11 is none of the versions in the table, so a version left behind by a refused read
        // would show.
        gOptionsStreamVersion = 11;
        EXPECT_EQ(CodeOf([&] { ReadListBytes(c.bytes, Resident(), c.version); }), platform::kCodeAssertion);
        EXPECT_EQ(gOptionsStreamVersion, 11);
    }
    // The variable is global, so it is put back for the tests that run after this one.
    gOptionsStreamVersion = kCurrentStreamVersion;
}

TEST_F(OptionSetListTest, ReadingAndWritingPutTheStreamVersionBack)
{
    TestStarOptions stars;
    ChangeStars(stars, 5);
    // Differs from the version 8 used for the list, so both calls have a value to put back.
    gOptionsStreamVersion = 6;
    LHandleStream stream;
    WriteOptionSetList({&stars}, stream, 8);
    EXPECT_EQ(gOptionsStreamVersion, 6);
    stream.SetMarker(0, platform::PositionMode::FromStart);
    EXPECT_EQ(ReadOptionSetList(Resident(), stream, 8), 1);
    EXPECT_EQ(gOptionsStreamVersion, 6);
    EXPECT_EQ(stars_.extra, 5);
    gOptionsStreamVersion = kCurrentStreamVersion;
}

// Lists written in each version read back whole. When
// ORVANTA_OPTION_LIST_SEEDS names a folder, each list is also stored there,
// behind its version byte, as a seed of the list reader's fuzz harness
// (fuzz/make_seeds.sh).
TEST_F(OptionSetListTest, ListsOfEveryVersionReadBackWhole)
{
    // Two star sets with different IDs and marks, 8 and 9, go into one list, so each must find its
    // own resident set.
    TestStarOptions stars;
    ChangeStars(stars, 8);
    TestStarOptions catalogue;
    ChangeStars(catalogue, 9);
    catalogue.id = 5220;
    TestGuideOptions guides;
    guides.SetDefaults();
    guides.gridShown = true;
    const char* seedFolder = std::getenv("ORVANTA_OPTION_LIST_SEEDS");
    for (const std::int32_t version : {1, 2, 5, 6, 8, 20}) {
        SCOPED_TRACE(version);
        LHandleStream stream;
        WriteOptionSetList({&stars, &catalogue, &guides}, stream, version);
        const std::vector<std::uint8_t> bytes = StreamBytes(stream);
        // Made anew for each version, so its mark cannot be left over from the version before.
        TestStarOptions residentCatalogue(5220);
        stars_.SetDefaults();
        guides_.SetDefaults();
        EXPECT_EQ(ReadListBytes(bytes, {&stars_, &residentCatalogue, &guides_}, version), 3);
        EXPECT_EQ(stars_.extra, 8);
        EXPECT_EQ(residentCatalogue.extra, 9);
        EXPECT_TRUE(guides_.gridShown);
        if (seedFolder != nullptr) {
            std::ofstream seed(std::string(seedFolder) + "/version-" + std::to_string(version), std::ios::binary);
            // The first byte holds the version less one: version 1 is stored as 0 and version 20
            // as 19.
            seed.put(static_cast<char>(version - 1));
            seed.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
    }
}
