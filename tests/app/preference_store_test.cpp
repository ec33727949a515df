/*
 * Runs a preference store against real files in a scratch folder and checks what it keeps,
 * replaces or refuses. A typical test builds an item file byte by byte, opens a store on it,
 * loads, and then compares the store's records, the values passed to a fake sky application and
 * the bytes left on disk. The fixture takes over process-wide state: the options manager pointer,
 * the exit hook, the alert list and the saved compression settings. That state must be set up
 * before a store is opened and given back afterwards, or one test would leak into the next. A
 * store has to open its file before it loads or saves items.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/item_file.h"
#include "app/preference_records.h"
#include "app/preference_store.h"
#include "astro/planet_database.h"
#include "astro/solar_body_record.h"
#include "framework/io/file_stream.h"
#include "framework/io/handle_stream.h"
#include "graphics/ports/saved_compression_settings.h"
#include "graphics/scoped_graphics_services.h"
#include "platform/file_spec.h"
#include "platform/four_cc.h"
#include "platform/memory.h"
#include "platform/program_exit.h"
#include "platform/resource_manager.h"
#include "platform/screen_geometry.h"
#include "skydata/datafolder/data_subfolder.h"
#include "skydata/layers/sky_layer_type.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skyview/options_manager.h"
#include "skyview/sky_options.h"
#include "skyview/sky_state.h"
#include "tests/astro/solar_system_fakes.h"
#include "tests/skyview/options_fixture.h"
#include "tests/support/recorded_alerts.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/sky_fakes.h"

namespace {

using PreferenceStoreBytes = std::string;

// Runs a record through its production writer into memory, so the tests compare and patch the same
// bytes that the file would hold.
template <typename Record>
PreferenceStoreBytes PreferenceStoreRecord(const Record& record, void (*write)(LStream&, const Record&))
{
    LHandleStream stream;
    write(stream, record);
    PreferenceStoreBytes bytes(static_cast<std::size_t>(stream.GetLength()), '\0');
    // Writing leaves the marker at the end, so it has to go back to the start before the block can
    // be read.
    stream.SetMarker(0, platform::PositionMode::FromStart);
    stream.ReadBlock(bytes.data(), stream.GetLength());
    return bytes;
}

// One entry of an item file. Type and id together form the key it is looked up by, and bytes is
// the raw content without any header.
struct PreferenceStoreItem {
    platform::FourCC type;
    std::int32_t id;
    PreferenceStoreBytes bytes;
};

// The test's sky application, the note and the exit hook are recorded, and
// the small sky's option sets serve as the program's.
class PreferenceStoreTest : public SmallOptionsSky {
protected:
    PreferenceStoreTest()
    {
        // The option sets are reached through this global, so it points at the fixture's manager
        // for the length of one test.
        gOptionsManager = &Manager();
        // The list is static and outlives each fixture, so entries from an earlier test have to go
        // first.
        Alerts().clear();
        alerts_.itemFileUnusable = [](std::int16_t list, std::int16_t message, std::int16_t title, std::int16_t button) {
            Alerts().push_back({list, message, title, button});
        };
        // The hook records the status and returns instead of ending the process, so a test carries
        // on after the store has asked to quit. It captures this and must therefore be removed
        // before the fixture is destroyed.
        platform::SetExitHook([this](int status) { exitStatuses.push_back(status); });
    }
    ~PreferenceStoreTest() override
    {
        platform::SetExitHook({});
        gOptionsManager = nullptr;
        // A load or a test may have left a handle in this global. It is freed and then cleared so
        // that the next test doesn't start with a dangling pointer.
        platform::FreeHandle(gSavedCompressionSettings);
        gSavedCompressionSettings = nullptr;
    }

    // Holds indexes into string lists, not texts: message, title and button are looked up in list
    // with IndexedString.
    struct Alert {
        std::int16_t list;
        std::int16_t message;
        std::int16_t title;
        std::int16_t button;
    };
    // A static function, because the alert lambda captures nothing and so has no fixture to store
    // its entries in.
    static std::vector<Alert>& Alerts()
    {
        static std::vector<Alert> alerts;
        return alerts;
    }

    std::filesystem::path PrefsFolder() const { return config_.Path() / "orvanta" / "Prefs"; }
    std::filesystem::path PrefsFile() const { return PrefsFolder() / "OV Meridane Prefs"; }
    std::filesystem::path DefaultOptionsFile() const { return config_.OptionsFolder() / "Default.ovo"; }

    // A preferences file holding exactly these items.
    void WriteFile(const std::vector<PreferenceStoreItem>& items) const
    {
        std::filesystem::create_directories(PrefsFolder());
        // Table-driven tests call this once per case. Without the removal, items of the previous
        // case that the new one doesn't overwrite would still be in the file.
        std::filesystem::remove(PrefsFile());
        platform::FileSpec spec;
        platform::MakeFileSpec(PrefsFile(), spec);
        TItemFile file(spec);
        for (const PreferenceStoreItem& item : items) {
            LStream* stream = file.GetItemStream(item.type, item.id);
            // A failed ASSERT returns from this helper only; the calling test goes on with a file
            // that was never saved.
            ASSERT_NE(stream, nullptr);
            stream->WriteBlock(item.bytes.data(), static_cast<std::int32_t>(item.bytes.size()));
        }
        file.Save();
    }

    // The item of the preferences file on disk; nullopt when missing.
    std::optional<PreferenceStoreBytes> StoredItem(platform::FourCC type, std::int32_t id) const
    {
        platform::FileSpec spec;
        platform::MakeFileSpec(PrefsFile(), spec);
        TItemFile file(spec);
        // This second view of the file is only for reading, so it must not write anything back
        // when it goes out of scope.
        file.DiscardChanges();
        std::int32_t offset = 0;
        std::int32_t length = 0;
        LStream* stream = file.FindItem(type, id, offset, length);
        if (stream == nullptr) {
            return std::nullopt;
        }
        PreferenceStoreBytes bytes(static_cast<std::size_t>(length), '\0');
        // The stream covers more than this one item, so reading has to begin at the offset
        // FindItem reported and stop after length bytes.
        stream->SetMarker(offset, platform::PositionMode::FromStart);
        stream->ReadBlock(bytes.data(), length);
        return bytes;
    }

    // The order is fixed: callers use index 0 for the preferences (id 128) and index 1 for the
    // saved state (id 131).
    std::vector<PreferenceStoreItem> RecordItems(const PreferencesBlock& preferences,
                                                 const SavedStateBlock& state) const
    {
        return {{kPreferencesItemType, 128, PreferenceStoreRecord(preferences, WritePreferencesBlock)},
                {kPreferencesItemType, 131, PreferenceStoreRecord(state, WriteSavedStateBlock)}};
    }

    // Changes every current and default option set and saves the defaults,
    // so that resetting them shows.
    void ChangeOptions()
    {
        for (TOptionSet* set : Manager().GetCurrentSets()) {
            ChangeOptionSet(*set, 0x0A00);
        }
        // Order matters: the current sets are changed first, then become the defaults in memory,
        // and only then are the defaults written to disk.
        Manager().StoreDefaults();
        Manager().SaveDefaults();
    }

    FakeSkyApplication application_;
    std::vector<int> exitStatuses;

private:
    RecordedAlerts alerts_;
};

// Each value set here differs from the default and passes the load checks, so it must survive a
// round trip. Fields left alone, such as panningSpeed, keep their defaults, and the out-of-range
// test relies on that.
PreferencesBlock PreferenceStoreChangedPreferences()
{
    PreferencesBlock preferences;
    preferences.zoomStep = 0.25;
    preferences.planetPathLength = 90;
    preferences.enlargeMoon = 0;
    preferences.allowMaximumZoomOut = 1;
    return preferences;
}

// The saved-state counterpart, with the same rule: valid values that aren't defaults.
// azimuthFormat 9 is accepted on load, while the 7 used in a later test is not. savedTool stays at
// its default.
SavedStateBlock PreferenceStoreChangedState()
{
    SavedStateBlock state;
    state.standardFieldOfView = 1.0;
    state.timeStepUnit = 5;
    state.azimuthFormat = 9;
    state.highlightColour = TRGBColour {1, 2, 3};
    return state;
}

// The records under record, depth first, each before its children.
void PreferenceStoreRecords(TSolarBodyNode& record, std::vector<TSolarBodyRecord*>& records)
{
    records.push_back(dynamic_cast<TSolarBodyRecord*>(&record));
    for (std::int32_t index = 1; index <= record.GetChildCount(); ++index) {
        PreferenceStoreRecords(*record.GetChild(index), records);
    }
}

} // namespace

// A new file is 20 bytes: 8 bytes of fixed start followed by 12 zero bytes. Other tests use that
// size to recognise a file that was thrown away and made anew.
TEST_F(PreferenceStoreTest, AFirstStartMakesAPrivateFolderAndAnEmptyFileThenRunsOnTheDefaults)
{
    TPreferenceStore store;
    store.OpenFile();
    ASSERT_NE(store.File(), nullptr);
    struct stat info {};
    ASSERT_EQ(::stat(PrefsFolder().c_str(), &info), 0);
    // The mask keeps only the permission bits; 0700 means that the owner alone may enter the
    // folder.
    EXPECT_EQ(info.st_mode & 0777, 0700U);
    EXPECT_EQ(ReadWholeFile(PrefsFile()),
              PreferenceStoreBytes("\x0b\xd1\x6a\x6d\0\0\0\x01", 8) + PreferenceStoreBytes(12, '\0'));

    // A value that isn't the default, so the check below can pass only if loading really hands the
    // defaults to the application.
    application_.trailCapacity = 7;
    store.LoadPreferences();
    EXPECT_EQ(store.Records().preferences, PreferencesBlock {});
    EXPECT_EQ(store.Records().savedState, SavedStateBlock {});
    // Compares addresses: the free function must give out this store's own records, not a copy of
    // them.
    EXPECT_EQ(&LoadedPreferenceRecords(), &store.Records());
    EXPECT_EQ(application_.trailCapacity, kDefaultPlanetPathLength);
    EXPECT_TRUE(application_.enlargeMoonSize);
    EXPECT_EQ(gSavedCompressionSettings, nullptr);
}

TEST_F(PreferenceStoreTest, SavedPreferencesComeBackAtTheNextStartAndReachTheApplication)
{
    {
        TPreferenceStore store;
        store.OpenFile();
        store.LoadPreferences();
        store.Preferences() = PreferenceStoreChangedPreferences();
        store.SavedState() = PreferenceStoreChangedState();
        store.PreferencesChanged();
        // PreferencesChanged alone has to reach the application, before anything has been saved.
        EXPECT_EQ(application_.zoomStep, 0.25);
        store.SavePreferences();
        store.File()->Save();
    }
    // These are the full record sizes. The short-record test cuts one byte off each, giving 54 and
    // 122.
    EXPECT_EQ(StoredItem(kPreferencesItemType, 128)->size(), 55U);
    EXPECT_EQ(StoredItem(kPreferencesItemType, 131)->size(), 123U);
    // No compression settings exist in this test, so no item may be written for them.
    EXPECT_FALSE(StoredItem(kPreferencesItemType, 134));

    // Wipes what the first store passed on, so the values checked below can only come from the
    // second load.
    application_.zoomStep = 0.0;
    application_.trailCapacity = 0;
    TPreferenceStore store;
    store.OpenFile();
    store.LoadPreferences();
    EXPECT_EQ(store.Records().preferences, PreferenceStoreChangedPreferences());
    EXPECT_EQ(store.Records().savedState, PreferenceStoreChangedState());
    EXPECT_EQ(application_.zoomStep, 0.25);
    EXPECT_EQ(application_.widestFieldOfView, 1.0);
    EXPECT_EQ(application_.trailCapacity, 90);
    EXPECT_FALSE(application_.enlargeMoonSize);
    EXPECT_TRUE(application_.fullSkyZoom);
    EXPECT_EQ(application_.defaultStepUnit, 5);
    EXPECT_EQ(application_.azimuthFormat, 9);
    EXPECT_EQ(application_.selectionColour, (TRGBColour {1, 2, 3}));
}

TEST_F(PreferenceStoreTest, RecordsThatFailTheChecksHaveTheFileThrownAwaySilently)
{
    // Every ordered comparison with NaN is false, so a check that only asks whether a value is
    // above its limit would let it through. The case below pins down that it is refused.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    using Change = std::function<void(PreferencesBlock&, SavedStateBlock&)>;
    // Bytes the writers never write (flags other than 0 and 1) are patched
    // into the stored records.
    using Patch = std::function<void(PreferenceStoreBytes&, PreferenceStoreBytes&)>;
    const Change unchanged = [](auto&, auto&) {};
    // Pairs of cases sit on either side of a limit: an elevation step of 1,000,000 passes and
    // 1,000,000.5 fails. The count -500 passes while 501 fails. The last two patch neighbouring
    // bytes, 106 and 107, of which only the first is checked.
    const struct {
        const char* name;
        Change change;
        bool passes;
        Patch patch;
    } cases[] = {
        {"elevation step 1,000,000", [](auto& p, auto&) { p.elevationStep = 1000000.0; }, true, {}},
        {"elevation step 1,000,000.5", [](auto& p, auto&) { p.elevationStep = 1000000.5; }, false, {}},
        {"elevation step NaN", [nan](auto& p, auto&) { p.elevationStep = nan; }, false, {}},
        {"time steps 501", [](auto&, auto& s) { s.timeStepCount = 501; }, false, {}},
        {"time steps -500", [](auto&, auto& s) { s.timeStepCount = -500; }, true, {}},
        {"sound-set item 501", [](auto&, auto& s) { s.soundSetItem = 501; }, false, {}},
        {"undo levels -1", [](auto& p, auto&) { p.undoLevels = -1; }, false, {}},
        {"reserved flag 2", unchanged, false, [](auto& p, auto&) { p[24] = 2; }},
        {"print flag 2", unchanged, false, [](auto&, auto& s) { s[106] = 2; }},
        {"another flag 2", unchanged, true, [](auto&, auto& s) { s[107] = 2; }},
    };
    ChangeOptions();
    // Taken before the loop and compared after it, to show that throwing away a bad file resets
    // the preferences but leaves the display options alone.
    const PreferenceStoreBytes defaultOptions = ReadWholeFile(DefaultOptionsFile());
    const std::vector<std::string> currentOptions = OptionSetRecords(Manager().GetCurrentSets());
    const PreferenceStoreItem compression {kPreferencesItemType, 134, PreferenceStoreBytes("WN32abc")};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PreferencesBlock preferences = PreferenceStoreChangedPreferences();
        SavedStateBlock state = PreferenceStoreChangedState();
        c.change(preferences, state);
        std::vector<PreferenceStoreItem> items = RecordItems(preferences, state);
        if (c.patch) {
            // Patching comes after serialising because the flag has to be wrong in the stored
            // bytes, not in the block.
            c.patch(items[0].bytes, items[1].bytes);
        }
        // This item is well formed in every case, so a null handle after a failed check shows that
        // the whole file was given up, not just the bad record. As the first case leaves a handle
        // behind, the second also shows that the old one is cleared.
        items.push_back(compression);
        WriteFile(items);
        const PreferenceStoreBytes stored = ReadWholeFile(PrefsFile());

        TPreferenceStore store;
        store.OpenFile();
        store.LoadPreferences();
        if (c.passes) {
            EXPECT_EQ(PreferenceStoreRecord(store.Records().preferences, WritePreferencesBlock), items[0].bytes);
            // Byte 107 of the saved state lands in spareFlagsSet[0], so the patched value 2 must
            // come back unchanged.
            EXPECT_EQ(store.Records().savedState.spareFlagsSet[0], items[1].bytes[107]);
            EXPECT_NE(gSavedCompressionSettings, nullptr);
            // Keeps the store from writing at the end of the case; the comparison then shows that
            // loading by itself left the file as it was.
            store.File()->DiscardChanges();
            EXPECT_EQ(ReadWholeFile(PrefsFile()), stored);
        } else {
            EXPECT_EQ(store.Records().preferences, PreferencesBlock {});
            EXPECT_EQ(store.Records().savedState, SavedStateBlock {});
            EXPECT_EQ(gSavedCompressionSettings, nullptr);
            // 20 bytes is the size of a newly made empty file, so the rejected one has been
            // replaced.
            EXPECT_EQ(std::filesystem::file_size(PrefsFile()), 20U);
        }
        EXPECT_TRUE(Alerts().empty());
        EXPECT_TRUE(exitStatuses.empty());
    }
    EXPECT_EQ(ReadWholeFile(DefaultOptionsFile()), defaultOptions);
    EXPECT_EQ(OptionSetRecords(Manager().GetCurrentSets()), currentOptions);
}

// One short record costs both: the other is complete and valid, yet it falls back to its defaults
// too. Extra bytes at the end do no harm, so a 58-byte preferences item is read from its first 55
// bytes.
TEST_F(PreferenceStoreTest, ARecordShorterThanItsSizeFailsLikeTheChecks)
{
    const PreferenceStoreBytes preferences = PreferenceStoreRecord(PreferenceStoreChangedPreferences(),
                                                                    WritePreferencesBlock);
    const PreferenceStoreBytes state = PreferenceStoreRecord(PreferenceStoreChangedState(), WriteSavedStateBlock);
    const struct {
        const char* name;
        std::vector<PreferenceStoreItem> items;
        bool passes;
    } cases[] = {
        {"54-byte preferences",
         {{kPreferencesItemType, 128, preferences.substr(0, 54)}, {kPreferencesItemType, 131, state}}, false},
        {"122-byte saved state",
         {{kPreferencesItemType, 128, preferences}, {kPreferencesItemType, 131, state.substr(0, 122)}}, false},
        {"longer items read their first bytes",
         {{kPreferencesItemType, 128, preferences + "xyz"}, {kPreferencesItemType, 131, state + "xyz"}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(c.items);
        TPreferenceStore store;
        store.OpenFile();
        store.LoadPreferences();
        EXPECT_EQ(store.Records().preferences == PreferenceStoreChangedPreferences(), c.passes);
        EXPECT_EQ(store.Records().savedState == PreferenceStoreChangedState(), c.passes);
        EXPECT_EQ(std::filesystem::file_size(PrefsFile()) == 20U, !c.passes);
    }
}

TEST_F(PreferenceStoreTest, AFieldOutOfItsRangeTakesItsDefaultAndTheFileStays)
{
    // Unlike the limits that condemn the whole file, a bad value in these three fields is replaced
    // on its own and its neighbours are kept.
    PreferencesBlock preferences = PreferenceStoreChangedPreferences();
    preferences.panningSpeed = 0;
    SavedStateBlock state = PreferenceStoreChangedState();
    state.azimuthFormat = 7;
    state.savedTool = 9;
    WriteFile(RecordItems(preferences, state));
    const PreferenceStoreBytes stored = ReadWholeFile(PrefsFile());

    TPreferenceStore store;
    store.OpenFile();
    store.LoadPreferences();
    PreferencesBlock expectedPreferences = PreferenceStoreChangedPreferences();
    SavedStateBlock expectedState = PreferenceStoreChangedState();
    // Only azimuthFormat needs correcting here, since the changed state sets it to 9. panningSpeed
    // and savedTool already hold their defaults in the expected blocks.
    expectedState.azimuthFormat = kDefaultAzimuthFormat;
    EXPECT_EQ(store.Records().preferences, expectedPreferences);
    EXPECT_EQ(store.Records().savedState, expectedState);
    EXPECT_EQ(application_.azimuthFormat, kDefaultAzimuthFormat);
    store.File()->DiscardChanges();
    EXPECT_EQ(ReadWholeFile(PrefsFile()), stored);
}

TEST_F(PreferenceStoreTest, OneRecordMissingGivesAllDefaultsAndLeavesTheDisplayOptionsAlone)
{
    ChangeOptions();
    const PreferenceStoreBytes defaultOptions = ReadWholeFile(DefaultOptionsFile());
    const std::vector<std::string> currentOptions = OptionSetRecords(Manager().GetCurrentSets());
    // Stores the preferences record alone. It is valid, but without the saved state beside it its
    // values aren't used either.
    WriteFile({RecordItems(PreferenceStoreChangedPreferences(), PreferenceStoreChangedState())[0]});

    TPreferenceStore store;
    store.OpenFile();
    // This field is expected to keep its value when the defaults are put in place, so it is set
    // before the load.
    store.Preferences().soundSetLoaded = 1;
    store.LoadPreferences();
    PreferencesBlock expected;
    expected.soundSetLoaded = 1;
    EXPECT_EQ(store.Records().preferences, expected);
    EXPECT_EQ(store.Records().savedState, SavedStateBlock {});
    EXPECT_EQ(ReadWholeFile(DefaultOptionsFile()), defaultOptions);
    EXPECT_EQ(OptionSetRecords(Manager().GetCurrentSets()), currentOptions);
}

TEST_F(PreferenceStoreTest, FactoryDefaultsAlsoResetTheDisplayOptionsAndTheActiveSkyState)
{
    const ScopedSkyLayerTypeList installedTypes(&types_);
    // Must be taken before ChangeOptions, while the sets still hold the built-in values that the
    // reset should bring back.
    const std::vector<std::string> builtIn = OptionSetRecords(Manager().GetCurrentSets());
    ChangeOptions();
    const PreferenceStoreBytes changedDefaultOptions = ReadWholeFile(DefaultOptionsFile());
    // Static so that the finder lambda can read it without a capture. It points at a local object
    // and is therefore cleared at the end of the test.
    static TSkyState* activeState = nullptr;
    TSkyState state(nullptr);
    activeState = &state;
    // Gives the layers the changed options first; otherwise the reset would leave no visible
    // difference in them.
    Manager().ApplyToSkyState(state, true);
    // Called before and after the reset. Layers without options are skipped, because there is
    // nothing to serialise.
    const auto layerRecords = [&state] {
        std::vector<std::string> records;
        for (const TSkyLayer* layer : state.GetLayers()) {
            if (layer->options != nullptr) {
                records.push_back(OptionSetRecord(*layer->options));
            }
        }
        return records;
    };
    const std::vector<std::string> changedLayers = layerRecords();

    TPreferenceStore store;
    store.SetActiveSkyStateFinder([] { return activeState; });
    store.OpenFile();
    store.Preferences() = PreferenceStoreChangedPreferences();
    store.Preferences().soundSetLoaded = 1;
    store.SavedState() = PreferenceStoreChangedState();
    // Passing true extends the reset to the option sets, their saved defaults file and the sky
    // state that the finder returns.
    store.SetDefaultPreferences(true);
    PreferencesBlock expected;
    expected.soundSetLoaded = 1;
    EXPECT_EQ(store.Records().preferences, expected);
    EXPECT_EQ(store.Records().savedState, SavedStateBlock {});
    EXPECT_EQ(application_.trailCapacity, kDefaultPlanetPathLength);

    // The sets the built-in defaults reset whole: background, local guides,
    // planets and comets.
    const std::vector<std::string> current = OptionSetRecords(Manager().GetCurrentSets());
    EXPECT_EQ(current, OptionSetRecords(Manager().GetDefaultSets()));
    // Only these four sets are compared with the built-in values. For the rest, the check above
    // merely asks that the current and default sets agree.
    for (const std::size_t whole : {1U, 2U, 4U, 5U}) {
        EXPECT_EQ(current[whole], builtIn[whole]) << whole;
    }
    EXPECT_NE(ReadWholeFile(DefaultOptionsFile()), changedDefaultOptions);
    EXPECT_NE(layerRecords(), changedLayers);
    EXPECT_EQ(OptionSetRecord(state.GetSkyOptions()), OptionSetRecord(*gCurrentSkyOptions));
    // Each layer must end up with the same options as the current set of its own type, which shows
    // that the reset reached the open sky and not only the manager.
    for (const TSkyLayer* layer : state.GetLayers()) {
        if (layer->options != nullptr) {
            SCOPED_TRACE(layer->id);
            EXPECT_EQ(OptionSetRecord(*layer->options), OptionSetRecord(*layer->layerType->currentOptions));
        }
    }
    activeState = nullptr;
}

// The first four bytes must be the code WN32 and only what follows is kept: a 7-byte item gives a
// 3-byte block. The code with nothing after it gives no handle at all, not an empty one.
TEST_F(PreferenceStoreTest, CompressionSettingsAreKeptOnlyAfterTheirCode)
{
    const std::vector<PreferenceStoreItem> records = RecordItems(PreferencesBlock {}, SavedStateBlock {});
    const struct {
        const char* name;
        PreferenceStoreBytes item;
        PreferenceStoreBytes block;
    } cases[] = {
        {"code and three bytes", PreferenceStoreBytes("WN32\x01\0\x03", 7), PreferenceStoreBytes("\x01\0\x03", 3)},
        {"code alone", "WN32", ""},
        {"another code", "sstaabc", ""},
        {"shorter than the code", "WN3", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PreferenceStoreItem> items = records;
        items.push_back({kPreferencesItemType, 134, c.item});
        WriteFile(items);
        TPreferenceStore store;
        store.OpenFile();
        store.LoadPreferences();
        if (c.block.empty()) {
            EXPECT_EQ(gSavedCompressionSettings, nullptr);
            continue;
        }
        ASSERT_NE(gSavedCompressionSettings, nullptr);
        // A handle is a pointer to a pointer, so it is dereferenced once to reach the bytes, and
        // its length comes from HandleSize.
        EXPECT_EQ(PreferenceStoreBytes(*gSavedCompressionSettings,
                                       static_cast<std::size_t>(platform::HandleSize(gSavedCompressionSettings))),
                  c.block);
    }

    // Written only while a block exists.
    WriteFile(records);
    {
        TPreferenceStore store;
        store.OpenFile();
        store.LoadPreferences();
        store.SavePreferences();
    }
    EXPECT_FALSE(StoredItem(kPreferencesItemType, 134));
    {
        TPreferenceStore store;
        store.OpenFile();
        store.LoadPreferences();
        // Assigned after the load, because loading a file without such an item leaves the global
        // null. The fixture frees the handle.
        gSavedCompressionSettings = platform::AllocateHandle(2);
        std::memcpy(*gSavedCompressionSettings, "\x05\x06", 2);
        store.SavePreferences();
    }
    EXPECT_EQ(StoredItem(kPreferencesItemType, 134), PreferenceStoreBytes("WN32\x05\x06"));
}

TEST_F(PreferenceStoreTest, PlacementsAreReadWhateverTheyHoldAndOnScreenOnlyInsideAScreen)
{
    // The first four numbers are top, left, bottom and right, so the first entry has its left edge
    // at -5. Each entry belongs to the id at the same position in ids.
    const WindowPlacement stored[] = {
        {10, -5, 110, 95, 1, 0},     // 128: left of the primary screen
        {0, 0, 100, 100, 1, 0},      // 130: at its origin
        {10, 1024, 110, 1124, 0, 0}, // 132: left on its right edge
        {10, 20, 110, 20, 0, 0},     // 133: right equal to left
        {1, 2, 3, 4, 5, 6},          // 134: no window, kept as given
    };
    const std::int32_t ids[] = {128, 130, 132, 133, 134};
    {
        TPreferenceStore store;
        store.OpenFile();
        for (std::size_t i = 0; i < std::size(ids); ++i) {
            store.SaveWindowPlacement(ids[i], stored[i]);
        }
    }
    // Shows the stored layout: four two-byte numbers with the high byte first, then two single
    // bytes, 10 in all.
    EXPECT_EQ(StoredItem(kPlacementItemType, 134), PreferenceStoreBytes("\0\x01\0\x02\0\x03\0\x04\x05\x06", 10));

    const struct {
        const char* name;
        bool secondScreen;
        std::int32_t id;
        bool onScreen;
    } cases[] = {
        {"left of the only screen", false, 128, false},
        {"at the origin", false, 130, true},
        {"on the right edge", false, 132, false},
        {"right equal to left", false, 133, false},
        {"on a screen left of the primary", true, 128, true},
        {"right equal to left with two screens", true, 133, false},
    };
    TPreferenceStore store;
    store.OpenFile();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Screens are given as left, top, right, bottom, unlike placements. The right edge is
        // exclusive: a left of 1024 is off a 1024-wide screen. With the second screen, which spans
        // -1280 to 0, the left of -5 is on screen.
        std::vector<platform::DeviceRect> screens {{0, 0, 1024, 768}};
        if (c.secondScreen) {
            screens.push_back({-1280, 0, 0, 1024});
        }
        platform::SetScreenRectanglesForTesting(screens);
        WindowPlacement placement;
        EXPECT_EQ(store.LoadWindowPlacement(c.id, placement), c.onScreen);
        const std::size_t index = static_cast<std::size_t>(std::find(std::begin(ids), std::end(ids), c.id) - ids);
        // The placement is filled in even when the call returns false; the result only says
        // whether it lies on a screen.
        EXPECT_EQ(placement, stored[index]);
    }
    platform::SetScreenRectanglesForTesting(std::nullopt);
    WindowPlacement untouched {9, 9, 9, 9, 9, 9};
    // No item with id 141 was ever saved, so the caller's placement must be left untouched.
    EXPECT_FALSE(store.LoadWindowPlacement(141, untouched));
    EXPECT_EQ(untouched, (WindowPlacement {9, 9, 9, 9, 9, 9}));
    WindowPlacement unused;
    // The result is ignored on purpose: this round trip is only about the ten bytes coming back
    // the same.
    store.LoadWindowPlacement(134, unused);
    store.SaveWindowPlacement(134, unused);
    store.File()->Save();
    EXPECT_EQ(StoredItem(kPlacementItemType, 134), PreferenceStoreBytes("\0\x01\0\x02\0\x03\0\x04\x05\x06", 10));
}

TEST_F(PreferenceStoreTest, WithoutAUsablePrefsFolderTheDefaultsServeAndNothingIsWritten)
{
    std::filesystem::create_directories(config_.Path() / "orvanta");
    // A plain file takes the folder's name, so the folder can't be created. Its parent has to
    // exist first for this file to be written.
    const std::filesystem::path blocker = config_.Path() / "orvanta" / "Prefs";
    { std::ofstream(blocker) << "not a folder"; }

    ::testing::internal::CaptureStderr();
    TPreferenceStore store;
    store.OpenFile();
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(store.File(), nullptr);
    // One newline means one line of message; the failure must not be reported again further down.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_NE(errors.find("Prefs"), std::string::npos) << errors;

    application_.zoomStep = 9.0;
    store.LoadPreferences();
    EXPECT_EQ(store.Records().preferences, PreferencesBlock {});
    EXPECT_EQ(application_.zoomStep, kDefaultZoomStep);
    // With no file open, these calls must simply do nothing, and a lookup must answer false. The
    // blocking file keeps its content, and there is neither an alert nor an exit.
    store.SavePreferences();
    store.SaveWindowPlacement(128, WindowPlacement {});
    WindowPlacement placement;
    EXPECT_FALSE(store.LoadWindowPlacement(128, placement));
    EXPECT_EQ(ReadWholeFile(blocker), "not a folder");
    EXPECT_TRUE(Alerts().empty());
    EXPECT_TRUE(exitStatuses.empty());
}

// A damaged file is treated differently from a missing folder or a bad record: the user is told,
// the program quits with status 1, and the file is left as it is.
TEST_F(PreferenceStoreTest, AFileThatCannotBeOpenedIsNamedAndTheProgramQuits)
{
    // A directory whose count runs past the file's end.
    const PreferenceStoreBytes damaged("\x0b\xd1\x6a\x6d\0\0\0\x01\0\0\0\0\0\0\0\0\0\0\0\x05", 20);
    std::filesystem::create_directories(PrefsFolder());
    { std::ofstream(PrefsFile(), std::ios::binary) << damaged; }

    ::testing::internal::CaptureStderr();
    TPreferenceStore store;
    store.OpenFile();
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(store.File(), nullptr);
    // ASSERT, since the checks below index the first alert.
    ASSERT_EQ(Alerts().size(), 1U);
    EXPECT_EQ(platform::IndexedString(Alerts()[0].list, Alerts()[0].message),
              "There was a problem opening the Preferences file. Try throwing it out and starting again.");
    EXPECT_EQ(platform::IndexedString(Alerts()[0].list, Alerts()[0].button), "Quit");
    EXPECT_EQ(exitStatuses, std::vector<int> {1});
    EXPECT_NE(errors.find(PrefsFile().string()), std::string::npos) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_EQ(ReadWholeFile(PrefsFile()), damaged);
}

TEST_F(PreferenceStoreTest, TheNextStartRemovesTheNewFileOfAKilledSaveThatNobodyHolds)
{
    {
        TPreferenceStore store;
        store.OpenFile();
    }
    const std::string prefsName = PrefsFile().filename().string();
    // Leftovers are recognised by name: a dot, the name of the preferences file, another dot and a
    // suffix.
    const std::filesystem::path killed = PrefsFolder() / ("." + prefsName + ".k1LLed");
    const std::filesystem::path held = PrefsFolder() / ("." + prefsName + ".wr1t1n");
    for (const std::filesystem::path& left : {killed, held}) {
        WriteWholeFile(left, "half a file");
        // Both files get the same age, so only the lock can explain why one is removed and the
        // other stays.
        std::filesystem::last_write_time(left, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1));
    }
    const int writer = ::open(held.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    // flock ties the lock to this open file, so a second open conflicts with it even within one
    // process, and the test can stand in for another program. The descriptor must stay open until
    // OpenFile has run, because closing it releases the lock.
    ASSERT_EQ(::flock(writer, LOCK_EX | LOCK_NB), 0);

    TPreferenceStore store;
    store.OpenFile();
    ::close(writer);
    EXPECT_FALSE(std::filesystem::exists(killed));
    EXPECT_TRUE(std::filesystem::exists(held)) << "another program is still writing it";
}

TEST_F(PreferenceStoreTest, TheLocationDatabaseOpensBesideThePreferences)
{
    // The file name is given as a list and an item in it, and the folder is the one that holds the
    // preferences.
    const std::unique_ptr<TItemFile> file = OpenPreferenceItemFile(kProgramFilesTextsList, kLocationDatabaseNameItem);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->Specifier().path, PrefsFolder() / "Location Database");
}


TEST_F(PreferenceStoreTest, ThePlanetListComesBackOverTheShippedPlanetDatabase)
{
    const ScopedGraphicsServices graphics;
    FakeSolarSystemDisplay display;
    TPlanetDatabase database;
    // A copy, so that closing it leaves the shipped file open wherever the
    // test program's shared sky holds it.
    const std::filesystem::path shipped = std::filesystem::path(ORVANTA_BUILT_DATA_FOLDER) / "Planets.ssd";
    const std::filesystem::path copy = config_.Path() / "Planets.ssd";
    std::filesystem::copy_file(shipped, copy);
    // The data file has a companion file for its resources, and the copy needs both.
    std::filesystem::copy_file(platform::ResourceCompanionPath(shipped), platform::ResourceCompanionPath(copy));
    platform::FileSpec spec;
    ASSERT_EQ(platform::MakeFileSpec(copy, spec), platform::kNoError);
    database.AddFile(std::make_unique<LFileStream>(spec));
    database.RebuildRecords();
    ASSERT_NE(database.GetRoot(), nullptr);
    // The store's planet list methods take no database argument, so the database has to be
    // installed for them to find it.
    const platform::ScopedInstall<TPlanetDatabase> installed(&database);
    std::vector<TSolarBodyRecord*> records;
    PreferenceStoreRecords(*database.GetRoot(), records);
    ASSERT_GT(records.size(), 2U);
    // Marks every record, even those without children, to show that the saved flag is 1 only where
    // there are children to list.
    for (TSolarBodyRecord* record : records) {
        record->SetChildrenListed(true);
    }
    {
        TPreferenceStore store;
        store.OpenFile();
        store.SavePlanetListExpansion();
    }
    const std::optional<PreferenceStoreBytes> item = StoredItem(kPreferencesItemType, 133);
    ASSERT_TRUE(item);
    // Four bytes in front, five for each record and four at the end: three records would make 4 +
    // 15 + 4 = 23 bytes.
    ASSERT_EQ(item->size(), 4 + 5 * records.size() + 4);
    EXPECT_EQ(item->substr(0, 4), PreferenceStoreBytes("\0\0\0\x06", 4));
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(records[i]->GetId());
        // The flag is the last of an entry's five bytes, at offset 8 for the first record and 13
        // for the second.
        const char flag = (*item)[4 + 5 * i + 4];
        EXPECT_EQ(flag, records[i]->GetChildCount() > 0 ? 1 : 0);
    }

    // Closes every record again in memory, so any that is open after the load was opened by the
    // stored item.
    for (TSolarBodyRecord* record : records) {
        record->SetChildrenListed(false);
    }
    TPreferenceStore store;
    store.OpenFile();
    store.LoadPlanetListExpansion();
    for (TSolarBodyRecord* record : records) {
        SCOPED_TRACE(record->GetId());
        EXPECT_EQ(record->ChildrenListed(), record->GetChildCount() > 0);
    }
}
