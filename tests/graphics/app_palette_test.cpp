/*
 * Checks that building with 1012 leaves no palette to select, and that entries convert lowest byte
 * first, each doubled: 0x03 becomes 0x0303.
 */
#include <gtest/gtest.h>

#include "graphics/app_palette.h"

namespace {

TEST(AppPaletteTest, DeepScreensHaveNoPalette)
{
    BuildAppPalette(gAppPalette, 1012);
    EXPECT_FALSE(gAppPalette.IsBuilt());
    EXPECT_FALSE(SelectAppPalette(nullptr, false));
    EXPECT_EQ(PaletteEntryToRGB(0x00FF80FF), (TRGBColour {0xFFFF, 0x8080, 0xFFFF}));
    EXPECT_EQ(PaletteEntryToRGB(0x00010203), (TRGBColour {0x0303, 0x0202, 0x0101}));
}

} // namespace
