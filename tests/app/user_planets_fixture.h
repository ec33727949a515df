#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/sky_application.h"
#include "astro/planet_database.h"
#include "astro/ports/planet_database.h"
#include "astro/solar_body_record.h"
#include "platform/file_chooser.h"
#include "platform/image_samples.h"
#include "platform/temporary_resource_file.h"
#include "tests/app/application_fixture_support.h"
#include "tests/app/construction_fixture.h"
#include "tests/astro/planet_file_slots.h"
#include "tests/framework/scripted_events.h"

// The program started on a data folder holding only the shipped planet
// file, with fresh user folders; bodies are edited through the database
// calls the orbit editor's Save makes, and the quit question and the name
// of a new planet file are answered by the test.
class UserPlanetsAtQuit : public ApplicationConstruction {
protected:
    UserPlanetsAtQuit()
    {
        for (const char* name : {"Planets.ssd", "Planets.ssd.qtr"}) {
            std::filesystem::copy_file(std::filesystem::path(ORVANTA_BUILT_DATA_FOLDER) / name, data_.Path() / name);
        }
        shipped_ = ReadWholeFile(data_.Path() / "Planets.ssd");
        shippedPictures_ = ReadWholeFile(data_.Path() / "Planets.ssd.qtr");
        UseDataFolder(data_.Path());
        platform::SetFileChooser(&chooser_);
    }
    ~UserPlanetsAtQuit() override
    {
        application.reset();
        platform::SetFileChooser(nullptr);
        if (gScratchPictureFile > 0) {
            platform::CloseTemporaryResourceFile(static_cast<platform::FileRef>(gScratchPictureFile));
            gScratchPictureFile = -1;
        }
    }

    TPlanetDatabase& Database()
    {
        TPlanetDatabase* database = PlanetDatabase();
        EXPECT_NE(database, nullptr);
        return *database;
    }

    TSolarBodyRecord& Record(std::int32_t id)
    {
        auto* record = dynamic_cast<TSolarBodyRecord*>(Database().GetRoot()->FindById(id));
        EXPECT_NE(record, nullptr) << id;
        return *record;
    }

    // What the editor's Save does with its working record.
    TSolarBodyRecord& Save(TSolarBodyRecord& databaseRecord, std::unique_ptr<TSolarBodyRecord> working)
    {
        TSolarBodyRecord& saved = Database().ReplaceRecord(databaseRecord, std::move(working));
        saved.SetHidden(false);
        saved.SetDataChanged(true);
        return saved;
    }

    // Quit, with the planet question answered.
    bool Quit(std::int32_t answer)
    {
        AnswerNextQuestion(source_, asked_, answer);
        return application->AttemptQuitSelf(platform::MakeFourCC("ask "));
    }

    static std::filesystem::path UserData()
    {
        std::filesystem::path folder;
        EXPECT_EQ(platform::UserDataFolder(folder), platform::kNoError);
        return folder;
    }

    void ExpectShippedUnchanged() const
    {
        EXPECT_EQ(ReadWholeFile(data_.Path() / "Planets.ssd"), shipped_);
        EXPECT_EQ(ReadWholeFile(data_.Path() / "Planets.ssd.qtr"), shippedPictures_);
    }

    // Quits with "Save", naming the new planet file "My Bodies" in another
    // folder: the file and its picture companion, holding the pictures
    // given, are made in the user data folder all the same, and the shipped
    // files stay as they were. Answers the new file's path.
    std::filesystem::path QuitSavingMyBodies(const std::vector<std::int16_t>& pictureIds)
    {
        chooser_.AnswerWith(elsewhere_.Path() / "My Bodies");
        EXPECT_TRUE(Quit(LDialogHandler::kMsgOK));
        EXPECT_EQ(asked_.size(), 1U);
        const std::filesystem::path file = UserData() / "My Bodies.ssd";
        EXPECT_TRUE(std::filesystem::exists(file));
        EXPECT_EQ(PictureIds(platform::ResourceCompanionPath(file)), pictureIds);
        EXPECT_TRUE(std::filesystem::is_empty(elsewhere_.Path()));
        ExpectShippedUnchanged();
        return file;
    }

    ScratchFolder data_;
    ScratchFolder elsewhere_;
    std::string shipped_;
    std::string shippedPictures_;
    ScriptedEventSource source_;
    platform::ScriptedFileChooser chooser_;
    std::vector<std::string> asked_;
};

inline platform::Bitmap GreyMap(std::int32_t width, std::int32_t height)
{
    const std::vector<std::uint8_t> png =
        platform::EncodeGreyPng(width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height), 0x60));
    return platform::DecodeImageData(png.data(), png.size());
}
