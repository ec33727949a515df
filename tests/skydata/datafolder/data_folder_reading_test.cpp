/*
 * Fills scratch versions of the program's, the user's and the second data folder with whole,
 * damaged and irrelevant files, reads them as the program does at its start, and checks what was
 * kept and reported. The fixture swaps the process-wide hooks for the program folder, the alerts,
 * the program's end and the volume search, so each outcome lands in a variable. A test writes its
 * files first, then reads, then looks at the list, the global catalogue and grid, the alerts and
 * the text on standard error. Because those globals outlive a test, the fixture resets them around
 * each one.
 */
#include "skydata/datafolder/data_folder_reading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "framework/core/pascal_string.h"
#include "graphics/global_sky_grid.h"

#include "astro/planet_database.h"
#include "astro/ports/planet_database.h"
#include "astro/solar_body_record.h"
#include "graphics/scoped_graphics_services.h"
#include "platform/file_locations.h"
#include "platform/mounted_volumes.h"
#include "platform/program_exit.h"
#include "skydata/catalogue/catalogue_memory.h"
#include "skydata/layers/layer_types_planet_database.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "tests/astro/solar_system_fakes.h"
#include "tests/skydata/catalogue/catalogue_fixtures.h"
#include "tests/support/program_resources.h"
#include "tests/support/recorded_alerts.h"
#include "tests/support/scratch_folder.h"

namespace {

const std::filesystem::path kBuiltDataFolder = ORVANTA_BUILT_DATA_FOLDER;
// The Sun, the nine planets, the Moon and eleven moons of the other planets.
constexpr int kShippedPlanetRecords = 36;

// Global because TestProgramDataFolder() takes no argument through which it could reach the
// fixture. The function looks it up on each call, so a test may point it at another folder up to
// the moment of reading.
std::filesystem::path gTestProgramFolder;

std::filesystem::path TestProgramDataFolder()
{
    return gTestProgramFolder;
}

// Holds the alerts in the order they were shown, so comparing the whole vector also fails on a
// repeated or an extra alert.
std::vector<EDataFolderAlert> gAlertsShown;

void RecordAlert(EDataFolderAlert alert)
{
    gAlertsShown.push_back(alert);
}

// Counts the node itself and, by recursion, everything below it: a body with two childless moons
// gives 1 + 1 + 1 = 3. Children are numbered from 1 to GetChildCount() inclusive.
std::int32_t CountRecords(const TSolarBodyNode& node)
{
    std::int32_t count = 1;
    for (std::int32_t child = 1; child <= node.GetChildCount(); ++child) {
        count += CountRecords(*node.GetChild(child));
    }
    return count;
}

// The program's, the user's and the second data folder under a scratch
// folder, the alerts and the program's end recorded.
class DataFolderReading : public ::testing::Test {
protected:
    DataFolderReading()
    {
        gTestProgramFolder = scratch_ / "program";
        std::filesystem::create_directories(gTestProgramFolder);
        gProgramDataFolder = TestProgramDataFolder;
        alerts_.dataFolderProblem = RecordAlert;
        gAlertsShown.clear();
        allCataloguesMapped = true;
        // Only notes the status instead of ending the test process, so that reading returns to the
        // test, which can then check both the result and the status.
        platform::SetExitHook([this](int status) { exitStatus_ = status; });
        // Answers for the one label and leaves the folder uncreated, so in a test that writes
        // nothing to SecondFolder() the volume is found but has no data folder. The first test
        // expects no alert and no error line in that case.
        platform::SetVolumeFinder([this](std::string_view label, std::filesystem::path& mountPoint) {
            if (label != "Orvanta") {
                return false;
            }
            mountPoint = scratch_ / "volume";
            return true;
        });
        // An EXPECT, since GoogleTest's fatal assertions cannot be used in a constructor.
        EXPECT_EQ(platform::UserDataFolder(userFolder_), platform::kNoError);
    }
    ~DataFolderReading() override
    {
        // Reading leaves the catalogue and the grid in globals. Without the reset the next test
        // would start with them, and those that expect null pointers would fail. The destructor's
        // body runs before the members go, so a mapped catalogue is released while scratch_ still
        // exists.
        delete gEarthExtrasCatalogue;
        gEarthExtrasCatalogue = nullptr;
        delete gGlobalSkyGrid;
        gGlobalSkyGrid = nullptr;
        allCataloguesMapped = true;
        gProgramDataFolder = platform::ProgramDataFolder;
        // Both hooks captured this fixture and must be taken out before it is gone, or a later
        // call would use a dead object.
        platform::SetExitHook({});
        platform::SetVolumeFinder({});
        // The overload with an error code does not throw, which matters in a destructor, where an
        // exception would end the whole test run.
        std::error_code ignored;
        std::filesystem::remove_all(userFolder_, ignored);
    }

