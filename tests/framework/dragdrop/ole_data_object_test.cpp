/*
 * Walks one data object from empty to filled and back, checking what a read copies and what it
 * reports through the length. The steps share that object, so each depends on the ones before it.
 */
#include "framework/dragdrop/ole_data_object.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(OleDataObject, GetFlavorDataCopiesWhatTheBufferHoldsOfTheStoredFlavourOnly)
{
    const platform::FourCC flavour = platform::MakeFourCC("xTME");
    LOleDataObject data;
    EXPECT_FALSE(data.QueryGetData());
    const std::uint8_t bytes[] = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_TRUE(data.SetFlavorData(flavour, bytes, 8));
    EXPECT_TRUE(data.QueryGetData());

    // The length goes in as the buffer's capacity and comes back as the count copied: 4 here, 8 of
    // 16 below.
    std::uint8_t small[4] = {};
    std::int32_t length = 4;
    EXPECT_EQ(data.GetFlavorData(flavour, small, length), platform::kNoError);
    EXPECT_EQ(length, 4);
    EXPECT_EQ(std::vector<std::uint8_t>(small, small + 4), (std::vector<std::uint8_t> {1, 2, 3, 4}));

    std::uint8_t large[16] = {};
    length = 16;
    EXPECT_EQ(data.GetFlavorData(flavour, large, length), platform::kNoError);
    EXPECT_EQ(length, 8);
    EXPECT_EQ(large[7], 8);
    EXPECT_EQ(large[8], 0);

    std::uint8_t untouched[4] = {9, 9, 9, 9};
    length = 4;
    EXPECT_EQ(data.GetFlavorData(platform::MakeFourCC("xLOC"), untouched, length), platform::kErrNoSuchFlavour);
    EXPECT_EQ(length, 4);
    EXPECT_EQ(untouched[0], 9);

    length = 4;
    EXPECT_EQ(data.GetFlavorData(flavour, nullptr, length), platform::kErrBadParameter);
    // Refusing -1 also leaves the object without the data stored earlier.
    EXPECT_FALSE(data.SetFlavorData(flavour, bytes, -1));
    EXPECT_FALSE(data.QueryGetData());
}

} // namespace
