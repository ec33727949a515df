/*
 * Checks searching for constellations by name, over the program's own names. A search starts at
 * findPosition, which lives in the layer type's data and so carries over from one call of Next to
 * the following one within a test. A hit moves it to one past the constellation found; tests set
 * it back to 0 when they want an independent search.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "skydata/constellations/constellation_data.h"
#include "skydata/constellations/constellation_layer_type.h"
#include "skydata/constellations/constellation_selection.h"
#include "tests/support/layer_fakes.h"
#include "tests/support/program_resources.h"

namespace {

constexpr std::int32_t kFindCygnus = 30;
constexpr std::int32_t kFindSagittarius = 71;
constexpr std::int32_t kFindUrsaMajor = 83;
constexpr std::int32_t kFindVolans = 87;
constexpr std::int32_t kFindVulpecula = 88;

// Find over the program's own constellation names.
class ConstellationFind : public ::testing::Test {
protected:
    // The number found for the text, or -1 for none.
    std::int32_t Next(const std::string& text, bool astronomicalNames, bool commonNames)
    {
        const FakeFinder finder(TFinderInterface::kAllKindsItem, text);
        const std::unique_ptr<TConstellationSelection> found =
            type_.GetData().FindNextByName(astronomicalNames, commonNames, finder);
        return found != nullptr ? found->number : -1;
    }
    TConstellationData& Data() { return type_.GetData(); }

    // The resources must be in place before the layer type is built, so this member has to stay
    // ahead of it.
    ProgramResources resources_;
    TConstellationLayerType type_;
};

} // namespace

TEST_F(ConstellationFind, AsterismsAreFoundWhateverTheNamesShown)
{
    EXPECT_EQ(kFindSagittarius, Next("teapot", false, false));
    Data().findPosition = 0;
    EXPECT_EQ(kFindUrsaMajor, Next("big dipper", false, false));
    Data().findPosition = 0;
    EXPECT_EQ(kFindUrsaMajor, Next("plough", false, true));
    Data().findPosition = 0;
    EXPECT_EQ(84, Next("little dipper", true, false));
}

TEST_F(ConstellationFind, MeaningsAreFoundOnlyWithCommonNamesShown)
{
    // This miss leaves the position at 0, so the next search needs no reset.
    EXPECT_EQ(-1, Next("swan", true, false));
    EXPECT_EQ(kFindCygnus, Next("swan", false, true));
    Data().findPosition = 0;
    EXPECT_EQ(kFindCygnus, Next("cygnus", true, false));
    Data().findPosition = 0;
    EXPECT_EQ(-1, Next("cygnus", false, true));
}

TEST_F(ConstellationFind, FindAgainAfterVolansGoesOnToVulpeculaThenNoneThenAndromeda)
{
    EXPECT_EQ(kFindVolans, Next("volans", true, false));
    // Volans is 87, so the position is now 88 and Vulpecula is the only name left to try. After
    // that hit it is 89, past the end, and the miss there starts the search over at 0.
    EXPECT_EQ(kFindVolans + 1, Data().findPosition);
    EXPECT_EQ(kFindVulpecula, Next("a", true, false));
    EXPECT_EQ(-1, Next("a", true, false)) << "past Vulpecula";
    EXPECT_EQ(0, Next("a", true, false)) << "and again from Andromeda";
}

TEST_F(ConstellationFind, AMissRepeatsUntilThePositionIsReset)
{
    EXPECT_EQ(13, Next("canis", true, false));
    EXPECT_EQ(14, Next("canis", true, false));
    // The position is 15 after Canis Minor's number 14, so Andromeda at 0 is behind it and stays
    // out of reach.
    EXPECT_EQ(-1, Next("andromeda", true, false));
    EXPECT_EQ(15, Data().findPosition) << "a miss leaves the position";
    EXPECT_EQ(-1, Next("andromeda", true, false));
    Data().findPosition = 0;
    EXPECT_EQ(0, Next("andromeda", true, false));
}
