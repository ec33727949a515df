/*
 * Checks what the program finds out and sets up as it starts: ring tables, machine code, memory,
 * screen depth and regions, the list of sound sets, the plug-in menus and the queue of notes.
 * Several results live in globals, and the platform's answers can be replaced for a test. The
 * tests therefore preset a global to a value the call has to change, and those that replace an
 * answer take the replacement away before they end, because later tests in the same process share
 * that state.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/display_depth.h"
#include "app/event_sounds.h"
#include "app/machine_type.h"
#include "app/note_poster.h"
#include "app/plug_in_menus.h"
#include "app/ring_tables.h"
#include "app/screen_changes.h"
#include "app/sound_sets.h"
#include "app/system_facts.h"
#include "astro/ports/preference_records.h"
#include "framework/commands/menu.h"
#include "framework/commands/menu_bar_registry.h"
#include "framework/ports/program_values.h"
#include "platform/file_spec.h"
#include "platform/memory_facts.h"
#include "platform/menu_model.h"
#include "platform/resource_manager.h"
#include "platform/screen_depth.h"
#include "platform/screen_geometry.h"
#include "platform/widget_application.h"
#include "skydata/ports/memory_status.h"
#include "skyview/ports/drag_support.h"
#include "tests/support/program_resources.h"
#include "tests/support/scratch_folder.h"

namespace {

TEST(RingTables, EntriesAreTheTruncatedFractionsOfNineDegreeSteps)
{
    const RingTrigTables tables = MakeRingTrigTables();
    EXPECT_EQ(tables.cosine[0], 2147483647);
    EXPECT_EQ(tables.sine[0], 0);
    EXPECT_EQ(tables.cosine[10], 0);   // 90 degrees: cos is 6e-17, truncated
    EXPECT_EQ(tables.sine[10], 2147483647);
    EXPECT_EQ(tables.cosine[20], -2147483647);
    // 9 degrees: sin 0.1564344650..., times 2^31 - 1 is 335940455.2..., cut.
    EXPECT_EQ(tables.sine[1], 335940455);
    // 189 degrees: the truncation goes toward zero on the negative side too.
    EXPECT_EQ(tables.sine[21], -335940455);
    // Forty steps of 9 degrees come full circle, so the last entry repeats the first.
    EXPECT_EQ(tables.cosine[40], 2147483647);

    // Fills the shared tables that RingTables() hands out; the checks above used a separate copy.
    InitTrigTables();
    EXPECT_EQ(RingTables().sine[10], 2147483647);
}

TEST(MachineType, CodesFollowTheArchitectureLevelAndSystemLine)
{
    // The level matters for the x86 rows; the others pass 0. For kOther the system line alone
    // decides: 0xFF1B on the consumer line, 0xFF1C on NT.
    const struct {
        const char* name;
        EMachineArchitecture architecture;
        int level;
        bool ntSystem;
        std::int32_t code;
    } cases[] = {
        {"a 386 on the consumer line", EMachineArchitecture::kIntel32, 3, false, 0xFF01},
        {"a 486 on NT", EMachineArchitecture::kIntel32, 4, true, 0xFF04},
        {"a Pentium on NT", EMachineArchitecture::kIntel32, 5, true, 0xFF06},
        {"a Pentium Pro", EMachineArchitecture::kIntel32, 6, false, 0xFF08},
        {"a later x86 family", EMachineArchitecture::kIntel32, 15, true, 0xFF0B},
        {"MIPS", EMachineArchitecture::kMips, 0, false, 0xFF0C},
        {"Alpha on NT", EMachineArchitecture::kAlpha, 0, true, 0xFF0F},
        {"a PowerPC on NT", EMachineArchitecture::kPowerPC, 0, true, 0xFF10},
        {"any other on the consumer line", EMachineArchitecture::kOther, 0, false, 0xFF1B},
        {"x86-64 or arm64 on Linux", EMachineArchitecture::kOther, 0, true, 0xFF1C},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MachineTypeCode(c.architecture, c.level, c.ntSystem), c.code);
    }
}

// The test machine is a 64-bit one: "any other" on the NT line. Its start
// records the memory and allows drags.
TEST(MachineType, ThisMachineCountsAsAnyOtherOnTheNtLine)
{
    // Cleared first, so that the checks below show that the call itself set both flags.
    gDragSupported = false;
    gMemoryStatusKnown = false;
    DetermineMachineType();
    EXPECT_EQ(gMachineType, 0xFF1C);
    EXPECT_TRUE(gDragSupported);
    EXPECT_TRUE(gMemoryStatusKnown);
}

// 64 GiB does not fit 32 bits; it is kept whole, and only the first reading
// counts.
TEST(SystemFacts, TheTotalMemoryIsStoredUnwrappedOnce)
{
    // The shift is done in 64 bits. The value is 2^36, whose low 32 bits are all zero, so a total
    // cut to 32 bits would read 0.
    constexpr std::int64_t kSixtyFourGiB = std::int64_t {64} << 30;
    platform::InjectMemoryFacts(platform::MemoryFacts {kSixtyFourGiB, kSixtyFourGiB / 2, 50});
    gMemoryStatusKnown = false;
    gTotalPhysicalMemory = 0;
    ReadSystemFacts();
    EXPECT_EQ(gTotalPhysicalMemory, kSixtyFourGiB);
    EXPECT_TRUE(gMemoryStatusKnown);

    // The known flag is now set, so this reading of 1 MiB must not replace the first.
    platform::InjectMemoryFacts(platform::MemoryFacts {1 << 20, 1 << 19, 50});
    ReadSystemFacts();
    EXPECT_EQ(gTotalPhysicalMemory, kSixtyFourGiB);
    // Takes the injected facts away and clears the flag, so that a later reading starts afresh.
    platform::InjectMemoryFacts(std::nullopt);
    gMemoryStatusKnown = false;
    gTotalPhysicalMemory = 0;
}

TEST(DisplayDepth, TheDepthIsRecordedOnlyWhileTheReminderIsOn)
{
    platform::SetScreenDepthForTesting(16);
    SavedStateBlock savedState;
    savedState.colourDepthReminder = 0;
    // Differs from the forced 16, which shows whether the check wrote the depth.
    gScreenDepth = 1;
    CheckDisplayDepthIfReminded(savedState);
    EXPECT_EQ(gScreenDepth, 1);
    savedState.colourDepthReminder = 1;
    CheckDisplayDepthIfReminded(savedState);
    EXPECT_EQ(gScreenDepth, 16);
    // Zero takes the forced depth away. CheckDisplayDepth does not ask for the reminder setting
    // and records 32 here.
    platform::SetScreenDepthForTesting(0);
    CheckDisplayDepth();
    EXPECT_EQ(gScreenDepth, 32);
}

// A change of the screens, as the window system reports it, takes the new
// depth and rebuilds the regions from the new screens; once the watch is
// gone, changes reach nobody.
TEST(ScreenChanges, AScreenChangeRefreshesTheDepthAndTheRegions)
{
    platform::EnsureWidgetApplication();
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    // Set before the watch is built, because its first regions are made from these rectangles.
    platform::SetScreenRectanglesForTesting(std::vector<platform::DeviceRect> {{0, 0, 800, 600}});
    {
        TScreenWatch watch;
        const platform::RegionHandle before = watch.Regions().GetDesktopRegion();
        ASSERT_NE(before, nullptr);
        EXPECT_EQ(platform::RegionDeviceBounds(before), (platform::DeviceRect {0, 0, 800, 600}));

        platform::SetScreenRectanglesForTesting(
            std::vector<platform::DeviceRect> {{0, 0, 1024, 768}, {1024, 0, 2048, 768}});
        platform::SetScreenDepthForTesting(16);
        gScreenDepth = 1;
        // Emitted by hand with an unchanged geometry: the signal alone has to make the watch read
        // the new depth and rectangles. The slots have run when the emit returns, so the checks
        // can follow at once.
        Q_EMIT screen->geometryChanged(screen->geometry());
        EXPECT_EQ(gScreenDepth, 16);
        // Asked for again instead of reusing before, since the change rebuilds the regions. Two
        // screens of 1024 side by side give bounds 2048 wide.
        EXPECT_EQ(platform::RegionDeviceBounds(watch.Regions().GetDesktopRegion()),
                  (platform::DeviceRect {0, 0, 2048, 768}));
    }
    gScreenDepth = 1;
    Q_EMIT screen->geometryChanged(screen->geometry());
    EXPECT_EQ(gScreenDepth, 1);
    platform::SetScreenDepthForTesting(0);
    platform::SetScreenRectanglesForTesting(std::nullopt);
    gScreenDepth = 32;
}

// A "Sounds" folder of the test's own: sets named out of order, a companion
// holding each set's resources, a name with ".sss" twice and a file that is
// no sound set.
class SoundSetScanning : public ::testing::Test {
protected:
    SoundSetScanning()
    {
        for (const char* name : {"Zither.sss", "Bells.sss", "Chimes.sss.sss"}) {
            folder_.Write(name);
            platform::FileSpec spec;
            platform::MakeFileSpec(folder_ / name, spec);
            // Makes the companion file next to the set, under the set's name with ".qtr" added.
            EXPECT_EQ(platform::CreateResourceFile(spec), platform::kNoError);
        }
        folder_.Write("Read me.txt", "not a sound set");
        platform::MenuItem none;
        none.text = "None";
        menu_->Insert(0, none);
    }
    ~SoundSetScanning() override
    {
        // Closed here, before folder_ is destroyed with the members; openSet is -1 when the scan
        // opened nothing.
        if (scan_.openSet > 0) {
            platform::CloseResourceFile(scan_.openSet);
        }
    }

    std::vector<std::string> MenuTexts() const
    {
        std::vector<std::string> texts;
        for (std::int32_t i = 0; i < menu_->Count(); ++i) {
            texts.push_back(menu_->Item(i)->text);
        }
        return texts;
    }

    void Scan(std::int16_t chosenItem, const std::filesystem::path& folder)
    {
        records_.savedState.soundSetItem = chosenItem;
        // Preset to 1, so that a scan that opens no set has to clear it visibly.
        records_.preferences.soundSetLoaded = 1;
        scan_ = ScanSoundSetsIn(folder, menu_, records_.preferences, records_.savedState, sounds_);
    }

    ScratchFolder folder_;
    platform::MenuRef menu_ = platform::Menu::Create();
    PreferenceRecords records_;
    TEventSounds sounds_ {records_.preferences.soundSetLoaded};
    SoundSetScan scan_;
};

// Items count from 1 with "None" first, while files holds just the sets, so item n is files[n -
// 2]: item 3 is files[1], "Chimes.sss.sss", and item 4 is files[2]. One ".sss" is cut from a name
// for the menu. Item 5 lies past the list and gives an empty path.
TEST_F(SoundSetScanning, SetsAreListedByNameWithoutTheirCompanionsAndTheChosenOneIsOpened)
{
    Scan(3, folder_.Path());
    EXPECT_EQ(MenuTexts(), (std::vector<std::string> {"None", "Bells", "Chimes.sss", "Zither"}));
    ASSERT_EQ(scan_.files.size(), 3U);
    EXPECT_EQ(scan_.files[1], folder_ / "Chimes.sss.sss");
    EXPECT_EQ(SoundSetFileOfItem(scan_.files, 4), folder_ / "Zither.sss");
    EXPECT_TRUE(SoundSetFileOfItem(scan_.files, kNoSoundSetItem).empty());
    EXPECT_TRUE(SoundSetFileOfItem(scan_.files, 5).empty());

    ASSERT_GT(scan_.openSet, 0);
    const std::filesystem::path* opened = platform::ResourceFilePath(scan_.openSet);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(*opened, folder_ / "Chimes.sss.sss.qtr");
    EXPECT_EQ(records_.preferences.soundSetLoaded, 1);
    EXPECT_EQ(records_.savedState.soundSetItem, 3);
    EXPECT_TRUE(sounds_.SoundsAvailable());
}

TEST_F(SoundSetScanning, NoneOrAChosenItemPastTheListOpensNothing)
{
    for (const std::int16_t chosen : {kNoSoundSetItem, std::int16_t {9}}) {
        SCOPED_TRACE(chosen);
        Scan(chosen, folder_.Path());
        EXPECT_EQ(scan_.openSet, -1);
        EXPECT_EQ(records_.preferences.soundSetLoaded, 0);
        EXPECT_EQ(records_.savedState.soundSetItem, kNoSoundSetItem);
        EXPECT_TRUE(sounds_.SoundsAvailable());
        // Takes the three listed sets out again, from the last to the first so that the positions
        // still to be removed do not move. The second pass then begins with "None" alone, as the
        // first did.
        menu_->Remove(3);
        menu_->Remove(2);
        menu_->Remove(1);
    }
}

// An empty path stands for the absent folder. Unlike a choice that cannot be opened, this leaves
// the saved item at 2 and makes the sounds unavailable.
TEST_F(SoundSetScanning, WithoutASoundsFolderNothingIsListedAndSoundsStayOff)
{
    Scan(2, {});
    EXPECT_EQ(MenuTexts(), (std::vector<std::string> {"None"}));
    EXPECT_TRUE(scan_.files.empty());
    EXPECT_EQ(records_.preferences.soundSetLoaded, 0);
    EXPECT_EQ(records_.savedState.soundSetItem, 2);
    EXPECT_FALSE(sounds_.SoundsAvailable());
}

} // namespace

namespace {

// Without plug-ins the program's menu bar loses the Plug-in, About Plug-in
// and Telescope menus, and the Window menu gets the separator that closes
// the plug-in windows' items.
TEST(PlugInMenus, WithoutPlugInsTheirMenusGoAndTheWindowMenuGetsItsSeparator)
{
    const ProgramResources resources;
    const platform::MenuRef bar = platform::LoadMenuTree("OVMenus");
    ASSERT_NE(bar, nullptr);
    LMenuBarRegistry registry(bar);
    LMenu* window = registry.FindMenu(kWindowMenuId);
    ASSERT_NE(window, nullptr);
    const std::int16_t windowItems = window->CountItems();
    const std::int32_t barMenus = bar->Count();
    // Makes sure the menu was there, so that its absence afterwards is the work of the call.
    ASSERT_NE(registry.FindMenu(kTelescopeMenuId), nullptr);

    SetUpPlugInMenus(registry, false);
    EXPECT_EQ(registry.FindMenu(kPlugInMenuId), nullptr);
    EXPECT_EQ(registry.FindMenu(kAboutPlugInMenuId), nullptr);
    EXPECT_EQ(registry.FindMenu(kTelescopeMenuId), nullptr);
    // The bar itself gets shorter by one entry, although none of the three menus can be found any
    // more.
    EXPECT_EQ(bar->Count(), barMenus - 1);
    ASSERT_EQ(window->CountItems(), windowItems + 1);
    // Positions here count from 0, so the old number of items is the position of the added one.
    const platform::MenuItem* last = window->GetMenuHandle()->Item(windowItems);
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->separator);
}

} // namespace

namespace {

// A note asked for twice before the current event ends is shown once; the
// poster waits for the loop's next pass to show it.
TEST(NotePoster, IdenticalPendingNotesAreFoldedUntilTheNextPass)
{
    // No pass of the loop runs in this test, so the notes stay pending and can be counted. The
    // repeated pair 10030, 14 is folded into one; a different second number makes a note of its
    // own. The poster keeps repeating while they wait.
    TQueuedNotePoster poster;
    poster.PostNote(10030, 14);
    poster.PostNote(10030, 14);
    EXPECT_EQ(poster.PendingCount(), 1U);
    poster.PostNote(10030, 15);
    EXPECT_EQ(poster.PendingCount(), 2U);
    EXPECT_TRUE(poster.IsRepeating());
}

} // namespace