    std::filesystem::path ProgramFile(const char* name) const { return gTestProgramFolder / name; }
    std::filesystem::path SecondFolder() const { return scratch_ / "volume" / "Hubble"; }

    // Copies the planet file alone, without its picture companion; the first test expects that
    // absence to go unreported. A second copy into the same folder would throw, as copy_file does
    // not overwrite by default.
    static void CopyPlanets(const std::filesystem::path& folder)
    {
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(kBuiltDataFolder / "Planets.ssd", folder / "Planets.ssd");
    }
    // Writes a valid catalogue of kind 3 with a single object, the kind that becomes
    // gEarthExtrasCatalogue when read. Missing parent folders are created, so it serves the user's
    // and the second folder too.
    static void WriteExtras(const std::filesystem::path& path, const char* name)
    {
        std::filesystem::create_directories(path.parent_path());
        datawriter::CatalogueFileWriter writer(3, name, datawriter::CatalogueLayout{8, 8, 1, 2, 4});
        writer.AddObjectAt(0.5, 0.5, 100, FixtureRecord(1, 100));
        writer.WriteTo(path);
    }
    static void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
    {
        std::filesystem::create_directories(path.parent_path());
        WriteWholeFile(path, bytes);
    }
    // Reads the folders as start-up does; standard error is kept.
    bool ReadFolders()
    {
        ::testing::internal::CaptureStderr();
        // The capture is for the whole process and cannot be nested, so a test that needs a list
        // of its own repeats these steps instead of calling this method.
        const bool read = list_.ReadDataFolders(nullptr);
        errors_ = ::testing::internal::GetCapturedStderr();
        return read;
    }

