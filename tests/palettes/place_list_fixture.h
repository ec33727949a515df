/*
 * Turns rows written as plain values into the big-endian bytes a place list reads, and stands such
 * a list up in a window with its Add and Remove buttons. Row builders make one record each, and
 * item builders join the records behind a head. A test opens the database, stores its items with
 * PutItem, then calls MakeList on a location from OnBody or InSpace; items come first, because the
 * records are already read when MakeList returns. Notes, sounds and panel messages gather across
 * lists until a test clears them.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/item_file.h"
#include "app/program/program_registrar.h"
#include "astro/core/constants.h"
#include "astro/planet_surface_location.h"
#include "astro/space_location.h"
#include "framework/controls/native_buttons.h"
#include "framework/core/pascal_string.h"
#include "framework/io/memory_stream.h"
#include "framework/panes/construction_context.h"
#include "palettes/place_list.h"
#include "palettes/place_list_fixed.h"
#include "palettes/place_list_surface.h"
#include "platform/big_endian_writer.h"
#include "platform/deferred_destruction.h"
#include "platform/resource_manager.h"
#include "platform/widget_application.h"
#include "tests/framework/alert_fixtures.h"
#include "tests/framework/scripted_events.h"
#include "tests/palettes/stepper_display_fixture.h"
#include "tests/support/application_fakes.h"
#include "tests/support/recorded_alerts.h"
#include "tests/support/scratch_folder.h"

// The Moon's list: its picture id.
inline constexpr std::int16_t kPlaceFixtureMoonListId = 10310;

// One stored place as the test spells it: degrees for the angles.
struct PlaceFixtureRow {
    // Copied byte for byte and cut at 26. Up to 25 bytes leave at least one closing zero in the
    // field; 26 leave none.
    std::string name;
    // Depth in the tree, 0 at the top. A row belongs to the nearest earlier row of a lower level,
    // so the order of the rows shapes the tree as much as this number does.
    std::int16_t level = 0;
    bool group = false;
    double longitude = 0.0;
    double latitude = 0.0;
    // Seconds for a city: -25200 is 7 times 3600, seven hours behind.
    std::int32_t zone = 0;
};

// The 64 bytes of a city record.
inline std::vector<std::uint8_t> CityRecordBytes(const PlaceFixtureRow& row, double elevation = 3.0,
                                                 std::int32_t scenery = 1)
{
    // Offsets in the record: name 0, level 26, has-children 28, two zero bytes 30, longitude 32,
    // latitude 40, elevation 48, zone 56, scenery 60. Tests that damage a single field count on
    // these.
    platform::BigEndianWriter out;
    out.PutBytes(std::string_view(row.name).substr(0, 26));
    // Pads the name to its fixed 26 bytes: "Calgary" has 7, so 19 zeros follow. The min keeps the
    // unsigned subtraction from wrapping when a name is longer than the field.
    out.PutZeros(26 - std::min<std::size_t>(row.name.size(), 26));
    out.Put16(static_cast<std::uint16_t>(row.level));
    out.Put16(row.group ? 1 : 0);
    out.Put16(0);
    // The angles are stored in radians, so 51.05 degrees goes out as about 0.891.
    out.PutDouble(row.longitude * kRadiansPerDegree);
    out.PutDouble(row.latitude * kRadiansPerDegree);
    out.PutDouble(elevation);
    out.Put32(static_cast<std::uint32_t>(row.zone));
    out.Put32(static_cast<std::uint32_t>(scenery));
    return out.Take();
}

// The 54 bytes of a fixed point: longitude, latitude and zone stand for x,
// y and z.
inline std::vector<std::uint8_t> SpacePointBytes(const PlaceFixtureRow& row)
{
    // Offsets in the record: name 0, level 26, has-children 28, then the three coordinates at 30,
    // 38 and 46. Unlike a city's angles, the coordinates go out as given, with no change of unit.
    platform::BigEndianWriter out;
    out.PutBytes(std::string_view(row.name).substr(0, 26));
    out.PutZeros(26 - std::min<std::size_t>(row.name.size(), 26));
    out.Put16(static_cast<std::uint16_t>(row.level));
    out.Put16(row.group ? 1 : 0);
    out.PutDouble(row.longitude);
    out.PutDouble(row.latitude);
    out.PutDouble(row.zone);
    return out.Take();
}

inline std::vector<std::uint8_t> Concatenated(const std::vector<std::vector<std::uint8_t>>& parts)
{
    std::vector<std::uint8_t> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// A list item: version, count, then the records.
inline std::vector<std::uint8_t> PlaceItemBytes(platform::FourCC version, std::int32_t count,
                                                const std::vector<std::uint8_t>& records)
{
    // The head is 8 bytes. The count is the caller's word and is not checked against the records,
    // so a test can claim more places than the bytes hold, or a negative number.
    platform::BigEndianWriter out;
    out.PutFourCC(version);
    out.Put32(static_cast<std::uint32_t>(count));
    out.PutBytes(records);
    return out.Take();
}

// A sound surface item, its count taken from the rows: ten rows give 8 + 10 * 64 = 648 bytes, and
// no rows give the 8-byte head alone.
inline std::vector<std::uint8_t> CityItemBytes(const std::vector<PlaceFixtureRow>& rows)
{
    std::vector<std::vector<std::uint8_t>> records;
    for (const PlaceFixtureRow& row : rows) {
        records.push_back(CityRecordBytes(row));
    }
    return PlaceItemBytes(TPlaceNameList::kVersion, static_cast<std::int32_t>(rows.size()), Concatenated(records));
}

// The same for the fixed list, with its own version and shorter records: ten rows give 8 + 10 * 54
// = 548 bytes.
inline std::vector<std::uint8_t> FixedItemBytes(const std::vector<PlaceFixtureRow>& rows)
{
    std::vector<std::vector<std::uint8_t>> records;
    for (const PlaceFixtureRow& row : rows) {
        records.push_back(SpacePointBytes(row));
    }
    return PlaceItemBytes(TFixedPlaceList::kVersion, static_cast<std::int32_t>(rows.size()), Concatenated(records));
}

// The city table resource: the unsigned count, then the records.
inline std::vector<std::uint8_t> CityTableBytes(std::uint16_t count, const std::vector<PlaceFixtureRow>& rows)
{
    std::vector<std::vector<std::uint8_t>> records;
    for (const PlaceFixtureRow& row : rows) {
        records.push_back(CityRecordBytes(row));
    }
    platform::BigEndianWriter out;
    // The table has no version and only a 2-byte count, so its first record starts at byte 2, not
    // 8. The count is passed apart from the rows so that the two can disagree.
    out.Put16(count);
    out.PutBytes(Concatenated(records));
    return out.Take();
}

// Two regions, a country group holding four cities, and single places.
inline std::vector<PlaceFixtureRow> PlaceFixtureTree()
{
    // Tests name these rows by their 1-based place: 1 North America, 2 Canada, 3 to 6 its cities,
    // 7 Mexico City, 8 Central America, 9 and 10 its places. Siblings stand in name order, which
    // the insert tests rely on. The literal for Montreal is split because the "a" after \xE9 would
    // otherwise be read as a further hex digit.
    return {
        {"North America", 0, true},
        {"Canada", 1, true},
        {"Calgary", 2, false, -114.083, 51.05, -25200},
        {"Halifax", 2, false, -63.6, 44.65, -14400},
        {"Hamilton", 2, false, -79.85, 43.25, -18000},
        {"Montr\xE9" "al", 2, false, -73.55, 45.5, -18000},
        {"Mexico City, Mexico", 1, false, -99.133, 19.433, -21600},
        {"Central America", 0, true},
        {"Bridgetown, Barbados", 1, false, -59.617, 13.1, -14400},
        {"Havana, Cuba", 1, false, -82.367, 23.133, -18000},
    };
}

// A resource file holding the city table, open as the current resource
// file for the life of the object, so that it stands before the program's.
class CityTableResourceFile {
public:
    explicit CityTableResourceFile(const std::vector<std::uint8_t>& table)
    {
        platform::FileSpec spec;
        spec.path = folder_.Path() / "Cities.qtr";
        EXPECT_EQ(0, platform::WriteResourceFile(
                         spec.path, {{THierarchicalList::kItemType, TPlaceNameList::kCityTableId, std::nullopt, 0,
                                      table}}));
        // The file has to be written before it can be opened. A failed open leaves a value that is
        // not positive, which the destructor takes as nothing to close.
        file_ = platform::OpenResourceFile(spec, 1);
        EXPECT_GT(file_, 0);
    }
    // Not copyable, since two objects would close the same file reference.
    CityTableResourceFile(const CityTableResourceFile&) = delete;
    CityTableResourceFile& operator=(const CityTableResourceFile&) = delete;
    ~CityTableResourceFile()
    {
        // Closes the file while folder_ still exists; members are destroyed only after this body.
        if (file_ > 0) {
            platform::CloseResourceFile(file_);
        }
    }

private:
    ScratchFolder folder_;
    platform::FileRef file_ = -1;
};

// The application object recording the sounds it is asked to play.
class PlaceListApplication : public TestSkyApplication {
public:
    void PlayEventSound(std::int16_t eventId) override { sounds.push_back(eventId); }
    // Says yes for each id, so that a caller that asks first still goes on to PlayEventSound and
    // is recorded.
    bool HasEventSound(std::int16_t /*eventId*/) const override { return true; }
    std::vector<std::int16_t> sounds;
};

