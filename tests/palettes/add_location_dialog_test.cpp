/*
 * Drives the dialog that names and adds a place, from the list's Add button to the closed window.
 * The fixture prepares a Moon list holding one place and a stored window placement; each test
 * opens the dialog by a simulated click, may change the name field, and presses OK or Cancel. The
 * effects are then read from the location, the list's records, the sounds played and the
 * placement. A closed dialog is destroyed only when the deferred objects are, so anything needed
 * from it has to be read before that.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/palette_placements.h"
#include "astro/event_sound_ids.h"
#include "framework/controls/edit_field.h"
#include "palettes/add_location_dialog.h"
#include "tests/palettes/place_list_fixture.h"

namespace {

constexpr std::int16_t kAddPlacementTop = 120;
constexpr std::int16_t kAddPlacementLeft = 260;

// The Moon's flat list, where Add is enabled with nothing chosen, and the
// dialog its Add button opens at the kept placement.
class AddLocationDialogTest : public PlaceListFixture {
protected:
    AddLocationDialogTest()
    {
        OpenDatabase();
        PutItem(kPlaceFixtureMoonListId, CityItemBytes({{"Tycho", 0, false, -11.36, -43.31, 0}}));
        // The first flag starts as 1, so finding it 0 after closing proves that the dialog wrote
        // the placement. The stored bottom and right are 0, yet the dialog opens 320 by 80: its
        // size does not come from here.
        Placement() = WindowPlacement {kAddPlacementTop, kAddPlacementLeft, 0, 0, 1, 0};
        location_ = &OnBody(TPlanetSurfaceLocation::kMoonId);
        // The location's name differs from both the offered text and the listed place, so a test
        // can tell whether the dialog renamed it.
        location_->SetName("Sea of Tranquillity");
        MakeList<TPlaceNameList>(*location_);
    }

    WindowPlacement& Placement() const { return app_->Placement(kCascadedPlacementId); }

    // The returned reference is good until the closed dialog is destroyed with the deferred
    // objects; the caller does not own the dialog.
    TAddLocationDialog& OpenByAddButton()
    {
        EXPECT_TRUE(AddEnabled());
        addButton_->SimulateHotSpotClick(1);
        auto* dialog = dynamic_cast<TAddLocationDialog*>(alert_fixtures::FrontWindow());
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    static std::string FieldText(const TAddLocationDialog& dialog)
    {
        LPascalString255 text;
        dialog.NameField().GetDescriptor(text);
        return std::string(text.Text());
    }
    static void Click(TAddLocationDialog& dialog, std::int32_t button)
    {
        auto* control = dynamic_cast<LControl*>(dialog.FindPaneByID(button));
        ASSERT_NE(control, nullptr);
        control->SimulateHotSpotClick(1);
    }
    // Closed: out of the window list and hidden, then destroyed; its place
    // kept with the first flag byte 0.
    void ExpectClosedAt(TAddLocationDialog& dialog, const platform::ToolboxRect& content)
    {
        const LArray& windows = LWindow::GetWindowList();
        LWindow* window = &dialog;
        // The array counts from 1, so index 0 means that the window is no longer in the list.
        EXPECT_EQ(windows.IndexOf(&window), 0u);
        EXPECT_FALSE(dialog.IsVisible());
        // The visibility is read before this call, which ends the dialog's life; the placement
        // belongs to the application and can still be read.
        platform::DestroyDeferredObjects();
        EXPECT_EQ(Placement().top, content.top);
        EXPECT_EQ(Placement().left, content.left);
        EXPECT_EQ(Placement().bottom, content.bottom);
        EXPECT_EQ(Placement().right, content.right);
        EXPECT_EQ(Placement().shown, 0);
    }

    TPlanetSurfaceLocation* location_ = nullptr;
};

TEST_F(AddLocationDialogTest, OpensAtItsPlaceOfferingSomewhereSelected)
{
    TAddLocationDialog& dialog = OpenByAddButton();
    const platform::ToolboxRect content = dialog.GetContentRectOnScreen();
    EXPECT_EQ(content.top, kAddPlacementTop);
    EXPECT_EQ(content.left, kAddPlacementLeft);
    EXPECT_EQ(content.right - content.left, 320);
    EXPECT_EQ(content.bottom - content.top, 80);
    EXPECT_EQ(FieldText(dialog), "Somewhere");
    // The name field is the target from the start, so typing goes into it without a click.
    EXPECT_EQ(LCommander::GetTarget(), &dialog.NameField());
    EXPECT_EQ(list_->Records().size(), 1u) << "the list waits for the dialog";
    Click(dialog, TAddLocationDialog::kCancelButton);
    ExpectClosedAt(dialog, content);
}

TEST_F(AddLocationDialogTest, OkAddsTheLocationUnderTheTypedName)
{
    struct Case {
        const char* typed;  // null: the offered text unchanged
        const char* added;
    };
    // The cases share one list, which grows from one record to four. Their names differ, so a
    // record found by name must come from its own pass. An empty name is accepted like any other.
    for (const Case& entry : {Case {nullptr, "Somewhere"}, Case {"", ""}, Case {"Copernicus", "Copernicus"}}) {
        SCOPED_TRACE(entry.added);
        // Sounds pile up across passes; clearing them lets the check below expect just the one
        // confirmation.
        app_->sounds.clear();
        const std::size_t before = list_->Records().size();
        TAddLocationDialog& dialog = OpenByAddButton();
        if (entry.typed != nullptr) {
            dialog.NameField().SetDescriptor(LPascalString255(entry.typed));
        }
        const platform::ToolboxRect content = dialog.GetContentRectOnScreen();
        Click(dialog, TAddLocationDialog::kOkButton);
        EXPECT_EQ(location_->GetName(), entry.added);
        ASSERT_EQ(list_->Records().size(), before + 1);
        // The record is looked for by name, so the test does not depend on where the list puts it.
        bool found = false;
        for (const auto& record : list_->Records()) {
            found = found || record->Name() == entry.added;
        }
        EXPECT_TRUE(found);
        EXPECT_TRUE(list_->IsDirty());
        EXPECT_EQ(app_->sounds, std::vector<std::int16_t> {kSoundConfirm});
        ExpectClosedAt(dialog, content);
    }
    // The rows are in order of name, not of adding: the empty name came second and stands first.
    EXPECT_EQ(Rows(), (std::vector<std::string> {"", "Copernicus", "Somewhere", "Tycho"}));
}

TEST_F(AddLocationDialogTest, CancelChangesNothingButKeepsThePlace)
{
    TAddLocationDialog& dialog = OpenByAddButton();
    dialog.NameField().SetDescriptor(LPascalString255("Clavius"));
    dialog.DoSetPosition({200, 333});
    // Read after the move, so the kept placement must be the new one: top 200 and left 333, which
    // with the dialog's size gives bottom 280 and right 653.
    const platform::ToolboxRect content = dialog.GetContentRectOnScreen();
    Click(dialog, TAddLocationDialog::kCancelButton);
    EXPECT_EQ(location_->GetName(), "Sea of Tranquillity");
    EXPECT_EQ(Rows(), std::vector<std::string> {"Tycho"});
    // A clean list after Cancel means there is nothing to save, just as the typed name has reached
    // neither the location nor a record.
    EXPECT_FALSE(list_->IsDirty());
    EXPECT_EQ(app_->sounds, std::vector<std::int16_t> {kSoundCancel});
    ExpectClosedAt(dialog, content);
    EXPECT_EQ(Placement().top, 200);
    EXPECT_EQ(Placement().left, 333);
}

// A name of 26 to 42 characters: the location keeps 31, the record 25.
TEST_F(AddLocationDialogTest, ALongNameIsCutForTheLocationAndTheRecord)
{
    // At 42 characters the name is over both limits, so the two cuts show separately in one run.
    const std::string typed(42, 'x');
    TAddLocationDialog& dialog = OpenByAddButton();
    dialog.NameField().SetDescriptor(LPascalString255(typed.c_str()));
    Click(dialog, TAddLocationDialog::kOkButton);
    platform::DestroyDeferredObjects();
    EXPECT_EQ(location_->GetName(), typed.substr(0, 31));
    // Index 0 is Tycho from the fixture, so the added record is at 1.
    EXPECT_EQ(list_->Records()[1]->Name(), typed.substr(0, 25));
}

} // namespace
