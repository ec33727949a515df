/*
 * Checks what the controls of compiled layout 4300 hold once they are built from their records.
 * The fixture opens the layout file and builds the window before a test body runs. The bodies then
 * fetch panes by id, with a cast that also checks the class, and compare getters with numbers that
 * must match the layout file.
 */
#include <gtest/gtest.h>

#include "framework/controls/native_buttons.h"
#include "tests/framework/widgets/button_tab_window.h"

namespace {

using namespace button_tab_test;

using ButtonTabLayouts = ButtonTabWindow;

TEST_F(ButtonTabLayouts, ZButtonsReadTheirCompiledRecords)
{
    auto& icon = Pane<ZIconButton>(kIconButton);
    EXPECT_EQ(icon.GetButtonType(), ZBaseButton::kRadioButton);
    EXPECT_FALSE(icon.GetWantsRepeats());
    EXPECT_EQ(icon.GetIconID(), 7200);
    EXPECT_EQ(icon.GetValueMessage(), 9000);

    auto& text = Pane<ZBasicTextButton>(kTextButton);
    EXPECT_EQ(text.GetButtonType(), ZBaseButton::kPushButton);
    EXPECT_TRUE(text.GetWantsRepeats());
    EXPECT_EQ(text.GetTextTraitsID(), 0);
    LPascalString255 label;
    text.GetDescriptor(label);
    EXPECT_EQ(label.Text(), "Delete");
}

TEST_F(ButtonTabLayouts, AClusteredCheckboxReadsItsStateAndTitleAndItsLaterSubpanesFollowTheState)
{
    auto& cluster = Pane<TClusteredCheckbox>(kCluster);
    LCheckBox* box = cluster.GetCheckBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetValue(), 1);
    EXPECT_EQ(box->GetPaneID(), kCluster);
    EXPECT_EQ(box->GetValueMessage(), kCluster);
    LPascalString255 title;
    box->GetDescriptor(title);
    EXPECT_EQ(title.Text(), "Tails");
    auto& inside = Pane<LCheckBox>(kClusteredBox);
    EXPECT_EQ(inside.GetSuperView(), &cluster);
    EXPECT_TRUE(inside.IsEnabled());
    // The title's box had value 1, so the inner box began enabled; value 0 must reach this later
    // subpane too.
    cluster.SetValue(0);
    EXPECT_FALSE(inside.IsEnabled());
}

TEST_F(ButtonTabLayouts, IndexTabsReadTheirRecordAndTitlesAndStartOnTheFirstPanel)
{
    auto& tabs = Pane<LSTRxAGAIndexTab>(kTabs);
    EXPECT_EQ(tabs.GetTabbedViewID(), kTabbedView);
    EXPECT_FALSE(tabs.GetDrawBottomLine());
    EXPECT_EQ(tabs.GetTabCount(), 10) << "12 titles give 10 tabs";
    LPascalString255 title;
    // Tab indexes start at 0, so with 10 tabs index 9 is the last one and index 10 is one past it.
    tabs.GetTabTitle(9, title);
    EXPECT_EQ(title.Text(), "J");
    tabs.GetTabTitle(10, title);
    EXPECT_EQ(title.Text(), "") << "past the count";
    EXPECT_EQ(tabs.GetSelectedTab(), 0);
    // No tab was selected before the first, which reads as -1.
    EXPECT_EQ(tabs.GetPreviousTab(), -1);
    SPoint32 position;
    Pane<LView>(kTabbedView).GetScrollPosition(position);
    EXPECT_EQ(position, (SPoint32 {0, 0}));
}

} // namespace
