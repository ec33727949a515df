/*
 * Puts LOutlineItemList through the same edits as an OutlineModel and compares the two with
 * ExpectListMatchesModel. Items are numbered from 1 in depth-first order, while visible rows have
 * a numbering of their own: an item under a collapsed ancestor keeps its item index but has no
 * row. Inserting or removing shifts the indexes of what lies behind, so a literal index in a test
 * holds only at that point in its sequence of calls. The fixture tests use eight items with
 * answers worked out by hand; the last test applies a random mix of edits to a few thousand.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "framework/tables/outline_item_list.h"
#include "tests/framework/outline_model.h"

namespace {

using Items = std::vector<std::uint32_t>;

// The items shown, in row order.
Items VisibleItems(const LOutlineItemList& list)
{
    Items shown;
    // Rows count from 1 and the last one is included; row 0 names no item.
    for (std::uint32_t row = 1; row <= list.CountVisibleItems(); ++row) {
        shown.push_back(list.ItemIndexOfVisible(row));
    }
    return shown;
}

// 1 A, 2 A1, 3 A1a, 4 A1b, 5 A2, 6 B, 7 B1, 8 C, built by appending and
// checked against the model as it grows.
class SmallOutline : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The answers depend on the order of the steps. A, B and C start as 1, 2 and 3; A1 then
        // goes in at 2 and pushes B to 3 and C to 4. After A2 lands at 5, B is item 6, which is
        // why the last step names 6 as the parent and gets 7.
        const struct {
            std::uint32_t parent;
            std::uint32_t answer;
        } steps[] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {2, 3}, {2, 4}, {1, 5}, {6, 7}};
        for (const auto& step : steps) {
            EXPECT_EQ(list_.AppendChild(step.parent, false), step.answer) << "parent " << step.parent;
            model_.AppendChild(step.parent, false);
            ExpectListMatchesModel(list_, model_);
        }
    }

    // Every edit made here must also reach model_ before the next comparison, unless a later edit
    // cancels its effect.
    LOutlineItemList list_;
    OutlineModel model_;
};

// The list and model are built afresh for each case, because an insertion renumbers the items and
// the next case counts on the original eight. New siblings take the depth of the item they follow,
// and the answer is the index of the first one. After item 2, whose subtree is 2 to 4, that is 5
// at depth 1.
TEST_F(SmallOutline, SiblingsGoFirstAfterTheWholeSubtreeOrLastAtTheTopLevel)
{
    const struct {
        std::uint32_t after;
        std::uint32_t count;
        std::uint32_t first;
        std::uint32_t depth;
    } cases[] = {
            {0, 2, 1, 0},   // before everything
            {2, 1, 5, 1},   // after A1's subtree, which ends at A1b
            {8, 1, 9, 0},   // after C, which has no children
            {50, 3, 9, 0},  // beyond the list: last at the top level
    };
    for (const auto& each : cases) {
        LOutlineItemList list;
        OutlineModel model;
        for (std::uint32_t parent : {0, 0, 0, 1, 2, 2, 1, 6}) {
            list.AppendChild(parent, false);
            model.AppendChild(parent, false);
        }
        EXPECT_EQ(list.InsertSiblings(each.count, each.after, true), each.first) << "after " << each.after;
        model.InsertSiblings(each.count, each.after, true);
        EXPECT_EQ(list.DepthOf(each.first), each.depth) << "after " << each.after;
        ExpectListMatchesModel(list, model);
        // The links hold: appending below the new items' parent lands after them.
        const std::uint32_t parent = list.ParentOf(each.first);
        // With a top-level sibling the parent is 0, so this appends at the end of the top level.
        list.AppendChild(parent, false);
        model.AppendChild(parent, false);
        ExpectListMatchesModel(list, model);
    }
}

TEST_F(SmallOutline, ChildrenUnderACollapsedParentAreHiddenUntilItExpands)
{
    // Collapsing a childless item hides no rows, yet the collapsed state is kept: the two children
    // inserted next stay hidden, leaving 8 rows for 10 items.
    EXPECT_EQ(list_.Collapse(8), 0U) << "C has no children to hide";
    EXPECT_FALSE(list_.CanExpand(8));
    EXPECT_EQ(list_.InsertChildren(2, 8, false), 9U);
    model_.InsertChildren(2, 8, false);
    // The model is collapsed after its insertion and the list before, and both must end in the
    // same state.
    model_.SetExpanded(8, false);
    EXPECT_TRUE(list_.CanExpand(8));
    EXPECT_EQ(list_.CountVisibleItems(), 8U);
    ExpectListMatchesModel(list_, model_);

    // The answer is the number of rows that appeared, here the new items 9 and 10.
    EXPECT_EQ(list_.Expand(8), 2U);
    model_.SetExpanded(8, true);
    EXPECT_EQ(list_.VisibleIndexOf(9), 9U) << "right below the parent";
    ExpectListMatchesModel(list_, model_);

    // New first children of an expanded parent come before the old ones.
    EXPECT_EQ(list_.InsertChildren(1, 1, false), 2U);
    model_.InsertChildren(1, 1, false);
    EXPECT_EQ(list_.ParentOf(3), 1U) << "the old first child follows";
    ExpectListMatchesModel(list_, model_);
}

TEST_F(SmallOutline, CollapsingHidesTheWholeSubtreeAndExpandingRestoresTheSameRows)
{
    list_.Collapse(3);  // A1a has no children: only the flag changes
    model_.SetExpanded(3, false);
    const Items before = VisibleItems(list_);

    // Items 2 to 5 lose their rows, so B moves up to row 2 while its item index stays 6.
    EXPECT_EQ(list_.Collapse(1), 4U) << "A1, its two children and A2";
    model_.SetExpanded(1, false);
    EXPECT_EQ(VisibleItems(list_), (Items {1, 6, 7, 8}));
    ExpectListMatchesModel(list_, model_);
    EXPECT_EQ(list_.Collapse(1), 0U) << "already collapsed";

    // A1 is already out of sight under A, so changing it moves no rows. Its state still counts
    // later: were it left collapsed, expanding A would bring back 2 rows instead of 4.
    EXPECT_EQ(list_.Collapse(2), 0U) << "hidden: no rows";
    model_.SetExpanded(2, false);
    EXPECT_EQ(list_.Expand(2), 0U) << "hidden: only the flag";
    model_.SetExpanded(2, true);

    EXPECT_EQ(list_.Expand(1), 4U);
    model_.SetExpanded(1, true);
    EXPECT_EQ(VisibleItems(list_), before);
    ExpectListMatchesModel(list_, model_);
}

TEST_F(SmallOutline, TheAllFormsReachEveryLevel)
{
    list_.Collapse(2);
    list_.Collapse(1);
    // A plain Expand would show only A1 and A2 here, since A1 was collapsed too. The model is not
    // told of the two collapses, because this call returns the list to the state the model is
    // still in.
    EXPECT_EQ(list_.ExpandAll(1), 4U) << "the whole subtree";
    EXPECT_EQ(VisibleItems(list_), (Items {1, 2, 3, 4, 5, 6, 7, 8}));

    EXPECT_EQ(list_.CollapseAll(1), 4U);
    model_.SetExpandedAll(1, false);
    ExpectListMatchesModel(list_, model_);

    // Already expanded with a collapsed child: the rows the child shows are
    // counted, so a caller's row count stays equal to the list's.
    list_.Expand(1);
    EXPECT_EQ(list_.CountVisibleItems(), 6U);
    // Item 1 is already open, so the 2 new rows are A1a and A1b, taking the list from 6 rows back
    // to 8.
    EXPECT_EQ(list_.ExpandAll(1), 2U);
    model_.SetExpandedAll(1, true);
    ExpectListMatchesModel(list_, model_);
}

TEST_F(SmallOutline, RemovingTakesHiddenDescendantsAndRelinksTheSiblings)
{
    list_.Collapse(2);
    std::uint32_t removed = 0;
    std::uint32_t removedVisible = 0;
    // The first count covers the item and its descendants, items 2 to 4; the second covers just
    // those that had a row. The model can skip the collapse of A1, since A1 is gone before the
    // next comparison.
    EXPECT_TRUE(list_.RemoveItem(2, removed, removedVisible));
    EXPECT_EQ(removed, 3U);
    EXPECT_EQ(removedVisible, 1U) << "A1's children were hidden";
    model_.Remove(2);
    ExpectListMatchesModel(list_, model_);

    // A2 is now A's first child; B1 the only child of B.
    EXPECT_TRUE(list_.RemoveItem(5, removed, removedVisible));
    // Five items were left, A, A2, B, B1 and C, so index 5 was C. Removing item 2 next takes A2
    // and leaves A, B and B1 as 1 to 3.
    EXPECT_EQ(removed, 1U);
    model_.Remove(5);
    EXPECT_TRUE(list_.RemoveItem(2, removed, removedVisible));
    model_.Remove(2);
    ExpectListMatchesModel(list_, model_);
    EXPECT_EQ(list_.AppendChild(1, false), 2U) << "A's child list is empty again";
    model_.AppendChild(1, false);
    // The child just added to A pushed B to 3 and B1 to 4, so B's new last child is item 5.
    EXPECT_EQ(list_.AppendChild(3, false), 5U) << "B keeps its children after removals before it";
    model_.AppendChild(3, false);
    ExpectListMatchesModel(list_, model_);

    list_.Collapse(1);
    EXPECT_TRUE(list_.RemoveItem(2, removed, removedVisible));
    EXPECT_EQ(removedVisible, 0U) << "a hidden item";
    model_.Remove(2);
    model_.SetExpanded(1, false);
    ExpectListMatchesModel(list_, model_);
}

TEST_F(SmallOutline, IndexesNamingNoItemChangeNothing)
{
    // Starting from 7 shows that a refused removal still writes its two counts, setting them to 0.
    std::uint32_t removed = 7;
    std::uint32_t removedVisible = 7;
    EXPECT_FALSE(list_.RemoveItem(0, removed, removedVisible));
    EXPECT_FALSE(list_.RemoveItem(9, removed, removedVisible));
    EXPECT_EQ(removed + removedVisible, 0U);
    EXPECT_EQ(list_.InsertChildren(1, 9, false), 0U);
    EXPECT_EQ(list_.AppendChild(9, false), 0U);
    EXPECT_EQ(list_.InsertSiblings(0, 1, false), 0U);
    EXPECT_EQ(list_.Collapse(9) + list_.Expand(9) + list_.CollapseAll(9) + list_.ExpandAll(9), 0U);
    // An index past the end reads as expanded, unlike the other queries here, which answer 0.
    EXPECT_TRUE(list_.IsExpanded(9));
    EXPECT_EQ(list_.ItemIndexOfVisible(0), 0U);
    EXPECT_EQ(list_.ParentOf(0) + list_.DepthOf(9) + list_.VisibleIndexOf(9), 0U);
    ExpectListMatchesModel(list_, model_);
}

// The size of the city list: 40 countries of 100 places, then a long run
// of random edits, each checked against the model.
TEST(OutlineItemList, FourThousandItemsKeepTheirNumbering)
{
    LOutlineItemList list;
    OutlineModel model;
    for (std::uint32_t country = 0; country < 40; ++country) {
        // The index stays good while the places are added, since they go in behind their country.
        // The first country is item 1, the second 1 + 101 = 102.
        const std::uint32_t item = list.AppendChild(0, true);
        model.AppendChild(0, true);
        for (std::uint32_t place = 0; place < 100; ++place) {
            list.AppendChild(item, false);
            model.AppendChild(item, false);
        }
        list.Collapse(item);
        model.SetExpanded(item, false);
    }
    ASSERT_EQ(list.CountItems(), 4040U);
    EXPECT_EQ(list.CountVisibleItems(), 40U);
    ExpectListMatchesModel(list, model);

    // The fixed seed makes a failing run repeatable with the same standard library; the
    // distribution's results may differ between libraries.
    std::mt19937 random(1137);
    auto pick = [&random](std::uint32_t upTo) { return std::uniform_int_distribution<std::uint32_t>(0, upTo)(random); };
    for (int step = 0; step < 600 && model.Count() > 0; ++step) {
        // Picks from 1 to Count(). The loop stops at an empty model, because Count() - 1 would
        // wrap around there.
        const std::uint32_t item = 1 + pick(model.Count() - 1);
        const std::uint32_t visibleBefore = list.CountVisibleItems();
        switch (pick(6)) {
        case 0: {
            const std::uint32_t count = 1 + pick(3);
            list.InsertSiblings(count, item, false);
            model.InsertSiblings(count, item, false);
            break;
        }
        case 1: {
            const std::uint32_t count = 1 + pick(3);
            list.InsertChildren(count, item, false);
            model.InsertChildren(count, item, false);
            break;
        }
        case 2: {
            std::uint32_t removed = 0;
            std::uint32_t removedVisible = 0;
            list.RemoveItem(item, removed, removedVisible);
            // The change in rows must equal the reported count. The subtraction is unsigned, so a
            // change in the wrong direction wraps to a huge number and fails as well.
            ASSERT_EQ(visibleBefore - list.CountVisibleItems(), removedVisible);
            model.Remove(item);
            break;
        }
        case 3: {
            const std::uint32_t hidden = list.Collapse(item);
            ASSERT_EQ(visibleBefore - list.CountVisibleItems(), hidden);
            model.SetExpanded(item, false);
            break;
        }
        case 4: {
            const std::uint32_t shown = list.Expand(item);
            ASSERT_EQ(list.CountVisibleItems() - visibleBefore, shown);
            model.SetExpanded(item, true);
            break;
        }
        case 5: {
            const std::uint32_t hidden = list.CollapseAll(item);
            ASSERT_EQ(visibleBefore - list.CountVisibleItems(), hidden);
            model.SetExpandedAll(item, false);
            break;
        }
        default: {
            const std::uint32_t shown = list.ExpandAll(item);
            ASSERT_EQ(list.CountVisibleItems() - visibleBefore, shown);
            model.SetExpandedAll(item, true);
            break;
        }
        }
        // The full comparison runs on every fiftieth step; the row counts checked in the switch
        // cover the steps between.
        if (step % 50 == 0) {
            ExpectListMatchesModel(list, model);
        }
    }
    ExpectListMatchesModel(list, model);

    // Everything open, then everything shut.
    for (std::uint32_t item = 1; item <= list.CountItems(); item = item + list.CountDescendants(item) + 1) {
        // The loop steps over the item's descendants to the next top-level item: an item 1 with
        // 100 descendants leads to 102. Opening or shutting items does not renumber them, so the
        // walk holds.
        list.ExpandAll(item);
        model.SetExpandedAll(item, true);
    }
    EXPECT_EQ(list.CountVisibleItems(), list.CountItems());
    ExpectListMatchesModel(list, model);
    for (std::uint32_t item = 1; item <= list.CountItems(); item = item + list.CountDescendants(item) + 1) {
        list.CollapseAll(item);
        model.SetExpandedAll(item, false);
    }
    ExpectListMatchesModel(list, model);
}

} // namespace