// Hears what a list tells the panel's editor and map.
class PanelMessages : public LListener {
public:
    void ListenToMessage(std::int32_t message, void* /*param*/) override { messages.push_back(message); }
    std::vector<std::int32_t> messages;
};

// A place list in a window of its own with its two buttons, on a location
// of a sky of the built data, under the program's application object with
// a location database in a scratch folder; the note alerts recorded.
class PlaceListFixture : public StepperDisplayFixture {
protected:
    static constexpr std::int16_t kListWidth = 160;
    static constexpr std::int16_t kListHeight = 130;

    PlaceListFixture()
    {
        platform::EnsureWidgetApplication();
        RegisterProgramClasses();
        // Ticks advance on every read, so that simulated clicks end at once.
        platform::SetTickSourceForTesting([this] { return ++ticks_; });
        app_ = std::make_unique<PlaceListApplication>();
        alerts_ = std::make_unique<RecordedAlerts>();
        // Only the message number is kept, which is enough to tell which note was shown.
        alerts_->itemFileUnusable = [this](std::int16_t, std::int16_t message, std::int16_t, std::int16_t) {
            notes_.push_back(message);
        };
        state_ = MakeState();
    }
    ~PlaceListFixture() override
    {
        // The order matters: the list goes before the location it was set up on and before app_,
        // which holds the database it works with. The target moves to the application first, so
        // that it does not stay on a pane about to be deleted. At the end gApplication returns to
        // the base fixture's object, as app_ no longer exists.
        LCommander::SwitchTarget(app_.get());
        platform::DestroyDeferredObjects();
        DeleteList();
        delete addButton_;
        delete removeButton_;
        surface_.reset();
        space_.reset();
        alerts_.reset();
        app_.reset();
        gApplication = &application_;
    }

