/*
 * Checks index tabs that switch the panels of a tabbed view: selecting a tab scrolls that view by
 * whole panels and broadcasts the tab's number. Most tests use a laid-out window with ten tabs and
 * act either through SelectTab or through a mouse release at a chosen point. They cover the limits
 * of the count, which titles survive a change of count, the hit rectangles, and tabs that do not
 * fit the width. The last test needs no window and reads title lists straight from the program's
 * resource file.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/commands/commander.h"
#include "framework/panes/construction_context.h"
#include "platform/file_spec.h"
#include "platform/resource_manager.h"
#include "tests/framework/widgets/button_tab_window.h"

namespace {

using namespace button_tab_test;

// The index tabs of the test layout: ten tabs "A" ... "J" over a tabbed view
// with scroll unit 165, and a listener reading the tab numbers broadcast.
class IndexTabs : public ButtonTabWindow {
protected:
    void SetUp() override
    {
        ButtonTabWindow::SetUp();
        tabs_ = &Pane<LSTRxAGAIndexTab>(kTabs);
        // The listener joins after the window is built, so the first selection is not among what
        // it hears.
        tabs_->AddListener(&heard_);
        window_->UpdatePort();
    }

    SPoint32 TabbedViewPosition()
    {
        SPoint32 position;
        Pane<LView>(kTabbedView).GetScrollPosition(position);
        return position;
    }

    // Releases the mouse at a point local to the index tabs' frame.
    void ReleaseAt(std::int16_t h, std::int16_t v)
    {
        platform::ToolboxRect frame;
        ASSERT_TRUE(tabs_->CalcLocalFrameRect(frame));
        // Toolbox points hold the vertical coordinate first, the reverse of this method's
        // parameters. The point goes from local to port to global coordinates, because the event
        // carries a global position.
        platform::ToolboxPoint point {static_cast<std::int16_t>(frame.top + v),
                                      static_cast<std::int16_t>(frame.left + h)};
        tabs_->LocalToPortPoint(point);
        tabs_->PortToGlobalPoint(point);
        platform::ToolboxEvent event;
        event.where = {point.v, point.h};
        tabs_->MouseUp(event);
    }

    LSTRxAGAIndexTab* tabs_ = nullptr;
    ValueHeard heard_ {true};
};

TEST_F(IndexTabs, SelectingATabScrollsTheTabbedViewToItsPanelAndBroadcastsItsNumber)
{
    // Turned off first, so that finding it on afterwards shows that SelectTab did it.
    LCommander::SetUpdateCommandStatus(false);
    tabs_->SelectTab(2);
    // Panel 2 starts at 2 x 165 = 330.
    EXPECT_EQ(TabbedViewPosition(), (SPoint32 {0, 330}));
    EXPECT_EQ(heard_.messages, (std::vector<std::int32_t> {kTabs}));
    EXPECT_EQ(heard_.values, (std::vector<std::int32_t> {2}));
    EXPECT_EQ(tabs_->GetPreviousTab(), 0);
    EXPECT_TRUE(LCommander::GetUpdateCommandStatus()) << "the menus are brought up to date";

    heard_.messages.clear();
    // Valid tabs are 0 to 9. Tab 2 is already selected, 10 and 11 are past the end and -1 is
    // before the start, so none of them scrolls or broadcasts.
    for (std::int16_t ignored : {2, 10, 11, -1}) {
        tabs_->SelectTab(ignored);
    }
    EXPECT_TRUE(heard_.messages.empty()) << "the selected tab, or none past the count";
    EXPECT_EQ(tabs_->GetSelectedTab(), 2);
    EXPECT_EQ(TabbedViewPosition(), (SPoint32 {0, 330}));
}

TEST_F(IndexTabs, TheTabCountStaysWithinTen)
{
    // A refused count returns false and leaves the old count of 10 in place.
    EXPECT_FALSE(tabs_->SetTabCount(11));
    EXPECT_FALSE(tabs_->SetTabCount(-1));
    EXPECT_EQ(tabs_->GetTabCount(), 10);
    EXPECT_TRUE(tabs_->SetTabCount(3));
    LPascalString255 title("unchanged");
    tabs_->GetTabTitle(3, title);
    // Asking for a title past the count empties the string passed in instead of leaving its old
    // text.
    EXPECT_EQ(title.Text(), "");
    tabs_->SetTabTitle(5, LPascalString255("Nowhere"));
    // Lowering the count only hides titles: when it grows from 3 to 6, tab 5 has its old letter
    // again.
    EXPECT_TRUE(tabs_->SetTabCount(6));
    tabs_->GetTabTitle(5, title);
    EXPECT_EQ(title.Text(), "F") << "a title past the count is not set";
}

TEST_F(IndexTabs, AMissingListChangesNothing)
{
    tabs_->LoadTitles(4399);
    EXPECT_EQ(tabs_->GetTabCount(), 10);
    LPascalString255 title;
    tabs_->GetTabTitle(0, title);
    EXPECT_EQ(title.Text(), "A");
}

TEST_F(IndexTabs, AReleaseOverAnotherTabSelectsItButTheSelectedTabTakesNothing)
{
    const std::int16_t second = tabs_->GetTabOffset(1);
    // Tab 0 is selected at the start, so this release falls on it and changes nothing.
    ReleaseAt(5, 10);
    EXPECT_TRUE(heard_.messages.empty()) << "over the selected tab";
    EXPECT_EQ(TabbedViewPosition(), (SPoint32 {0, 0}));

    // Row 1 misses the second tab and row 2 hits it. Once selected, its rectangle also takes in
    // rows 0 and 1.
    ReleaseAt(static_cast<std::int16_t>(second + 5), 1);
    EXPECT_EQ(tabs_->GetSelectedTab(), 0) << "an unselected tab's hit rectangle starts 2 pixels lower";
    ReleaseAt(static_cast<std::int16_t>(second + 5), 2);
    EXPECT_EQ(tabs_->GetSelectedTab(), 1);
    EXPECT_EQ(heard_.values, (std::vector<std::int32_t> {1}));
    EXPECT_EQ(TabbedViewPosition(), (SPoint32 {0, 165}));

    ReleaseAt(static_cast<std::int16_t>(second + 5), 0);
    EXPECT_EQ(heard_.values.size(), 1u) << "the selected tab's rectangle starts at the top";
    ReleaseAt(static_cast<std::int16_t>(second + 5), 20);
    // The third tab is not selected, so a hit here would have added a second broadcast.
    ReleaseAt(static_cast<std::int16_t>(tabs_->GetTabOffset(2) + 5), 20);
    EXPECT_EQ(heard_.values.size(), 1u) << "and every rectangle ends above row 20";
}

TEST_F(IndexTabs, ANarrowViewKeepsItsTabsAndShowsThemAgainWhenWidened)
{
    // The ten tabs need about 10 x (40 + a letter) pixels; 120 shows two.
    tabs_->ResizeFrameTo(120, 200, true);
    window_->UpdatePort();
    EXPECT_EQ(tabs_->GetTabCount(), 10);
    // Offsets are still worked out for tabs that are not shown, so the release lands where the
    // fourth tab would be.
    const std::int16_t fourth = tabs_->GetTabOffset(3);
    ReleaseAt(static_cast<std::int16_t>(fourth + 5), 10);
    EXPECT_EQ(tabs_->GetSelectedTab(), 0) << "a tab not shown takes no click";
    tabs_->SelectTab(3);
    EXPECT_EQ(tabs_->GetSelectedTab(), 3) << "but code still reaches it";

    // At 600 pixels all ten tabs fit again, and the last one takes a click.
    tabs_->ResizeFrameTo(600, 200, true);
    window_->UpdatePort();
    ReleaseAt(static_cast<std::int16_t>(tabs_->GetTabOffset(9) + 5), 10);
    EXPECT_EQ(tabs_->GetSelectedTab(), 9);
    LPascalString255 title;
    tabs_->GetTabTitle(9, title);
    EXPECT_EQ(title.Text(), "J");
}

// The tab titles of the program's settings windows, from its resource file.
TEST(IndexTabTitles, TheProgramsListsGiveTheSettingsWindowsTabs)
{
    platform::FileSpec spec;
    spec.path = ORVANTA_BUILT_RESOURCE_FILE;
    // The lists are found by ID in this open file, so it stays open until the last tabs have been
    // built.
    const platform::FileRef file = platform::OpenResourceFile(spec, 1);
    ASSERT_GT(file, 0);
    struct Case {
        std::int16_t listID;
        std::vector<std::string> titles;
    };
    const Case cases[] = {
        {2000, {"Info", "Orbital Elements", "Axis/Rotation/Size", "Surface"}},
        {2001, {"General", "Surface drawing", "Orbits", "Paths"}},
        {2002, {"General", "Images", "Area maps"}},
        {2003, {"General", "Images"}},
        {2004, {"General", "Figures", "Boundaries", "Selections"}},
        {2005, {"General", "Brightness", "Legend"}},
    };
    for (const Case& c : cases) {
        // The constructor loads the list, and the number of its titles becomes the tab count.
        LSTRxAGAIndexTab tabs(SPaneInfo {}, SViewInfo {}, 0, 0, true, c.listID);
        std::vector<std::string> titles;
        for (std::int16_t index = 0; index < tabs.GetTabCount(); ++index) {
            LPascalString255 title;
            tabs.GetTabTitle(index, title);
            titles.emplace_back(title.Text());
        }
        EXPECT_EQ(titles, c.titles) << c.listID;
        // Cleared while the tabs still exist, so the global cannot go on pointing at a view that
        // ends with this turn of the loop.
        gDefaultSuperView = nullptr;
    }
    platform::CloseResourceFile(file);
}

} // namespace
