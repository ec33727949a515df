#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/palette_placements.h"
#include "astro/event_sound_ids.h"
#include "astro/scratch_picture_file.h"
#include "framework/core/listener.h"
#include "framework/documents/file_dialog.h"
#include "framework/windows/dialog_handler.h"
#include "platform/file_chooser.h"
#include "platform/file_locations.h"
#include "platform/installed.h"
#include "platform/resource_manager.h"
#include "platform/temporary_resource_file.h"
#include "platform/widget_application.h"
#include "solarsystem/solar_body_selection.h"
#include "skydata/ports/sky_state.h"
#include "skyview/sky_view_link.h"
#include "tests/astro/planet_file_slots.h"
#include "tests/framework/question_clicks.h"
#include "tests/framework/scripted_events.h"
#include "tests/palettes/planets_palette_fixture.h"

namespace {

class PlanetsPaletteTest : public PlanetsPaletteFixture {};

// Counts a sky state's redraw requests.
class PlanetsChangeCounter : public LListener {
public:
    void ListenToMessage(std::int32_t message, void* /*param*/) override
    {
        changes += message == kMsgSkyStateChanged ? 1 : 0;
    }
    int changes = 0;
};

enum class PlanetsEditors { kAbsent, kNoneOpen, kOneOpen };
enum class PlanetsView { kNone, kNormal, kEditors };

// Every button's enabled state and the editor button's title, for each
// selection, each state of the orbit editors and each kind of active view.
TEST_F(PlanetsPaletteTest, ButtonsFollowTheSelectionTheOrbitEditorsAndTheActiveView)
{
    TSkyView& normal = MakeShownView();
    TSkyView& editorsView = MakeShownView();
    MakePlanetsPalette();
    PlanetsFakeOrbitEditors editors;
    editors.editorView = &editorsView;

    // With a normal view and orbit editors but none open.
    struct Selection {
        const char* name;
        std::int32_t id;  // 0: none
        bool operations;
        bool editable;
        const char* title;
        bool addable;
        bool deletable;
    };
    const Selection selections[] = {
        {"none", 0, false, false, "Edit", false, false},
        {"Sun", kSunId, true, false, "Open", true, false},
        {"Jupiter", BodyNamed("Jupiter").GetId(), true, true, "Open", true, false},
        {"Moon", kMoonId, true, true, "Open", true, false},
        {"Test Comet", comet_->GetId(), true, true, "Edit", false, true},
    };
    for (const PlanetsEditors editorsState : {PlanetsEditors::kAbsent, PlanetsEditors::kNoneOpen, PlanetsEditors::kOneOpen}) {
        std::unique_ptr<platform::ScopedInstall<TOrbitEditorsInterface>> installed;
        if (editorsState != PlanetsEditors::kAbsent) {
            installed = std::make_unique<platform::ScopedInstall<TOrbitEditorsInterface>>(&editors);
        }
        editors.openBodies.clear();
        if (editorsState == PlanetsEditors::kOneOpen) {
            editors.openBodies.insert(kEarthId);
        }
        for (const PlanetsView viewKind : {PlanetsView::kNone, PlanetsView::kNormal, PlanetsView::kEditors}) {
            SetActiveSkyView(viewKind == PlanetsView::kNone     ? nullptr
                             : viewKind == PlanetsView::kNormal ? &normal
                                                                : &editorsView);
            for (const Selection& selection : selections) {
                SelectRowOf(selection.id != 0 ? &Body(selection.id) : nullptr);
                planets_->UpdateButtons();
                const bool anyView = viewKind != PlanetsView::kNone;
                const bool normalView = viewKind == PlanetsView::kNormal;
                const bool withEditors = editorsState != PlanetsEditors::kAbsent;
                const std::string where = std::string(selection.name) + ", editors " +
                                          std::to_string(static_cast<int>(editorsState)) + ", view " +
                                          std::to_string(static_cast<int>(viewKind));
                // Without an active view nothing is selected.
                const bool operations = selection.operations && anyView;
                EXPECT_EQ(ButtonEnabled("GoTh"), operations) << where;
                EXPECT_EQ(ButtonEnabled("Cntr"), operations) << where;
                EXPECT_EQ(ButtonEnabled("LkOn"), operations) << where;
                EXPECT_EQ(ButtonEnabled("EdiP"), selection.editable && normalView && withEditors) << where;
                EXPECT_EQ(ButtonTitle("EdiP"), anyView ? selection.title : "Edit") << where;
                EXPECT_EQ(ButtonEnabled("AddP"), selection.addable && normalView && withEditors) << where;
                EXPECT_EQ(ButtonEnabled("DelP"),
                          selection.deletable && anyView && editorsState != PlanetsEditors::kOneOpen)
                    << where;
            }
        }
    }
}

// Add asks for a new body around the selected one; Edit opens a built-in
// body read-only and a user body editable, and a second Edit brings the
// open editor forward instead of opening another.
TEST_F(PlanetsPaletteTest, AddAndEditReachTheOrbitEditors)
{
    PlanetsFakeOrbitEditors editors;
    const platform::ScopedInstall<TOrbitEditorsInterface> installed(&editors);
    SetActiveSkyView(&MakeShownView());
    MakePlanetsPalette();
    const std::int32_t jupiter = BodyNamed("Jupiter").GetId();

    SelectRowOf(&Body(jupiter));
    ASSERT_TRUE(ButtonEnabled("AddP"));
    ClickButton("AddP");
    ClickButton("EdiP");
    SelectRowOf(&Comet());
    ClickButton("EdiP");
    ClickButton("EdiP");
    using Opened = PlanetsFakeOrbitEditors::Opened;
    EXPECT_EQ(editors.opened, (std::vector<Opened> {{jupiter, true, false}, {jupiter, false, true},
                                                    {comet_->GetId(), false, false}}));
    EXPECT_EQ(editors.forwarded, std::vector<std::int32_t> {comet_->GetId()});

    // A body the database lacks opens read-only.
    planets_->OpenOrbitEditor(999999);
    EXPECT_EQ(editors.opened.back(), (Opened {999999, false, true}));

    // With an editor open, Delete is refused even for the user's body.
    EXPECT_FALSE(ButtonEnabled("DelP"));
}

// Without orbit editors, Add and Edit stay disabled and their clicks do
// nothing.
TEST_F(PlanetsPaletteTest, WithoutOrbitEditorsAddAndEditAreDisabled)
{
    SetActiveSkyView(&MakeShownView());
    MakePlanetsPalette();
    SelectRowOf(&BodyNamed("Jupiter"));
    EXPECT_FALSE(ButtonEnabled("AddP"));
    EXPECT_FALSE(ButtonEnabled("EdiP"));
    ClickButton("EdiP");
    planets_->OpenOrbitEditor(BodyNamed("Jupiter").GetId());
    EXPECT_EQ(OrbitEditors(), nullptr);
}

// Cancel leaves the body; Delete marks it deleted and hidden, takes it out
// of the list and out of the selections and locks of two open skies, and
// has both redraw, with no undo step.
TEST_F(PlanetsPaletteTest, DeletingAsksFirstAndTakesTheBodyOutOfEveryOpenSky)
{
    // The second sky's window behind the first one's, which comes to the
    // front again when the question closes.
    std::unique_ptr<TSkyState> otherState = MakeState();
    std::swap(state_, otherState);
    TSkyView& second = MakeShownView();
    // Goes before its sky does.
    const std::unique_ptr<LWindow> secondWindow(second.GetContainingWindow());
    std::swap(state_, otherState);
    TSkyView& first = MakeShownView();
    SetActiveSkyView(&first);
    MakePlanetsPalette();
    TSkyState* const skies[] = {state_.get(), otherState.get()};
    TSkyView* const views[] = {&first, &second};
    PlanetsChangeCounter counters[2];
    for (int index = 0; index < 2; ++index) {
        TSolarBody* comet = skies[index]->FindBody(comet_->GetId());
        ASSERT_NE(comet, nullptr);
        skies[index]->AddToSelection(MakeSolarBodySelection(BodyNamed("Mars")));
        skies[index]->AddToSelection(MakeSolarBodySelection(*comet));
        views[index]->SetSelection(MakeSolarBodySelection(*comet), false, false);
        skies[index]->AddListener(&counters[index]);
    }
    const std::int32_t undoSteps = state_->GetUndoHistory().GetCount();
    TableIndexT rowsBefore = 0;
    TableIndexT columns = 0;
    List().GetTableSize(rowsBefore, columns);

    ScriptedEventSource source;
    std::vector<std::string> asked;
    source.Add(true, [&asked] { alert_fixtures::ClickFrontQuestionButton(LDialogHandler::kMsgCancel, asked.emplace_back()); });
    SelectRowOf(&Comet());
    app_->sounds.clear();
    ClickButton("DelP");
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked.front(), "Permanently delete \x93Test Comet\x94 from the planet database? ");
    EXPECT_EQ(app_->sounds, std::vector<std::int16_t> {kSoundCancel});
    EXPECT_FALSE(comet_->IsDeleted());
    EXPECT_FALSE(comet_->IsHidden());
    EXPECT_NE(first.GetViewSelection(), nullptr);