    std::filesystem::path DatabasePath() const { return scratch_.Path() / "Location Database"; }
    void OpenDatabase()
    {
        // Replaces whatever database the application held with one made on the same path, so a
        // second call starts from what the file contains.
        platform::FileSpec spec;
        spec.path = DatabasePath();
        app_->SetLocationDatabase(std::make_unique<TItemFile>(spec));
    }
    // Writes the database to its file and opens it again.
    void SaveAndReopenDatabase()
    {
        // Saving comes first, because the new TItemFile knows only the path and not what the old
        // one held in memory.
        Database()->Save();
        OpenDatabase();
    }
    TItemFile* Database() const { return app_->LocationDatabase(); }
    void PutItem(std::int16_t id, const std::vector<std::uint8_t>& bytes) const
    {
        LStream* stream = Database()->GetItemStream(THierarchicalList::kItemType, id);
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_NE(stream, nullptr);
        stream->WriteBlock(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    }
    // The item's bytes; none when it is missing.
    std::vector<std::uint8_t> ItemBytes(std::int16_t id) const
    {
        std::int32_t offset = 0;
        std::int32_t length = 0;
        LStream* stream = Database()->FindItem(THierarchicalList::kItemType, id, offset, length);
        if (stream == nullptr) {
            // An item of no bytes gives the same empty result as a missing one; HasItem tells them
            // apart.
            return {};
        }
        // This marker stands in place of a length when the stream itself sets the item's end, so
        // the length is what remains after the offset.
        if (length == ItemDirectoryEntry::kLengthFromStream) {
            length = stream->GetLength() - offset;
        }
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
        // The item need not begin at the start of its stream, nor the marker stand there, so the
        // position is set before reading.
        stream->SetMarker(offset, platform::PositionMode::FromStart);
        stream->ReadBlock(bytes.data(), length);
        return bytes;
    }
    bool HasItem(std::int16_t id) const
    {
        std::int32_t offset = 0;
        std::int32_t length = 0;
        return Database()->FindItem(THierarchicalList::kItemType, id, offset, length) != nullptr;
    }

    TPlanetSurfaceLocation& OnBody(std::int32_t bodyId)
    {
        // The reference is good until the next call, which destroys this location and makes
        // another.
        surface_ = std::make_unique<TPlanetSurfaceLocation>(state_.get(), bodyId);
        return *surface_;
    }
    TSpaceLocation& InSpace()
    {
        space_ = std::make_unique<TSpaceLocation>(state_.get());
        return *space_;
    }

    // The list as a layout makes it, set up on the location with the
    // buttons.
    template <typename List>
    List& MakeList(TViewingLocation& location)
    {
        DeleteList();
        // The fields must follow the order and widths in which the list's constructor reads them;
        // one left out or resized would shift those after it.
        platform::BigEndianWriter record;
        record.PutFourCC(platform::MakeFourCC("LoLi"));
        record.Put16(kListWidth);
        record.Put16(kListHeight);
        record.PutBytes(std::vector<std::uint8_t> {1, 1, 0, 0, 0, 0});
        record.Put32(10);
        record.Put32(10);
        record.Put32(0);
        record.Put32(static_cast<std::uint32_t>(-1));
        record.Put32(kListWidth);
        record.Put32(kListHeight);
        record.PutZeros(8);
        record.Put32(1);
        record.Put32(1);
        record.Put16(0);
        std::vector<std::uint8_t> bytes = record.Take();
        LMemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        // The constructor takes its parent from this global, so it is set just around the creation
        // and cleared again, lest later panes pick up the window by accident.
        gDefaultSuperView = window_;
        auto* list = new List(stream);
        gDefaultSuperView = nullptr;
        list->FinishCreate();
        list_ = list;
        // The buttons are made once and handed to each later list; DeleteList leaves them alone.
        if (addButton_ == nullptr) {
            addButton_ = MakeButton(THierarchicalList::kMsgAddButton, 10);
            removeButton_ = MakeButton(THierarchicalList::kMsgRemoveButton, 100);
        }
        list->AddListener(&panel_);
        list->SetUp(&location, addButton_, removeButton_);
        return *list;
    }
    void DeleteList()
    {
        delete list_;
        list_ = nullptr;
    }

    // The rows' names in fully expanded order, with their depth in dots.
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        const LAbstractOutlineItemList& items = list_->GetItemList();
        // Items count from 1 and Records() from 0, hence item - 1. The two run in the same order,
        // collapsed rows included, so a city at depth 2 reads "..Calgary" even while its group is
        // closed.
        for (std::uint32_t item = 1; item <= items.CountItems(); ++item) {
            rows.push_back(std::string(items.DepthOf(item), '.') + std::string(list_->Records()[item - 1]->Name()));
        }
        return rows;
    }
    std::uint32_t VisibleRows() const { return list_->GetItemList().CountVisibleItems(); }
    bool AddEnabled() const { return addButton_->IsEnabled(); }
    bool RemoveEnabled() const { return removeButton_->IsEnabled(); }