    ProgramResources resources_;
    ScopedGraphicsServices graphics_;   // the planet file's textures, as at the program's start
    ScratchFolder scratch_;
    RecordedAlerts alerts_;
    std::filesystem::path userFolder_;
    FakeSolarSystemDisplay display_;
    TSkyLayerTypeList list_;
    // Built from list_, so it has to be declared after it; it is then also destroyed first.
    ScopedLayerTypesPlanetDatabase planetDatabase_ {list_};
    // Stays at -1 as long as the program has not been ended; missing planet data sets it to 1.
    int exitStatus_ = -1;
    std::string errors_;
};

// B is written before A, yet A.ssd must become the catalogue: the order is by name, and the first
// of a kind wins. The files that start with byte 3 but are hidden, inside a folder or without the
// plain .ssd ending would each add an error line if they were read, so the empty errors_ shows
// that they were passed over.
TEST_F(DataFolderReading, ReadsEachKindInNameOrderAndClosesTheOthersSilently)
{
    WriteExtras(ProgramFile("B.ssd"), "B");
    WriteExtras(ProgramFile("A.ssd"), "A");
    CopyPlanets(gTestProgramFolder);
    WriteBytes(ProgramFile("Kind1.ssd"), std::string("\x01 anything", 10));
    WriteBytes(ProgramFile("Kind10.ssd"), "\x0A");
    WriteBytes(ProgramFile("Kind200.ssd"), "\xC8 more");
    WriteBytes(ProgramFile(".Hidden.ssd"), "\x03 damaged");
    WriteBytes(ProgramFile("Folder.ssd/Inner.ssd"), "\x03 damaged");
    WriteBytes(ProgramFile("A.ssd.qtr"), "\x03 damaged");
    WriteBytes(ProgramFile("Notes.txt"), "\x03 damaged");

    EXPECT_TRUE(ReadFolders());
    EXPECT_EQ(errors_, "");
    EXPECT_TRUE(gAlertsShown.empty());
    ASSERT_NE(list_.planetDatabase, nullptr);
    EXPECT_EQ(PlanetDatabase(), list_.planetDatabase);
    ASSERT_NE(list_.planetDatabase->GetRoot(), nullptr);
    EXPECT_EQ(CountRecords(*list_.planetDatabase->GetRoot()), kShippedPlanetRecords);
    ASSERT_NE(gEarthExtrasCatalogue, nullptr);
    EXPECT_EQ(gEarthExtrasCatalogue->Spec().path.filename(), "A.ssd");
    EXPECT_TRUE(gEarthExtrasCatalogue->IsMapped());
    EXPECT_TRUE(allCataloguesMapped);
    // The extras' grid: the catalogue's cells, every one marked visible.
    ASSERT_NE(gGlobalSkyGrid, nullptr);
    EXPECT_EQ(gGlobalSkyGrid->GetColumns(), gEarthExtrasCatalogue->Columns());
    EXPECT_EQ(gGlobalSkyGrid->GetRows(), gEarthExtrasCatalogue->Rows());
    EXPECT_EQ(gGlobalSkyGrid->GetVisibleBounds(),
              (Rect16 {0, 0, gEarthExtrasCatalogue->Rows(), gEarthExtrasCatalogue->Columns()}));
    // Runs to the mask's own width instead of GetColumns(), so the mask is checked whole. The
    // ASSERT stops at the first hidden cell rather than reporting every one.
    for (std::int16_t column = 0; column < gGlobalSkyGrid->GetMaskWidth(); ++column) {
        for (std::int16_t row = 0; row < gGlobalSkyGrid->GetRows(); ++row) {
            ASSERT_TRUE(gGlobalSkyGrid->IsCellVisible(column, row)) << column << ", " << row;
        }
    }
}

TEST_F(DataFolderReading, ADamagedFileIsLeftOutWithOneLineAndOneNote)
{
    CopyPlanets(gTestProgramFolder);
    std::string damaged = AsText(datawriter::CatalogueFileWriter(3, "X", datawriter::CatalogueLayout{8, 8, 1, 2, 4}).Bytes());
    damaged[5] = 0;   // format 1792, which the reader refuses
    WriteBytes(ProgramFile("Broken.ssd"), damaged);
    WriteBytes(ProgramFile("Short.ssd"), "\x03\x00");

    EXPECT_TRUE(ReadFolders());
    EXPECT_EQ(gEarthExtrasCatalogue, nullptr);
    EXPECT_EQ(gGlobalSkyGrid, nullptr);
    // One alert stands for the whole reading however many files were left out, while standard
    // error gets a line for each: two files here, two lines, one alert.
    EXPECT_EQ(gAlertsShown, std::vector<EDataFolderAlert>{EDataFolderAlert::kFilesSkipped});
    EXPECT_NE(errors_.find("Broken.ssd (error 'asrt')\n"), std::string::npos) << errors_;
    EXPECT_NE(errors_.find("Short.ssd (error 'asrt')\n"), std::string::npos) << errors_;
    EXPECT_EQ(std::count(errors_.begin(), errors_.end(), '\n'), 2);
}

TEST_F(DataFolderReading, WithoutPlanetDataTheProgramEndsBeforeTheOtherFolders)
{
    WriteExtras(ProgramFile("Extras.ssd"), "Extras");
    // The user's folder does hold planet data, so planetDatabase would not stay null if the search
    // went on there. Only the program's own folder counts for this check.
    CopyPlanets(userFolder_);
    WriteExtras(SecondFolder() / "Extras.ssd", "Second");

    EXPECT_FALSE(ReadFolders());
    EXPECT_EQ(gAlertsShown, std::vector<EDataFolderAlert>{EDataFolderAlert::kNoPlanetData});
    EXPECT_EQ(exitStatus_, 1);
    EXPECT_EQ(list_.planetDatabase, nullptr);
    ASSERT_NE(gEarthExtrasCatalogue, nullptr);
    EXPECT_EQ(gEarthExtrasCatalogue->Spec().path.parent_path(), gTestProgramFolder);
}

// The shipped planet file and its picture companion, one of them damaged.
TEST_F(DataFolderReading, DamagedPlanetDataEndsTheProgramAndADamagedCompanionLosesOnlyThePictures)
{
    const std::string planets = ReadWholeFile(kBuiltDataFolder / "Planets.ssd");
    const std::string pictures = ReadWholeFile(kBuiltDataFolder / "Planets.ssd.qtr");
    std::string byte20 = planets;
    // Inverting all bits changes the byte whatever its value was: 0x05 becomes 0xFA, for instance.
    byte20[20] = static_cast<char>(~byte20[20]);
    // With both files damaged the planets decide: that case expects the single alert about missing
    // planet data and none about skipped files.
    const struct {
        const char* name;
        std::string planets;
        std::string pictures;
        bool bodiesKept;
    } cases[] = {
        {"planets cut in half", planets.substr(0, planets.size() / 2), pictures, false},
        {"planets empty", "", pictures, false},
        {"a byte of the first record inverted", byte20, pictures, false},
        {"planets and pictures cut", planets.substr(0, planets.size() / 2), pictures.substr(0, 100), false},
        {"pictures cut in half", planets, pictures.substr(0, pictures.size() / 2), true},
        {"pictures empty", planets, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears away the previous case's files; WriteBytes() creates the folder again.
        std::filesystem::remove_all(gTestProgramFolder);
        WriteBytes(ProgramFile("Planets.ssd"), c.planets);
        WriteBytes(ProgramFile("Planets.ssd.qtr"), c.pictures);
        gAlertsShown.clear();
        exitStatus_ = -1;
        // A new list for each case, because a planet database left from an earlier one would hide
        // a failure to read.
        TSkyLayerTypeList list;
        ::testing::internal::CaptureStderr();
        const bool read = list.ReadDataFolders(nullptr);
        const std::string errors = ::testing::internal::GetCapturedStderr();
        if (c.bodiesKept) {
            EXPECT_TRUE(read);
            EXPECT_EQ(exitStatus_, -1);
            EXPECT_EQ(gAlertsShown, std::vector<EDataFolderAlert>{EDataFolderAlert::kFilesSkipped});
            ASSERT_NE(list.planetDatabase, nullptr);
            ASSERT_NE(list.planetDatabase->GetRoot(), nullptr);
            EXPECT_EQ(CountRecords(*list.planetDatabase->GetRoot()), kShippedPlanetRecords);
            // The message names the planet file that lost its pictures, not the companion that was
            // damaged.
            EXPECT_NE(errors.find("left out the pictures of the data file " + ProgramFile("Planets.ssd").string()),
                      std::string::npos)
                << errors;
        } else {
            EXPECT_FALSE(read);
            EXPECT_EQ(exitStatus_, 1);
            EXPECT_EQ(gAlertsShown, std::vector<EDataFolderAlert>{EDataFolderAlert::kNoPlanetData});
            // An empty file is no data file at all: the folder is named.
            const std::filesystem::path named = c.planets.empty() ? gTestProgramFolder : ProgramFile("Planets.ssd");
            EXPECT_NE(errors.find(named.string()), std::string::npos) << errors;
        }
    }
}

// A.ssd sorts before Extras.ssd, yet the user's Extras.ssd must win: the order of the folders
// comes before the order of names, which holds only within one folder. The broken file's error
// line shows that the second folder was read as well.
TEST_F(DataFolderReading, TheUserFolderThenTheSecondFolderAreReadChunkByChunk)
{
    CopyPlanets(gTestProgramFolder);
    WriteExtras(userFolder_ / "Extras.ssd", "User");
    WriteExtras(SecondFolder() / "A.ssd", "Second");
    WriteBytes(SecondFolder() / "Broken.ssd", "\x02 too short");

    EXPECT_TRUE(ReadFolders());
    ASSERT_NE(gEarthExtrasCatalogue, nullptr);
    EXPECT_EQ(gEarthExtrasCatalogue->Spec().path.parent_path(), userFolder_);
    // In the first test the same kind of file in the program's folder is mapped; outside it the
    // catalogue is not, and one such catalogue is enough to clear the shared flag.
    EXPECT_FALSE(gEarthExtrasCatalogue->IsMapped());
    EXPECT_FALSE(allCataloguesMapped);
    EXPECT_NE(errors_.find("Hubble/Broken.ssd"), std::string::npos) << errors_;
    EXPECT_EQ(gAlertsShown, std::vector<EDataFolderAlert>{EDataFolderAlert::kFilesSkipped});
}

TEST_F(DataFolderReading, TheShippedPlanetDataOfTheBuildGivesAllItsRecordsThroughEveryRebuild)
{
    // Reads the build's folder in place. The fixture's clean-up does not delete what
    // gTestProgramFolder names, and a test that does so must not use this setting.
    gTestProgramFolder = kBuiltDataFolder;
    EXPECT_TRUE(ReadFolders());
    ASSERT_NE(list_.planetDatabase, nullptr);
    EXPECT_EQ(CountRecords(*list_.planetDatabase->GetRoot()), kShippedPlanetRecords);
    // Rebuilding must replace the records: an addition to the old ones would raise the count, a
    // lost branch would lower it.
    list_.planetDatabase->RebuildRecords();
    EXPECT_EQ(CountRecords(*list_.planetDatabase->GetRoot()), kShippedPlanetRecords);
}

TEST_F(DataFolderReading, TheTextsOfDataReadingAreTheProgramsOwn)
{
    // Texts are looked up by list and item number, so moving an entry in the resources breaks a
    // row here. Items 17 and 18 of list 10000 carry the folder and volume names that
    // SecondFolder() and the fixture's volume finder imitate.
    const struct {
        std::int16_t list;
        std::int16_t item;
        const char* text;
    } texts[] = {
        {10000, 17, "Hubble\\"},
        {10000, 18, "Orvanta"},
        {10014, 1, "h"},
        {10014, 2, "\xB0"},
        {10030, 1, "The planet data file could not be found. Try reinstalling Orvanta."},
        {10030, 26, "Quit"},
        {10030, 28, "Some data files could not be read and were left out."},
        {10041, 7, "Reading SAO Stars"},
        {10041, 8, "Reading Hubble Stars"},
        {10041, 9, "Reading Planets"},
        {10041, 10, "Reading Custom Data"},
        {10041, 11, "Reading Milky Way"},
        {10041, 12, "Reading Messier Objects"},
        {10041, 13, "Reading Earth Extras"},
        {10041, 16, "Reading Constellations"},
    };
    for (const auto& text : texts) {
        EXPECT_EQ(LPascalString255(text.list, text.item).Text(), text.text) << text.list << "/" << text.item;
    }
}

} // namespace
