/*
 * Checks a popup of font families and a popup of sizes, built together from a layout resource and
 * heard by one recorder. A fixed list of family names takes the place of the system's fonts, so
 * the menu's contents are known. FillFontMenu has to run before the layout is built, because the
 * font popup takes its items from that menu. The tests then select by name or by size, and check
 * the chosen item, the answer and what was broadcast.
 */
#include <QCoreApplication>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/class_registry.h"
#include "framework/application/framework_registrar.h"
#include "framework/panes/layout_reader.h"
#include "framework/core/listener.h"
#include "framework/drawing/text_style.h"
#include "framework/widgets/font_popup.h"
#include "framework/widgets/size_popup.h"
#include "platform/font_families.h"
#include "platform/fonts.h"
#include "platform/toolbox_menus.h"
#include "tests/framework/alert_fixtures.h"
#include "tests/framework/window_test_support.h"

namespace {

constexpr std::int16_t kFontMenu = 706;
constexpr std::int16_t kSizeMenu = 707;
constexpr std::int16_t kLayout = 3100;
// Four-character codes are case-sensitive: these upper-case ones are messages, while the panes are
// looked up by the lower-case codes for font and size.
constexpr std::int32_t kFontMessage = static_cast<std::int32_t>(platform::MakeFourCC("FONT"));
constexpr std::int32_t kSizeMessage = static_cast<std::int32_t>(platform::MakeFourCC("SIZE"));

// What the font popup and the size popup broadcast: the family name and
// the item index.
class Recorder : public LListener {
public:
    void ListenToMessage(std::int32_t message, void* param) override
    {
        // The message decides the type behind the pointer, so it has to be tested before the cast.
        // Other messages are ignored.
        if (message == kFontMessage) {
            names.emplace_back(static_cast<LPascalString*>(param)->Text());
        } else if (message == kSizeMessage) {
            items.push_back(*static_cast<std::int32_t*>(param));
        }
    }
    std::vector<std::string> names;
    std::vector<std::int32_t> items;
};

class FontAndSizePopups : public window_test::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        RegisterFrameworkClasses();
        // Both popup classes are registered before any layout is read, as the layout reader
        // creates panes from their class IDs.
        RegisterClassCreator(TFontPopup::kClassID, CreateFromStream<TFontPopup>);
        RegisterClassCreator(TSizePopup::kClassID, CreateFromStream<TSizePopup>);
        ASSERT_TRUE(program_.Open(ORVANTA_BUILT_RESOURCE_FILE));
        ASSERT_TRUE(layouts_.Open(ORVANTA_FIELD_LAYOUTS_FILE));
        // Menus are kept between uses, so they are dropped here and again in TearDown; otherwise
        // one test's font items would still be in the menu for the next.
        platform::ForgetToolboxMenus();
        platform::SetFontFamilySourceForTesting(&families_);
        savedApplicationFont_ = gApplicationFontName;
        gApplicationFontName = "Beta Serif";
        window_ = new LWindow(Info(window_test::kDocument, 2));
    }

    void TearDown() override
    {
        gApplicationFontName = savedApplicationFont_;
        platform::SetFontFamilySourceForTesting(nullptr);
        // The window and its popups go first, while the menus and the resource files they were
        // built from are still there.
        WindowFixture::TearDown();
        platform::ForgetToolboxMenus();
        layouts_.Close();
        program_.Close();
        // No event loop runs between tests, so objects waiting on deleteLater are deleted here by
        // asking for that kind of event.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Fills the font menu, then builds the layout from it.
    void BuildLayout()
    {
        FillFontMenu(kFontMenu);
        ASSERT_NE(CreateObjectsFromPPob(kLayout, window_, window_), nullptr);
        // The cast gives null both when no pane has the ID and when the pane is of another class,
        // so one check covers both.
        font_ = dynamic_cast<TFontPopup*>(window_->FindPaneByID(static_cast<std::int32_t>(platform::MakeFourCC("font"))));
        size_ = dynamic_cast<TSizePopup*>(window_->FindPaneByID(static_cast<std::int32_t>(platform::MakeFourCC("size"))));
        ASSERT_NE(font_, nullptr);
        ASSERT_NE(size_, nullptr);
        font_->AddListener(&recorder_);
        size_->AddListener(&recorder_);
    }

    static std::vector<std::string> Items(LPopupMenu& popup)
    {
        std::vector<std::string> items;
        // Menu items count from 1, so the last index is the count itself.
        for (std::int16_t item = 1; item <= popup.CountItems(); ++item) {
            LPascalString255 text;
            popup.GetItemText(item, text);
            items.emplace_back(text.Text());
        }
        return items;
    }

    // UTF-8 names as the system would spell them: one with no Windows-1252
    // form, one whose Windows-1252 form has an accented letter, and one too
    // long to be stored.
    platform::FixedFontFamilySource families_ {{"Alpha Sans", "Beta Serif", "\xE6\x98\x8E\xE6\x9C\x9D Gothic",
                                                 "Caf\xC3\xA9 Mono", std::string(256, 'L')}};
    alert_fixtures::OpenedResourceFile program_;
    alert_fixtures::OpenedResourceFile layouts_;
    LPascalString255 savedApplicationFont_;
    LWindow* window_ = nullptr;
    TFontPopup* font_ = nullptr;
    TSizePopup* size_ = nullptr;
    Recorder recorder_;
};

