#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "app/ports/information_windows.h"
#include "astro/body_ids.h"
#include "astro/event_sound_ids.h"
#include "astro/solar_body.h"
#include "astro/solar_body_factory.h"
#include "astro/solar_body_record.h"
#include "framework/commands/commander.h"
#include "framework/controls/edit_field.h"
#include "framework/core/pascal_string.h"
#include "framework/windows/window.h"
#include "objectui/orbit_editor_record.h"
#include "tests/objectui/orbit_editor_fixture.h"

namespace {

// Two documents' skies besides the fixture's, standing for a second
// document and an information window, a second editor on a shipped body,
// and the test comet with two moons of its own.
class OrbitEditorSaveTest : public OrbitEditorFixture {
protected:
    OrbitEditorSaveTest()
    {
        TSolarBodyRecord* roots[] = {Root()};
        for (int moon = 0; moon < 2; ++moon) {
            TSolarBodyRecord* made = TSolarBodyRecord::MakeUserCopy(*comet_, roots).release();
            made->SetHidden(false);
            made->SetParent(comet_);
            MakeBodiesInAllDocuments(*made, comet_->GetId());
            moons_.push_back(made);
        }
        second_ = MakeState();
        infoSky_ = MakeState();
        marsEditor_ = &Open(IdNamed("Mars"), false, true);
    }
    ~OrbitEditorSaveTest() override { orbit_editor_list::CloseAll(); }

    // The skies that are not the editor's own.
    std::vector<TSkyState*> OtherSkies() const { return {state_.get(), second_.get(), infoSky_.get()}; }

    static void Rename(TOrbitEditor& editor, const char* name)
    {
        auto& field = PaneOf<LEditField>(editor, TOrbitEditor::kNameField);
        field.SetDescriptor(LPascalString255(name));
    }

    std::vector<TSolarBodyRecord*> moons_;
    std::unique_ptr<TSkyState> second_;
    std::unique_ptr<TSkyState> infoSky_;
    TOrbitEditor* marsEditor_ = nullptr;
};

TEST_F(OrbitEditorSaveTest, CancelLeavesEverySkyOnTheDatabaseRecord)
{
    TOrbitEditor& editor = OpenComet();
    Rename(editor, "Changed Comet");
    ChangeSlider(editor, TOrbitEditor::kMagnitude, 12.0, TEditableSlider::kFieldID);
    EXPECT_EQ(TextOf(editor), "Changed Comet");
    sounds_.heard.clear();
    Click(editor, TOrbitEditor::kCancelButton);
    platform::DestroyDeferredObjects();
    EXPECT_EQ(sounds_.heard, std::vector<std::int16_t> {kSoundCancel});
    EXPECT_EQ(&RecordOf(comet_->GetId()), comet_);
    EXPECT_EQ(comet_->GetName(), "Editor Comet");
    EXPECT_FALSE(comet_->IsDataChanged());
    for (TSkyState* sky : OtherSkies()) {
        EXPECT_EQ(sky->FindBody(comet_->GetId())->GetRecord(), comet_);
    }
    EXPECT_GE(planets_.rebuilds, 1);
    EXPECT_EQ(tools_.restores, 1);
    EXPECT_EQ(orbit_editor_list::OpenEditors(), std::vector<TOrbitEditor*> {marsEditor_});
}

TEST_F(OrbitEditorSaveTest, SaveGivesEverySkyTheNewRecordWithTheOldOnesChildren)
{
    const std::int32_t id = comet_->GetId();
    TOrbitEditor& editor = OpenComet();
    TSolarBodyRecord* working = editor.GetWorkingRecord();
    Rename(editor, "Saved Comet");
    const int rebuilds = planets_.rebuilds;
    Click(editor, TOrbitEditor::kSaveButton);
    platform::DestroyDeferredObjects();
    comet_ = nullptr;  // gone with the save

    EXPECT_EQ(&RecordOf(id), working);
    EXPECT_EQ(working->GetName(), "Saved Comet");
    EXPECT_TRUE(working->IsDataChanged());
    EXPECT_FALSE(working->IsHidden());
    EXPECT_EQ(working->GetParent(), Root());
    ASSERT_EQ(working->GetChildCount(), 2);
    EXPECT_EQ(working->GetChild(1), moons_[0]);
    EXPECT_EQ(working->GetChild(2), moons_[1]);
    for (TSkyState* sky : OtherSkies()) {
        EXPECT_EQ(sky->FindBody(id)->GetRecord(), working);
        EXPECT_EQ(sky->FindBody(moons_[0]->GetId())->GetParentBody(), sky->FindBody(id));
    }
    EXPECT_EQ(marsEditor_->GetSkyState().FindBody(id)->GetRecord(), working);
    EXPECT_GT(planets_.rebuilds, rebuilds) << "the name changed";
    EXPECT_EQ(tools_.restores, 1);
}

TEST_F(OrbitEditorSaveTest, ANewBodyStaysHiddenEverywhereUntilSaved)
{
    TOrbitEditor& editor = Open(kSunId, true, false);
    const std::int32_t id = editor.GetBodyId();
    EXPECT_EQ(TextOf(editor), "Untitled Object");
    EXPECT_FALSE(editor.GetWorkingRecord()->IsHidden()) << "the editor's own sky shows it";
    for (TSkyState* sky : OtherSkies()) {
        ASSERT_NE(sky->FindBody(id), nullptr);
        EXPECT_TRUE(sky->FindBody(id)->GetRecord()->IsHidden());
    }
    TSolarBodyRecord* working = editor.GetWorkingRecord();
    Click(editor, TOrbitEditor::kSaveButton);
    platform::DestroyDeferredObjects();
    for (TSkyState* sky : OtherSkies()) {
        EXPECT_EQ(sky->FindBody(id)->GetRecord(), working);
        EXPECT_FALSE(working->IsHidden());
    }
}

TEST_F(OrbitEditorSaveTest, TheCloseBoxCancelsAndQuitClosesEveryEditor)
{
    TOrbitEditor& editor = Open(kSunId, true, false);
    const std::int32_t id = editor.GetBodyId();
    TSolarBodyRecord& created = RecordOf(id);
    Rename(editor, "Never Saved");
    editor.ObeyCommand(LCommander::kCmdClose, nullptr);
    platform::DestroyDeferredObjects();
    EXPECT_EQ(tools_.restores, 1);
    // A cancelled new body stays in the database, hidden and unchanged.
    EXPECT_EQ(&RecordOf(id), &created);
    EXPECT_TRUE(created.IsHidden());
    EXPECT_FALSE(created.IsDataChanged());
    EXPECT_EQ(created.GetName(), "Untitled Object");
    for (TSkyState* sky : OtherSkies()) {
        EXPECT_EQ(sky->FindBody(id)->GetRecord(), &created);
    }

    // The quit closes the editors still open, as Cancel does.
    TOrbitEditor& comet = OpenComet();
    Rename(comet, "Dropped At Quit");
    platform::Installed<TInformationWindowList>::Find()->DeleteAll();
    EXPECT_FALSE(orbit_editor_list::Exists());
    EXPECT_EQ(&RecordOf(comet_->GetId()), comet_);
    EXPECT_EQ(comet_->GetName(), "Editor Comet");
    for (TSkyState* sky : OtherSkies()) {
        EXPECT_EQ(sky->FindBody(comet_->GetId())->GetRecord(), comet_);
    }
}

} // namespace
