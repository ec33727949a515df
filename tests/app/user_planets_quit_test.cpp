#include <gtest/gtest.h>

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
    const std::int32_t id = working->GetId();
    const auto map = static_cast<std::int16_t>(working->GetPictureId() + kSecondPictureOffset);
    ASSERT_TRUE(StoreScratchPicture(map, GreyMap(600, 300)));
    working->EnableSecondPicture();
    ASSERT_TRUE(working->HasSecondPicture());
    const std::vector<unsigned char> savedRecord = RecordBytes(Save(added, std::move(working)));

    chooser_.AnswerWith(elsewhere_.Path() / "My Bodies");
    ASSERT_TRUE(Quit(LDialogHandler::kMsgOK));
    ASSERT_EQ(asked_.size(), 1U);
    const std::filesystem::path file = UserData() / "My Bodies.ssd";
    const std::filesystem::path pictures = platform::ResourceCompanionPath(file);
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(PictureIds(pictures), std::vector<std::int16_t>{map});
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere_.Path()));
    ExpectShippedUnchanged();

    application.reset();
    ASSERT_EQ(Construct(), std::nullopt);
    TSolarBodyRecord& read = Record(id);
    EXPECT_EQ(read.GetName(), "Test Comet");
    EXPECT_EQ(RecordBytes(read), savedRecord);
    ASSERT_TRUE(read.HasSecondPicture());
    EXPECT_NE(read.GetSurfacePicture()->file, gScratchPictureFile);

    std::unique_ptr<TSolarBodyRecord> renamed = read.Clone();
    renamed->SetName("Cleared Comet");
    renamed->ClearSecondPicture();
    Save(read, std::move(renamed));
    ASSERT_TRUE(Quit(LDialogHandler::kMsgOK));
    EXPECT_TRUE(PictureIds(pictures).empty());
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
    application.reset();
    for (const auto& [path, bytes] : UserFiles()) {
        EXPECT_NE(path.extension(), ".ssd") << path;
        EXPECT_FALSE(platform::IsResourceCompanionName(path)) << path;
    }
    ExpectShippedUnchanged();
}

} // namespace
