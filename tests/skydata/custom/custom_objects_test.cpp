/*
 * Checks how custom catalogues behave apart from their drawing: numbering, refusal of ids, menu
 * commands, name search, selections and stored option sets. Most tests write a catalogue file,
 * read it into the fixture's layer type list and find the resulting type by its id. The number a
 * catalogue gets on reading sets it apart from the others and goes with its command, 5220 for the
 * first and 5221 for the second. Selections and option sets are written to streams in memory and
 * read back, and the bytes themselves are checked where their order matters. Commands and the
 * reading of selections depend on the installed type list, which two tests take away on purpose.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/commands/menu_bar_registry.h"
#include "framework/io/handle_stream.h"
#include "framework/io/memory_stream.h"
#include "framework/ports/program_values.h"
#include "framework/windows/window.h"
#include "platform/error_codes.h"
#include "platform/menu_model.h"
#include "platform/toolbox_menus.h"
#include "skydata/custom/custom_objects_options.h"
#include "tests/skydata/custom/custom_catalogue_fixture.h"
#include "tests/skydata/option_record.h"
#include "tests/support/code_of.h"
#include "tests/support/layer_fakes.h"
#include "tests/support/menu_items.h"
#include "tests/support/sky_fakes.h"

namespace {

// The id goes into both fields, so a test can look a type up by it and expect the same value as
// its subId.
datawriter::CustomCatalogueHeader CustomHeaderWithId(std::int32_t id, const std::string& name)
{
    datawriter::CustomCatalogueHeader header = datawriter::CustomFixtureHeader();
    header.layerId = id;
    header.layerSubId = id;
    header.name = name;
    return header;
}

std::vector<std::uint8_t> CustomSelectionRecord(const TSkyObjectSelection& selection)
{
    LHandleStream stream;
    selection.Write(stream);
    return CustomStreamBytes(stream);
}

// The fixture's object that a name search finds first.
std::unique_ptr<TCustomObjectSelection> CustomFound(TCustomCatalogue& catalogue, const std::string& text)
{
    // The search keeps its place between calls. Starting over makes each lookup independent of the
    // ones before.
    catalogue.ResetFind();
    FakeFinder finder(TFinderInterface::kAllKindsItem, text);
    std::unique_ptr<TSkyObjectSelection> found = catalogue.FindNextByName(finder);
    auto* object = dynamic_cast<TCustomObjectSelection*>(found.get());
    EXPECT_NE(object, nullptr) << text;
    // The object is handed on under its derived type. Ownership is given up here so that only the
    // returned pointer deletes it; the cast comes first because it needs the object still held.
    found.release();
    return std::unique_ptr<TCustomObjectSelection>(object);
}

using CustomObjectsTest = CustomCatalogueFixture;

TEST_F(CustomObjectsTest, CatalogueNumbersFollowTheOrderOfReadingUpToFifty)
{
    // Ids run from 8000 to 8050, one file more than the fifty that are accepted.
    for (std::int32_t n = 0; n < 51; ++n) {
        Read(WriteCatalogue(CustomHeaderWithId(8000 + n, "Set " + std::to_string(n)),
                            "Set " + std::to_string(n) + ".ssd", false));
    }
    for (std::int32_t n = 0; n < 50; ++n) {
        const TCustomObjectsLayerType* type = FindCustomLayerType(8000 + n);
        ASSERT_NE(type, nullptr) << n;
        // Numbers count up in reading order: the file with id 8000 gets the first number and 8049
        // the first plus 49.
        EXPECT_EQ(type->catalogueNumber, kFirstCustomCatalogueNumber + n);
        EXPECT_EQ(type->kind, 2006);
        EXPECT_EQ(type->group, 3);
        EXPECT_EQ(type->subId, 8000 + n);
    }
    EXPECT_EQ(FindCustomLayerType(8050), nullptr) << "the 51st file is not read";
}

TEST_F(CustomObjectsTest, FilesWithTheIdOfAnotherLayerTypeAreClosed)
{
    Read(WriteCatalogue(CustomHeaderWithId(7700, "First"), "First.ssd"));
    // Of two files with one id the earlier stays, which the name check below confirms.
    Read(WriteCatalogue(CustomHeaderWithId(7700, "Second"), "Second.ssd"));
    // The built-in ids are refused even before their types exist.
    for (const std::int32_t id : {1000, 2000, 2050, 3000, 5000, 5500, 6000, 7000, 7500, 9000, 10000, 55000, 60000}) {
        Read(WriteCatalogue(CustomHeaderWithId(id, "Built-in"), "Built-in " + std::to_string(id) + ".ssd"));
        EXPECT_EQ(list_.FindLayerType(id), nullptr) << id;
    }
    ASSERT_EQ(list_.Count(), 1);
    LPascalString255 name;
    // Positions in the list count from 1, so with a single type this is the first and last one.
    list_.TypeAt(1)->GetName(name);
    EXPECT_EQ(std::string(name.Text()), "First");
    // The next file still takes the next number.
    Read(WriteCatalogue(CustomHeaderWithId(7701, "Third"), "Third.ssd"));
    // Fourteen files were refused in between, the second 7700 and thirteen built-in ids, and still
    // this one gets the first number plus 1. Only an accepted file uses up a number.
    EXPECT_EQ(FindCustomLayerType(7701)->catalogueNumber, kFirstCustomCatalogueNumber + 1);
}

TEST_F(CustomObjectsTest, TheSecondCatalogueAnswersItsOwnCommandOnly)
{
    Read(WriteCatalogue(CustomHeaderWithId(7700, "First"), "First.ssd"));
    Read(WriteCatalogue(CustomHeaderWithId(7701, "Second"), "Second.ssd"));
    TOptionSet& first = *FindCustomLayerType(7700)->currentOptions;
    TOptionSet& second = *FindCustomLayerType(7701)->currentOptions;
    // The command toggles, so the checks below hold only if both sets start hidden.
    ASSERT_FALSE(first.shown || second.shown);
    bool enabled = false;
    bool usesMark = false;
    // Starts at 1, so the 0 expected after the call must have been written by it.
    std::uint16_t mark = 1;
    LPascalString255 text;
    second.FindCommandStatus(5221, nullptr, enabled, usesMark, mark, text);
    EXPECT_TRUE(enabled && usesMark);
    EXPECT_EQ(mark, 0);
    // The flag is still true from the call before, so a set that is asked about another's command
    // has to clear it, not just leave it alone.
    first.FindCommandStatus(5221, nullptr, enabled, usesMark, mark, text);
    EXPECT_FALSE(enabled);

    // The result tells whether the set took the command. The first catalogue owns 5220 and must
    // pass 5221 on.
    EXPECT_FALSE(first.ObeyCommand(5221, nullptr));
    EXPECT_TRUE(second.ObeyCommand(5221, nullptr));
    EXPECT_TRUE(second.shown);
    EXPECT_FALSE(first.shown);
    second.FindCommandStatus(5221, nullptr, enabled, usesMark, mark, text);
    EXPECT_EQ(mark, LWindow::kCheckMark);

    // With a sky state the command is an undoable action.
    FakeLayerActions actions;
    FakeSkyState state;
    // The set is shown by now, so this toggle is recorded as hiding and its undo text says so. The
    // calls without a state changed the set with no action to undo.
    EXPECT_TRUE(second.ObeyCommand(5221, &state));
    ASSERT_EQ(actions.made.size(), 1U);
    EXPECT_EQ(actions.made[0].item, TCustomObjectsOptions::kHideObjectsItem);
    LPascalString255 redo;
    LPascalString255 undo;
    state.actions.back()->GetDescription(redo, undo);
    EXPECT_EQ(std::string(undo.Text()), "Undo Hide Objects");

    // Without the layer types the command is not the set's.
    platform::Installed<TSkyLayerTypeList>::Install(nullptr);
    // A set knows its command only through the installed list, so without one it refuses even its
    // own.
    EXPECT_FALSE(second.ObeyCommand(5221, nullptr));
    second.FindCommandStatus(5221, nullptr, enabled, usesMark, mark, text);
    EXPECT_FALSE(enabled);
}

TEST_F(CustomObjectsTest, EachCatalogueHasItsMenuItemTogglerButtonAndFindCategory)
{
    std::vector<platform::MenuRef> menus;
    std::vector<platform::MenuItem> top;
    // Menus are made up to and including the index kOptionsMenuId, so the last one created is the
    // options menu.
    for (int index = 0; index <= kOptionsMenuId; ++index) {
        menus.push_back(platform::Menu::Create());
        top.push_back(menu_items::Opening("Menu " + std::to_string(index), menus.back()));
    }
    auto registry = std::make_unique<LMenuBarRegistry>(menu_items::MenuOf(top));
    // In place before the files are read and the menu is built, so that it sees each button being
    // added.
    FakeTogglerPalette palette;
    Read(WriteCatalogue(CustomHeaderWithId(7700, "First"), "First.ssd"));
    Read(WriteCatalogue(CustomHeaderWithId(7701, "A name longer than thirty-one characters"), "Second.ssd"));
    list_.BuildOptionsMenu();
    const platform::Menu& options = *menus.back();
    ASSERT_EQ(options.Count(), 2);
    EXPECT_EQ(options.Item(0)->text, "First");
    EXPECT_EQ(options.Item(0)->command, 5220);
    // Names are cut to 31 characters, here just after the c of "characters". The button below
    // carries the same shortened text.
    EXPECT_EQ(options.Item(1)->text, "A name longer than thirty-one c");
    EXPECT_EQ(options.Item(1)->command, 5221);
    EXPECT_EQ(palette.buttons, (std::vector<FakeTogglerPalette::Button>{
                                   {"First", 5220, 7700, true}, {"A name longer than thirty-one c", 5221, 7701, true}}));
    // The registry goes first, then the program's menu bar is cleared, so later tests do not meet
    // these menus.
    registry.reset();
    platform::SetProgramMenuBar(nullptr);

    const platform::MenuRef kinds = menu_items::MenuOf({menu_items::Plain("All", 0)});
    TCustomObjectsLayerType& first = *FindCustomLayerType(7700);
    first.AddFindCategory(*kinds);
    // Items count from 1 and "All" is already there, so the category is added as item 2. That
    // number is what a finder must carry to search this catalogue.
    EXPECT_EQ(first.findMenuItem, 2);
    EXPECT_EQ(platform::GetMenuItemText(kinds.get(), 2), "First");
    // The layer finds through its catalogue only for its own category.
    FakeSkyState state;
    const std::unique_ptr<TSkyLayer> layer = first.CreateLayer(state);
    EXPECT_TRUE(layer->HasSkyObjects());
    layer->ResetObjectIterator();
    FakeFinder own(2, "andromeda");
    EXPECT_NE(layer->NextObject(own), nullptr);
    FakeFinder other(3, "andromeda");
    // Started over, so that finding nothing is due to the other category and not to an iterator
    // already past the match.
    layer->ResetObjectIterator();
    EXPECT_EQ(layer->NextObject(other), nullptr);
}

TEST_F(CustomObjectsTest, SelectionsRoundTripInTheRecordsStreamOrder)
{
    TCustomCatalogue& catalogue = ReadFixture();
    const std::unique_ptr<TCustomObjectSelection> m31 = CustomFound(catalogue, "andromeda");
    ASSERT_TRUE(m31);
    EXPECT_EQ(m31->kind, 2006);
    EXPECT_EQ(m31->layerId, 7700);
    EXPECT_EQ(m31->drawOrder, 9500) << "never before the stars";

    const std::vector<std::uint8_t> bytes = CustomSelectionRecord(*m31);
    // A four-byte class tag leads and the object record ends the data. Whatever lies between is
    // not compared here.
    ASSERT_GE(bytes.size(), 4 + CustomObjectRecord::kSize);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "USel");
    const auto& record = m31->Record().bytes;
    // In memory the name offset comes right after the direction; in the stream it comes last. The
    // pieces are 12 + 2 + 4 + 2 + 4 = 24 bytes, and mixing up the two orders would still give the
    // right length.
    std::vector<std::uint8_t> expected(record.begin(), record.begin() + 12);   // direction
    expected.insert(expected.end(), record.begin() + 22, record.begin() + 24);  // magnitude
    expected.insert(expected.end(), record.begin() + 16, record.begin() + 20);  // number
    expected.insert(expected.end(), record.begin() + 20, record.begin() + 22);  // category, symbol
    expected.insert(expected.end(), record.begin() + 12, record.begin() + 16);  // name offset
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - 24, bytes.end()), expected);

    // The stream takes a pointer to writable bytes, so it gets a copy and the original stays
    // constant.
    std::vector<std::uint8_t> copy = bytes;
    LMemoryStream stream(copy.data(), static_cast<std::int32_t>(copy.size()));
    const std::unique_ptr<TSkyObjectSelection> read = ReadSkyObjectSelection(stream);
    auto* object = dynamic_cast<TCustomObjectSelection*>(read.get());
    ASSERT_NE(object, nullptr);
    // Reading has to put the fields back into their order in memory, so the whole record matches
    // byte for byte.
    EXPECT_EQ(object->Record().bytes, record);
    EXPECT_TRUE(object->IsSame(*m31));
    EXPECT_TRUE(m31->Clone()->IsSame(*m31));
    EXPECT_FALSE(object->IsSame(*CustomFound(catalogue, "twin one")));
}

TEST_F(CustomObjectsTest, SelectionTexts)
{
    TCustomCatalogue& catalogue = ReadFixture();
    FakeSkyState state;
    // The first two searches reach one object by different names, and both must give its main
    // name. The faint patch has no magnitude, reported as -9999.0.
    const struct {
        const char* search;
        const char* name;
        const char* kind;
        double magnitude;
        const char* extra;
    } cases[] = {
        {"andromeda", "Andromeda Galaxy", "Galaxy", 3.40, "https://example.org/andromeda"},
        {"NGC 224", "Andromeda Galaxy", "Galaxy", 3.40, "https://example.org/andromeda"},
        {"faint patch", "Faint Patch", "Nebula", -9999.0, ""},
        {"test star", "Test Star", "Star", 6.0, ""},
        {"twin two", "Twin Two", "Open cluster", 11.0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.search);
        const std::unique_ptr<TCustomObjectSelection> found = CustomFound(catalogue, c.search);
        ASSERT_TRUE(found);
        LPascalString255 text;
        found->GetName(text, state);
        EXPECT_EQ(std::string(text.Text()), c.name);
        found->GetKindName(text);
        EXPECT_EQ(std::string(text.Text()), c.kind);
        EXPECT_DOUBLE_EQ(found->GetMagnitude(state), c.magnitude);
        found->GetExtraText(text);
        EXPECT_EQ(std::string(text.Text()), c.extra);
        EXPECT_EQ(found->HasExtraText(), std::string(c.extra).size() != 0);
        // The web address is the object's own, as the base selection never
        // has one.
        LPascalString255 address("left over");
        // The text starts out filled, so when there is no address the call must both return false
        // and empty it.
        EXPECT_EQ(found->GetOwnWebAddress(address), std::string(c.extra).size() != 0);
        EXPECT_EQ(std::string(address.Text()), c.extra);
        // Naming the base class bypasses the override and asks the base version directly.
        EXPECT_FALSE(found->TSkyObjectSelection::GetOwnWebAddress(address));
    }
}

TEST_F(CustomObjectsTest, ASelectionOfAMissingCatalogueThrowsAfterItsRecord)
{
    TCustomCatalogue& catalogue = ReadFixture();
    std::vector<std::uint8_t> bytes = CustomSelectionRecord(*CustomFound(catalogue, "andromeda"));
    const std::size_t recordEnd = bytes.size();
    // Four bytes follow the record, so reading too far would show in the stream's position instead
    // of just meeting the end.
    bytes.insert(bytes.end(), {'N', 'e', 'x', 't'});
    TSkyLayerTypeList empty;
    // An empty list stands for a program that lacks the catalogue which the selection belongs to.
    platform::Installed<TSkyLayerTypeList>::Install(&empty);
    LMemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    EXPECT_EQ(CodeOf([&] { ReadSkyObjectSelection(stream); }),
              static_cast<std::int32_t>(platform::kCodeTransferFailed));
    // The whole record is consumed before the error is thrown, so a reader that catches it stands
    // at the start of whatever comes next.
    EXPECT_EQ(stream.GetMarker(), static_cast<std::int32_t>(recordEnd));
    // Put back before the empty list goes out of scope. It also makes sure that the cut record
    // below fails for its length and not for a missing catalogue.
    platform::Installed<TSkyLayerTypeList>::Install(&list_);

    // A record cut short is refused as damaged.
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(recordEnd) - 1);
    // One byte short is enough, and the error code differs from that of a missing catalogue, so a
    // caller can tell the two apart.
    LMemoryStream cutStream(cut.data(), static_cast<std::int32_t>(cut.size()));
    EXPECT_EQ(CodeOf([&] { ReadSkyObjectSelection(cutStream); }), static_cast<std::int32_t>(platform::kCodeAssertion));
}

TEST_F(CustomObjectsTest, OptionRecordsOfEachVersion)
{
    ReadFixture();
    TCustomObjectsOptions set(7700, *FindCustomLayerType(7700));
    set.SetDefaults();
    set.labelsShown = true;
    set.limitByMagnitude = false;
    set.brightness = 0x8000;
    set.labelCount = 25;
    // Version 6 has no place for the number of labels, so the default of 10 comes back instead of
    // 25. From version 7 on the stored number returns.
    const struct {
        std::int32_t version;
        std::int16_t labels;
    } cases[] = {{6, 10}, {7, 25}, {8, 25}, {kCurrentStreamVersion, 25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        const auto read = ReadBackRecord<TCustomObjectsOptions>(set, c.version);
        EXPECT_TRUE(read->labelsShown);
        EXPECT_FALSE(read->limitByMagnitude);
        EXPECT_EQ(read->brightness, 0x8000);
        EXPECT_EQ(read->labelCount, c.labels);
        EXPECT_EQ(read->id, 7700);
        EXPECT_EQ(read->tag, TCustomObjectsOptions::kClassId);
        EXPECT_EQ(read->group, 3);
        LPascalString255 name;
        read->GetName(name);
        EXPECT_EQ(std::string(name.Text()), "Test Objects") << "named by its layer type";
    }
    // Version 7 alone carries three zero words before the number of labels.
    LHandleStream seven;
    set.Write(seven, 7);
    const std::vector<std::uint8_t> bytes = CustomStreamBytes(seven);
    // The last eight bytes are three two-byte zeros and then 25, high byte first. A reader that
    // missed the zeros in version 7 would take 0 for the number of labels.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - 8, bytes.end()),
              (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 0, 25}));
}

TEST_F(CustomObjectsTest, OptionRecordsAreHeldToTheirRangesAndDefaults)
{
    ReadFixture();
    const TCustomObjectsLayerType& type = *FindCustomLayerType(7700);
    // Brightness is held to 0 to 0x10000 and labels to 1 to 80, both ends included. So -5 becomes
    // 0, 0x20000 becomes 0x10000, 81 labels become 80 and -3 become 1. The two are limited
    // separately: in the last case 0x4000 passes unchanged.
    const struct {
        std::int32_t brightness;
        std::int16_t labels;
        std::int32_t readBrightness;
        std::int16_t readLabels;
    } cases[] = {
        {-5, 0, 0, 1}, {0x10000, 80, 0x10000, 80}, {0x20000, 81, 0x10000, 80}, {0x4000, -3, 0x4000, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.brightness);
        TCustomObjectsOptions set(7700, type);
        set.SetDefaults();
        // Out-of-range values can be put straight into the fields. It is the trip through the
        // stream that brings them into range.
        set.brightness = c.brightness;
        set.labelCount = c.labels;
        const auto read = ReadBackRecord<TCustomObjectsOptions>(set, kCurrentStreamVersion);
        EXPECT_EQ(read->brightness, c.readBrightness);
        EXPECT_EQ(read->labelCount, c.readLabels);
    }

    TCustomObjectsOptions set(7700, type);
    set.SetDefaults();
    EXPECT_FALSE(set.shown || set.labelsShown || set.lessDetailWhileScrolling);
    EXPECT_TRUE(set.limitByMagnitude);
    EXPECT_EQ(set.brightness, 0x10000);
    EXPECT_EQ(set.labelCount, 10);
    EXPECT_EQ(set.colour, (TRGBColour{0xCCCC, 0xCCCC, 0xCCCC}));
    // Made with another id on purpose: CopyFrom takes over the id as well, so the copy ends as
    // 7700 and counts as the same set.
    TCustomObjectsOptions copy(7701, type);
    set.labelCount = 33;
    set.brightness = 0x1234;
    set.limitByMagnitude = false;
    copy.CopyFrom(set);
    EXPECT_EQ(copy.id, 7700);
    EXPECT_EQ(copy.labelCount, 33);
    EXPECT_EQ(copy.brightness, 0x1234);
    EXPECT_FALSE(copy.limitByMagnitude);
    EXPECT_TRUE(copy.IsSameSet(set));
}

} // namespace
