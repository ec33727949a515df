#include <QCoreApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/palette_placements.h"
#include "astro/event_sound_ids.h"
#include "framework/commands/commander.h"
#include "framework/commands/menu_bar_registry.h"
#include "framework/controls/control.h"
#include "framework/controls/edit_field.h"
#include "framework/controls/popup_menu.h"
#include "framework/windows/window_layering.h"
#include "objectui/find_dialog.h"
#include "objectui/finder.h"
#include "platform/accelerators.h"
#include "platform/menu_model.h"
#include "platform/qt/host_window_qt.h"
#include "skydata/layers/sky_layer_type.h"
#include "skyview/sky_state.h"
#include "tests/objectui/finder_fixture.h"
#include "tests/support/fake_application_shell.h"

namespace {

// The Print command's number, which the accelerator table gives Control+P.
constexpr std::int32_t kFindDialogPrintCommand = 109;

// The commands that reach the dialog's super-commander: Magnitudes and
// Print are enabled there, and kept when obeyed.
class FindDialogCommands : public LCommander {
public:
    FindDialogCommands() : LCommander(nullptr) {}

    void FindCommandStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& /*mark*/,
                           LPascalString255& /*name*/) override
    {
        enabled = command == kCmdMagnitudes || command == kFindDialogPrintCommand;
        usesMark = false;
    }
    bool ObeyCommand(std::int32_t command, void* /*param*/) override
    {
        obeyed.push_back(command);
        return true;
    }

    std::vector<std::int32_t> obeyed;
};

class FindDialogTest : public FinderFixture {
protected:
    FindDialogTest() { shell_.program = &commands_; }
    // The dialog and the windows go before the commander they were built
    // under.
    ~FindDialogTest() override { CloseFinderTest(); }

    TFindDialog& OpenedDialog()
    {
        Finder().OpenDialog(View());
        return Finder().GetFindDialog();
    }

    // Control and the letter, pressed in the dialog as the window system
    // delivers it.
    static void PressControl(TFindDialog& dialog, Qt::Key letter)
    {
        const QString text(QChar(static_cast<char16_t>((letter - Qt::Key_A + 'A') & 0x1F)));
        QKeyEvent press(QEvent::KeyPress, letter, Qt::ControlModifier, text);
        QCoreApplication::sendEvent(platform::ClientWidgetOf(*dialog.GetHostWindow()), &press);
    }

    static std::string ItemText(LPopupMenu& popup, std::int16_t item)
    {
        LPascalString255 text;
        popup.GetItemText(item, text);
        return std::string(text.Text());
    }

    FindDialogCommands commands_;
    FakeApplicationShell shell_;
};

// "most any object", then the category of each layer type that has one, in
// the list's order, at the item the type keeps.
TEST_F(FindDialogTest, TheKindPopupTakesTheLayerTypesCategories)
{
    LPopupMenu* popup = OpenedDialog().GetKindPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(ItemText(*popup, 1), "most any object");
    std::vector<std::string> categories;
    for (std::int32_t position = 1; position <= types_->Count(); ++position) {
        const TSkyLayerType& type = *types_->TypeAt(position);
        if (type.findMenuItem != TSkyLayerType::kNoFindCategory) {
            EXPECT_EQ(type.findMenuItem, static_cast<std::int16_t>(categories.size() + 2));
            categories.push_back(ItemText(*popup, type.findMenuItem));
        }
    }
    for (const char* builtIn : {"Constellation", "Messier", "Star", "Planet/Comet"}) {
        EXPECT_NE(std::find(categories.begin(), categories.end(), builtIn), categories.end()) << builtIn;
    }
    EXPECT_EQ(popup->CountItems(), static_cast<std::int16_t>(categories.size() + 1));
}