    source.Add(true, [&asked] { alert_fixtures::ClickFrontQuestionButton(LDialogHandler::kMsgOK, asked.emplace_back()); });
    app_->sounds.clear();
    // The sky window is active again after the question: a first click on
    // the palette's background brings the palette forward.
    ASSERT_EQ(planets_->FindShallowSubPaneContaining(140, 6), nullptr);
    ClickPlanetsAt(140, 6);
    ClickButton("DelP");
    ASSERT_EQ(asked.size(), 2U);
    EXPECT_EQ(app_->sounds, std::vector<std::int16_t> {kSoundConfirm});
    EXPECT_TRUE(comet_->IsDeleted());
    EXPECT_TRUE(comet_->IsHidden());
    TableIndexT rowsAfter = 0;
    List().GetTableSize(rowsAfter, columns);
    EXPECT_EQ(rowsAfter, rowsBefore - 1);
    EXPECT_EQ(List().GetSelectedBody(), nullptr);
    EXPECT_FALSE(ButtonEnabled("DelP"));
    for (int index = 0; index < 2; ++index) {
        ASSERT_EQ(skies[index]->GetSelectionCount(), 1) << "sky " << index << " keeps Mars only";
        EXPECT_EQ(skies[index]->GetSelection().front()->FindBodyRecord()->GetName(), "Mars");
        EXPECT_EQ(views[index]->GetViewSelection(), nullptr) << "sky " << index;
        EXPECT_GE(counters[index].changes, 1) << "sky " << index;
        skies[index]->RemoveListener(&counters[index]);
    }
    EXPECT_EQ(state_->GetUndoHistory().GetCount(), undoSteps);
    EXPECT_TRUE(BuiltSkyData::Get().Types().planetDatabase->HasUnsavedChanges());
    SetActiveSkyView(nullptr);
}

