/*
 * Runs the planet database against real files in scratch folders. The fixture writes a shipped
 * file with two bodies and remembers its bytes; tests add user files, load them in order, edit
 * records in memory, save, and then compare slots and pictures or load the result into a second
 * database. Dialogs, the file chooser and the tick count are replaced, so prompts are counted and
 * new ids are predictable. Pasted pictures wait in one global scratch file, which a test that
 * opens it has to close. The user data folder is removed at the end, so created files do not reach
 * the next test.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "astro/elements_kemp.h"
#include "astro/elements_kess.h"
#include "astro/elements_ksss.h"
#include "astro/orbit_element_classes.h"
#include "astro/planet_database.h"
#include "astro/ports/open_skies.h"
#include "astro/solar_body.h"
#include "astro/core/vector3.h"
#include "astro/planet_file_image.h"
#include "astro/scratch_picture_file.h"
#include "astro/solar_body_record.h"
#include "framework/documents/file_dialog.h"
#include "framework/io/file_stream.h"
#include "framework/io/handle_stream.h"
#include "astro/ports/body_texture.h"
#include "platform/file_chooser.h"
#include "platform/file_locations.h"
#include "platform/file_replacement.h"
#include "platform/image_samples.h"
#include "platform/pictures.h"
#include "platform/memory.h"
#include "platform/resource_image.h"
#include "platform/resource_manager.h"
#include "platform/temporary_resource_file.h"
#include "platform/ticks.h"
#include "platform/widget_application.h"
#include "tests/astro/element_kinds.h"
#include "tests/astro/counting_engine_dialogs.h"
#include "tests/support/program_resources.h"
#include "tests/astro/solar_system_fakes.h"
#include "tests/astro/planet_file_slots.h"
#include "tests/astro/record_bytes.h"
#include "tests/support/code_of.h"
#include "tests/support/scratch_folder.h"
#include "tests/astro/astro_test_values.h"

namespace {

using Bytes = std::vector<unsigned char>;
using Pictures = std::vector<platform::ResourceEntry>;
using Slot = PlanetFileSlot;

// The flag decides where a save may write: files marked 2 receive new and edited records, and a
// file marked 1 must keep its bytes.
constexpr std::int32_t kShippedFlag = 1;
constexpr std::int32_t kUserFlag = 2;

void AppendInt32(Bytes& bytes, std::int32_t value)
{
    // Big-endian, highest byte first. The cast to unsigned comes before the shift so that a
    // negative value is split by its bit pattern.
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<unsigned char>(static_cast<std::uint32_t>(value) >> shift));
    }
}

// A planet file: kind 2, the flag, no extra header, the slots.
Bytes PlanetFile(std::int32_t flag, const std::vector<Slot>& slots)
{
    // The header takes 13 bytes: kind at 0, flag at 1, extra length at 5, slot count at 9. A slot
    // is its kind, a 4-byte size and the record, so the first size starts at 14.
    // DamagedFilesAreRefusedAndNotAdded alters bytes at these offsets.
    Bytes bytes{2};
    AppendInt32(bytes, flag);
    AppendInt32(bytes, 0);
    AppendInt32(bytes, static_cast<std::int32_t>(slots.size()));
    for (const Slot& slot : slots) {
        bytes.push_back(slot.kind);
        AppendInt32(bytes, static_cast<std::int32_t>(slot.record.size()));
        bytes.insert(bytes.end(), slot.record.begin(), slot.record.end());
    }
    return bytes;
}

// A record on a small circular orbit, its pictures at pictureId.
std::unique_ptr<TSolarBodyRecord> Body(std::int32_t id, std::int32_t parentId, const char* name,
                                       std::int16_t pictureId = 0)
{
    auto record = std::make_unique<TSolarBodyRecord>(id, parentId);
    record->SetName(name);
    record->SetPictureId(pictureId);
    // The distance grows with the id, 0.01 times 3000 being 30.0, so bodies differ in orbit and a
    // test can predict the distance from an id alone.
    record->SetElements(std::make_unique<TElementsKSSS>(0.0, 0.01 * id, 90.0, 0.0, 0.0, 2451545.0, 3e-6));
    record->SetRadius(1e-6);
    return record;
}

Bytes BodyBytes(std::int32_t id, std::int32_t parentId, const char* name, std::int16_t pictureId = 0)
{
    return RecordBytes(*Body(id, parentId, name, pictureId));
}

// Gives each request a bare texture object, whatever the arguments, so bodies can be made without
// drawing a picture. The maker's own address is registered globally, hence no copies and the reset
// in the destructor.
class PlainTextureMaker : public TBodyTextureMaker {
public:
    PlainTextureMaker() { platform::Installed<TBodyTextureMaker>::Install(this); }
    PlainTextureMaker(const PlainTextureMaker&) = delete;
    PlainTextureMaker& operator=(const PlainTextureMaker&) = delete;
    ~PlainTextureMaker() override { platform::Installed<TBodyTextureMaker>::Install(nullptr); }
    std::unique_ptr<TBodyTextureInterface> MakeTexture(std::int16_t, std::int16_t) override
    {
        return std::make_unique<TBodyTextureInterface>();
    }
};

// A shipped planet file (the Sun and the Earth, with the Earth's picture in
// its companion) that no save may touch, user files beside it, and the
// user's questions and warnings answered by the test.
class PlanetDatabaseTest : public ::testing::Test {
protected:
    PlanetDatabaseTest()
    {
        platform::EnsureWidgetApplication();  // the file dialog's windows
        platform::SetFileChooser(&chooser_);
        // New ids are drawn from the tick count; a constant 5000 makes them repeatable, and a
        // clash forces the next free number.
        platform::SetTickSourceForTesting([] { return 5000u; });
        shipped_ = WriteFile("Planets.ssd",
                             PlanetFile(kShippedFlag, {{kRecordSun, BodyBytes(kSunId, 0, "Sun")},
                                                       {kRecordOrbitElements, BodyBytes(kEarthId, kSunId, "Earth", 10300)}}),
                             Pictures{PlanetFilePicture(10300)});
        shippedBytes_ = ReadWholeFile(shipped_);
        shippedPictureBytes_ = ReadWholeFile(platform::ResourceCompanionPath(shipped_));
    }
    // Runs before the members are destroyed, so the global chooser pointer is cleared while
    // chooser_ still exists. Removing the user data folder keeps one test's planet files from
    // being met by the next; a failure to remove it is ignored.
    ~PlanetDatabaseTest() override
    {
        platform::SetFileChooser(nullptr);
        platform::SetTickSourceForTesting({});
        std::error_code ignored;
        std::filesystem::remove_all(UserDataFolder(), ignored);
    }

    static std::filesystem::path UserDataFolder()
    {
        std::filesystem::path folder;
        // EXPECT rather than ASSERT, because an ASSERT needs a function that returns nothing.
        EXPECT_EQ(platform::UserDataFolder(folder), platform::kNoError);
        return folder;
    }

    // Without pictures no companion is written at all, while an empty list writes a companion with
    // nothing in it; tests that compare companion bytes need the second form.
    std::filesystem::path WriteFile(const char* name, const Bytes& data,
                                    const std::optional<Pictures>& pictures = std::nullopt) const
    {
        const std::filesystem::path path =
            folder_.Write(name, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
        if (pictures.has_value()) {
            EXPECT_EQ(platform::WriteResourceFile(platform::ResourceCompanionPath(path), *pictures),
                      platform::kNoError);
        }
        return path;
    }

    static void Add(TPlanetDatabase& database, const std::filesystem::path& path)
    {
        platform::FileSpec spec;
        ASSERT_EQ(platform::MakeFileSpec(path, spec), platform::kNoError);
        // The database takes over the stream. A refused file leaves this function by an exception,
        // which the damage test turns into a code.
        database.AddFile(std::make_unique<LFileStream>(spec));
    }

    // The shipped file and the given user files, loaded as at start.
    void Load(TPlanetDatabase& database, const std::vector<std::filesystem::path>& userFiles) const
    {
        // The shipped file goes in first, so it has index 0 and user files start at 1. The record
        // tree is built once, after the last file, because a parent may be in a different file
        // from its child.
        Add(database, shipped_);
        for (const std::filesystem::path& path : userFiles) {
            Add(database, path);
        }
        database.RebuildRecords();
    }

    // Throws instead of returning null, so a missing record ends the test with its id in the
    // message and callers can use the reference directly.
    static TSolarBodyRecord& Find(const TPlanetDatabase& database, std::int32_t id)
    {
        auto* record = dynamic_cast<TSolarBodyRecord*>(database.GetRoot()->FindById(id));
        if (record == nullptr) {
            throw std::runtime_error("no record " + std::to_string(id));
        }
        return *record;
    }

    // A new user object under the parent, waiting to be saved.
    static TSolarBodyRecord& AddUserObject(TPlanetDatabase& database, std::int32_t parentId)
    {
        TSolarBodyRecord* roots[] = {database.GetRoot()};
        TSolarBodyRecord& parent = Find(database, parentId);
        TSolarBodyRecord* copy = TSolarBodyRecord::MakeUserCopy(parent, roots).release();
        copy->SetParent(&parent);
        copy->SetDataChanged(true);
        return *copy;
    }

    // Both the data file and its picture companion count as shipped, so a save that touched either
    // is caught.
    void ExpectShippedUnchanged() const
    {
        EXPECT_EQ(ReadWholeFile(shipped_), shippedBytes_);
        EXPECT_EQ(ReadWholeFile(platform::ResourceCompanionPath(shipped_)), shippedPictureBytes_);
    }

    CountingEngineDialogs dialogs_;
    ProgramResources resources_;
    ScratchFolder folder_;
    FakeSolarSystemDisplay display_;
    PlainTextureMaker textures_;
    platform::ScriptedFileChooser chooser_;
    LFileDialogSaveQuestion saveQuestion_;
    // Declared after the question it installs, so it is destroyed first and the global pointer
    // does not outlive its object.
    platform::ScopedInstall<TSaveFileQuestion> installedSaveQuestion_ {&saveQuestion_};
    std::filesystem::path shipped_;
    std::string shippedBytes_;
    std::string shippedPictureBytes_;
};

// A deleted slot keeps its place in the file but yields no record. The new record is appended as
// the fourth slot and slot two is not reused, which the byte comparison of the first three slots
// confirms.
TEST_F(PlanetDatabaseTest, DeletedMiddleSlotIsSkippedAndANewRecordTakesSlotFour)
{
    const std::filesystem::path mine =
        WriteFile("Mine.ssd", PlanetFile(kUserFlag, {{kRecordUserObject, BodyBytes(1001, kEarthId, "First")},
                                                     {kRecordDeleted, BodyBytes(1002, kEarthId, "Gone")},
                                                     {kRecordUserObject, BodyBytes(1003, kEarthId, "Third")}}));
    const std::vector<Slot> before = SlotsOf(ReadWholeFile(mine));
    TPlanetDatabase database;
    Load(database, {mine});

    TSolarBodyRecord& earth = Find(database, kEarthId);
    // Children are counted from 1, and the deleted 1002 between them leaves no gap.
    ASSERT_EQ(earth.GetChildCount(), 2);
    EXPECT_EQ(earth.GetChild(1)->GetId(), 1001);
    EXPECT_EQ(earth.GetChild(2)->GetId(), 1003);
    EXPECT_EQ(database.GetRoot()->GetId(), kSunId);
    EXPECT_FALSE(database.HasUnsavedChanges());

    const std::int32_t added = AddUserObject(database, kEarthId).GetId();
    EXPECT_TRUE(database.HasUnsavedChanges());
    EXPECT_TRUE(database.SaveUserPlanets());
    EXPECT_FALSE(database.HasUnsavedChanges());
    EXPECT_EQ(dialogs_.planetFileWarnings, 0);
    EXPECT_TRUE(chooser_.Requests().empty());

    const std::vector<Slot> after = SlotsOf(ReadWholeFile(mine));
    ASSERT_EQ(after.size(), 4u);
    for (std::size_t slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(after[slot].kind, before[slot].kind);
        EXPECT_EQ(after[slot].record, before[slot].record);
    }
    EXPECT_EQ(after[3].kind, kRecordUserObject);
    EXPECT_EQ(IdOf(after[3]), added);
    ExpectShippedUnchanged();

    TPlanetDatabase again;
    Load(again, {mine});
    EXPECT_EQ(Find(again, kEarthId).GetChildCount(), 3);
    EXPECT_EQ(Find(again, added).GetName(), "Untitled Object");
}

// Where a new record goes depends on its parent. Earth is in the shipped file, so its child falls
// to the first user file; body 2001 is in Second.ssd, so its child follows it there.
TEST_F(PlanetDatabaseTest, NewRecordsGoToTheirParentsUserFileElseToTheFirstUserFile)
{
    const std::filesystem::path first =
        WriteFile("First.ssd", PlanetFile(kUserFlag, {{kRecordUserObject, BodyBytes(1001, kEarthId, "A")}}));
    const std::filesystem::path second =
        WriteFile("Second.ssd", PlanetFile(kUserFlag, {{kRecordUserObject, BodyBytes(2001, kEarthId, "B")}}));
    TPlanetDatabase database;
    Load(database, {first, second});

    const std::int32_t underEarth = AddUserObject(database, kEarthId).GetId();
    const std::int32_t underB = AddUserObject(database, 2001).GetId();
    EXPECT_TRUE(database.SaveUserPlanets());

    const std::vector<Slot> inFirst = SlotsOf(ReadWholeFile(first));
    const std::vector<Slot> inSecond = SlotsOf(ReadWholeFile(second));
    ASSERT_EQ(inFirst.size(), 2u);
    ASSERT_EQ(inSecond.size(), 2u);
    EXPECT_EQ(IdOf(inFirst[1]), underEarth);
    EXPECT_EQ(IdOf(inSecond[1]), underB);

    // Saved again where it already is, whatever its parent.
    Find(database, underB).SetName("Renamed");
    // A record that already has a slot is rewritten in that slot: the count stays at 2 and the
    // bytes of its slot change.
    Find(database, underB).SetDataChanged(true);
    EXPECT_TRUE(database.SaveUserPlanets());
    const std::vector<Slot> renamed = SlotsOf(ReadWholeFile(second));
    ASSERT_EQ(renamed.size(), 2u);
    EXPECT_NE(renamed[1].record, inSecond[1].record);
    EXPECT_EQ(SlotsOf(ReadWholeFile(first)).size(), 2u);
    ExpectShippedUnchanged();
}

TEST_F(PlanetDatabaseTest, NewBodyUnderAShippedParentCreatesUserPlanetsAskingOnce)
{
    TPlanetDatabase database;
    Load(database, {});
    chooser_.AnswerWith(UserDataFolder() / "User Planets");
    const std::int32_t added = AddUserObject(database, kEarthId).GetId();
    EXPECT_TRUE(database.SaveUserPlanets());

    ASSERT_EQ(chooser_.Requests().size(), 1u);
    const platform::FileChooserRequest& request = chooser_.Requests().front();
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.proposedName, "User Planets");
    EXPECT_EQ(request.title, "Name of planet file:");
    EXPECT_EQ(request.initialFolder, UserDataFolder());
    const std::filesystem::path created = UserDataFolder() / "User Planets.ssd";
    const std::string bytes = ReadWholeFile(created);
    ASSERT_GE(bytes.size(), 13u);
    // Thirteen header bytes: kind 2, flag 2 for a user file, no extra header, one slot. The
    // explicit length is needed because the text contains zero bytes.
    EXPECT_EQ(bytes.substr(0, 13), std::string("\x02\0\0\0\x02\0\0\0\0\0\0\0\x01", 13));
    const std::vector<Slot> slots = SlotsOf(bytes);
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_EQ(IdOf(slots[0]), added);
    EXPECT_TRUE(std::filesystem::exists(platform::ResourceCompanionPath(created)));
    EXPECT_FALSE(database.HasUnsavedChanges());

    // The next new body goes into that file without asking.
    AddUserObject(database, kEarthId);
    // The created file is now part of the database, so it serves as the first user file and the
    // chooser is not asked again.
    EXPECT_TRUE(database.SaveUserPlanets());
    EXPECT_EQ(chooser_.Requests().size(), 1u);
    EXPECT_EQ(SlotsOf(ReadWholeFile(created)).size(), 2u);
    ExpectShippedUnchanged();
}

TEST_F(PlanetDatabaseTest, CancellingTheFileNameSavesNothingAndAsksOnce)
{
    TPlanetDatabase database;
    Load(database, {});
    chooser_.AnswerCancel();
    AddUserObject(database, kEarthId);
    AddUserObject(database, kEarthId);
    // Two objects wait, but one cancelled prompt ends the search for a file for both. Cancelling
    // is the user's choice and raises no warning, and the objects stay unsaved for a later
    // attempt.
    EXPECT_FALSE(database.SaveUserPlanets());
    EXPECT_EQ(chooser_.Requests().size(), 1u);
    EXPECT_EQ(dialogs_.planetFileWarnings, 0);
    EXPECT_TRUE(database.HasUnsavedChanges());
    EXPECT_EQ(database.FileCount(), 1u);
    EXPECT_TRUE(std::filesystem::is_empty(UserDataFolder()));
    ExpectShippedUnchanged();
}

TEST_F(PlanetDatabaseTest, DeletingRemovesTheSlotAndItsPictures)
{
    // A body's pictures follow from its picture id: 11001 itself, the second at 16001 (plus 5000)
    // and the third at 21001 (plus 10000). Deleting 1001 has to remove these three and, with its
    // moon, 11002, leaving 11003.
    const std::filesystem::path mine =
        WriteFile("Mine.ssd",
                  PlanetFile(kUserFlag, {{kRecordUserObject, BodyBytes(1001, kEarthId, "Doomed", 11001)},
                                         {kRecordUserObject, BodyBytes(1002, 1001, "Its moon", 11002)},
                                         {kRecordUserObject, BodyBytes(1003, kEarthId, "Kept", 11003)}}),
                  Pictures{PlanetFilePicture(11001), PlanetFilePicture(16001), PlanetFilePicture(21001),
                           PlanetFilePicture(11002), PlanetFilePicture(11003)});
    TPlanetDatabase database;
    Load(database, {mine});
    TSolarBodyRecord& doomed = Find(database, 1001);
    doomed.SetDeleted(true);
    EXPECT_TRUE(database.HasUnsavedChanges());
    EXPECT_TRUE(database.SaveUserPlanets());

    const std::vector<Slot> slots = SlotsOf(ReadWholeFile(mine));
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[0].kind, kRecordDeleted);
    EXPECT_EQ(slots[1].kind, kRecordDeleted);  // children go with their parent
    EXPECT_EQ(slots[2].kind, kRecordUserObject);
    EXPECT_EQ(PictureIds(platform::ResourceCompanionPath(mine)), (std::vector<std::int16_t>{11003}));
    EXPECT_FALSE(database.HasUnsavedChanges());
    // The records stay in memory, hidden, so the reference taken before the save can still be
    // used.
    EXPECT_TRUE(doomed.IsHidden());
    EXPECT_TRUE(Find(database, 1002).IsHidden());
    ExpectShippedUnchanged();

    TPlanetDatabase again;
    Load(again, {mine});
    EXPECT_EQ(Find(again, kEarthId).GetChildCount(), 1);
}

TEST_F(PlanetDatabaseTest, ARecordThatGrewLeavesItsNeighboursReadable)
{
    auto grown = Body(1002, kEarthId, "Grows");
    // The base kind has the shortest element record, 13 bytes, and the later 'KSSS' one takes 95,
    // so the middle slot must grow and the slot after it must move.
    grown->SetElements(std::make_unique<TOrbitElements>(0.0, 0));
    const std::filesystem::path mine =
        WriteFile("Mine.ssd", PlanetFile(kUserFlag, {{kRecordUserObject, BodyBytes(1001, kEarthId, "Before")},
                                                     {kRecordUserObject, RecordBytes(*grown)},
                                                     {kRecordUserObject, BodyBytes(1003, kEarthId, "After")}}));
    const std::vector<Slot> before = SlotsOf(ReadWholeFile(mine));
    TPlanetDatabase database;
    Load(database, {mine});
    TSolarBodyRecord& record = Find(database, 1002);
    record.SetElements(std::make_unique<TElementsKSSS>(0.1, 0.02, 45.0, 10.0, 5.0, 2451545.0, 3e-6));
    record.SetDataChanged(true);
    EXPECT_TRUE(database.SaveUserPlanets());

    const std::vector<Slot> after = SlotsOf(ReadWholeFile(mine));
    ASSERT_EQ(after.size(), 3u);
    EXPECT_GT(after[1].record.size(), before[1].record.size());
    EXPECT_EQ(after[0].record, before[0].record);
    EXPECT_EQ(after[2].record, before[2].record);
    TPlanetDatabase again;
    Load(again, {mine});
    EXPECT_EQ(Find(again, 1001).GetName(), "Before");
    EXPECT_EQ(Find(again, 1002).GetElements()->GetClassId(), TElementsKSSS::kClassId);
    EXPECT_EQ(Find(again, 1003).GetName(), "After");
    ExpectShippedUnchanged();
}

TEST_F(PlanetDatabaseTest, AnEditedShippedRecordIsSavedToAUserFile)
{
    const std::filesystem::path mine =
        WriteFile("Mine.ssd", PlanetFile(kUserFlag, {{kRecordUserObject, BodyBytes(1001, kEarthId, "A")}}));
    TPlanetDatabase database;
    Load(database, {mine});
    // The edit is made on the record that came from the shipped file. The save leaves that file
    // alone and adds a user object with the same id to Mine.ssd; on a later load the user record
    // takes the shipped one's place.
    TSolarBodyRecord& earth = Find(database, kEarthId);
    earth.SetName("Terra");
    earth.SetDataChanged(true);
    EXPECT_TRUE(database.SaveUserPlanets());
    ExpectShippedUnchanged();
    const std::vector<Slot> slots = SlotsOf(ReadWholeFile(mine));
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[1].kind, kRecordUserObject);
    EXPECT_EQ(IdOf(slots[1]), kEarthId);
    EXPECT_FALSE(database.HasUnsavedChanges());
}

// Files may grow to a limit; a write beyond it fails (instead of the
// signal that would end the program).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // The signal is ignored before the limit is lowered; otherwise a write past the limit
        // would end the process instead of returning an error.
        previous_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Just the soft limit is lowered, because raising a hard limit again needs privileges the
        // test may not have.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    sighandler_t previous_ = SIG_DFL;
};

TEST_F(PlanetDatabaseTest, AFailedWriteKeepsTheOldFilesAndTheChanges)
{
    // Empty companions are written so that there are bytes to compare after the failed save.
    const std::filesystem::path first = WriteFile(
        "First.ssd", PlanetFile(kUserFlag, {{kRecordUserObject, BodyBytes(1001, kEarthId, "A", 11001)}}), Pictures{});
    const std::filesystem::path second = WriteFile(
        "Second.ssd", PlanetFile(kUserFlag, {{kRecordUserObject, BodyBytes(2001, kEarthId, "B", 12001)}}), Pictures{});
    const std::string firstBytes = ReadWholeFile(first);
    const std::string firstPictures = ReadWholeFile(platform::ResourceCompanionPath(first));
    const std::string secondBytes = ReadWholeFile(second);
    const std::string secondPictures = ReadWholeFile(platform::ResourceCompanionPath(second));

    // Large pasted pictures wait in the scratch file.
    ASSERT_GT(OpenTempPictureFile(), 0);
    // New resources go into the current resource file, so the scratch file is made current for the
    // loop and the previous one restored afterwards.
    const platform::FileRef current = platform::CurrentResourceFile();
    platform::UseResourceFile(static_cast<platform::FileRef>(gScratchPictureFile));
    for (const std::int16_t id : {16001, 17001}) {
        // 65536 bytes of data exceed the limit of 16384 set below, so writing this picture into a
        // companion must fail, while the scratch file itself is complete before the limit applies.
        const platform::ResourceEntry picture = PlanetFilePicture(id, 65536);
        platform::Handle handle = platform::AllocateHandle(static_cast<std::int32_t>(picture.data.size()));
        std::copy(picture.data.begin(), picture.data.end(), *handle);
        platform::AddResource(handle, kPict, id, std::nullopt);
    }
    platform::UpdateResourceFile(static_cast<platform::FileRef>(gScratchPictureFile));
    ASSERT_EQ(platform::LastResourceError(), platform::kNoError);
    platform::UseResourceFile(current);

    TPlanetDatabase database;
    Load(database, {first, second});
    TSolarBodyRecord& a = Find(database, 1001);
    a.SetName("A renamed");
    a.SetDataChanged(true);
    a.ForceSecondPicture();
    TSolarBodyRecord& b = Find(database, 2001);
    b.ForceSecondPicture();
    {
        // The limit covers the save alone; the comparisons and the second save run with the old
        // one.
        const FileSizeLimit limit(16384);
        EXPECT_FALSE(database.SaveUserPlanets());
    }
    // Both user files have changes, yet one failed save gives one warning, and neither data file
    // nor companion may have been altered.
    EXPECT_EQ(dialogs_.planetFileWarnings, 1);
    EXPECT_TRUE(database.HasUnsavedChanges());
    EXPECT_EQ(ReadWholeFile(first), firstBytes);
    EXPECT_EQ(ReadWholeFile(platform::ResourceCompanionPath(first)), firstPictures);
    EXPECT_EQ(ReadWholeFile(second), secondBytes);
    EXPECT_EQ(ReadWholeFile(platform::ResourceCompanionPath(second)), secondPictures);
    ExpectShippedUnchanged();

    // The changes were kept in memory, so the same call succeeds once writing works. The single
    // picture in the first companion is 16001, copied from the scratch file; 11001 was named by
    // the record but not supplied by this test.
    EXPECT_TRUE(database.SaveUserPlanets());
    EXPECT_EQ(dialogs_.planetFileWarnings, 1);
    EXPECT_FALSE(database.HasUnsavedChanges());
    const Pictures saved = PicturesIn(platform::ResourceCompanionPath(first));
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].id, 16001);
    EXPECT_EQ(saved[0].name, " planet pict");
    EXPECT_EQ(saved[0].data.size(), 65536u);
    EXPECT_EQ(PictureIds(platform::ResourceCompanionPath(second)), (std::vector<std::int16_t>{17001}));
    // Index 1 is First.ssd, the shipped file having index 0: the record now points to the
    // companion that holds its picture.
    EXPECT_EQ(a.GetPrimaryPictureId(), database.GetPictureFile(1));
    ExpectShippedUnchanged();

    platform::CloseTemporaryResourceFile(static_cast<platform::FileRef>(gScratchPictureFile));
    gScratchPictureFile = -1;
}

// A save that stops after any of its renames (the n-th one fails) leaves a
// data file and pictures that load whole: every picture that a record of
// the data names is in the companion, whether the data is the old or the
// new one.
TEST_F(PlanetDatabaseTest, ASaveStoppedBetweenItsRenamesLeavesAPairThatLoads)
{
    PutScratchPictures({21000});  // the new object's second picture (ticks 5000)
    // The first three passes fail at one rename each, and in the fourth the check is not reached a
    // fourth time, so that save completes. Mine.ssd is written anew in each pass.
    for (int stop = 1; stop <= 4; ++stop) {
        SCOPED_TRACE("stopped at rename " + std::to_string(stop));
        const std::filesystem::path mine =
            WriteFile("Mine.ssd",
                      PlanetFile(kUserFlag, {{kRecordUserObject, BodyBytes(1001, kEarthId, "Doomed", 11001)},
                                             {kRecordUserObject, BodyBytes(1003, kEarthId, "Kept", 11003)}}),
                      Pictures{PlanetFilePicture(11001), PlanetFilePicture(16001), PlanetFilePicture(11003)});
        // Declared outside the block because the check after it needs the id, while the first
        // database is closed before the files are loaded again.
        std::int32_t added = 0;
        {
            TPlanetDatabase database;
            Load(database, {mine});
            TSolarBodyRecord& copy = AddUserObject(database, kEarthId);
            copy.ForceSecondPicture();
            added = copy.GetId();
            // Adding one body and deleting another is what makes the order matter: the old data
            // names picture 11001 and the new data names 21000, so around the exchange of the data
            // file the companion has to hold both.
            Find(database, 1001).SetDeleted(true);
            int renames = 0;
            // The check is called for each rename and fails the one numbered stop. It refers to
            // local variables, so it is removed before the block ends.
            platform::SetCommitCheckForTesting([&](const std::filesystem::path&) {
                return ++renames == stop ? platform::kErrIo : platform::kNoError;
            });
            database.SaveUserPlanets();
            platform::SetCommitCheckForTesting({});
        }

        TPlanetDatabase again;
        Load(again, {mine});
        const std::vector<std::int16_t> pictures = PictureIds(platform::ResourceCompanionPath(mine));
        const std::map<std::int32_t, std::vector<std::int16_t>> named{
            {1001, {11001, 16001}}, {1003, {11003}}, {added, {21000}}};
        for (const auto& [id, ids] : named) {
            // A record is missing when the other version of the data is on disk; just the pictures
            // of records that are present have to exist.
            if (again.GetRoot()->FindById(id) == nullptr) {
                continue;
            }
            for (const std::int16_t picture : ids) {
                EXPECT_NE(std::find(pictures.begin(), pictures.end(), picture), pictures.end())
                    << "record " << id << " without its picture " << picture;
            }
        }
        if (stop == 4) {  // not stopped: the new pair whole
            EXPECT_EQ(again.GetRoot()->FindById(1001), nullptr);
            ASSERT_NE(again.GetRoot()->FindById(added), nullptr);
            std::vector<std::int16_t> sorted = pictures;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(sorted, (std::vector<std::int16_t>{11003, 21000}));
        }
    }
    platform::CloseTemporaryResourceFile(static_cast<platform::FileRef>(gScratchPictureFile));
    gScratchPictureFile = -1;
}

TEST_F(PlanetDatabaseTest, DamagedFilesAreRefusedAndNotAdded)
{
    // Each case breaks one thing: the file kind; the extra length, made negative by its top bit;
    // the slot count, raised to 0x01000001; the size of the first slot, raised by 0x7F0000; and a
    // header cut inside the slot count.
    const Bytes good = PlanetFile(kUserFlag, {{kRecordUserObject, BodyBytes(1001, kEarthId, "A")}});
    Bytes wrongKind = good;
    wrongKind[0] = 3;
    Bytes negativeExtra = good;
    negativeExtra[5] = 0x80;
    Bytes countBeyondSize = good;
    countBeyondSize[9] = 0x01;
    Bytes slotPastTheEnd = good;
    slotPastTheEnd[15] = 0x7F;
    const Bytes truncatedHeader(good.begin(), good.begin() + 11);
    const Bytes* const cases[] = {&wrongKind, &negativeExtra, &countBeyondSize, &slotPastTheEnd, &truncatedHeader};
    for (const Bytes* bytes : cases) {
        TPlanetDatabase database;
        const std::filesystem::path path = WriteFile("Damaged.ssd", *bytes);
        EXPECT_EQ(CodeOf([&] { Add(database, path); }), static_cast<std::int32_t>(platform::kCodeAssertion));
        EXPECT_EQ(database.FileCount(), 0u);
    }
}

// A file holding a series record refers to its table by offset: a rewrite
// may not move the table.
TEST(PlanetFileImage, ASeriesTableIsNeverMoved)
{
    Bytes data = PlanetFile(kUserFlag, {{kRecordPlanetSeries, Bytes(20, 7)},
                                        {kRecordUserObject, BodyBytes(1001, kEarthId, "A")}});
    data.insert(data.end(), 48, 9);  // the table after the slots
    PlanetFileImage image(data);

    // Slots are numbered from 1 here: the series record is 1 and the user object 2. Marking a slot
    // deleted keeps the length of the file, so the table stays at its offset.
    image.MarkRecordDeleted(2);
    const Bytes deleted = image.Encode();
    ASSERT_EQ(deleted.size(), data.size());
    EXPECT_EQ(Bytes(deleted.end() - 48, deleted.end()), Bytes(48, 9));

    image.WriteRecordAt(3, *Body(1002, kEarthId, "B"));
    // Slot 3 would push the 48 table bytes back, so encoding refuses. The write itself is accepted
    // and the error appears at Encode.
    EXPECT_EQ(CodeOf([&] { image.Encode(); }), static_cast<std::int32_t>(platform::kCodeAssertion));
}

// Open skies, each with the bodies of the database.
class PlanetDatabaseSkies : public TOpenSkies {
public:
    // Each sky gets its own set of bodies built from the same records, so a test can see whether a
    // change to a record reaches more than one sky. The state takes over the released root body.
    PlanetDatabaseSkies(TPlanetDatabase& database, std::size_t count)
    {
        for (std::size_t index = 0; index < count; ++index) {
            states_.push_back(std::make_unique<BodySkyState>());
            BodySkyState& state = *states_.back();
            state.SetRootBody(database.MakeBodies(state.GetTimeFlow(), &state).release());
        }
    }
    std::vector<TSkyStateInterface*> GetSkyStates() const override
    {
        std::vector<TSkyStateInterface*> states;
        for (const auto& state : states_) {
            states.push_back(state.get());
        }
        return states;
    }
    void RefreshAllSkyViews() override {}
    BodySkyState& State(std::size_t index) { return *states_.at(index); }

private:
    std::vector<std::unique_ptr<BodySkyState>> states_;
    // Declared last, so the global pointer is withdrawn before the states are destroyed.
    platform::ScopedInstall<TOpenSkies> installed_ {this};
};

// Closes the scratch picture file that a test opened, whatever the test's end.
class ScratchPictureFileCloser {
public:
    ScratchPictureFileCloser() = default;
    ScratchPictureFileCloser(const ScratchPictureFileCloser&) = delete;
    ScratchPictureFileCloser& operator=(const ScratchPictureFileCloser&) = delete;
    ~ScratchPictureFileCloser()
    {
        // A test may end before opening the file, so the close is conditional; the reset to -1 is
        // not.
        if (gScratchPictureFile > 0) {
            platform::CloseTemporaryResourceFile(static_cast<platform::FileRef>(gScratchPictureFile));
        }
        gScratchPictureFile = -1;
    }
};

// The same stamp and tolerance on a second call allow a cached position to be returned, which the
// record replacement test uses to detect a stale cache.
double HeliocentricDistance(TSolarBody& body, std::uint32_t stamp)
{
    Vector3 out;
    body.GetHeliocentricPositionAt(out, 0.0, stamp, 1e-6);
    return VectorLength(out);
}

TEST_F(PlanetDatabaseTest, AnEditedRecordTakesTheDatabaseRecordsPlaceChildrenAndBodies)
{
    const std::filesystem::path mine =
        WriteFile("Mine.ssd", PlanetFile(kUserFlag, {{kRecordUserObject, BodyBytes(3000, kSunId, "Edited")},
                                                     {kRecordUserObject, BodyBytes(3001, 3000, "Moon one")},
                                                     {kRecordUserObject, BodyBytes(3002, 3000, "Moon two")},
                                                     {kRecordUserObject, BodyBytes(3100, kSunId, "After")}}));
    TPlanetDatabase database;
    Load(database, {mine});
    PlanetDatabaseSkies skies(database, 2);
    TSolarBodyRecord& old = Find(database, 3000);
    TSolarBody& body = *skies.State(0).FindBody(3000);
    EXPECT_NEAR(HeliocentricDistance(body, 1), 30.0, 1e-6);

    std::unique_ptr<TSolarBodyRecord> working = old.Clone();
    working->SetName("Saved");
    working->GetElements()->SetPerihelionDistance(10.0, 1.0, 0.0);
    // Kept as a plain pointer because the unique pointer is moved away; the database must adopt
    // this very object and not a copy.
    TSolarBodyRecord* const expected = working.get();

    // Refused: a record the database does not hold, a replacement of
    // another id. Nothing changes.
    TSolarBodyRecord stray(3000, kSunId);
    EXPECT_EQ(CodeOf([&] { database.ReplaceRecord(stray, old.Clone()); }), platform::kCodeAssertion);
    EXPECT_EQ(CodeOf([&] { database.ReplaceRecord(old, Body(3001, kSunId, "Other")); }), platform::kCodeAssertion);
    EXPECT_EQ(&Find(database, 3000), &old);
    EXPECT_EQ(body.GetRecord(), &old);

    TSolarBodyRecord& saved = database.ReplaceRecord(old, std::move(working));
    EXPECT_EQ(&saved, expected);
    TSolarBodyRecord& sun = *database.GetRoot();
    // The new record keeps position 2 between Earth and 3100, and takes over the two moons, whose
    // parent links must point to it.
    ASSERT_EQ(sun.GetChildCount(), 3);
    EXPECT_EQ(sun.GetChild(1)->GetId(), kEarthId);
    EXPECT_EQ(sun.GetChild(2), &saved);  // its place, not the end
    EXPECT_EQ(sun.GetChild(3)->GetId(), 3100);
    EXPECT_EQ(saved.GetParent(), &sun);
    ASSERT_EQ(saved.GetChildCount(), 2);
    EXPECT_EQ(saved.GetChild(1)->GetId(), 3001);
    EXPECT_EQ(saved.GetChild(2)->GetId(), 3002);
    EXPECT_EQ(saved.GetChild(1)->GetParent(), &saved);
    for (std::size_t sky = 0; sky < 2; ++sky) {
        TSolarBody& each = *skies.State(sky).FindBody(3000);
        EXPECT_EQ(each.GetRecord(), &saved);
        EXPECT_EQ(each.GetExtra(), saved.GetExtra());
        // The same stamp and precision: only dropped caches see the new orbit.
        EXPECT_NEAR(HeliocentricDistance(each, 1), 10.0, 1e-6) << sky;
    }

    // The change flags are the caller's; saved and read again, the children
    // still hang under the new record.
    saved.SetDataChanged(true);
    EXPECT_TRUE(database.SaveUserPlanets());
    TPlanetDatabase again;
    Load(again, {mine});
    EXPECT_EQ(Find(again, 3000).GetName(), "Saved");
    EXPECT_EQ(Find(again, 3000).GetChildCount(), 2);
    ExpectShippedUnchanged();
}

TEST_F(PlanetDatabaseTest, AUserCopyIsAddedUnderItsSourceWithIdsFreeInTheWholeDatabase)
{
    const std::filesystem::path mine =
        WriteFile("Mine.ssd", PlanetFile(kUserFlag, {{kRecordUserObject, BodyBytes(5000, kEarthId, "Taken", 16000)}}));
    TPlanetDatabase database;
    Load(database, {mine});
    // The search for free ids covers the picture id as well: 16000 is used by body 5000, so the
    // copy gets 16001.
    TSolarBodyRecord& copy = database.AddUserCopy(Find(database, kEarthId));
    EXPECT_EQ(copy.GetParent(), &Find(database, kEarthId));
    EXPECT_EQ(copy.GetId(), 5001);  // ticks 5000 are taken
    EXPECT_EQ(copy.GetPictureId(), 16001);
    EXPECT_TRUE(copy.IsHidden());
    EXPECT_TRUE(copy.IsNewObject());
}

// Clearing a picture that the body's own user file holds removes it there at
// the next save; before, it counts as missing. Pasting over a cleared
// picture takes the place of the mark.
TEST_F(PlanetDatabaseTest, AClearedPictureLeavesTheCompanionAtTheNextSave)
{
    const std::filesystem::path mine =
        WriteFile("Mine.ssd",
                  PlanetFile(kUserFlag, {{kRecordUserObject, BodyBytes(1001, kEarthId, "Pictured", 11001)},
                                         {kRecordUserObject, BodyBytes(1002, kEarthId, "Repainted", 11002)}}),
                  Pictures{PlanetFilePicture(16001), PlanetFilePicture(21001), PlanetFilePicture(16002)});
    const ScratchPictureFileCloser closer;
    TPlanetDatabase database;
    Load(database, {mine});
    TSolarBodyRecord& pictured = Find(database, 1001);
    ASSERT_TRUE(pictured.HasSecondPicture());
    ASSERT_TRUE(pictured.GetSurfacePicture().has_value());
    EXPECT_EQ(pictured.GetSurfacePicture()->id, 16001);

    std::unique_ptr<TSolarBodyRecord> working = pictured.Clone();
    // Clearing acts on the clone and sets a mark, because the picture is still in the user's
    // companion; the file is not touched until the clone replaces the record and is saved.
    working->ClearSecondPicture();
    EXPECT_TRUE(working->IsSecondPictureCleared());
    EXPECT_TRUE(working->ArePicturesChanged());
    EXPECT_FALSE(working->HasSecondPicture());
    EXPECT_FALSE(working->GetSurfacePicture().has_value());
    EXPECT_TRUE(working->GetAtmospherePicture().has_value());
    EXPECT_TRUE(working->Clone()->IsSecondPictureCleared());
    EXPECT_TRUE(pictured.HasSecondPicture()) << "the database record keeps its picture until Save";
    database.ReplaceRecord(pictured, std::move(working));

    // Cleared, then pasted again: the new picture goes in its place.
    TSolarBodyRecord& repainted = Find(database, 1002);
    repainted.ClearSecondPicture();
    // The size of 20 bytes is what the check after the save looks for to recognise the pasted
    // picture.
    PutScratchPictures({16002}, 20);
    repainted.ForceSecondPicture();
    EXPECT_FALSE(repainted.IsSecondPictureCleared());
    EXPECT_TRUE(repainted.HasSecondPicture());

    EXPECT_TRUE(database.SaveUserPlanets());
    const Pictures after = PicturesIn(platform::ResourceCompanionPath(mine));
    // Of the three pictures, 16001 is gone, 16002 holds the new data and 21001 was not touched.
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].id, 16002);
    EXPECT_EQ(after[0].data.size(), 20u);
    EXPECT_EQ(after[1].id, 21001);
    EXPECT_FALSE(Find(database, 1001).IsSecondPictureCleared());
    EXPECT_FALSE(database.HasUnsavedChanges());

    TPlanetDatabase again;
    Load(again, {mine});
    EXPECT_FALSE(Find(again, 1001).HasSecondPicture());
    EXPECT_TRUE(Find(again, 1001).HasThirdPicture());
    ExpectShippedUnchanged();
}

// A picture pasted for a body, put into the database, then cleared in an
// editor that was cancelled: the scratch file no longer holds it, and the
// save writes everything else.
TEST_F(PlanetDatabaseTest, APastedPictureGoneFromTheScratchFileDoesNotStopTheSave)
{
    const std::filesystem::path mine =
        WriteFile("Mine.ssd", PlanetFile(kUserFlag, {{kRecordUserObject, BodyBytes(1001, kEarthId, "Pasted", 11001)}}));
    const ScratchPictureFileCloser closer;
    TPlanetDatabase database;
    Load(database, {mine});
    TSolarBodyRecord& pasted = Find(database, 1001);
    PutScratchPictures({16001, 21001});
    pasted.ForceSecondPicture();
    pasted.ForceThirdPicture();
    pasted.SetDataChanged(true);

    std::unique_ptr<TSolarBodyRecord> cancelled = pasted.Clone();
    // The picture exists just in the shared scratch file, so clearing it removes it there and sets
    // no mark. The clone is dropped, yet the original record loses the picture too.
    cancelled->ClearSecondPicture();
    EXPECT_FALSE(cancelled->IsSecondPictureCleared()) << "only in the scratch file";
    cancelled.reset();
    EXPECT_FALSE(pasted.HasSecondPicture());

    EXPECT_TRUE(database.SaveUserPlanets());
    EXPECT_EQ(dialogs_.planetFileWarnings, 0);
    // The missing 16001 is passed over and 21001 is still copied, so one lost picture does not
    // hold back the rest.
    EXPECT_EQ(PictureIds(platform::ResourceCompanionPath(mine)), (std::vector<std::int16_t>{21001}));
}

// An image of one grey level.
platform::Bitmap GreyBitmap(std::int32_t width, std::int32_t height, std::uint8_t level)
{
    const std::vector<std::uint8_t> png = platform::EncodeGreyPng(
        width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height), level));
    return platform::DecodeImageData(png.data(), png.size());
}

// A pasted picture waits in the scratch file until a save copies it into
// the body's user file, where a new start finds it.
TEST_F(PlanetDatabaseTest, AStoredScratchPictureIsCheckedEnabledAndSaved)
{
    const ScratchPictureFileCloser closer;
    const std::filesystem::path mine =
        WriteFile("Mine.ssd", PlanetFile(kUserFlag, {{kRecordUserObject, BodyBytes(1001, kEarthId, "Painted", 11001)}}));
    TPlanetDatabase database;
    Load(database, {mine});
    TSolarBodyRecord& painted = Find(database, 1001);

    // Storing succeeds even for a picture that is too narrow; the size check comes when the
    // picture is enabled.
    ASSERT_TRUE(StoreScratchPicture(16001, GreyBitmap(24, 100, 0x40)));
    painted.EnableSecondPicture();
    EXPECT_FALSE(painted.HasSecondPicture()) << "24 pixels wide is refused";

    ASSERT_TRUE(StoreScratchPicture(16001, GreyBitmap(600, 300, 0x80)));
    painted.EnableSecondPicture();
    ASSERT_TRUE(painted.HasSecondPicture());
    EXPECT_EQ(painted.GetSurfacePicture()->file, gScratchPictureFile);
    EXPECT_TRUE(database.SaveUserPlanets());

    TPlanetDatabase again;
    Load(again, {mine});
    const std::optional<BodyPictureSource> saved = Find(again, 1001).GetSurfacePicture();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->id, 16001);
    // LoadPicture works on the current resource file, so the companion is made current for the
    // call and the former file restored right after.
    const platform::FileRef current = platform::CurrentResourceFile();
    platform::UseResourceFile(static_cast<platform::FileRef>(saved->file));
    const platform::PictureOwner picture(platform::LoadPicture(16001));
    platform::UseResourceFile(current);
    EXPECT_EQ(platform::PictureFrame(picture.Get()).right, 600);
    // The mask drops the top byte and leaves the three colour bytes; grey level 0x80 gives
    // 0x808080 at the centre.
    EXPECT_EQ(platform::PictureImage(picture.Get()).PixelAt(300, 150) & 0xFFFFFFu, 0x808080u);
}

// An answer naming another folder still makes the file in the user's data
// folder, where the loader looks at the next start; an existing file of the
// name there is never replaced.
TEST_F(PlanetDatabaseTest, ANewUserPlanetFileAlwaysGoesToTheUserDataFolder)
{
    TPlanetDatabase database;
    Load(database, {});
    const std::filesystem::path elsewhere = folder_.Path() / "Elsewhere";
    std::filesystem::create_directories(elsewhere);
    // The name is taken from the answer and the folder is not: this folder stays empty and the
    // file appears in the user data folder.
    chooser_.AnswerWith(elsewhere / "My Bodies");
    const std::int32_t added = AddUserObject(database, kEarthId).GetId();
    EXPECT_TRUE(database.SaveUserPlanets());
    const std::filesystem::path made = UserDataFolder() / "My Bodies.ssd";
    ASSERT_EQ(SlotsOf(ReadWholeFile(made)).size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(platform::ResourceCompanionPath(made)));
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere));

    TPlanetDatabase again;
    Add(again, shipped_);
    Add(again, made);
    again.RebuildRecords();
    EXPECT_EQ(Find(again, added).GetName(), "Untitled Object");

    // A second database without that file asks again and meets the name.
    TPlanetDatabase other;
    // This database does not know the file, so the same name leads to an existing file. The save
    // fails with a warning and leaves its bytes as they were.
    Load(other, {});
    chooser_.AnswerWith(elsewhere / "My Bodies");
    AddUserObject(other, kEarthId);
    const std::string before = ReadWholeFile(made);
    EXPECT_FALSE(other.SaveUserPlanets());
    EXPECT_EQ(dialogs_.planetFileWarnings, 1);
    EXPECT_EQ(ReadWholeFile(made), before);
    ExpectShippedUnchanged();
}

// The stream bytes of a record's elements, class id included.
Bytes ElementBytes(const TSolarBodyRecord& record)
{
    // Comparing elements as bytes shows a lost field of any kind without a getter for it. The
    // marker returns to the start before reading because writing left it at the end.
    LHandleStream stream;
    WriteOrbitElements(stream, *record.GetElements());
    Bytes bytes(static_cast<std::size_t>(stream.GetLength()));
    stream.SetMarker(0, platform::PositionMode::FromStart);
    stream.ReadBlock(bytes.data(), stream.GetLength());
    return bytes;
}

// User files are exchanged, so a user body may move by any kind of
// elements: each comes back from a save and a new start unchanged.
TEST_F(PlanetDatabaseTest, UserBodiesOfEveryElementKindAreSavedWhole)
{
    std::vector<std::unique_ptr<TOrbitElements>> kinds = OneElementsObjectOfEachKind();
    std::vector<Slot> slots;
    std::vector<Bytes> expected;
    for (std::size_t kind = 0; kind < kinds.size(); ++kind) {
        std::unique_ptr<TSolarBodyRecord> record = Body(3000 + static_cast<std::int32_t>(kind), kSunId, "Kind");
        record->SetElements(std::move(kinds[kind]));
        // Taken before the file is written and after the elements moved into the record;
        // kinds[kind] is empty from here on.
        expected.push_back(ElementBytes(*record));
        slots.push_back({kRecordUserObject, RecordBytes(*record)});
    }
    const std::filesystem::path mine = WriteFile("Kinds.ssd", PlanetFile(kUserFlag, slots));
    {
        TPlanetDatabase database;
        Load(database, {mine});
        for (std::size_t kind = 0; kind < expected.size(); ++kind) {
            TSolarBodyRecord& record = Find(database, 3000 + static_cast<std::int32_t>(kind));
            // Changing and marking each record makes the save rewrite its slot; unchanged slots
            // would prove nothing about writing the elements.
            record.SetName("Renamed " + std::to_string(kind));
            record.SetDataChanged(true);
        }
        EXPECT_TRUE(database.SaveUserPlanets());
    }
    TPlanetDatabase again;
    Load(again, {mine});
    for (std::size_t kind = 0; kind < expected.size(); ++kind) {
        const TSolarBodyRecord& record = Find(again, 3000 + static_cast<std::int32_t>(kind));
        EXPECT_EQ(record.GetName(), "Renamed " + std::to_string(kind));
        EXPECT_EQ(ElementBytes(record), expected[kind]) << kind;
    }
}

} // namespace

namespace {

// Three files hold a record for Earth. The user's replaces the shipped one, and among user files
// the first one loaded wins, so the name is Terra and not Gaia. The Moon comes from another file
// and must hang under the winning record.
TEST_F(PlanetDatabaseTest, AUserRecordTakesTheShippedRecordsPlaceWithItsChildren)
{
    const std::filesystem::path moon =
        WriteFile("Moon.ssd", PlanetFile(kShippedFlag, {{kRecordOrbitElements, BodyBytes(kMoonId, kEarthId, "Moon")}}));
    const std::filesystem::path first =
        WriteFile("First.ssd", PlanetFile(kUserFlag, {{kRecordUserObject, BodyBytes(kEarthId, kSunId, "Terra")}}));
    const std::filesystem::path second =
        WriteFile("Second.ssd", PlanetFile(kUserFlag, {{kRecordUserObject, BodyBytes(kEarthId, kSunId, "Gaia")}}));
    TPlanetDatabase database;
    Load(database, {moon, first, second});
    // The second pass checks the tree after another rebuild: repeating it must neither duplicate
    // Earth nor lose the Moon.
    for (int rebuild = 0; rebuild < 2; ++rebuild) {
        SCOPED_TRACE(rebuild);
        TSolarBodyRecord& earth = Find(database, kEarthId);
        EXPECT_EQ(earth.GetName(), "Terra");
        ASSERT_EQ(earth.GetChildCount(), 1);
        EXPECT_EQ(earth.GetChild(1)->GetId(), kMoonId);
        ASSERT_EQ(database.GetRoot()->GetChildCount(), 1);
        EXPECT_EQ(database.GetRoot()->GetChild(1), &earth);
        database.RebuildRecords();
    }
}

} // namespace
