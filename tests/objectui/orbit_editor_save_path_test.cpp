#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "astro/body_ids.h"
#include "astro/elements_kemp.h"
#include "astro/elements_kess.h"
#include "astro/elements_ksss.h"
#include "astro/orbit_element_classes.h"
#include "astro/planet_file_image.h"
#include "astro/solar_body_record.h"
#include "framework/controls/control.h"
#include "framework/controls/edit_field.h"
#include "framework/core/pascal_string.h"
#include "framework/io/handle_stream.h"
#include "framework/windows/dialog_handler.h"
#include "objectui/object_ui_services.h"
#include "objectui/orbit_editor.h"
#include "objectui/orbit_editor_list.h"
#include "palettes/ports/orbit_editors.h"
#include "platform/clipboard_image.h"
#include "platform/deferred_destruction.h"
#include "platform/resource_manager.h"
#include "tests/app/user_planets_fixture.h"
#include "tests/astro/element_kinds.h"
#include "tests/astro/planet_file_slots.h"
#include "tests/astro/record_bytes.h"

namespace {

// The program started on a data folder of the shipped planet file alone,
// with fresh user folders; bodies are added and edited in the orbit editor
// as the user does, and the quit question and the name of a new planet file
// are answered by the test.
class OrbitEditorSavePath : public UserPlanetsAtQuit {
protected:
    ~OrbitEditorSavePath() override { Stop(); }

    void Start()
    {
        ASSERT_EQ(Construct(), std::nullopt);
        objectUI_.emplace();
    }
    // The end of a run, as the program ends it: the editors and the
    // object-information services before the application.
    void Stop()
    {
        objectUI_.reset();
        platform::DestroyDeferredObjects();
        application.reset();
    }

    // An editor opened as the Planets palette opens one.
    static TOrbitEditor& OpenEditor(std::int32_t bodyId, bool makeNew)
    {
        const std::vector<TOrbitEditor*> before = orbit_editor_list::OpenEditors();
        OrbitEditors()->OpenEditor(bodyId, makeNew, false);
        const std::vector<TOrbitEditor*> after = orbit_editor_list::OpenEditors();
        if (after.size() != before.size() + 1) {
            throw std::runtime_error("no editor opened");
        }
        return *after.back();
    }
    template <typename T = LControl>
    static T& PaneOf(TOrbitEditor& editor, std::int32_t id)
    {
        auto* pane = dynamic_cast<T*>(editor.FindPaneByID(id));
        if (pane == nullptr) {
            throw std::runtime_error("the editor lacks a pane");
        }
        return *pane;
    }
    static void Click(TOrbitEditor& editor, std::int32_t id) { PaneOf(editor, id).SimulateHotSpotClick(1); }
    static void Rename(TOrbitEditor& editor, const char* name)
    {
        PaneOf<LEditField>(editor, TOrbitEditor::kNameField).SetDescriptor(LPascalString255(name));
    }

    static std::int32_t IdNamed(TSolarBodyRecord& root, const std::string& name)
    {
        std::vector<TSolarBodyNode*> nodes;
        root.CollectSubtree(nodes);
        for (TSolarBodyNode* node : nodes) {
            if (auto* record = dynamic_cast<TSolarBodyRecord*>(node); record != nullptr && record->GetName() == name) {
                return record->GetId();
            }
        }
        return 0;
    }

