/*
 * Follows the Mouse Info palette from start to quit: where it is placed, how its visibility stays
 * in step with the Window menu item and the Tools palette switch, when its content is drawn
 * afresh, and which icon an object gets. The placement goes through the preference store, so a
 * second start in the same test reads what the quit wrote. Drawings are counted by the window
 * itself, and sounds are collected by the application fake, which is cleared before a stretch that
 * is to be checked.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/controls/control.h"
#include "app/plug_in_menus.h"
#include "framework/commands/menu.h"
#include "palettes/tools_palette_panes.h"
#include "skydata/constellations/constellation_selection.h"
#include "skydata/stars/star_layer_type.h"
#include "solarsystem/body_drawn_record.h"
#include "solarsystem/planets_layer_type.h"
#include "tests/web/mouse_info_fixture.h"

namespace {

// The item must be enabled and use a mark, or the calling test fails; any mark other than 0 then
// counts as checked.
bool MouseInfoItemChecked(TPlugInManager& manager, std::int32_t command)
{
    bool enabled = false;
    bool usesMark = false;
    std::uint16_t mark = 0;
    LPascalString255 name;
    manager.FindCommandStatus(command, enabled, usesMark, mark, name);
    EXPECT_TRUE(enabled && usesMark);
    return mark != 0;
}

TEST_F(MouseInfoTest, AFirstStartPlacesItHiddenNearTheBottomLeftAndQuittingKeepsWhereTheUserLeftIt)
{
    EXPECT_FALSE(StoredPlacement().has_value());
    Start();
    EXPECT_FALSE(window_->IsVisible());
    EXPECT_TRUE(window_->IsFloating());
    EXPECT_EQ(plugIn_->PaletteWindow(), window_);
    EXPECT_EQ(MouseInfoPalette(), plugIn_);
    // The screen is 800 high, so the top is 800 - 121 = 679, with the left edge at 14.
    EXPECT_EQ(window_->GetContentRectOnScreen(),
              (platform::ToolboxRect {800 - 121, 14, 800 - 121 + TMouseInfoWindow::kHeight,
                                      14 + TMouseInfoWindow::kWidth}));

    plugIn_->ToggleWindow();
    window_->DoSetPosition({300, 200});
    // Taken before quitting, because Quit clears the window pointer.
    const platform::ToolboxRect moved = window_->GetContentRectOnScreen();
    Quit();
    EXPECT_EQ(MouseInfoPalette(), nullptr);
    EXPECT_EQ(StoredPlacement(), (WindowPlacement {moved.top, moved.left, moved.bottom, moved.right, 1, 0}));

    // The next start shows it where it was, the switch on and silent.
    app_->sounds.clear();
    // The Tools palette from the first start is still there, so this loads just the plug-ins,
    // which read the stored placement again.
    Start();
    EXPECT_TRUE(window_->IsVisible());
    EXPECT_EQ(window_->GetContentRectOnScreen(), moved);
    EXPECT_EQ(Control(kMouseInfoSwitchPane).GetValue(), 1);
    EXPECT_TRUE(app_->sounds.empty());
}

TEST_F(MouseInfoTest, APlacementOffTheScreenGivesTheDefaultPlace)
{
    // Stored before the start, since loading reads it. Top 2000 and left 3000 lie outside the 1280
    // x 800 screen, while the size of 38 x 340 is an ordinary one.
    Store().SaveWindowPlacement(kMouseInfoPlacementId, WindowPlacement {2000, 3000, 2038, 3340, 1, 0});
    Start();
    // The stored record carries the same 1 that quitting writes for a visible window, yet the
    // window stays hidden: an unusable place discards the visibility along with the position.
    EXPECT_FALSE(window_->IsVisible());
    EXPECT_EQ(window_->GetContentRectOnScreen().top, 800 - 121);
    EXPECT_EQ(window_->GetContentRectOnScreen().left, 14);
}

TEST_F(MouseInfoTest, TheWindowItemTheSwitchAndTheCloseBoxKeepEachOtherInStepWithoutTheSwitchSound)
{
    Start();
    LControl& coor = Control(kMouseInfoSwitchPane);
    EXPECT_EQ(coor.GetEnabledState(), LPane::kStateOn);
    EXPECT_EQ(coor.GetValue(), 0);
    EXPECT_FALSE(MouseInfoItemChecked(folder_.Manager(), WindowCommand()));
    // Drops whatever the start played, so the later check covers just the menu commands.
    app_->sounds.clear();

    // The Window menu's item: shown and hidden, the switch following.
    EXPECT_TRUE(folder_.Manager().ObeyCommand(WindowCommand()));
    EXPECT_TRUE(window_->IsVisible());
    EXPECT_EQ(coor.GetValue(), 1);
    EXPECT_TRUE(MouseInfoItemChecked(folder_.Manager(), WindowCommand()));
    EXPECT_TRUE(folder_.Manager().ObeyCommand(WindowCommand()));
    EXPECT_FALSE(window_->IsVisible());
    EXPECT_EQ(coor.GetValue(), 0);
    EXPECT_TRUE(app_->sounds.empty()) << "setting the switch plays no sound";

    // The switch itself, as the user clicks it: its sound, and the item's mark.
    coor.SetValue(1);
    EXPECT_TRUE(window_->IsVisible());
    EXPECT_TRUE(MouseInfoItemChecked(folder_.Manager(), WindowCommand()));
    EXPECT_EQ(app_->sounds, std::vector<std::int16_t> {kPaletteSwitchSound});
    app_->sounds.clear();

    // The close box hides it and turns the switch off.
    window_->AttemptClose();
    EXPECT_FALSE(window_->IsVisible());
    // The plug-in goes on owning the same window, so the pointer held here stays valid after the
    // close.
    EXPECT_EQ(plugIn_->GetWindow(), window_) << "closing only hides it";
    EXPECT_EQ(coor.GetValue(), 0);
    EXPECT_TRUE(app_->sounds.empty());
}

TEST_F(MouseInfoTest, HoverDrawsTheObjectAndLeavingDrawsNoneOnceOnly)
{
    Start();
    plugIn_->ToggleWindow();
    window_->UpdatePort();
    // Later counts are relative to this first drawing, which happens with no object reported yet.
    const std::int32_t first = window_->ContentDrawings();
    EXPECT_EQ(first, 1) << "the first drawing shows None";
    Hover(nullptr);
    EXPECT_EQ(window_->ContentDrawings(), first) << "None is on the screen already";

    TSkyObjectSelection& sirius = Sirius();
    Hover(&sirius);
    EXPECT_EQ(window_->ContentDrawings(), first + 1);
    // The same object is reported again and still costs a drawing; repeats are skipped just for
    // the empty state.
    Hover(&sirius);
    EXPECT_EQ(window_->ContentDrawings(), first + 2) << "every object report is drawn";

    Hover(nullptr);
    EXPECT_EQ(window_->ContentDrawings(), first + 3) << "leaving the view draws None";
    for (int move = 0; move < 3; ++move) {
        // The empty state was drawn by the report before the loop, so these three leave the count
        // alone.
        Hover(nullptr);
    }
    EXPECT_EQ(window_->ContentDrawings(), first + 3) << "further moves without an object draw nothing";

    // Uncovered again, the window copies the image it keeps.
    window_->Refresh();
    window_->UpdatePort();
    EXPECT_EQ(window_->ContentDrawings(), first + 3);

    // A frame of another size gets a new, empty image, drawn whole again.
    platform::ToolboxRect taller = window_->GetContentRectOnScreen();
    // The sum is an int, so it is cast back to the 16-bit coordinate.
    taller.bottom = static_cast<std::int16_t>(taller.bottom + 4);
    window_->DoSetBounds(taller);
    window_->UpdatePort();
    EXPECT_EQ(window_->ContentDrawings(), first + 4);
}

// Without plug-in libraries the Window menu ends with the palette's item
// and the separator.
using MouseInfoMenu = PlugInFolderTest;

TEST_F(MouseInfoMenu, TheWindowMenuEndsWithTheMouseInfoItem)
{
    // The factory has to be set before loading, which is when the built-in plug-in is made.
    gMouseInfoPlugInFactory = MakeMouseInfoPlugIn;
    LMenu* window = Menu(kWindowMenuId);
    ASSERT_NE(window, nullptr);
    const std::int16_t before = window->CountItems();
    Load();
    // Loading adds two entries: the item at before + 1 and the separator after it.
    ASSERT_EQ(window->CountItems(), before + 2);
    // The plug-in's index is added to the command base; with no libraries loaded the palette has
    // index 1.
    EXPECT_EQ(window->CommandFromIndex(static_cast<std::int16_t>(before + 1)), TDllPlugIn::kWindowCommandBase + 1);
    LPascalString255 text;
    window->GetItemText(static_cast<std::int16_t>(before + 1), text);
    EXPECT_EQ(std::string(text.Text()), "Mouse Info");
}

TEST(MouseInfoObjectIcon, TheObjectRowShowsItsKindsIconAndEveryBodyTheBodyIcon)
{
    // Each row gives kind, layer type and expected icon. Kind 0 shows why both inputs count: in
    // the planets layer it gives 2005, with layer 0 it gives 0, meaning no icon. Kinds 2001 and
    // 2007 also have none.
    const struct {
        std::int16_t kind;
        std::int32_t layerTypeId;
        std::int16_t icon;
    } cases[] = {
        {TConstellationSelection::kObjectKind, 6000, 2002},
        {TStarLayerType::kObjectKind, 9000, 2003},
        {2004, 7500, 2004},
        {2006, 20100, 2006},
        {kSolarSystemObjectKind, kPlanetsLayerTypeId, 2005},
        // Bodies' own kinds follow their body kind; the layer tells.
        {3, kPlanetsLayerTypeId, 2005},
        {0, kPlanetsLayerTypeId, 2005},
        {2001, 9000, 0},
        {2007, 9000, 0},
        {0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(MouseInfoObjectIcon(c.kind, c.layerTypeId), c.icon);
    }
}

} // namespace
