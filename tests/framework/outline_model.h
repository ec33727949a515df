/*
 * Works out what an outline item list should answer and compares a real list with it. The edit
 * methods change one flat vector, and the questions about parents, subtrees and visibility are
 * derived from the depths and flags in it each time, so there is no second structure to keep in
 * step. A test makes the same edits on the list and on the model, then calls
 * ExpectListMatchesModel.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/tables/outline_item_list.h"

// A plain model of an outline for checking the item list: the items in
// depth-first order, each with its depth and flags, every answer worked out
// by scanning. Indexes are item indexes (1-based).
class OutlineModel {
public:
    struct Item {
        std::uint32_t depth = 0;
        bool canExpand = false;
        bool expanded = true;
    };

    std::uint32_t Count() const { return static_cast<std::uint32_t>(items_.size()); }
    const Item& At(std::uint32_t item) const { return items_[item - 1]; }

    std::uint32_t Parent(std::uint32_t item) const
    {
        // The nearest earlier item that is less deep is the parent. With depths 0, 1, 2, 1, item 4
        // passes over items 3 and 2 and stops at 1. The item must be at least 1, since 0 - 1 would
        // wrap round.
        for (std::uint32_t before = item - 1; before >= 1; --before) {
            if (At(before).depth < At(item).depth) {
                return before;
            }
        }
        return 0;
    }

    // The first item after the item's subtree (Count() + 1 at the end).
    std::uint32_t SubtreeEnd(std::uint32_t item) const
    {
        std::uint32_t end = item + 1;
        while (end <= Count() && At(end).depth > At(item).depth) {
            ++end;
        }
        return end;
    }

    bool Visible(std::uint32_t item) const
    {
        // Only the ancestors count: a collapsed item is itself still visible, and a top-level item
        // is visible at once because its parent is 0.
        for (std::uint32_t up = Parent(item); up != 0; up = Parent(up)) {
            if (!At(up).expanded) {
                return false;
            }
        }
        return true;
    }

    std::uint32_t VisibleCount() const
    {
        std::uint32_t count = 0;
        for (std::uint32_t item = 1; item <= Count(); ++item) {
            count += Visible(item) ? 1 : 0;
        }
        return count;
    }

    void InsertSiblings(std::uint32_t count, std::uint32_t after, bool canExpand)
    {
        // Position 0 means the front and a position past the end means the back, both at depth 0.
        // Otherwise the new items follow the whole subtree of the given one: with depths 0, 1, 2,
        // 1, inserting after item 2 puts them at index 4 with depth 1.
        if (after == 0 || Count() == 0) {
            Insert(1, count, 0, canExpand);
        } else if (after <= Count()) {
            Insert(SubtreeEnd(after), count, At(after).depth, canExpand);
        } else {
            Insert(Count() + 1, count, 0, canExpand);
        }
    }

    void InsertChildren(std::uint32_t count, std::uint32_t parent, bool canExpand)
    {
        // The new items go before any children already there, and canExpand describes them, not
        // the parent.
        Insert(parent + 1, count, At(parent).depth + 1, canExpand);
        items_[parent - 1].canExpand = true;
    }

    void AppendChild(std::uint32_t parent, bool canExpand)
    {
        if (parent == 0) {
            Insert(Count() + 1, 1, 0, canExpand);
        } else {
            // This has to be asked before the insertion, which gives the parent a child in any
            // case. A parent that already had children keeps its flag as it was.
            const bool hadChildren = SubtreeEnd(parent) > parent + 1;
            Insert(SubtreeEnd(parent), 1, At(parent).depth + 1, canExpand);
            if (!hadChildren) {
                items_[parent - 1].canExpand = true;
            }
        }
    }

    // Takes the subtree along and leaves the parent's canExpand unchanged, even when its last
    // child goes.
    void Remove(std::uint32_t item) { items_.erase(items_.begin() + item - 1, items_.begin() + SubtreeEnd(item) - 1); }

    void SetExpanded(std::uint32_t item, bool expanded) { items_[item - 1].expanded = expanded; }

    // Every descendant too.
    void SetExpandedAll(std::uint32_t item, bool expanded)
    {
        for (std::uint32_t each = item; each < SubtreeEnd(item); ++each) {
            items_[each - 1].expanded = expanded;
        }
    }

private:
    void Insert(std::uint32_t at, std::uint32_t count, std::uint32_t depth, bool canExpand)
    {
        // Inserting at Count() + 1 is allowed and appends; new items start out expanded.
        items_.insert(items_.begin() + at - 1, count, Item {depth, canExpand, true});
    }

    std::vector<Item> items_;
};

// Compares every answer of the list about every item with the model's.
inline void ExpectListMatchesModel(const LAbstractOutlineItemList& list, const OutlineModel& model)
{
    ASSERT_EQ(list.CountItems(), model.Count());
    // Running number of the visible items so far, which is also the visible index expected of the
    // next one found.
    std::uint32_t visible = 0;
    for (std::uint32_t item = 1; item <= model.Count(); ++item) {
        const OutlineModel::Item& expected = model.At(item);
        ASSERT_EQ(list.DepthOf(item), expected.depth) << "item " << item;
        ASSERT_EQ(list.ParentOf(item), model.Parent(item)) << "item " << item;
        ASSERT_EQ(list.CanExpand(item), expected.canExpand) << "item " << item;
        ASSERT_EQ(list.IsExpanded(item), expected.expanded) << "item " << item;
        ASSERT_EQ(list.CountDescendants(item), model.SubtreeEnd(item) - item - 1) << "item " << item;
        if (model.Visible(item)) {
            ++visible;
            ASSERT_EQ(list.VisibleIndexOf(item), visible) << "item " << item;
            ASSERT_EQ(list.ItemIndexOfVisible(visible), item) << "visible " << visible;
        } else {
            ASSERT_EQ(list.VisibleIndexOf(item), 0U) << "item " << item;
        }
    }
    ASSERT_EQ(list.CountVisibleItems(), visible);
    // One past the last visible item must give 0, also when the outline is empty.
    ASSERT_EQ(list.ItemIndexOfVisible(visible + 1), 0U);
}