// Control+M and Control+P, typed through the key filter while the dialog
// is active, click its boxes, which write their preferences; the
// Magnitudes and Print commands of those chords never run.
TEST_F(FindDialogTest, ControlMAndControlPClickTheBoxesInsteadOfTheirCommands)
{
    const std::unique_ptr<LMenuBarRegistry> registry =
            gMenuBarRegistry == nullptr ? std::make_unique<LMenuBarRegistry>(platform::Menu::Create()) : nullptr;
    platform::SetAcceleratorTable({{kCmdMagnitudes, "Ctrl+M"}, {kFindDialogPrintCommand, "Ctrl+P"}});
    TFindDialog& dialog = OpenedDialog();
    ASSERT_EQ(GetActiveWindow(), &dialog);
    ASSERT_EQ(dialog.GetMagnifyBox()->GetValue(), 0);
    ASSERT_EQ(dialog.GetPanBox()->GetValue(), 0);

    PressControl(dialog, Qt::Key_M);
    EXPECT_EQ(dialog.GetMagnifyBox()->GetValue(), 1);
    EXPECT_EQ(records_.preferences.magnifyFoundObjects, 1);
    PressControl(dialog, Qt::Key_P);
    EXPECT_EQ(dialog.GetPanBox()->GetValue(), 1);
    EXPECT_EQ(records_.preferences.panToFoundObjects, 1);
    PressControl(dialog, Qt::Key_M);
    EXPECT_EQ(dialog.GetMagnifyBox()->GetValue(), 0);
    EXPECT_EQ(records_.preferences.magnifyFoundObjects, 0);
    EXPECT_TRUE(commands_.obeyed.empty());
    EXPECT_TRUE(dialog.IsVisible()) << "Control+M types Return's character, yet does not press Find";
    platform::SetAcceleratorTable({});
}

// Hiding keeps the dialog's place in the placement Go To shares, marked not
// shown; opened again, the dialog keeps its text and kind and shows the
// preferences in its boxes.
TEST_F(FindDialogTest, HidingKeepsThePlaceAndReopeningKeepsTheChoices)
{
    TFindDialog& dialog = OpenedDialog();
    dialog.DoSetPosition({150, 120});
    dialog.GetTextField()->SetDescriptor(LPascalString255("orion"));
    dialog.GetKindPopup()->SetValue(2);
    const platform::ToolboxRect content = dialog.GetContentRectOnScreen();
    app_->Placement(kObjectDialogPlacementId).shown = 1;

    dialog.AttemptClose();
    EXPECT_FALSE(dialog.IsVisible());
    const WindowPlacement& placement = app_->Placement(kObjectDialogPlacementId);
    EXPECT_EQ(placement.top, content.top);
    EXPECT_EQ(placement.left, content.left);
    EXPECT_EQ(placement.bottom, content.bottom);
    EXPECT_EQ(placement.right, content.right);
    EXPECT_EQ(placement.shown, 0);

    records_.preferences.panToFoundObjects = 1;
    TFindDialog& again = OpenedDialog();
    EXPECT_EQ(&again, &dialog) << "built once";
    EXPECT_TRUE(again.IsVisible());
    LPascalString255 text;
    again.GetTextField()->GetDescriptor(text);
    EXPECT_EQ(std::string(text.Text()), "orion");
    EXPECT_EQ(again.GetKindPopup()->GetValue(), 2);
    EXPECT_EQ(again.GetPanBox()->GetValue(), 1);
    EXPECT_EQ(again.GetContentRectOnScreen().top, content.top);
    EXPECT_EQ(again.GetContentRectOnScreen().left, content.left);

    // The pan flag changed elsewhere shows in the box without a broadcast.
    TFinder::MatchFindDialogPanBox(false);
    EXPECT_EQ(again.GetPanBox()->GetValue(), 0);
    EXPECT_EQ(records_.preferences.panToFoundObjects, 1);
}

// Cancel hides with its sound; Find with the field's text searches the
// kind chosen, and the dialog goes once something is found.
TEST_F(FindDialogTest, TheButtonsHideOrSearch)
{
    AddWalkLayer({"Alpha"});
    TFindDialog& dialog = OpenedDialog();
    app_->sounds.clear();
    dialog.ListenToMessage(TFindDialog::kCancelButton, nullptr);
    EXPECT_FALSE(dialog.IsVisible());
    EXPECT_EQ(app_->sounds, std::vector<std::int16_t> {kSoundCancel});

    OpenedDialog();
    dialog.GetTextField()->SetDescriptor(LPascalString255(" alp "));
    app_->sounds.clear();
    dialog.ListenToMessage(TFindDialog::kFindButton, nullptr);
    ASSERT_FALSE(app_->sounds.empty());
    EXPECT_EQ(app_->sounds.front(), kSoundConfirm);
    EXPECT_EQ(std::string(Finder().GetSearchText().Text()), "ALP");
    EXPECT_EQ(LockedName(), "Alpha");
    EXPECT_FALSE(dialog.IsVisible());
}

} // namespace
