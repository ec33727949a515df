/*
 * Checks the Use Options menu against the files in a scratch Options folder. Saved files become
 * items between the fixed entries, with commands counting up from 4701, and UseOptionsItem turns
 * such a command back into a file and reads it into the current sets. The background's colour
 * serves as a mark that tells which file was read.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/hidden_mark.h"
#include "skyview/options_manager.h"
#include "skyview/sky_state.h"
#include "tests/skyview/options_fixture.h"

namespace {

using MenuItems = std::vector<std::pair<std::string, std::int32_t>>;

class UseOptionsMenuTest : public SmallOptionsSky {
protected:
    // Saves the current sets, with the background's colour set to the
    // shade, under the name in the Options folder.
    void SaveMarked(const std::string& name, std::uint16_t shade)
    {
        Background().colour = TRGBColour{shade, 0, 0};
        std::filesystem::create_directories(config_.OptionsFolder());
        Manager().SaveOptionsFile(config_.OptionsFolder() / name);
    }
    TOptionSet& Background() { return *Manager().FindCurrentSet(1000); }

    OptionsMenuBar bar_;
};

TEST_F(UseOptionsMenuTest, ListsTheFilesBetweenDefaultAndOther)
{
    const MenuItems empty = {{"Default", 4501}, {"-", 0}, {"Other...", 4506}};
    Manager().BuildUseOptionsMenu();
    EXPECT_EQ(bar_.Items(), empty);

    Manager().SaveDefaults();
    SaveMarked("Deep Sky.ovo", 1);
    WriteWholeFile(config_.OptionsFolder() / "Notes.txt", "not options");
    const MenuItems listed = {{"Default", 4501}, {"-", 0}, {"Deep Sky", 4701}, {"-", 0}, {"Other...", 4506}};
    // No build is asked for after the saves, so saving has to refresh the menu itself. The text
    // file must not appear.
    EXPECT_EQ(bar_.Items(), listed);
    // Building again replaces the file items and separator instead of adding them twice.
    Manager().BuildUseOptionsMenu();
    Manager().BuildUseOptionsMenu();
    EXPECT_EQ(bar_.Items(), listed);
    EXPECT_EQ(Manager().CountUseOptionsItems(), 5);

    // The default file is left out by its name even without its mark, in
    // any case.
    const std::string defaultBytes = ReadWholeFile(config_.OptionsFolder() / "Default.ovo");
    std::filesystem::remove(config_.OptionsFolder() / "Default.ovo");
    WriteWholeFile(config_.OptionsFolder() / "DEFAULT.OVO", defaultBytes);
    Manager().BuildUseOptionsMenu();
    EXPECT_EQ(bar_.Items(), listed);
    WriteWholeFile(config_.OptionsFolder() / "Hidden Sky.ovo", "");
    // Where the mark cannot be set, the file would be listed like any other, so the check is
    // skipped.
    if (platform::SetHiddenMark(config_.OptionsFolder() / "Hidden Sky.ovo")) {
        Manager().BuildUseOptionsMenu();
        EXPECT_EQ(bar_.Items(), listed);
    }

    // Without the files the menu returns to its three items.
    std::filesystem::remove_all(config_.OptionsFolder());
    Manager().BuildUseOptionsMenu();
    EXPECT_EQ(bar_.Items(), empty);
}

TEST_F(UseOptionsMenuTest, NamesShowLiterallyAndOpenTheirOwnFiles)
{
    // The files stand in the order the menu must list them. The one named "-" must be a real item
    // with command 4701, not a separator, and a tab becomes a space.
    const struct {
        const char* file;
        const char* text;   // a doubled '&' shows as one
    } files[] = {{"-.ovo", "-"}, {"A&B.ovo", "A&&B"}, {"DEEP.OVO", "DEEP"}, {"Tab\tSky.ovo", "Tab Sky"},
                 {"x(.ovo", "x("}};
    std::uint16_t shade = 0x1000;
    for (const auto& f : files) {
        SaveMarked(f.file, shade++);
    }
    Manager().BuildUseOptionsMenu();
    MenuItems expected = {{"Default", 4501}, {"-", 0}};
    std::int32_t command = kCmdFirstOptionsFile;
    for (const auto& f : files) {
        expected.emplace_back(f.text, command++);
    }
    expected.insert(expected.end(), {{"-", 0}, {"Other...", 4506}});
    EXPECT_EQ(bar_.Items(), expected);

    // Each item reads its own file, whatever its text.
    shade = 0x1000;
    for (std::int32_t item = kCmdFirstOptionsFile; item < command; ++item) {
        SCOPED_TRACE(item);
        // Clears the mark left by the previous item, so that the shade must come from the file
        // just read.
        Background().colour = TRGBColour{};
        EXPECT_TRUE(Manager().UseOptionsItem(item));
        EXPECT_EQ(Background().colour.red, shade++);
    }
    // command is now 4706, one past the fifth file.
    EXPECT_FALSE(Manager().UseOptionsItem(command));
    std::filesystem::remove(config_.OptionsFolder() / "DEEP.OVO");
    // The menu still lists the removed file as its third item, 4703; using it has to fail.
    EXPECT_FALSE(Manager().UseOptionsItem(kCmdFirstOptionsFile + 2));
}

TEST_F(UseOptionsMenuTest, ListsAtMostFortyNineFiles)
{
    SaveMarked("File 00.ovo", 0);
    for (int number = 1; number < 52; ++number) {
        // The padded numbers make name order the same as number order.
        const std::string name = std::string("File ") + (number < 10 ? "0" : "") + std::to_string(number) + ".ovo";
        std::filesystem::copy_file(config_.OptionsFolder() / "File 00.ovo", config_.OptionsFolder() / name);
    }
    Manager().BuildUseOptionsMenu();
    const MenuItems items = bar_.Items();
    // Of 52 files 49 are listed, beside Default, Other... and two separators. The last, File 48,
    // has 4701 + 48 = 4749, so 4750 opens nothing although File 49 exists.
    ASSERT_EQ(items.size(), 49U + 4U);
    EXPECT_EQ(items[2], MenuItems::value_type("File 00", 4701));
    EXPECT_EQ(items[50], MenuItems::value_type("File 48", 4749));
    EXPECT_EQ(items[51].first, "-");
    EXPECT_FALSE(Manager().UseOptionsItem(4750));
}

} // namespace
