/*
 * Takes the program through start, edit, quit and restart, and checks what each quit leaves on
 * disk. Each edit clones a database record, changes the clone and hands it to the fixture's Save;
 * Quit then answers the question, and application.reset() followed by Construct() reads everything
 * afresh from the files. A temporary limit on file size makes one of the writes fail.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "astro/scratch_picture_file.h"
#include "astro/solar_body_record.h"
#include "framework/windows/dialog_handler.h"
#include "platform/resource_manager.h"
#include "tests/app/user_planets_fixture.h"
#include "tests/astro/planet_file_slots.h"
#include "tests/astro/record_bytes.h"

namespace {

// Files written while it lives may not grow past the size; a write beyond
// fails instead of ending the program.
class QuitFileSizeLimit {
public:
    explicit QuitFileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // The default action of SIGXFSZ ends the process. The signal is ignored before the limit
        // is lowered, so no write can meet the limit with the default action in place.
        previous_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit is lowered. An ordinary process may raise it again up to the hard
        // limit, but could not undo a lowered hard limit, and the destructor has to restore both.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // A copy would restore the limit and the signal handler a second time, perhaps while the first
    // object should still hold them.
    QuitFileSizeLimit(const QuitFileSizeLimit&) = delete;
    QuitFileSizeLimit& operator=(const QuitFileSizeLimit&) = delete;
    ~QuitFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    sighandler_t previous_ = SIG_DFL;
};

// A map whose PNG data stays large: grey levels that do not repeat.
platform::Bitmap NoisyMap(std::int32_t width, std::int32_t height)
{
    std::vector<std::uint8_t> grey(static_cast<std::size_t>(width * height));
    // The fixed start makes the same bytes on every run. Unsigned arithmetic wraps modulo 2^32,
    // which the sequence relies on: the first step gives 3554416254.
    std::uint32_t state = 12345;
    for (std::uint8_t& level : grey) {
        state = state * 1103515245u + 12345u;
        // The top byte is taken because the low bits of such a sequence repeat after short
        // periods, which would compress well. The first level is 3554416254 >> 24 = 211.
        level = static_cast<std::uint8_t>(state >> 24);
    }
    const std::vector<std::uint8_t> png = platform::EncodeGreyPng(width, height, grey);
    return platform::DecodeImageData(png.data(), png.size());
}

// A new comet with a pasted map is written at quit into the user data
// folder, whatever folder the name's answer names, and the next start reads
// it back whole; cleared and renamed there, the next quit takes its map out
// of the companion.
TEST_F(UserPlanetsAtQuit, AnEditedBodyIsWrittenAtQuitIntoTheUserDataFolderAndReadAtTheNextStart)
{
    ASSERT_EQ(Construct(), std::nullopt);
    TSolarBodyRecord& added = Database().AddUserCopy(*Database().GetRoot());
    std::unique_ptr<TSolarBodyRecord> working = added.Clone();
    working->SetName("Test Comet");
    working->SetBodyType(kBodyComet);
    working->GetElements()->SetEccentricityLimited(0.8, 0.01);
    working->GetElements()->SetPerihelionDistance(0.6, 1.0, 0.0);
    working->UpdateFromElements();
    // The id and the map number are read now because working is moved away by Save below; the id
    // also finds the record again after a restart.
    const std::int32_t id = working->GetId();
    const auto map = static_cast<std::int16_t>(working->GetPictureId() + kSecondPictureOffset);
    ASSERT_TRUE(StoreScratchPicture(map, GreyMap(600, 300)));
    working->EnableSecondPicture();
    ASSERT_TRUE(working->HasSecondPicture());
    // The bytes are taken from the record Save returns, after it has set the hidden and changed
    // marks, so they describe what the quit writes.
    const std::vector<unsigned char> savedRecord = RecordBytes(Save(added, std::move(working)));

    const std::filesystem::path file = QuitSavingMyBodies({map});
    // The helper checks with EXPECT, which does not stop the test; without this line the rest
    // would go on with files that may not exist.
    ASSERT_FALSE(HasFailure());
    const std::filesystem::path pictures = platform::ResourceCompanionPath(file);

    // A quit whose write fails (the files may not grow past 64 kB) keeps
    // both files as they were and the program running.
    const std::string savedData = ReadWholeFile(file);
    const std::string savedPictures = ReadWholeFile(pictures);
    std::unique_ptr<TSolarBodyRecord> grown = Record(id).Clone();
    grown->SetName("Grown Comet");
    // The map has 320,000 grey levels that hardly compress, far more than the 65,536 bytes allowed
    // below. It is stored before the limit applies, so the limit meets only the quit.
    ASSERT_TRUE(StoreScratchPicture(static_cast<std::int16_t>(map + kSecondPictureOffset), NoisyMap(800, 400)));
    grown->EnableThirdPicture();
    Save(Record(id), std::move(grown));
    {
        const QuitFileSizeLimit limit(65536);
        EXPECT_FALSE(Quit(LDialogHandler::kMsgOK));
    }
    EXPECT_EQ(firstStartDialogs_->planetFileWarnings, 1);
    EXPECT_EQ(ReadWholeFile(file), savedData);
    EXPECT_EQ(ReadWholeFile(pictures), savedPictures);
    EXPECT_TRUE(Database().HasUnsavedChanges());

    // The failed quit left "Grown Comet" in memory only, so the restart must bring back "Test
    // Comet" from the first quit.
    application.reset();
    ASSERT_EQ(Construct(), std::nullopt);
    TSolarBodyRecord& read = Record(id);
    EXPECT_EQ(read.GetName(), "Test Comet");
    EXPECT_EQ(RecordBytes(read), savedRecord);
    ASSERT_TRUE(read.HasSecondPicture());
    // The picture must come from a file other than the scratch file, which shows that it was read
    // back and is not left over from the paste.
    EXPECT_NE(read.GetSurfacePicture()->file, gScratchPictureFile);

    std::unique_ptr<TSolarBodyRecord> renamed = read.Clone();
    renamed->SetName("Cleared Comet");
    renamed->ClearSecondPicture();
    Save(read, std::move(renamed));
    ASSERT_TRUE(Quit(LDialogHandler::kMsgOK));
    EXPECT_TRUE(PictureIds(pictures).empty());
    // The chooser belongs to the fixture and outlives each application, so this count covers all
    // three quits.
    EXPECT_EQ(chooser_.Requests().size(), 1U) << "the user file is known now";

    application.reset();
    ASSERT_EQ(Construct(), std::nullopt);
    EXPECT_EQ(Record(id).GetName(), "Cleared Comet");
    EXPECT_FALSE(Record(id).HasSecondPicture());
    ExpectShippedUnchanged();
}

// "Don't Save" writes no planet file.
TEST_F(UserPlanetsAtQuit, DontSaveWritesNothing)
{
    ASSERT_EQ(Construct(), std::nullopt);
    TSolarBodyRecord& added = Database().AddUserCopy(*Database().GetRoot());
    std::unique_ptr<TSolarBodyRecord> working = added.Clone();
    ASSERT_TRUE(StoreScratchPicture(static_cast<std::int16_t>(working->GetPictureId() + kSecondPictureOffset),
                                    GreyMap(100, 50)));
    working->EnableSecondPicture();
    Save(added, std::move(working));
    ASSERT_TRUE(Quit(static_cast<std::int32_t>(platform::MakeFourCC("DONT"))));
    EXPECT_TRUE(chooser_.Requests().empty());
    const std::filesystem::path* open = platform::ResourceFilePath(static_cast<platform::FileRef>(gScratchPictureFile));
    ASSERT_NE(open, nullptr);
    // The path is copied before the reset, which sets gScratchPictureFile to -1 and so leaves no
    // reference to look it up by.
    const std::filesystem::path scratch = *open;
    application.reset();
    EXPECT_EQ(gScratchPictureFile, -1) << "the scratch picture file goes at the program's end";
    EXPECT_FALSE(std::filesystem::exists(scratch)) << scratch;
    // Other files may appear in the user folders; only planet files and picture companions are
    // ruled out.
    for (const auto& [path, bytes] : UserFiles()) {
        EXPECT_NE(path.extension(), ".ssd") << path;
        EXPECT_FALSE(platform::IsResourceCompanionName(path)) << path;
    }
    ExpectShippedUnchanged();
}

} // namespace
