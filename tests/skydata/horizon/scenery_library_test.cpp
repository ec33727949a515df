/*
 * Reads folders of scenery sets into a TSceneryLibrary and checks the menu it fills, the mapping
 * between menu items and set ids, the pictures each set loads, and the reports about files it
 * leaves out. Most tests use a folder written by SceneryFixtureFolder; the last one reads the sets
 * of the data build. The library finds its folder through gProgramDataFolder, which the tests
 * point at functions of their own and put back afterwards. Alerts and the current data folder pass
 * through globals that the fixture's constructor sets afresh.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics/offscreen_image.h"
#include "platform/resource_manager.h"
#include "skydata/datafolder/data_folder_reading.h"
#include "skydata/datafolder/data_subfolder.h"
#include "skydata/horizon/scenery_library.h"
#include "tests/skydata/horizon/scenery_fixture_folder.h"
#include "tests/skydata/horizon/scenery_menu_resources.h"
#include "tests/support/program_resources.h"
#include "tests/support/recorded_alerts.h"

namespace {

// The two functions below have no fixture to reach, so what they share with the tests stands in
// globals.
std::vector<EDataFolderAlert> gSceneryAlerts;
std::filesystem::path gSceneryDataFolder;

void RecordSceneryAlert(EDataFolderAlert alert)
{
    gSceneryAlerts.push_back(alert);
}

std::filesystem::path SceneryDataFolder()
{
    // The variable is read at each call, so a test can change the data folder halfway by assigning
    // to it.
    return gSceneryDataFolder;
}

std::filesystem::path BuiltSceneryDataFolder()
{
    return ORVANTA_BUILT_DATA_FOLDER;
}

// The fixture folder, the Scenery menu, the program's library installed as
// the program installs it, and the alerts recorded.
class SceneryLibraryTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the fixture folder is already on disk when
    // its path is taken.
    SceneryLibraryTest()
    {
        gSceneryAlerts.clear();
        alerts_.dataFolderProblem = RecordSceneryAlert;
        gSceneryDataFolder = fixture_.DataFolder();
        gProgramDataFolder = SceneryDataFolder;
    }
    ~SceneryLibraryTest() override
    {
        // Runs after each test, also where no program library was made or the test has deleted it
        // itself, so deleting has to be harmless when there is none. The fixture's members, the
        // folder and menu among them, still exist at this point.
        DeleteProgramSceneryLibrary();
        gProgramDataFolder = platform::ProgramDataFolder;
    }

    // Reads the fixture folder; standard error is kept.
    std::unique_ptr<TSceneryLibrary> ReadFixture()
    {
        ::testing::internal::CaptureStderr();
        // The constructor itself reads the folder, so the capture has to surround it to catch the
        // error lines.
        auto library = std::make_unique<TSceneryLibrary>(fixture_.Folder());
        errors_ = ::testing::internal::GetCapturedStderr();
        return library;
    }

    SceneryFixtureFolder fixture_;
    RecordedAlerts alerts_;
    platform::ScopedFinder<TSceneryLibraryInterface> programLibrary_ {ProgramSceneryLibrary};
    SceneryMenuResources menu_;
    std::string errors_;
};

TEST_F(SceneryLibraryTest, TheMenuListsTheReadableSetsInNameOrderAndTheDamagedOnesAreLeftOutAndReported)
{
    // In an ordinary run the variable is not set and nothing is copied.
    if (const char* seeds = std::getenv("ORVANTA_SCENERY_SET_SEEDS")) {
        fixture_.CopySetsTo(seeds);
    }
    const auto library = ReadFixture();
    // Just the last extension is dropped, so A.scen.scen is listed as "A.scen". The fixed items
    // "None" and "-" take places 1 and 2, which makes 3 the first item of a set.
    EXPECT_EQ(SceneryMenuResources::MenuTexts(),
              (std::vector<std::string> {"None", "-", "A.scen", "Beach", "Dunes", "Meadow"}));
    EXPECT_EQ(library->SetCount(), 4u);
    EXPECT_EQ(library->LeftOutCount(), 3);
    for (const char* line : {"Cut.scen (error -43)\n", "Damaged.scen (error -199)\n", "Short.scen (error 'asrt')\n"}) {
        EXPECT_NE(errors_.find(line), std::string::npos) << errors_;
    }
    // One line for each of the three files left out; a fourth would mean that Notes.txt had been
    // tried.
    EXPECT_EQ(std::count(errors_.begin(), errors_.end(), '\n'), 3) << "the text file is passed over: " << errors_;
    // One alert stands for all three files.
    EXPECT_EQ(gSceneryAlerts, std::vector<EDataFolderAlert> {EDataFolderAlert::kFilesSkipped});
    EXPECT_EQ(platform::CurrentResourceFile(), menu_.File()) << "the sets' files opened out of the way";
}

TEST_F(SceneryLibraryTest, MenuItemsAndIdsLeadToTheFirstSetOfEachId)
{
    const auto library = ReadFixture();
    const struct {
        std::int32_t id;
        std::int16_t item;
    } itemsOfIds[] {{3, 3}, {7, 4}, {1, 6}, {99, 1}, {0, 1}};
    for (const auto& c : itemsOfIds) {
        EXPECT_EQ(library->MenuItemOfId(c.id), c.item) << "id " << c.id;
    }
    const struct {
        std::int16_t item;
        std::int32_t id;
    } idsOfItems[] {{-1, 0}, {0, 0}, {1, 0}, {2, 0}, {3, 3}, {4, 7}, {5, 7}, {6, 1}, {7, 0}};
    for (const auto& c : idsOfItems) {
        EXPECT_EQ(library->IdOfMenuItem(c.item), c.id) << "item " << c.item;
    }

    const TScenerySet* beach = library->FindSet(7);
    ASSERT_NE(beach, nullptr);
    EXPECT_EQ(beach->Specifier().path.filename(), "Beach.scen") << "of two sets with one id the first wins";
    EXPECT_TRUE(beach->hasGroundColours);
    EXPECT_EQ(beach->daylightGroundColour, SceneryFixtureFolder::kBeachDaylight);
    EXPECT_EQ(beach->sunDownGroundColour, SceneryFixtureFolder::kBeachSunDown);
    const TScenerySet* meadow = library->FindSet(1);
    ASSERT_NE(meadow, nullptr);
    EXPECT_EQ(meadow->Specifier().path.filename(), "Meadow.scen") << "no 'SCEN' 128 gives id 1";
    EXPECT_FALSE(meadow->hasGroundColours);
    // An unknown id gives a null set here, whereas MenuItemOfId falls back to "None".
    EXPECT_EQ(library->FindSet(99), nullptr);
}

TEST_F(SceneryLibraryTest, EachSetLoadsThePicturesOfItsOwnFileAndReleasesThem)
{
    const auto library = ReadFixture();
    TOffscreenImage image;
    ASSERT_TRUE(image.SetUp(TOffscreenImage::kModeAllocate, {0, 0, 64, 64}, {0, 0}, nullptr));
    TScenerySet& beach = *library->FindSet(7);
    TScenerySet& meadow = *library->FindSet(1);
    TScenerySet& withoutPictures = *library->FindSet(3);
    // Meadow lies above Beach in the chain of open files, and lacks type 2.
    for (TScenerySet* set : {&beach, &meadow, &withoutPictures}) {
        // All three are loaded before the checks, so a picture found through another set's open
        // file would show: Meadow would gain Beach's type 2.
        set->LoadPictures(image);
    }
    EXPECT_EQ(platform::CurrentResourceFile(), menu_.File());

    const struct {
        TScenerySet& set;
        std::int32_t type;
        std::int32_t width;   // 0: no picture
    } cases[] {
        {beach, 0, SceneryFixtureFolder::kBeachPictureWidth},
        {beach, 1, 0},
        {beach, 2, SceneryFixtureFolder::kBeachPictureWidth},
        {beach, 4, 0},
        {beach, 5, 0},
        {beach, -1, 0},
        {meadow, 0, SceneryFixtureFolder::kMeadowPictureWidth},
        {meadow, 2, 0},
        {withoutPictures, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set.Specifier().name + " type " + std::to_string(c.type));
        TPicture* picture = c.set.GetObjectPicture(c.type);
        if (c.width == 0) {
            EXPECT_EQ(picture, nullptr);
            continue;
        }
        ASSERT_NE(picture, nullptr);
        std::int32_t height = 0;
        std::int32_t width = 0;
        picture->GetScaledSize(height, width);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, 10);
        EXPECT_NE(picture->GetPixMap(), nullptr);
    }

    beach.ReleasePictures();
    EXPECT_EQ(beach.GetObjectPicture(0), nullptr);
    // Releasing one set's pictures must leave another's in place.
    EXPECT_NE(meadow.GetObjectPicture(0), nullptr);
}

TEST_F(SceneryLibraryTest, TheProgramsLibraryComesFromTheDataFolderAndLocationsFindSetsThroughIt)
{
    EXPECT_EQ(SceneryLibrary(), nullptr);
    ::testing::internal::CaptureStderr();
    // Making the library reports the three damaged files again; the capture keeps those lines out
    // of the test's output.
    MakeProgramSceneryLibrary();
    ::testing::internal::GetCapturedStderr();
    ASSERT_NE(TSceneryLibrary::Installed(), nullptr);
    EXPECT_EQ(TSceneryLibrary::Installed()->SetCount(), 4u);
    // The general finder and the installed library have to lead to the same set object, not to two
    // copies.
    EXPECT_EQ(SceneryLibrary()->FindSet(7), TSceneryLibrary::Installed()->FindSet(7));
    EXPECT_NE(SceneryLibrary()->FindSet(7), nullptr);
    DeleteProgramSceneryLibrary();
    EXPECT_EQ(SceneryLibrary(), nullptr);
    EXPECT_EQ(TSceneryLibrary::Installed(), nullptr);
}

TEST_F(SceneryLibraryTest, WithoutTheFolderTheLibraryIsEmptyAndNothingIsCreated)
{
    const std::filesystem::path empty = fixture_.DataFolder() / "empty";
    std::filesystem::create_directories(empty);
    gSceneryDataFolder = empty;
    const TSceneryLibrary library;
    EXPECT_EQ(library.SetCount(), 0u);
    // Id 1 is what a set without 'SCEN' 128 gets, but with no sets loaded it too leads to "None".
    EXPECT_EQ(library.MenuItemOfId(1), 1);
    EXPECT_EQ(library.IdOfMenuItem(3), 0);
    EXPECT_EQ(SceneryMenuResources::MenuTexts(), (std::vector<std::string> {"None", "-"}));
    // A missing folder is no problem to report, unlike files in it that cannot be read.
    EXPECT_TRUE(gSceneryAlerts.empty());
    EXPECT_FALSE(std::filesystem::exists(empty / "Scenery Sets"));

    // The folder is not there yet, so its name finds nothing. An empty name, "." and ".." do not
    // name a subfolder, and they too have to give an empty path.
    for (const char* name : {"Scenery Sets", "", ".", "..", "empty/."}) {
        EXPECT_TRUE(FindDataSubfolder(name).empty()) << name;
    }
    gSceneryDataFolder = fixture_.DataFolder();
    EXPECT_EQ(FindDataSubfolder("Scenery Sets"), fixture_.Folder());
}

// The sets the data build writes, read with the program's Scenery menu and
// folder name.
TEST(ShippedScenerySets, TheMenuListsTheFiveSetsAndEachLoadsItsPictures)
{
    const ProgramResources resources;
    // Menus live outside any one test, so those already loaded are dropped and the program's own
    // Scenery menu is read. The same call at the end keeps this filled menu from later tests.
    platform::ForgetToolboxMenus();
    gProgramDataFolder = BuiltSceneryDataFolder;
    {
        // The inner block ends the library before the data folder function is put back and the
        // menus are forgotten.
        TSceneryLibrary library;
        EXPECT_EQ(library.LeftOutCount(), 0);
        EXPECT_EQ(SceneryMenuResources::MenuTexts(),
                  (std::vector<std::string> {"None", "-", "Countryside", "Gusev Crater", "Lunar Highlands", "Ocean",
                                             "Snowy Ridge"}));
        // The ids in menu order, which is by name and not by id: item 6, "Ocean", takes ids[6 -
        // 3], which is 5.
        const std::int32_t ids[] {1, 4, 3, 5, 2};
        TOffscreenImage image;
        ASSERT_TRUE(image.SetUp(TOffscreenImage::kModeAllocate, {0, 0, 64, 64}, {0, 0}, nullptr));
        for (std::int16_t item = 3; item <= 7; ++item) {
            const std::int32_t id = ids[item - 3];
            SCOPED_TRACE("item " + std::to_string(item));
            EXPECT_EQ(library.IdOfMenuItem(item), id);
            EXPECT_EQ(library.MenuItemOfId(id), item);
            TScenerySet& set = *library.FindSet(id);
            EXPECT_TRUE(set.hasGroundColours);
            set.LoadPictures(image);
            for (std::int32_t type = 0; type < TScenerySet::kObjectTypeCount; ++type) {
                const TPicture* picture = set.GetObjectPicture(type);
                EXPECT_EQ(picture != nullptr, id != 5) << "type " << type << ": only the ocean has no objects";
                std::int32_t height = 0;
                std::int32_t width = 0;
                if (picture != nullptr) {
                    picture->GetScaledSize(height, width);
                    EXPECT_GE(height, 24) << "type " << type;
                }
            }
            // Each set lets go of its pictures before the next one loads.
            set.ReleasePictures();
        }
    }
    gProgramDataFolder = platform::ProgramDataFolder;
    platform::ForgetToolboxMenus();
}

} // namespace
