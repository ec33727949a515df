/*
 * Checks loading menus from resource files, sharing one menu per id, editing items, and refusing
 * malformed data. StoredMenu builds the raw bytes of a menu, Entry and WriteResources put them
 * into a file, and Open makes that file available to GetMenu. Loaded menus are shared by id beyond
 * a single call, so the fixture drops them before and after each test.
 */
#include "platform/toolbox_menus.h"

#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "tests/platform/resource_test_support.h"

using namespace resource_test;
using platform::MakeFourCC;

namespace {

const platform::FourCC kMenuType = MakeFourCC("MENU");

// A stored menu: id, title, count, then text, flags and key per item.
struct StoredItem {
    std::string text;
    std::uint8_t flags = 0;
    char key = 0;
};

// Two-byte numbers go high byte first: id 707 is 0x02C3 and is written as 0x02, 0xC3. The title
// and item texts carry a one-byte length, so they must stay within 255 bytes.
Bytes StoredMenu(std::int16_t id, const std::string& title, const std::vector<StoredItem>& items)
{
    Bytes bytes {static_cast<std::uint8_t>(id >> 8), static_cast<std::uint8_t>(id)};
    bytes.push_back(static_cast<std::uint8_t>(title.size()));
    bytes.insert(bytes.end(), title.begin(), title.end());
    bytes.push_back(static_cast<std::uint8_t>(items.size() >> 8));
    bytes.push_back(static_cast<std::uint8_t>(items.size()));
    for (const StoredItem& item : items) {
        bytes.push_back(static_cast<std::uint8_t>(item.text.size()));
        bytes.insert(bytes.end(), item.text.begin(), item.text.end());
        bytes.push_back(item.flags);
        bytes.push_back(static_cast<std::uint8_t>(item.key));
    }
    return bytes;
}

class ToolboxMenus : public ResourceFileTest {
protected:
    void SetUp() override
    {
        ResourceFileTest::SetUp();
        // Without this, a menu changed by an earlier test could still be handed out for the same
        // id.
        platform::ForgetToolboxMenus();
    }
    void TearDown() override
    {
        platform::ForgetToolboxMenus();
        ResourceFileTest::TearDown();
    }
};

TEST_F(ToolboxMenus, AMenuIsLoadedOnceAndSharedWithItsChanges)
{
    // The third item has flags 3 and key 'C'. The checks below read the flags as grayed plus
    // checked and expect the key to leave the command at kMenuNoCommand.
    WriteResources("Menus.qtr", {Entry(kMenuType, 707, StoredMenu(707, "Size:", {{"9"}, {"-"}, {"Caf\xE9", 3, 'C'}}))});
    ASSERT_GT(Open("Menus.qtr"), 0);

    const platform::MenuRef menu = platform::GetMenu(707);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(platform::GetMenu(707), menu) << "one in-memory menu per id";
    EXPECT_EQ(platform::CountMItems(menu.get()), 3);
    EXPECT_EQ(platform::GetMenuItemText(menu.get(), 1), "9");
    EXPECT_EQ(platform::GetMenuItemText(menu.get(), 2), "-");
    // Item counts from 0 while the text calls count from 1, so Item(1) is the item read as number
    // 2 above.
    EXPECT_TRUE(menu->Item(1)->separator);
    EXPECT_EQ(platform::GetMenuItemText(menu.get(), 3), "Caf\xE9");
    EXPECT_EQ(menu->Item(2)->state, platform::kMenuItemGrayed | platform::kMenuItemChecked);
    EXPECT_EQ(menu->Item(2)->command, platform::kMenuNoCommand);

    // Appended texts are taken as written: no character separates items or
    // sets a style.
    platform::AppendMenu(menu.get(), "Times (Bold)/B;x!<I");
    platform::AppendMenu(menu.get(), "-");
    platform::SetMenuItemText(menu.get(), 1, "Ten");
    const platform::MenuRef again = platform::GetMenu(707);
    EXPECT_EQ(platform::CountMItems(again.get()), 5);
    EXPECT_EQ(platform::GetMenuItemText(again.get(), 4), "Times (Bold)/B;x!<I");
    EXPECT_EQ(platform::GetMenuItemText(again.get(), 5), "-");
    EXPECT_EQ(platform::GetMenuItemText(again.get(), 1), "Ten");

    // Items that do not exist, and no menu at all.
    EXPECT_EQ(platform::GetMenuItemText(again.get(), 0), "");
    EXPECT_EQ(platform::GetMenuItemText(again.get(), 6), "");
    // Setting the text of item 6 in a menu of five must not add an item.
    platform::SetMenuItemText(again.get(), 6, "x");
    EXPECT_EQ(platform::CountMItems(again.get()), 5);
    EXPECT_EQ(platform::CountMItems(nullptr), 0);
    EXPECT_EQ(platform::GetMenuItemText(nullptr, 1), "");
    platform::AppendMenu(nullptr, "x");
    platform::SetMenuItemText(nullptr, 1, "x");
}

TEST_F(ToolboxMenus, AMissingMenuIsNullAndReadWhenAFileBringsIt)
{
    WriteResources("Empty.qtr", {Entry(kMenuType, 10, StoredMenu(10, "Empty", {}))});
    WriteResources("Later.qtr", {Entry(kMenuType, 11, StoredMenu(11, "Later", {{"One"}}))});
    ASSERT_GT(Open("Empty.qtr"), 0);
    // Later.qtr is written but not yet open, so id 11 is not found. The miss must not be
    // remembered, because the same call has to succeed once the file is open.
    EXPECT_EQ(platform::GetMenu(11), nullptr);
    const platform::MenuRef empty = platform::GetMenu(10);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(platform::CountMItems(empty.get()), 0);

    ASSERT_GT(Open("Later.qtr"), 0);
    const platform::MenuRef later = platform::GetMenu(11);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(platform::GetMenuItemText(later.get(), 1), "One");
}

TEST_F(ToolboxMenus, ADamagedMenuIsAStreamDataError)
{
    // The full menu takes 21 bytes: 6 up to the count, 8 for Alpha and 7 for Beta. Keeping 4 stops
    // after the title, and dropping 5 leaves Beta with its length byte and the single letter B.
    const Bytes whole = StoredMenu(20, "T", {{"Alpha"}, {"Beta"}});
    Bytes extra = whole;
    extra.push_back(0);
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"empty", {}},
        {"no count", Bytes(whole.begin(), whole.begin() + 4)},
        {"an item cut short", Bytes(whole.begin(), whole.end() - 5)},
        {"no key byte", Bytes(whole.begin(), whole.end() - 1)},
        {"bytes after the last item", extra},
    };
    std::int16_t id = 20;
    std::vector<platform::ResourceEntry> entries;
    for (const auto& [name, bytes] : cases) {
        entries.push_back(Entry(kMenuType, id++, bytes));
    }
    WriteResources("Damaged.qtr", entries);
    ASSERT_GT(Open("Damaged.qtr"), 0);
    id = 20;
    for (const auto& [name, bytes] : cases) {
        // Reset for each case, so a call that throws nothing cannot pass on the code of the case
        // before.
        std::int32_t code = 0;
        try {
            platform::GetMenu(id);
        } catch (const platform::CodeException& error) {
            code = error.Code();
        }
        EXPECT_EQ(code, static_cast<std::int32_t>(platform::kCodeAssertion)) << name;
        ++id;
    }
}

} // namespace