    std::optional<TObjectUIServices> objectUI_;
};

// 'AddP' under the Sun, then Cancel: the new body stays hidden in the
// database, nothing is left to save, and Quit asks nothing.
TEST_F(OrbitEditorSavePath, ACancelledNewBodyChangesNothingOnDiskAndQuitAsksNothing)
{
    Start();
    TOrbitEditor& editor = OpenEditor(kSunId, true);
    const std::int32_t id = editor.GetBodyId();
    Click(editor, TOrbitEditor::kCancelButton);
    platform::DestroyDeferredObjects();
    EXPECT_TRUE(orbit_editor_list::OpenEditors().empty());
    EXPECT_EQ(Record(id).GetName(), "Untitled Object");
    EXPECT_TRUE(Record(id).IsHidden());
    EXPECT_FALSE(Database().HasUnsavedChanges());
    EXPECT_TRUE(application->AttemptQuitSelf(platform::MakeFourCC("ask ")));
    EXPECT_TRUE(asked_.empty());
    EXPECT_TRUE(chooser_.Requests().empty());
    Stop();
    for (const auto& [path, bytes] : UserFiles()) {
        EXPECT_NE(path.extension(), ".ssd") << path;
    }
    ExpectShippedUnchanged();
}

// A comet added and saved in the editor, with a map pasted, is written at
// quit into the user data folder whatever folder the name's answer names;
// the next start has it back whole with its map; renamed there and its map
// cleared, the next quit takes the map out of the companion.
TEST_F(OrbitEditorSavePath, ASavedCometIsWrittenAtQuitAndReadAtTheNextStart)
{
    Start();
    // Copied elsewhere before the editor comes up, so that its paste
    // buttons are on.
    ASSERT_TRUE(platform::PutImageOnClipboard(GreyMap(600, 300)));
    TOrbitEditor& editor = OpenEditor(kSunId, true);
    const std::int32_t id = editor.GetBodyId();
    Rename(editor, "Test Comet");
    PaneOf(editor, TOrbitEditor::kKindPopup).SetValue(kBodyComet);
    ASSERT_TRUE(PaneOf(editor, TOrbitEditor::kPasteFirst).IsEnabled());
    Click(editor, TOrbitEditor::kPasteFirst);
    const auto map = static_cast<std::int16_t>(Record(id).GetPictureId() + kSecondPictureOffset);
    Click(editor, TOrbitEditor::kSaveButton);
    platform::DestroyDeferredObjects();
    TSolarBodyRecord& saved = Record(id);
    EXPECT_FALSE(saved.IsHidden());
    EXPECT_EQ(saved.GetName(), "Test Comet");
    EXPECT_EQ(saved.GetBodyType(), kBodyComet);
    ASSERT_TRUE(saved.HasSecondPicture());
    const std::vector<unsigned char> savedRecord = RecordBytes(saved);

    const std::filesystem::path file = QuitSavingMyBodies({map});
    ASSERT_FALSE(HasFailure());
    const std::filesystem::path pictures = platform::ResourceCompanionPath(file);
    Stop();

    Start();
    ASSERT_EQ(IdNamed(*Database().GetRoot(), "Test Comet"), id);
    EXPECT_EQ(RecordBytes(Record(id)), savedRecord);
    ASSERT_TRUE(Record(id).HasSecondPicture());
    EXPECT_NE(Record(id).GetTexture(), nullptr);

    TOrbitEditor& again = OpenEditor(id, false);
    Rename(again, "Renamed Comet");
    Click(again, TOrbitEditor::kClearFirst);
    Click(again, TOrbitEditor::kSaveButton);
    platform::DestroyDeferredObjects();
    ASSERT_TRUE(Quit(LDialogHandler::kMsgOK));
    EXPECT_TRUE(PictureIds(pictures).empty());
    EXPECT_EQ(chooser_.Requests().size(), 1U) << "the user file is known now";
    Stop();

    Start();
    EXPECT_EQ(Record(id).GetName(), "Renamed Comet");
    EXPECT_FALSE(Record(id).HasSecondPicture());
    ExpectShippedUnchanged();
}

// The stream bytes of a record's elements, class id included.
std::vector<unsigned char> SavePathElementBytes(const TSolarBodyRecord& record)
{
    LHandleStream stream;
    WriteOrbitElements(stream, *record.GetElements());
    std::vector<unsigned char> bytes(static_cast<std::size_t>(stream.GetLength()));
    stream.SetMarker(0, platform::PositionMode::FromStart);
    stream.ReadBlock(bytes.data(), stream.GetLength());
    return bytes;
}

void SavePathAppendInt32(std::string& bytes, std::int32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<char>(static_cast<std::uint32_t>(value) >> shift));
    }
}

// A user file exchanged between users holds bodies of every element kind:
// each opened in the editor, renamed and saved, written at quit and read at
// the next start keeps its elements byte for byte.
TEST_F(OrbitEditorSavePath, BodiesOfEveryElementKindKeepTheirElements)
{
    std::vector<std::unique_ptr<TOrbitElements>> kinds = OneElementsObjectOfEachKind();
    constexpr std::int32_t kFirstId = 3000;
    std::string file{'\x02'};
    SavePathAppendInt32(file, kUserPlanetFileFlag);
    SavePathAppendInt32(file, 0);
    SavePathAppendInt32(file, static_cast<std::int32_t>(kinds.size()));
    std::vector<std::vector<unsigned char>> expected;
    for (std::size_t kind = 0; kind < kinds.size(); ++kind) {
        TSolarBodyRecord record(kFirstId + static_cast<std::int32_t>(kind), kSunId);
        record.SetName("Exchanged");
        record.SetElements(std::move(kinds[kind]));
        record.SetRadius(1e-6);
        expected.push_back(SavePathElementBytes(record));
        const std::vector<unsigned char> bytes = RecordBytes(record);
        file.push_back(static_cast<char>(kRecordUserObject));
        SavePathAppendInt32(file, static_cast<std::int32_t>(bytes.size()));
        file.append(bytes.begin(), bytes.end());
    }
    {
        std::ofstream out(UserData() / "Exchanged.ssd", std::ios::binary);
        out << file;
    }

    Start();
    for (std::size_t kind = 0; kind < expected.size(); ++kind) {
        TOrbitEditor& editor = OpenEditor(kFirstId + static_cast<std::int32_t>(kind), false);
        Rename(editor, ("Renamed " + std::to_string(kind)).c_str());
        Click(editor, TOrbitEditor::kSaveButton);
        platform::DestroyDeferredObjects();
    }
    ASSERT_TRUE(Quit(LDialogHandler::kMsgOK));
    EXPECT_TRUE(chooser_.Requests().empty());
    Stop();

    Start();
    for (std::size_t kind = 0; kind < expected.size(); ++kind) {
        const TSolarBodyRecord& record = Record(kFirstId + static_cast<std::int32_t>(kind));
        EXPECT_EQ(record.GetName(), "Renamed " + std::to_string(kind));
        EXPECT_EQ(SavePathElementBytes(record), expected[kind]) << kind;
    }
    ExpectShippedUnchanged();
}

} // namespace
