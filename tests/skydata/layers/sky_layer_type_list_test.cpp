/*
 * Tests the list that owns the sky layer types and keeps them in ascending sub-id order. Types
 * enter through the built-in maker table, through AddLayerType or through AppendLayerType followed
 * by Sort, and the list then makes the layers and fills the options menu in that order. Later
 * tests cover what a single type does by itself: handing out its option sets and taking a place in
 * the find menu. The menu tests need a registered menu bar, which their fixture sets up and takes
 * down.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/commands/menu.h"
#include "framework/commands/menu_bar_registry.h"
#include "graphics/scoped_graphics_services.h"
#include "platform/error_codes.h"
#include "platform/menu_model.h"
#include "platform/toolbox_menus.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/layers/sky_layer_type.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "tests/support/code_of.h"
#include "tests/support/layer_fakes.h"
#include "tests/support/menu_items.h"
#include "tests/support/program_resources.h"
#include "tests/support/sky_fakes.h"

namespace {

using LayerSetup = TestLayerType::Setup;

// Positions in the list run from 1 to Count(), not from 0.
std::vector<std::int32_t> SubIdsInList(const TSkyLayerTypeList& list)
{
    std::vector<std::int32_t> subIds;
    for (std::int32_t position = 1; position <= list.Count(); ++position) {
        subIds.push_back(list.TypeAt(position)->subId);
    }
    return subIds;
}

std::vector<std::string> TypeNamesInList(const TSkyLayerTypeList& list)
{
    std::vector<std::string> names;
    for (std::int32_t position = 1; position <= list.Count(); ++position) {
        names.emplace_back(list.TypeAt(position)->name.Text());
    }
    return names;
}

// The list takes ownership, so the returned pointer is only for looking at the type and is valid
// no longer than the list. Passing false keeps other types of the same id.
TestLayerType* AddTestType(TSkyLayerTypeList& list, const LayerSetup& setup, const char* name = "")
{
    auto type = std::make_unique<TestLayerType>(setup);
    type->name = name;
    TestLayerType* raw = type.get();
    list.AddLayerType(std::move(type), false);
    return raw;
}

// A maker takes no arguments, so the id is a template parameter: each id gives a separate function
// whose address fits the table.
template <std::int32_t LayerId>
std::unique_ptr<TSkyLayerType> MakeTestBuiltIn()
{
    return std::make_unique<TestLayerType>(LayerId, LayerId);
}

// Stands for a maker that exists but yields no type, which is a different case from a null entry
// in the table.
std::unique_ptr<TSkyLayerType> MakeNoBuiltIn()
{
    return nullptr;
}

// The built-in types' ids in the order of the maker table.
constexpr std::array<BuiltInLayerTypeMaker, kBuiltInLayerTypeCount> kTestBuiltInMakers = {
    &MakeTestBuiltIn<1000>, &MakeTestBuiltIn<55000>, &MakeTestBuiltIn<60000>, &MakeTestBuiltIn<3000>,
    &MakeTestBuiltIn<5000>, &MakeTestBuiltIn<5500>,  &MakeTestBuiltIn<7000>,  &MakeTestBuiltIn<6000>,
};

TEST(LayerTypeListTest, ReadSkyDataMakesTheBuiltInTypesInSubIdOrderAndShowsItsProgress)
{
    FakeSkyApplication application;
    const ScopedGraphicsServices graphics;   // the planet file's textures, as at the program's start
    ScopedBuiltInMakers makers(kTestBuiltInMakers);
    TSkyLayerTypeList list;
    // Only the address matters: it must come back unchanged with the progress call.
    int progressContext = 0;
    list.ReadSkyData(&progressContext);
    // The table has 7000 before 6000 and 55000 in second place, so this ascending result cannot
    // come from the table's order alone.
    EXPECT_EQ(SubIdsInList(list),
              (std::vector<std::int32_t>{1000, 3000, 5000, 5500, 6000, 7000, 55000, 60000}));
    // The guides, then one step per file of the built data folder: the
    // planet data once, the rest star catalogues (bright or faint).
    ASSERT_GE(application.progress.size(), 2U);
    EXPECT_EQ(application.progress[0].first, 6);
    EXPECT_EQ(application.progress[0].second, &progressContext);
    // The number of catalogue files is left open. Steps 7 and 8 may occur any number of times, but
    // step 9 exactly once.
    int planetSteps = 0;
    for (std::size_t i = 1; i < application.progress.size(); ++i) {
        const std::int16_t step = application.progress[i].first;
        planetSteps += step == 9 ? 1 : 0;
        EXPECT_TRUE(step == 9 || step == 7 || step == 8) << step;
    }
    EXPECT_EQ(planetSteps, 1);
}

TEST(LayerTypeListTest, ReadSkyDataSkipsEmptyMakersAndRunsWithoutAnApplication)
{
    std::array<BuiltInLayerTypeMaker, kBuiltInLayerTypeCount> table = kTestBuiltInMakers;
    // Entry 1 is the maker of 55000 and entry 7 that of 6000, so these two ids must be absent from
    // the result and the other six stay in order.
    table.at(1) = nullptr;          // no view hook
    table.at(7) = &MakeNoBuiltIn;   // a maker that makes nothing
    const ScopedGraphicsServices graphics;
    ScopedBuiltInMakers makers(table);
    TSkyLayerTypeList list;
    list.ReadSkyData(nullptr);
    EXPECT_EQ(SubIdsInList(list), (std::vector<std::int32_t>{1000, 3000, 5000, 5500, 7000, 60000}));
}

TEST(LayerTypeListTest, TypesOfEqualSubIdKeepTheOrderInWhichTheyWereAdded)
{
    // Many Milky Way variants (id 2050, sub-id 2010) and custom catalogues of
    // one sub-id among other types: the shell sort alone would reorder them.
    const std::vector<std::int32_t> subIds = {9000, 2010, 12000, 2010, 1000, 12000, 2010, 60000, 2010, 12000,
                                              3000, 2010, 12000, 7000, 2010, 12000, 2010, 5000, 12000, 2010};
    TSkyLayerTypeList list;
    for (std::size_t index = 0; index < subIds.size(); ++index) {
        const std::int32_t id = subIds[index] == 2010 ? 2050 : subIds[index];
        auto type = std::make_unique<TestLayerType>(id, subIds[index]);
        // The name records the place in the input, which makes the order among types of equal
        // sub-id visible after sorting.
        type->name = std::to_string(index).c_str();
        list.AppendLayerType(std::move(type));
    }
    // The types were appended in input order, so one Sort after the whole batch puts them in
    // drawing order.
    list.Sort();
    // Sub-id 1000 was added at index 4 and so comes first. The eight types of 2010 follow in the
    // order they were added, 1, 3, 6, 8, 11, 14, 16 and 19, then 3000 from index 10, and so on up
    // to 60000 from index 7.
    const std::vector<std::string> expected = {"4",  "1",  "3", "6", "8", "11", "14", "16", "19", "10",
                                               "17", "13", "0", "2", "5", "9",  "12", "15", "18", "7"};
    EXPECT_EQ(TypeNamesInList(list), expected);
}

TEST(LayerTypeListTest, AddLayerTypeInsertsByDrawingOrderAndFindsTheFirstOfAnId)
{
    TSkyLayerTypeList list;
    for (const std::int32_t id : {60000, 1000, 10000, 55000}) {
        AddTestType(list, {.id = id, .subId = id});
    }
    // A plug-in type with a new id, and a custom catalogue between the
    // planets and the view hook.
    AddTestType(list, {.id = 4000, .subId = 4000});
    AddTestType(list, {.id = 30000, .subId = 30000});
    EXPECT_EQ(SubIdsInList(list), (std::vector<std::int32_t>{1000, 4000, 10000, 30000, 55000, 60000}));

    // Without the replace flag both types of an id stay; the first in list
    // order is found.
    TestLayerType* earlier = AddTestType(list, {.id = 30000, .subId = 20000}, "earlier");
    EXPECT_EQ(list.Count(), 7);
    EXPECT_EQ(list.FindLayerType(30000), earlier);
    EXPECT_EQ(list.FindLayerType(4000)->subId, 4000);
    EXPECT_EQ(list.FindLayerType(4242), nullptr);
}

TEST(LayerTypeListTest, ReplacingATypeLeavesTheLayersMadeFromItUsable)
{
    // The count of living types is shared by all tests, so only the difference from this starting
    // value is checked.
    const int aliveBefore = TestLayerType::Alive();
    FakeSkyState state;
    // Declared outside the block so that the layer outlives the list and the types the list owns.
    std::unique_ptr<TSkyLayer> layer;
    {
        TSkyLayerTypeList list;
        AddTestType(list, {.id = 1000, .subId = 1000});
        TestLayerType* old = AddTestType(list, {.id = 9000, .subId = 9000, .group = 3, .withOptions = true}, "old");
        // A second type of id 9000 shows that replacing takes out every type of that id, not just
        // the first one found.
        AddTestType(list, {.id = 9000, .subId = 9000}, "second of the id");
        layer = old->CreateLayer(state);
        ASSERT_NE(layer, nullptr);

        auto replacement = std::make_unique<TestLayerType>(LayerSetup{.id = 9000, .subId = 9500});
        TestLayerType* fresh = replacement.get();
        // Types are matched for replacement by id, not by sub-id: the new type has sub-id 9500 and
        // still takes the place of both types with 9000.
        list.AddLayerType(std::move(replacement), true);
        EXPECT_EQ(SubIdsInList(list), (std::vector<std::int32_t>{1000, 9500}));
        EXPECT_EQ(list.FindLayerType(9000), fresh);
        EXPECT_EQ(list.CreateLayers(state).size(), 2U);

        // The old type is out of the list but alive: the layer still reads
        // and writes it.
        EXPECT_EQ(TestLayerType::Alive() - aliveBefore, 4);
        layer->options->shown = true;
        layer->SyncOptions();
        EXPECT_TRUE(old->currentOptions->shown);
        LPascalString255 name;
        layer->layerType->GetName(name);
        EXPECT_EQ(name.Text(), "old");
    }
    // The replaced types are freed together with the list, so nothing is left over once the block
    // ends.
    EXPECT_EQ(TestLayerType::Alive(), aliveBefore);
    // The layer's type is already gone here, so destroying a layer must not touch layerType.
    layer.reset();
}

TEST(LayerTypeListTest, CreateLayersSkipsTypesWithoutALayerAndKeepsListOrder)
{
    TSkyLayerTypeList list;
    AddTestType(list, {.id = 60000, .subId = 60000});
    // This type makes no layer. It must leave no null entry behind, so two layers come from three
    // types.
    AddTestType(list, {.id = 55000, .subId = 55000, .makesLayer = false});
    AddTestType(list, {.id = 1000, .subId = 1000});
    FakeSkyState state;
    const std::vector<std::unique_ptr<TSkyLayer>> layers = list.CreateLayers(state);
    ASSERT_EQ(layers.size(), 2U);
    EXPECT_EQ(layers[0]->id, 1000);
    EXPECT_EQ(layers[1]->id, 60000);
    EXPECT_EQ(layers[1]->skyState, &state);
    // Each layer points back to the type in the list that made it, which is how it reaches the
    // type's options later.
    EXPECT_EQ(layers[1]->layerType, list.FindLayerType(60000));
}

TEST(LayerTypeListTest, OptionSetsAreGivenByGroupAndCopiedBetweenCurrentAndDefaults)
{
    TestLayerType stars({.id = 9000, .subId = 9000, .group = 3, .withOptions = true});
    TestLayerType viewHook({.id = 55000, .subId = 55000, .group = 2});
    // Group 0 matches a type of any group, and another number matches only the type's own group. A
    // type without sets answers null even when its group matches, as the last row shows.
    const struct {
        const TestLayerType* type;
        std::uint8_t group;
        bool givesSets;
    } cases[] = {
        {&stars, 0, true}, {&stars, 3, true}, {&stars, 1, false}, {&viewHook, 0, false}, {&viewHook, 2, false},
    };
    for (const auto& c : cases) {
        // Start from sets that are not the answer, to see the nulls written.
        TOptionSet* current = stars.defaultOptions.get();
        TOptionSet* defaults = stars.currentOptions.get();
        // The two pointers go in swapped, so a call that left them alone would fail in the rows
        // that give sets as well.
        c.type->GetOptionSets(c.group, current, defaults);
        EXPECT_EQ(current, c.givesSets ? stars.currentOptions.get() : nullptr) << c.type->id << " " << int(c.group);
        EXPECT_EQ(defaults, c.givesSets ? stars.defaultOptions.get() : nullptr) << c.type->id << " " << int(c.group);
    }

    // The two sets start with different colours and a third is used for the way back, so each
    // check shows which set was the source: ApplyDefaults copies defaults to current,
    // StoreDefaults current to defaults.
    stars.defaultOptions->colour = {1, 2, 3};
    stars.currentOptions->colour = {4, 5, 6};
    stars.ApplyDefaults();
    EXPECT_EQ(stars.currentOptions->colour, (TRGBColour{1, 2, 3}));
    stars.currentOptions->colour = {7, 8, 9};
    stars.StoreDefaults();
    EXPECT_EQ(stars.defaultOptions->colour, (TRGBColour{7, 8, 9}));

    // A type without sets ignores both.
    viewHook.ApplyDefaults();
    viewHook.StoreDefaults();
    EXPECT_EQ(viewHook.currentOptions, nullptr);
}

// A menu bar of eight empty menus, so that the last is the options menu.
class LayerOptionsMenuTest : public ::testing::Test {
protected:
    LayerOptionsMenuTest()
    {
        std::vector<platform::MenuItem> top;
        // The loop includes kOptionsMenuId itself, so the menu at that index is also the last one,
        // and OptionsMenu() relies on this.
        for (int index = 0; index <= kOptionsMenuId; ++index) {
            // The menu reference is kept as well as put in the bar, so that the tests can see what
            // BuildOptionsMenu adds to it.
            menus_.push_back(platform::Menu::Create());
            top.push_back(menu_items::Opening("Menu " + std::to_string(index), menus_.back()));
        }
        registry_ = std::make_unique<LMenuBarRegistry>(menu_items::MenuOf(top));
    }
    // The registry goes first and the program's menu bar is cleared after it, so that the next
    // test starts without this one's menus.
    ~LayerOptionsMenuTest() override
    {
        registry_.reset();
        platform::SetProgramMenuBar(nullptr);
    }

    const platform::Menu& OptionsMenu() const { return *menus_.back(); }

    ProgramResources resources_;
    std::vector<platform::MenuRef> menus_;
    std::unique_ptr<LMenuBarRegistry> registry_;
};

TEST_F(LayerOptionsMenuTest, WithoutItemsTheMenuHoldsOnlyAGrayedNoData)
{
    TSkyLayerTypeList list;
    // Having an option set is not enough for a menu item: without an options command the type adds
    // none.
    AddTestType(list, {.id = 1000, .subId = 1000, .withOptions = true});
    list.BuildOptionsMenu();
    ASSERT_EQ(OptionsMenu().Count(), 1);
    EXPECT_EQ(OptionsMenu().Item(0)->text, "<no data>");
    // The state is a set of bits, so the grayed bit is masked out instead of comparing the whole
    // value.
    EXPECT_NE(OptionsMenu().Item(0)->state & platform::kMenuItemGrayed, 0);
}

TEST_F(LayerOptionsMenuTest, TypesWithItemsAddNameAndCommandInListOrderAndTogglersWhenThereIsAPalette)
{
    // Both passes use the same fixture menus, and the items must be the same with or without a
    // palette.
    for (const bool withPalette : {false, true}) {
        SCOPED_TRACE(withPalette);
        std::unique_ptr<FakeTogglerPalette> palette;
        if (withPalette) {
            palette = std::make_unique<FakeTogglerPalette>();
        }
        // Items from the first pass would otherwise still be there and spoil the count of 2. Index
        // 0 is removed each time because the rest move up.
        while (OptionsMenu().Count() > 0) {
            menus_.back()->Remove(0);
        }
        TSkyLayerTypeList list;
        TestLayerType* messier = AddTestType(list, {.id = 7500, .subId = 7500, .optionsCommand = 5205}, "Messier");
        TestLayerType* background = AddTestType(list, {.id = 1000, .subId = 1000}, "Background");
        TestLayerType* stars = AddTestType(list, {.id = 9000, .subId = 9000, .optionsCommand = 5201}, "Stars");
        list.BuildOptionsMenu();

        ASSERT_EQ(OptionsMenu().Count(), 2);
        EXPECT_EQ(OptionsMenu().Item(0)->text, "Messier");
        EXPECT_EQ(OptionsMenu().Item(0)->command, 5205);
        EXPECT_EQ(OptionsMenu().Item(1)->text, "Stars");
        EXPECT_EQ(OptionsMenu().Item(1)->command, 5201);
        // The background is asked first, as its sub-id is lowest, and gets position 1000 but adds
        // no item. Messier is therefore given 1000 again, and only after its item does the
        // position move on to 1001 for the stars.
        EXPECT_EQ(background->positionsGiven, (std::vector<std::int16_t>{1000}));
        EXPECT_EQ(messier->positionsGiven, (std::vector<std::int16_t>{1000}));
        EXPECT_EQ(stars->positionsGiven, (std::vector<std::int16_t>{1001}));
        if (palette != nullptr) {
            const std::uint32_t code = RecordingOptionSet::kTag;
            // The palette gets a button only for types that added a menu item, with the same name
            // and command and with the tag of the type's option set.
            EXPECT_EQ(palette->buttons, (std::vector<FakeTogglerPalette::Button>{
                                            {"Messier", 5205, code, false}, {"Stars", 5201, code, false}}));
        }
    }
}

TEST_F(LayerOptionsMenuTest, WithoutAnOptionsMenuBuildingFailsAsAMissingObject)
{
    // Without the registry there is no options menu to find, and the failure must be reported as
    // kCodeNilObject.
    registry_.reset();
    TSkyLayerTypeList list;
    EXPECT_EQ(CodeOf([&] { list.BuildOptionsMenu(); }), platform::kCodeNilObject);
}

TEST(LayerFindCategoryTest, CategoriesShowAsWrittenAndTakeTheirItemNumbers)
{
    // The menu already holds one item, so the first category added becomes number 2.
    const platform::MenuRef kinds = menu_items::MenuOf({menu_items::Plain("most any object", 0)});
    // In the Toolbox's AppendMenu text a slash sets a command key, an opening parenthesis disables
    // the item and a leading hyphen makes a dividing line. These names check that a category is
    // added as plain text instead.
    TestLayerType slash({.id = 1, .subId = 1, .findCategory = "A/B"});
    TestLayerType none({.id = 2, .subId = 2});
    TestLayerType paren({.id = 3, .subId = 3, .findCategory = "C("});
    TestLayerType dash({.id = 4, .subId = 4, .findCategory = "-"});
    for (TestLayerType* type : {&slash, &none, &paren, &dash}) {
        // A type without a category adds nothing and keeps kNoFindCategory. The numbering does not
        // skip for it, so the next type gets 3.
        type->AddFindCategory(*kinds);
    }
    ASSERT_EQ(platform::CountMItems(kinds.get()), 4);
    EXPECT_EQ(slash.findMenuItem, 2);
    EXPECT_EQ(none.findMenuItem, TSkyLayerType::kNoFindCategory);
    EXPECT_EQ(paren.findMenuItem, 3);
    EXPECT_EQ(dash.findMenuItem, 4);
    EXPECT_EQ(platform::GetMenuItemText(kinds.get(), 2), "A/B");
    EXPECT_EQ(platform::GetMenuItemText(kinds.get(), 3), "C(");
    EXPECT_EQ(platform::GetMenuItemText(kinds.get(), 4), "-");
    // Item() counts from 0 while the menu item numbers count from 1: Item(3) is the "-" at number
    // 4 and Item(2) the "C(" at number 3.
    EXPECT_FALSE(kinds->Item(3)->separator);
    EXPECT_EQ(kinds->Item(2)->state & platform::kMenuItemGrayed, 0);
}

TEST(LayerFindCategoryTest, IsFindCategoryTakesAllKindsOrTheTypesOwnItem)
{
    TestLayerType type(9000, 9000);
    const struct {
        std::int16_t findMenuItem;
        std::int16_t kindChosen;
        bool expected;
    } cases[] = {
        {3, TFinderInterface::kAllKindsItem, true},
        {3, 3, true},
        {3, 2, false},
        {TSkyLayerType::kNoFindCategory, TFinderInterface::kAllKindsItem, false},
        {TSkyLayerType::kNoFindCategory, 3, false},
    };
    for (const auto& c : cases) {
        type.findMenuItem = c.findMenuItem;
        EXPECT_EQ(type.IsFindCategory(FakeFinder(c.kindChosen)), c.expected) << c.findMenuItem << " " << c.kindChosen;
    }
}

} // namespace
