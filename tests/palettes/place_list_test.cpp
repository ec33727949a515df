/*
 * Checks how place lists load, show, edit and store their items, from damaged bytes through the
 * built-in city table to the tree of regions, groups and places. Each test fills the location
 * database with exact bytes, builds a list over it, acts on the list or its buttons, and compares
 * records, rows, notes and the stored item. Rows are numbered from 1, with 0 for no row, while
 * Records() and Rows() are indexed from 0. Most checks on storing delete or switch the list first,
 * so that a write made at that moment would be seen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "astro/event_sound_ids.h"
#include "framework/io/resource_holder.h"
#include "palettes/add_location_dialog.h"
#include "palettes/location_messages.h"
#include "platform/memory.h"
#include "tests/palettes/place_list_fixture.h"

namespace {

constexpr std::int16_t kMarsListId = 10400;
// The message number the alert hook receives when a list could not be read whole.
constexpr std::int16_t kListUnreadableNote = 8;

class PlaceList : public PlaceListFixture {};

// A record with one field replaced, its 64 bytes.
std::vector<std::uint8_t> DamagedCityBytes(std::size_t offset, const std::vector<std::uint8_t>& field)
{
    // The other fields hold values a list accepts, so only the replaced one can be the cause of a
    // refusal.
    std::vector<std::uint8_t> bytes = CityRecordBytes({"Damaged", 1, false, 10.0, 20.0, 0});
    // Overwrites in place without a range check: offset plus the field's size must stay within 64.
    // Level is at 26, has-children at 28, longitude at 32, latitude at 40 and zone at 56.
    std::copy(field.begin(), field.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    return bytes;
}

// Four bytes, highest first: 1000000000 is 0x3B9ACA00 and gives 3B 9A CA 00. Only the low 32 bits
// of the value are used.
std::vector<std::uint8_t> Big32(std::int64_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    return {static_cast<std::uint8_t>(bits >> 24), static_cast<std::uint8_t>(bits >> 16),
            static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits)};
}

// Eight bytes as the records hold a double; NaN and infinity pass through as well, which the
// damage cases need.
std::vector<std::uint8_t> BigDouble(double value)
{
    platform::BigEndianWriter out;
    out.PutDouble(value);
    return out.Take();
}

// Every damaged item shows the note and keeps the records before the
// damage; none reads past its item, whether the item is still in the
// memory it was written to or read from the saved file, where the next
// item's records follow its bytes.
TEST_F(PlaceList, DamagedItemsShowTheNoteAndKeepTheRecordsBeforeTheDamage)
{
    const std::vector<std::uint8_t> good = CityRecordBytes({"Good", 1, false, 1.0, 2.0, 3600});
    const std::vector<std::uint8_t> goodPoint = SpacePointBytes({"Point", 0, false, 1.0, 2.0, 3});
    // The field kept is the number of records that must survive, and noted says whether the note
    // must show; what names the case in a failure.
    struct Case {
        const char* what;
        bool fixedList;
        std::vector<std::uint8_t> item;
        std::size_t kept;
        bool noted;
    };
    // A wrong version or a negative count keeps nothing, while a count too large keeps the records
    // that fit: 3 claimed over two records ends at byte 8 + 2 * 64 = 136, where the third would
    // begin. At 0x7FFFFFFF the count times 64 no longer fits in 32 bits. For a damaged field the
    // sound record before it stays and the damaged one is dropped; 2.0 rad is such a field, as a
    // latitude ends at about 1.571. The unterminated name is the one case repaired without a note.
    const std::vector<Case> cases = {
        {"a fixed item read by a surface list", false, PlaceItemBytes(TFixedPlaceList::kVersion, 1, goodPoint), 0,
         true},
        {"a surface item read by the fixed list", true, PlaceItemBytes(TPlaceNameList::kVersion, 1, good), 0, true},
        {"count -1", false, PlaceItemBytes(TPlaceNameList::kVersion, -1, good), 0, true},
        {"count one beyond the item", false, PlaceItemBytes(TPlaceNameList::kVersion, 3, Concatenated({good, good})), 2,
         true},
        {"count 0x7FFFFFFF", false, PlaceItemBytes(TPlaceNameList::kVersion, 0x7FFFFFFF, good), 1, true},
        {"a fixed count beyond the item", true, PlaceItemBytes(TFixedPlaceList::kVersion, 2, goodPoint), 1, true},
        {"level 3", false, PlaceItemBytes(TPlaceNameList::kVersion, 2, Concatenated({good, DamagedCityBytes(26, {0, 3})})),
         1, true},
        {"has-children 2", false,
         PlaceItemBytes(TPlaceNameList::kVersion, 2, Concatenated({good, DamagedCityBytes(28, {0, 2})})), 1, true},
        {"a NaN longitude", false,
         PlaceItemBytes(TPlaceNameList::kVersion, 2,
                        Concatenated({good, DamagedCityBytes(32, BigDouble(std::numeric_limits<double>::quiet_NaN()))})),
         1, true},
        {"latitude 2.0 rad", false,
         PlaceItemBytes(TPlaceNameList::kVersion, 2, Concatenated({good, DamagedCityBytes(40, BigDouble(2.0))})), 1,
         true},
        {"zone 10^9", false,
         PlaceItemBytes(TPlaceNameList::kVersion, 2, Concatenated({good, DamagedCityBytes(56, Big32(1000000000))})), 1,
         true},
        {"an infinite fixed point", true,
         PlaceItemBytes(TFixedPlaceList::kVersion, 1,
                        [&] {
                            // Copied so that goodPoint stays whole for the other cases. Offset 38
                            // is the second coordinate: 30 bytes of name, level and has-children,
                            // then 8 for the first.
                            std::vector<std::uint8_t> bytes = goodPoint;
                            const auto inf = BigDouble(std::numeric_limits<double>::infinity());
                            std::copy(inf.begin(), inf.end(), bytes.begin() + 38);
                            return bytes;
                        }()),
         0, true},
        {"a head shorter than its 8 bytes", false, {'C', 'i', 't', 'y', 0, 0}, 0, true},
        {"a name without its zero (taken, cut to 25 bytes)", false,
         PlaceItemBytes(TPlaceNameList::kVersion, 1,
                        CityRecordBytes({std::string(26, 'N'), 1, false, 0.0, 0.0, 0})),
         1, false},
    };
    // A list of the Mars surface follows each damaged item in the file.
    const std::vector<std::uint8_t> following = CityItemBytes({{"Olympus Mons", 0, false, -134.0, 18.65, 0}});
    // Puts the application on duty; without this no note would be shown and the noted cases would
    // fail.
    LCommander::SwitchTarget(app_.get());
    for (const bool saved : {false, true}) {
        for (const Case& entry : cases) {
            SCOPED_TRACE(std::string(entry.what) + (saved ? ", saved" : ", in memory"));
            // Removes what the previous case saved, so that each database starts empty. On the
            // first round there is no file, which remove reports without an error.
            std::filesystem::remove(DatabasePath());
            OpenDatabase();
            const std::int16_t id = entry.fixedList ? TFixedPlaceList::kFixedListId : TPlaceNameList::kEarthListId;
            // The damaged item is put in before the Mars one, so that reading beyond its end would
            // run into "Olympus Mons", the name the loop below looks for.
            PutItem(id, entry.item);
            PutItem(kMarsListId, following);
            if (saved) {
                SaveAndReopenDatabase();
            }
            // MakeList adds to the notes, so those of the previous case have to go first.
            notes_.clear();
            if (entry.fixedList) {
                MakeList<TFixedPlaceList>(InSpace());
            } else {
                MakeList<TPlaceNameList>(OnBody(TPlanetSurfaceLocation::kEarthId));
            }
            // The whole vector is compared, so a note shown twice for one item fails too.
            EXPECT_EQ(notes_, entry.noted ? std::vector<std::int16_t> {kListUnreadableNote} : std::vector<std::int16_t> {});
            ASSERT_EQ(list_->Records().size(), entry.kept);
            for (const auto& record : list_->Records()) {
                EXPECT_NE(record->Name(), "Olympus Mons");
                EXPECT_LE(record->Name().size(), 25u);
            }
            // Dropping damaged records must not count as a change, or the shortened list would
            // replace the user's item at the next save.
            EXPECT_FALSE(list_->IsDirty());
            // The list is deleted before the item is compared, so that a write at its end would
            // show.
            DeleteList();
            EXPECT_EQ(ItemBytes(id), entry.item) << "a list read with damage is not written back";
        }
    }
}

// The city table takes the same bounds: a count beyond its bytes keeps the
// cities that are there, and the note shows.
TEST_F(PlaceList, ACityTableWhoseCountExceedsItsSizeKeepsTheCitiesThere)
{
    const std::vector<PlaceFixtureRow> rows = PlaceFixtureTree();
    // Claims 11 cities over the bytes of 10. It must be open before the list is made, since it
    // stands in for the program's own table.
    const CityTableResourceFile table(CityTableBytes(static_cast<std::uint16_t>(rows.size() + 1), rows));
    LCommander::SwitchTarget(app_.get());
    // The new database has no Earth item, which is what makes the list turn to the table.
    OpenDatabase();
    MakeList<TPlaceNameList>(OnBody(TPlanetSurfaceLocation::kEarthId));
    EXPECT_EQ(notes_, std::vector<std::int16_t> {kListUnreadableNote});
    EXPECT_EQ(list_->Records().size(), rows.size());
    // A whole table leaves the list dirty so that it gets stored; one read with damage must not.
    EXPECT_FALSE(list_->IsDirty()) << "a damaged table is not stored";
}

// The notes show only while the application is on duty.
TEST_F(PlaceList, NoNoteWhileTheApplicationIsNotOnDuty)
{
    // The target is deliberately not switched to the application here. The item has the count of
    // -1 that does bring up the note in the damage test, so the missing note comes from the duty
    // state alone.
    OpenDatabase();
    PutItem(TPlaceNameList::kEarthListId, PlaceItemBytes(TPlaceNameList::kVersion, -1, {}));
    MakeList<TPlaceNameList>(OnBody(TPlanetSurfaceLocation::kEarthId));
    EXPECT_TRUE(notes_.empty());
    EXPECT_TRUE(list_->Records().empty());
}

// The city table the program carries: the built one when the resource file
// has it, else the fixture's, in a file of its own before the program's.
class SeededPlaceList : public PlaceListFixture {
protected:
    SeededPlaceList()
    {
        // This lookup may come back empty, which decides whether the fixture's table is needed.
        // The second one below runs after that table is open and must find one or the other.
        const ResourceHolder built(THierarchicalList::kItemType, TPlaceNameList::kCityTableId, false, false);
        if (built.Get() == nullptr) {
            const std::vector<PlaceFixtureRow> rows = PlaceFixtureTree();
            fixtureTable_ = std::make_unique<CityTableResourceFile>(
                CityTableBytes(static_cast<std::uint16_t>(rows.size()), rows));
        }
        const ResourceHolder table(THierarchicalList::kItemType, TPlaceNameList::kCityTableId, true, false);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(*table.Get());
        // Copies the bytes, so that table_ stays good after the holder is gone.
        table_.assign(bytes, bytes + platform::HandleSize(table.Get()));
        // The count is big-endian: bytes 00 0A give 0 << 8 | 10 = 10.
        count_ = static_cast<std::uint16_t>(table_[0] << 8 | table_[1]);
    }

    // What the Earth's item holds once the table is stored.
    std::vector<std::uint8_t> StoredTable() const
    {
        // Swaps the table's 2-byte count for an item's 8-byte head and leaves the records
        // untouched: ten cities take bytes 2 to 641 and become an item of 648. The table must hold
        // at least count_ records, or the range would run past its end.
        std::vector<std::uint8_t> records(table_.begin() + 2, table_.begin() + 2 + count_ * 64);
        return PlaceItemBytes(TPlaceNameList::kVersion, count_, records);
    }
    std::size_t Regions() const
    {
        // Counts the records at level 0, whose two level bytes, 26 and 27, are both zero. Starts
        // at 2 to step over the count, and stops before a record that is not there in full. The
        // fixture's tree gives 2.
        std::size_t regions = 0;
        for (std::size_t at = 2; at + 64 <= table_.size(); at += 64) {
            regions += table_[at + 26] == 0 && table_[at + 27] == 0 ? 1 : 0;
        }
        return regions;
    }

    std::unique_ptr<CityTableResourceFile> fixtureTable_;
    std::vector<std::uint8_t> table_;
    std::uint16_t count_ = 0;
};

// Seeding happens in memory first: the list takes its places from the table and is marked dirty,
// and the item appears only when the list is saved.
TEST_F(SeededPlaceList, AFreshDatabaseShowsTheCityTableAndStoresItAtTheNextSave)
{
    OpenDatabase();
    MakeList<TPlaceNameList>(OnBody(TPlanetSurfaceLocation::kEarthId));
    EXPECT_EQ(list_->Records().size(), count_);
    EXPECT_EQ(VisibleRows(), Regions()) << "the regions show, every group collapsed";
    EXPECT_TRUE(list_->IsDirty());
    // Showing the table must not by itself create the item.
    EXPECT_FALSE(HasItem(TPlaceNameList::kEarthListId));
    list_->SaveList(list_->ListId());
    EXPECT_EQ(ItemBytes(TPlaceNameList::kEarthListId), StoredTable());
    EXPECT_FALSE(list_->IsDirty());

    // Read back from the file, it is not seeded again.
    DeleteList();
    // Goes through the real file, so the next check covers the item's place and length there and
    // not only the bytes held in memory.
    SaveAndReopenDatabase();
    EXPECT_EQ(ItemBytes(TPlaceNameList::kEarthListId), StoredTable()) << "in the file";
    MakeList<TPlaceNameList>(OnBody(TPlanetSurfaceLocation::kEarthId));
    EXPECT_EQ(list_->Records().size(), count_);
    // The places now come from the stored item, so there is nothing new to save; a dirty list here
    // would mean the table had been used again.
    EXPECT_FALSE(list_->IsDirty());
}

// An item with no records and a missing item mean different things: the first is the user's own
// empty list, and only the second brings in the table.
TEST_F(SeededPlaceList, AnEmptyEarthItemStaysEmptyAndNoDatabaseWritesNothing)
{
    OpenDatabase();
    // No rows still make an item, an 8-byte head with a count of 0.
    PutItem(TPlaceNameList::kEarthListId, CityItemBytes({}));
    MakeList<TPlaceNameList>(OnBody(TPlanetSurfaceLocation::kEarthId));
    EXPECT_TRUE(list_->Records().empty()) << "a user who removed every city keeps an empty list";
    DeleteList();

    // With no database there is no item to find, so the list falls back on the table just as it
    // does for a fresh file, but has nowhere to store it.
    app_->SetLocationDatabase(nullptr);
    MakeList<TPlaceNameList>(OnBody(TPlanetSurfaceLocation::kEarthId));
    EXPECT_EQ(list_->Records().size(), count_) << "the table shows in memory";
    DeleteList();
    // The existence test has to come first, since file_size throws when the file is missing.
    EXPECT_FALSE(std::filesystem::exists(DatabasePath()) && std::filesystem::file_size(DatabasePath()) > 20);

    // Other bodies start empty.
    OpenDatabase();
    MakeList<TPlaceNameList>(OnBody(TPlanetSurfaceLocation::kMoonId));
    EXPECT_TRUE(list_->Records().empty());
    EXPECT_FALSE(list_->IsDirty());
}

// A surface list on a body whose picture id is the fixed list's.
class PictureIdClashList : public TPlaceNameList {
public:
    using TPlaceNameList::TPlaceNameList;
    // Forces the clash: a list that reads 64-byte city records gets the id under which the 54-byte
    // fixed points are stored.
    std::int16_t GetListId() const override { return TFixedPlaceList::kFixedListId; }
};

// The two kinds of list must not overwrite each other. Under the shared id the surface list
// neither reads nor writes, yet adding a place still works for as long as the list exists.
TEST_F(PlaceList, ASurfaceListUnderTheFixedListsIdKeepsItsPlacesInMemory)
{
    OpenDatabase();
    const std::vector<std::uint8_t> fixed = FixedItemBytes({{"Point", 0, false, 1.0, 2.0, 3}});
    PutItem(TFixedPlaceList::kFixedListId, fixed);
    TPlanetSurfaceLocation& location = OnBody(TPlanetSurfaceLocation::kMoonId);
    MakeList<PictureIdClashList>(location);
    EXPECT_TRUE(list_->Records().empty()) << "nothing is read under 20000";
    // Adding takes the place's name from the location, so it is set beforehand.
    location.SetName("Crater");
    list_->AddCurrentLocation();
    EXPECT_EQ(list_->Records().size(), 1u);
    // The list has an unsaved place at this point, so deleting it is the moment when the fixed
    // item could be overwritten.
    DeleteList();
    EXPECT_EQ(ItemBytes(TFixedPlaceList::kFixedListId), fixed) << "nothing is written under 20000";
}

class PlaceListTree : public PlaceListFixture {
protected:
    // Opens a new database with the fixture's tree as the Earth's item. The location stays in
    // surface_, where tests reach it to rename or move it.
    THierarchicalList& EarthTree()
    {
        OpenDatabase();
        PutItem(TPlaceNameList::kEarthListId, CityItemBytes(PlaceFixtureTree()));
        return MakeList<TPlaceNameList>(OnBody(TPlanetSurfaceLocation::kEarthId));
    }
};

TEST_F(PlaceListTree, BuildRowsNestsTheRecordsByLevelWithGroupsCollapsed)
{
    THierarchicalList& list = EarthTree();
    // Only the two regions show, though Rows() below still lists all ten, because it walks
    // collapsed rows too.
    EXPECT_EQ(VisibleRows(), 2u);
    const LAbstractOutlineItemList& items = list.GetItemList();
    EXPECT_EQ(Rows(), (std::vector<std::string> {"North America", ".Canada", "..Calgary", "..Halifax", "..Hamilton",
                                                  "..Montr\xE9" "al", ".Mexico City, Mexico", "Central America",
                                                  ".Bridgetown, Barbados", ".Havana, Cuba"}));
    // Row 7 follows Canada's cities but is at level 1, so its parent is the region in row 1 and
    // not the country in row 2.
    EXPECT_EQ(items.ParentOf(7), 1u);
    EXPECT_EQ(items.ParentOf(9), 8u);
    for (const std::uint32_t group : {1u, 2u, 8u}) {
        EXPECT_TRUE(items.CanExpand(group));
        EXPECT_FALSE(items.IsExpanded(group));
    }
    // Opens the groups inside the region as well: 7 rows from North America and the closed Central
    // America make 8, and the second call adds its two places for 10.
    list.ExpandRowAll(1);
    list.ExpandRowAll(8);
    EXPECT_EQ(VisibleRows(), 10u);
}

// The result is the row after which a new record goes, with 0 for before the first; start is the
// parent's row, or 0 for the top level. "Denver, USA" from row 1 at level 1 passes Canada, skips
// the deeper rows 3 to 6 and stops before Mexico City in row 7, so it gets 6.
TEST_F(PlaceListTree, FindInsertPositionKeepsSiblingsInNameOrder)
{
    THierarchicalList& list = EarthTree();
    struct Case {
        const char* name;
        TableIndexT start;
        std::int16_t level;
        TableIndexT expected;
    };
    const Case cases[] = {
        {"Hamilton", 2, 2, 5},             // after the equal name, before Montreal
        {"hamilton", 2, 2, 5},             // letter case does not count
        {"Winnipeg", 2, 2, 6},             // the group's end
        {"Albuquerque, USA", 1, 1, 1},     // first in its region
        {"Denver, USA", 1, 1, 6},          // after Canada and its cities
        {"Zacatecas, Mexico", 1, 1, 7},    // the region's end
        {"Kingston, Jamaica", 8, 1, 10},   // the last record
        {"Anywhere", 10, 1, 10},           // a start at the end
        {"Greenland", 0, 0, 0},            // first at the top level
        {"Oceania", 0, 0, 10},             // last at the top level, after every subtree
    };
    for (const Case& entry : cases) {
        EXPECT_EQ(list.FindInsertPosition(entry.name, entry.start, entry.level), entry.expected) << entry.name;
    }

    DeleteList();
    // A list without groups, where each record is a sibling: "Clavius" falls between rows 1 and 2
    // and gets 1, and a name equal but for case goes after its match.
    PutItem(kPlaceFixtureMoonListId, CityItemBytes({{"Apollo 11", 0}, {"Copernicus", 0}, {"Tycho", 0}}));
    THierarchicalList& flat = MakeList<TPlaceNameList>(OnBody(TPlanetSurfaceLocation::kMoonId));
    EXPECT_EQ(flat.FindInsertPosition("Clavius", 0, 0), 1u);
    EXPECT_EQ(flat.FindInsertPosition("copernicus", 0, 0), 2u);
    EXPECT_EQ(flat.FindInsertPosition("Zeta", 0, 0), 3u);
}

// Add and Remove for each kind of list and each kind of chosen row.
TEST_F(PlaceListTree, TheButtonsFollowTheListAndTheChosenRow)
{
    struct Expected {
        bool add;
        bool remove;
    };
    // Nothing, a group whose first child is a place, a group whose first
    // child is a group, a place.
    const TableIndexT choices[] = {0, 2, 1, 3};
    // On the Earth a place can only be added to a group that holds places directly, and groups
    // cannot be removed. Row 2 starts with Calgary, so Add is on; row 1 starts with Canada, itself
    // a group, so Add is off.
    const Expected earth[] = {{false, false}, {true, false}, {false, false}, {false, true}};
    // Elsewhere Add needs no group and is on only while nothing is chosen; any chosen row, group
    // or place, can be removed.
    const Expected elsewhere[] = {{true, false}, {false, true}, {false, true}, {false, true}};
    OpenDatabase();
    // The same tree goes under three ids, so the row numbers mean the same in each list and only
    // the kind of list differs.
    PutItem(TPlaceNameList::kEarthListId, CityItemBytes(PlaceFixtureTree()));
    PutItem(kPlaceFixtureMoonListId, CityItemBytes(PlaceFixtureTree()));
    PutItem(TFixedPlaceList::kFixedListId, FixedItemBytes(PlaceFixtureTree()));
    for (const int kind : {0, 1, 2}) {
        if (kind == 0) {
            MakeList<TPlaceNameList>(OnBody(TPlanetSurfaceLocation::kEarthId));
        } else if (kind == 1) {
            MakeList<TPlaceNameList>(OnBody(TPlanetSurfaceLocation::kMoonId));
        } else {
            MakeList<TFixedPlaceList>(InSpace());
        }
        for (std::size_t index = 0; index < std::size(choices); ++index) {
            SCOPED_TRACE("list " + std::to_string(kind) + ", row " + std::to_string(choices[index]));
            // Clears the row of the round before, which the case of 0, nothing chosen, depends on.
            list_->UnselectAllCells();
            if (choices[index] != 0) {
                list_->SelectItem(choices[index]);
            }
            const Expected& expected = kind == 0 ? earth[index] : elsewhere[index];
            EXPECT_EQ(AddEnabled(), expected.add);
            EXPECT_EQ(RemoveEnabled(), expected.remove);
        }
    }
}

TEST_F(PlaceListTree, AnEarthMoonEarthSwitchSavesTheChangedListAndLoadsTheMoons)
{
    OpenDatabase();
    PutItem(TPlaceNameList::kEarthListId, CityItemBytes(PlaceFixtureTree()));
    PutItem(kPlaceFixtureMoonListId, CityItemBytes({{"Tycho", 0, false, -11.36, -43.31, 0}}));
    TPlanetSurfaceLocation& location = OnBody(TPlanetSurfaceLocation::kEarthId);
    auto& list = MakeList<TPlaceNameList>(location);
    // Choosing Canada makes it the parent of the place added next.
    list.SelectItem(2);
    location.SetName("Edmonton");
    list.AddCurrentLocation();
    EXPECT_TRUE(list.IsDirty());

    // The location must have its new body before BodyChanged, which takes the new list from it.
    // The changed Earth list is stored under its old id before the Moon's replaces it.
    location.SetBody(state_->FindBody(TPlanetSurfaceLocation::kMoonId));
    list.BodyChanged();
    EXPECT_EQ(list.ListId(), kPlaceFixtureMoonListId);
    EXPECT_EQ(Rows(), std::vector<std::string> {"Tycho"});
    // The name "Edmonton" does not survive the switch; the location is now called after its body.
    EXPECT_EQ(location.GetName(), "Moon");
    std::vector<PlaceFixtureRow> stored = PlaceFixtureTree();
    // One record more than the fixture's tree: 648 + 64 = 712 bytes.
    EXPECT_EQ(ItemBytes(TPlaceNameList::kEarthListId).size(), CityItemBytes(stored).size() + 64);

    location.SetBody(state_->FindBody(TPlanetSurfaceLocation::kEarthId));
    list.BodyChanged();
    EXPECT_EQ(list.ListId(), TPlaceNameList::kEarthListId);
    // Row 4, between Calgary and Halifax, read back from the item stored at the first switch.
    EXPECT_EQ(Rows()[3], "..Edmonton");
    EXPECT_EQ(ItemBytes(kPlaceFixtureMoonListId), CityItemBytes({{"Tycho", 0, false, -11.36, -43.31, 0}}))
        << "an unchanged list is not written";
}

TEST_F(PlaceListTree, AddingIntoARegionInsertsAtItsLevelInNameOrder)
{
    THierarchicalList& list = EarthTree();
    TPlanetSurfaceLocation& location = *surface_;
    location.SetLatitude(18.0 * kRadiansPerDegree);
    location.SetLongitude(-76.8 * kRadiansPerDegree, false);
    list.SelectItem(8);
    ASSERT_TRUE(AddEnabled());
    location.SetName("Kingston, Jamaica");
    // The dialog's message adds the location as it stands, just as a direct call of
    // AddCurrentLocation does.
    list.ListenToMessage(TAddLocationDialog::kMsgAddLocation, nullptr);
    ASSERT_EQ(list.Records().size(), 11u);
    // A cast to a reference throws if the record is of another type, so the test fails instead of
    // reading a wrong object.
    const auto& added = dynamic_cast<const CityRecord&>(*list.Records()[10]);
    EXPECT_EQ(added.Name(), "Kingston, Jamaica");
    EXPECT_EQ(added.Level(), 1);
    EXPECT_NEAR(added.latitude, 18.0 * kRadiansPerDegree, 1e-12);
    EXPECT_EQ(added.zoneOffset, location.GetZoneOffset());
    EXPECT_EQ(list.GetItemList().ParentOf(11), 8u);
    EXPECT_TRUE(list.IsDirty());

    // Into a region whose places come after a country's cities: the row
    // nests under the region, not under the country.
    list.UnselectAllCells();
    // Add is off for this row, as its first child is a group, so the test calls AddCurrentLocation
    // directly to reach the nesting rule.
    list.SelectItem(1);
    location.SetName("Denver, USA");
    list.AddCurrentLocation();
    // Inserted after row 6, the last of Canada's cities, it becomes row 7 and moves Mexico City to
    // row 8.
    EXPECT_EQ(Rows()[6], ".Denver, USA");
    EXPECT_EQ(list.GetItemList().ParentOf(7), 1u);
}

TEST_F(PlaceListTree, RemovingAsksFirstAndCancelKeepsThePlace)
{
    THierarchicalList& list = EarthTree();
    list.SelectItem(3);
    RemoveAnswering(THierarchicalList::kKeepButton);
    // The literal is split after \x93 because the "C" of Calgary would be read as another hex
    // digit.
    EXPECT_EQ(asked_, "Permanently delete \x93" "Calgary\x94 from the location database? ");
    EXPECT_EQ(list.Records().size(), 10u);
    EXPECT_FALSE(list.IsDirty());

    RemoveAnswering(THierarchicalList::kDeleteButton);
    // Calgary was row 3, so the next city moves up into its place.
    EXPECT_EQ(Rows()[2], "..Halifax");
    EXPECT_EQ(list.Records().size(), 9u);
    EXPECT_TRUE(list.IsDirty());
    // The chosen row no longer exists. The selection is cleared and not passed on to Halifax, so a
    // second click cannot delete the neighbour.
    EXPECT_EQ(list.SelectedItem(), 0u);
    EXPECT_FALSE(RemoveEnabled());
    // One sound for both questions together: deleting plays it and cancelling plays none.
    EXPECT_EQ(app_->sounds, std::vector<std::int16_t> {kSoundConfirm});
}

TEST_F(PlaceListTree, ChoosingAPlaceMovesAndRenamesTheLocationAndTellsThePanel)
{
    THierarchicalList& list = EarthTree();
    TPlanetSurfaceLocation& location = *surface_;
    // Differs from the 3.0 that CityRecordBytes stores by default, so the check below proves that
    // the elevation was taken from the record.
    location.SetElevation(250.0);
    list.SelectItem(3);
    SphericalPosition position;
    location.GetSurfacePosition(position);
    EXPECT_NEAR(position.longitude, -114.083 * kRadiansPerDegree, 1e-12);
    EXPECT_NEAR(position.latitude, 51.05 * kRadiansPerDegree, 1e-12);
    EXPECT_EQ(location.GetElevation(), 3.0);
    EXPECT_EQ(location.GetZoneOffset(), -25200);
    EXPECT_EQ(location.GetSceneryId(), 1);
    EXPECT_EQ(location.GetName(), "Calgary");
    // Exactly one message for the whole move, though position, elevation, zone, scenery and name
    // all change.
    EXPECT_EQ(panel_.messages, std::vector<std::int32_t> {kMsgPanelLocationChanged});

    // A later edit elsewhere clears a chosen place but keeps a chosen group.
    list.ListenToMessage(kMsgPanelLocationChanged, nullptr);
    EXPECT_EQ(list.SelectedItem(), 0u);
    list.SelectItem(2);
    list.ListenToMessage(kMsgPanelLocationChanged, nullptr);
    EXPECT_EQ(list.SelectedItem(), 2u);
    EXPECT_EQ(panel_.messages.size(), 1u) << "choosing a group moves nothing";
}

} // namespace