TEST_F(FontAndSizePopups, TheFontMenuListsTheFamiliesThatHaveAWindows1252Name)
{
    ASSERT_NO_FATAL_FAILURE(BuildLayout());
    // Of the five families, the one in Chinese characters cannot be converted and the one of 256
    // letters is over the 255-byte limit. The accented letter, two bytes in UTF-8, is the single
    // byte E9 in the menu.
    const std::vector<std::string> expected = {"Alpha Sans", "Beta Serif", "Caf\xE9 Mono"};
    EXPECT_EQ(Items(*font_), expected);
    EXPECT_EQ(platform::CountMItems(platform::GetMenu(kFontMenu).get()), 3) << "the menu itself holds them";
    FillFontMenu(9999);   // no such menu: nothing happens
}

TEST_F(FontAndSizePopups, SelectingByNameFallsBackToTheApplicationFontOrKeepsTheSelection)
{
    ASSERT_NO_FATAL_FAILURE(BuildLayout());
    const struct {
        const char* applicationFont;
        const char* name;
        std::int32_t item;
        std::vector<std::string> broadcast;
    } cases[] = {
        {"Beta Serif", "Caf\xE9 Mono", 3, {"Caf\xE9 Mono"}},
        {"Beta Serif", "alpha sans", 2, {"Beta Serif"}},   // bytes differ: the application font
        {"Beta Serif", "Gamma", 2, {"Beta Serif"}},
        {"Delta", "Gamma", 1, {}},                         // neither: kept, nothing said
        {"Beta Serif", "", 2, {"Beta Serif"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        font_->SetValue(1);
        // Emptied after the return to item 1, so only what SelectItemByName broadcasts is
        // compared.
        recorder_.names.clear();
        gApplicationFontName = c.applicationFont;
        font_->SelectItemByName(LPascalString255(c.name));
        EXPECT_EQ(font_->GetValue(), c.item);
        EXPECT_EQ(recorder_.names, c.broadcast) << "the new item's name, while the box still shows the old one";
    }
}

// The number is the family's zero-based place in the installed list, and 0 also answers for a
// family that is not installed. The second installed family is used because its number, 1, cannot
// be mistaken for that fallback.
TEST_F(FontAndSizePopups, TheFontNumberIsThatOfTheInstalledFamily)
{
    const std::vector<std::string> installed = platform::InstalledFontFamilies();
    ASSERT_GE(installed.size(), 2U);
    platform::FixedFontFamilySource withInstalled({"Not Installed Anywhere", installed[1]});
    platform::SetFontFamilySourceForTesting(&withInstalled);
    ASSERT_NO_FATAL_FAILURE(BuildLayout());
    font_->SetValue(1);
    EXPECT_EQ(font_->GetFontNumber(), 0);
    font_->SetValue(2);
    EXPECT_EQ(font_->GetFontNumber(), 1);
}

TEST_F(FontAndSizePopups, SizesSelectTheFirstItemAtLeastAsLarge)
{
    ASSERT_NO_FATAL_FAILURE(BuildLayout());
    const std::vector<std::string> sizes = {"4", "6", "9", "10", "11", "12", "14", "16", "18", "20", "24", "36", "48", "72"};
    ASSERT_EQ(Items(*size_), sizes);
    const struct {
        std::int16_t size;
        std::int32_t answer;
        std::int32_t item;
    } cases[] = {{8, 9, 3}, {72, 72, 14}, {100, 72, 14}, {0, 4, 1}, {-5, 4, 1}, {36, 36, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(size_->SelectSize(c.size), c.answer);
        EXPECT_EQ(size_->GetValue(), c.item);
        EXPECT_EQ(size_->GetSize(), c.answer);
    }
    // Six selections give four broadcasts: 100 finds item 14 already selected and -5 finds item 1
    // already selected, so neither is announced.
    EXPECT_EQ(recorder_.items, (std::vector<std::int32_t> {3, 14, 1, 12})) << "the index of each new item, not the size";
    // Changing the font leaves the selected size alone.
    size_->SetFontNumber(7);
    EXPECT_EQ(size_->GetSize(), 36);
}

TEST_F(FontAndSizePopups, AnEmptySizeListSelectsNothingAndAnswersZero)
{
    SPaneInfo info;
    info.width = 120;
    info.height = 20;
    info.superView = window_;
    // BuildLayout is not called here, so the font menu has not been filled and a size popup on it
    // has no items to choose from.
    auto* empty = new TSizePopup(info, kSizeMessage, 0, kFontMenu, 0, 1, 0, LPascalString255(""), 0, 1);
    EXPECT_EQ(empty->SelectSize(12), 0);
    EXPECT_EQ(empty->GetSize(), 0);
    delete empty;
}

} // namespace
