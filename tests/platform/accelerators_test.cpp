/*
 * Checks how accelerator tables are parsed from bytes and how key presses are matched to commands.
 * Parsing returns a table by value, while matching uses one table set for the whole program, which
 * a test has to install first and empty afterwards.
 */
#include <gtest/gtest.h>

#include <QKeyCombination>

#include <vector>

#include "platform/accelerators.h"
#include "platform/error_codes.h"
#include "tests/support/code_of.h"

namespace {

TEST(Accelerators, ReadsTablesAndRefusesDamagedOnes)
{
    // A two-byte count comes first, then for each entry a signed four-byte command, a length byte
    // and the key text. FF FF FF FB is therefore command -5, followed by the two characters of F3.
    const std::vector<std::uint8_t> bytes = {0, 2, 0, 0, 0, 111, 6, 'C', 't', 'r', 'l', '+', 'Z',
                                             0xFF, 0xFF, 0xFF, 0xFB, 2, 'F', '3'};
    const std::vector<platform::Accelerator> table = platform::ReadAcceleratorTable(bytes.data(), bytes.size());
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].command, 111);
    EXPECT_EQ(table[0].key, "Ctrl+Z");
    EXPECT_EQ(table[1].command, -5);
    EXPECT_EQ(table[1].key, "F3");
    std::vector<std::uint8_t> longer = bytes;
    longer.push_back(0);
    // One byte too few, one byte too many and a count cut in half: leftover bytes are refused just
    // like missing ones.
    for (const auto& damaged : {std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1), longer,
                                std::vector<std::uint8_t> {0}}) {
        EXPECT_EQ(CodeOf([&] { platform::ReadAcceleratorTable(damaged.data(), damaged.size()); }),
                  platform::kCodeAssertion);
    }
}

TEST(Accelerators, MatchesKeysWithTheirModifiers)
{
    platform::SetAcceleratorTable({{111, "Ctrl+Z"}, {7, "Not a key"}, {3003, "F3"}, {112, "Ctrl+Shift+Z"}});
    EXPECT_EQ(platform::AcceleratorCommandForKey(QKeyCombination(Qt::ControlModifier, Qt::Key_Z).toCombined()), 111);
    EXPECT_EQ(platform::AcceleratorCommandForKey(
                      QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z).toCombined()), 112);
    EXPECT_EQ(platform::AcceleratorCommandForKey(QKeyCombination(Qt::Key_F3).toCombined()), 3003);
    // Modifiers must match exactly, so Z alone finds nothing although Ctrl+Z is in the table; 0
    // means no command.
    EXPECT_EQ(platform::AcceleratorCommandForKey(QKeyCombination(Qt::Key_Z).toCombined()), 0);
    EXPECT_FALSE(platform::IsPortableKeyText("Not a key"));
    EXPECT_FALSE(platform::IsPortableKeyText(""));
    EXPECT_TRUE(platform::IsPortableKeyText("Shift+Del"));
    // The table outlives the test, so it is emptied here; F3, found above, then gives 0.
    platform::SetAcceleratorTable({});
    EXPECT_EQ(platform::AcceleratorCommandForKey(QKeyCombination(Qt::Key_F3).toCombined()), 0);
}

} // namespace