// Every height the palette is given leaves the list whole rows high, no
// lower than asked, with the caption between the list and the buttons
// below; the window manager is told the base size and the row step.
TEST_F(PlanetsPaletteTest, EveryHeightLeavesTheListWholeRowsHigh)
{
    MakePlanetsPalette();
    SDimension16 window {};
    planets_->GetFrameSize(window);
    const int beside = window.height - ListHeight();
    ASSERT_EQ((ListHeight() - TPlanetsPalette::kListFrameHeight) % TPlanetsPalette::kRowHeight, 0)
        << "whole rows as the palette is made";
    const platform::SizeSteps steps = planets_->GetHostWindow()->GetSizeSteps();
    EXPECT_EQ(steps.baseHeight, beside + TPlanetsPalette::kListFrameHeight);
    EXPECT_EQ(steps.heightStep, TPlanetsPalette::kRowHeight);
    EXPECT_EQ(steps.widthStep, 1);

    // The "Orbit Editor" caption, 34 pixels above the bottom as in the
    // layout.
    LPane* caption = planets_->FindShallowSubPaneContaining(10, window.height - 30);
    ASSERT_NE(caption, nullptr);
    ASSERT_EQ(dynamic_cast<LControl*>(caption), nullptr) << "the caption, not a button";
    const platform::ToolboxRect content = planets_->GetContentRectOnScreen();
    for (int asked = 113; asked <= 600; ++asked) {
        planets_->DoSetBounds({content.top, content.left, static_cast<std::int16_t>(content.top + asked),
                               static_cast<std::int16_t>(content.left + 150)});
        const int list = ListHeight();
        EXPECT_EQ((list - TPlanetsPalette::kListFrameHeight) % TPlanetsPalette::kRowHeight, 0) << asked;
        EXPECT_GE(list, asked - beside) << asked;
        EXPECT_LT(list, asked - beside + TPlanetsPalette::kRowHeight) << asked;
        planets_->GetFrameSize(window);
        EXPECT_EQ(window.height, list + beside) << asked;
        EXPECT_EQ(planets_->GetHostWindow()->ClientHeight(), window.height) << asked;
        platform::ToolboxRect captionFrame {};
        platform::ToolboxRect listFrame {};
        platform::ToolboxRect addFrame {};
        caption->CalcPortFrameRect(captionFrame);
        List().CalcPortFrameRect(listFrame);
        Button("AddP").CalcPortFrameRect(addFrame);
        EXPECT_GE(captionFrame.top, listFrame.bottom) << asked;
        EXPECT_LE(captionFrame.bottom, addFrame.top) << asked;
    }

    // A size the window system gave (the user's drag) is fitted too.
    planets_->GetHostWindow()->SetContentRect({content.left, content.top, content.left + 150, content.top + 300});
    EXPECT_EQ((ListHeight() - TPlanetsPalette::kListFrameHeight) % TPlanetsPalette::kRowHeight, 0);
    EXPECT_GE(ListHeight(), 300 - beside);
}