    // Runs the remove question, answering it with the button; what it
    // asked goes to asked_.
    void RemoveAnswering(std::int32_t button)
    {
        ScriptedEventSource source;
        // The answer is queued before the click, because the question runs inside the click below
        // and would otherwise wait with nobody to answer. The text is read while the question is
        // still in front. A failed assertion here ends only the lambda.
        source.Add(true, [this, button] {
            LWindow* question = alert_fixtures::FrontWindow();
            ASSERT_NE(question, nullptr);
            LPascalString255 text;
            if (LPane* message = question->FindPaneByID(alert_fixtures::kMessagePane)) {
                message->GetDescriptor(text);
            }
            asked_ = text.Text();
            auto* control = dynamic_cast<LControl*>(question->FindPaneByID(button));
            ASSERT_NE(control, nullptr);
            control->SimulateHotSpotClick(1);
        });
        removeButton_->SimulateHotSpotClick(1);
    }

    std::unique_ptr<PlaceListApplication> app_;
    std::unique_ptr<RecordedAlerts> alerts_;
    // Message numbers in the order shown. MakeList does not clear them, so a test that builds
    // several lists must.
    std::vector<std::int16_t> notes_;
    // Declared after app_ and so destroyed before it, but the destructor has by then reset app_
    // and its database with it.
    ScratchFolder scratch_;
    std::unique_ptr<TPlanetSurfaceLocation> surface_;
    std::unique_ptr<TSpaceLocation> space_;
    // Owned by the fixture through DeleteList, and null between lists.
    THierarchicalList* list_ = nullptr;
    LPushButton* addButton_ = nullptr;
    LPushButton* removeButton_ = nullptr;
    PanelMessages panel_;
    std::string asked_;

private:
    LPushButton* MakeButton(std::int32_t message, std::int32_t left)
    {
        // The message doubles as the pane id. With a width of 80 the buttons span 10 to 90 and 100
        // to 180, so they do not overlap.
        SPaneInfo info;
        info.paneID = message;
        info.width = 80;
        info.height = 20;
        info.left = left;
        info.top = 150;
        info.superView = window_;
        auto* button = new LPushButton(info, message, 0, 0, 0, LPascalString255("Button"), 0, false);
        button->FinishCreate();
        return button;
    }
};