// The close box turns the Tools palette's Planets switch off, which hides
// the palette; without a Tools palette the palette hides itself.
TEST_F(PlanetsPaletteTest, TheCloseBoxHidesThePaletteThroughTheToolsPalette)
{
    MakePlanetsPalette();
    palette_->SetPaletteButton(EPaletteButton::kPlanets, true);
    ASSERT_TRUE(planets_->IsVisible());
    planets_->AttemptClose();
    EXPECT_FALSE(planets_->IsVisible());
    EXPECT_EQ(Control(platform::MakeFourCC("Plan")).GetValue(), 0);
    EXPECT_EQ(app_->Placement(kPlanetsPlacementId).shown, 0);

    app_->SetPaletteWindows(timePaletteMade_, planets_, nullptr, nullptr);
    delete palette_;
    palette_ = nullptr;
    planets_->Show();
    EXPECT_TRUE(planets_->IsShown());
    planets_->AttemptClose();
    EXPECT_FALSE(planets_->IsVisible());
    EXPECT_EQ(PlanetsPalette(), planets_) << "installed while it lives";
}

// The user's file chooser answered by the test, with the program's save
// question over it, and the scratch picture file closed afterwards.
class PlanetsSaveTest : public PlanetsPaletteTest {
protected:
    PlanetsSaveTest() { platform::SetFileChooser(&chooser_); }
    ~PlanetsSaveTest() override
    {
        platform::SetFileChooser(nullptr);
        if (gScratchPictureFile > 0) {
            platform::CloseTemporaryResourceFile(static_cast<platform::FileRef>(gScratchPictureFile));
            gScratchPictureFile = -1;
        }
    }

    platform::ScriptedFileChooser chooser_;
    LFileDialogSaveQuestion saveQuestion_;
    platform::ScopedInstall<TSaveFileQuestion> installedSaveQuestion_ {&saveQuestion_};
};

// The comet, with a picture pasted for it, saved into a new user planet
// file through the program's save; a save with nothing changed leaves the
// file as it was; after Delete the next save frees the comet's slot and
// drops its picture.
TEST_F(PlanetsSaveTest, ADeletedBodyLeavesTheUserFileAtTheNextSave)
{
    TPlanetDatabase& database = *BuiltSkyData::Get().Types().planetDatabase;
    for (std::size_t index = 0; index < database.FileCount(); ++index) {
        ASSERT_FALSE(database.IsUserFile(index)) << "the built sky's files are never written";
    }
    std::filesystem::path folder;
    ASSERT_EQ(platform::UserDataFolder(folder), platform::kNoError);
    const std::filesystem::path file = folder / "Comet Planets.ssd";
    const std::filesystem::path pictures = platform::ResourceCompanionPath(file);
    const auto picture = static_cast<std::int16_t>(comet_->GetPictureId() + kSecondPictureOffset);
    PutScratchPictures({picture});
    comet_->ForceSecondPicture();
    comet_->SetDataChanged(true);
    chooser_.AnswerWith(folder / "Comet Planets");
    ASSERT_TRUE(database.SaveUserPlanets());
    ASSERT_EQ(chooser_.Requests().size(), 1U);
    const std::string savedBytes = ReadWholeFile(file);
    const std::string savedPictures = ReadWholeFile(pictures);
    const std::vector<PlanetFileSlot> saved = SlotsOf(savedBytes);
    ASSERT_EQ(saved.size(), 1U);
    EXPECT_EQ(saved.front().kind, kRecordUserObject);
    EXPECT_EQ(IdOf(saved.front()), comet_->GetId());
    EXPECT_EQ(PictureIds(pictures), std::vector<std::int16_t> {picture});

    EXPECT_TRUE(database.SaveUserPlanets());
    EXPECT_EQ(ReadWholeFile(file), savedBytes);
    EXPECT_EQ(ReadWholeFile(pictures), savedPictures);

    SetActiveSkyView(&MakeShownView());
    MakePlanetsPalette();
    SelectRowOf(&Comet());
    ScriptedEventSource source;
    std::string asked;
    source.Add(true, [&asked] { alert_fixtures::ClickFrontQuestionButton(LDialogHandler::kMsgOK, asked); });
    ClickButton("DelP");
    ASSERT_TRUE(comet_->IsDeleted());
    EXPECT_TRUE(database.HasUnsavedChanges());
    EXPECT_TRUE(database.SaveUserPlanets());
    EXPECT_FALSE(database.HasUnsavedChanges());
    EXPECT_EQ(chooser_.Requests().size(), 1U) << "the file is known now";
    for (const PlanetFileSlot& slot : SlotsOf(ReadWholeFile(file))) {
        EXPECT_NE(slot.kind, kRecordUserObject) << "no body is left in the file";
    }
    EXPECT_TRUE(PictureIds(pictures).empty());
    SetActiveSkyView(nullptr);
}

} // namespace
