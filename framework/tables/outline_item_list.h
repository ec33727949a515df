#pragma once

#include <cstdint>

#include "framework/core/array.h"

// One item of an outline. Item indexes count every item in depth-first
// order from 1 (a parent before its children, the children before the
// parent's next sibling); visible indexes count only the items whose
// ancestors are all expanded, and are 0 for a hidden item.
struct OutlineNode {
    OutlineNode* parent = nullptr;       // null at the top level
    OutlineNode* firstChild = nullptr;
    OutlineNode* nextSibling = nullptr;
    std::uint32_t itemIndex = 0;
    std::uint32_t visibleIndex = 0;
    std::uint32_t depth = 0;             // 0 at the top level
    bool canExpand = false;              // shows a disclosure triangle
    bool expanded = true;
};

// The tree behind a hierarchical table, numbered by item and by visible
// row. Item arguments are item indexes; an index that names no item makes
// an operation do nothing and answer 0 (or false), except where said.
class LAbstractOutlineItemList {
public:
    virtual ~LAbstractOutlineItemList() = default;

    virtual std::uint32_t CountItems() const = 0;
    virtual std::uint32_t CountVisibleItems() const = 0;
    // The item shown in the visible row, 0 outside 1..visible count.
    virtual std::uint32_t ItemIndexOfVisible(std::uint32_t visibleIndex) const = 0;
    virtual std::uint32_t VisibleIndexOf(std::uint32_t item) const = 0;
    // 0 for a top-level item.
    virtual std::uint32_t ParentOf(std::uint32_t item) const = 0;
    virtual std::uint32_t DepthOf(std::uint32_t item) const = 0;
    virtual bool CanExpand(std::uint32_t item) const = 0;
    // True for an index that names no item.
    virtual bool IsExpanded(std::uint32_t item) const = 0;
    virtual std::uint32_t CountDescendants(std::uint32_t item) const = 0;
    // 0 unless the item is visible, expanded and has children.
    virtual std::uint32_t CountVisibleDescendants(std::uint32_t item) const = 0;
    // count new items as the next siblings of afterItem, after its whole
    // subtree: first at the top level for 0 or an empty list, appended at
    // the top level for an index beyond the list. Answers the first new item
    // index (0 for a count of 0).
    virtual std::uint32_t InsertSiblings(std::uint32_t count, std::uint32_t afterItem, bool canExpand) = 0;
    // count new items as the first children of parentItem, which becomes
    // expandable; parentItem 0 inserts them first at the top level. Answers
    // the first new item index, parentItem + 1 (0 when refused).
    virtual std::uint32_t InsertChildren(std::uint32_t count, std::uint32_t parentItem, bool canExpand) = 0;
    // One new item as the last child of parentItem (0: last at the top
    // level); answers its item index.
    virtual std::uint32_t AppendChild(std::uint32_t parentItem, bool canExpand) = 0;
    // Removes the item with all its descendants: removed counts them all,
    // removedVisible those that were visible.
    virtual bool RemoveItem(std::uint32_t item, std::uint32_t& removed, std::uint32_t& removedVisible) = 0;
    // The rows hidden or shown.
    virtual std::uint32_t Collapse(std::uint32_t item) = 0;
    virtual std::uint32_t CollapseAll(std::uint32_t item) = 0;
    virtual std::uint32_t Expand(std::uint32_t item) = 0;
    virtual std::uint32_t ExpandAll(std::uint32_t item) = 0;
};

// The outline kept as linked nodes plus an array of node pointers in item
// order, which makes an item index a direct look-up. Owns its nodes.
class LOutlineItemList : public LAbstractOutlineItemList {
public:
    LOutlineItemList();
    ~LOutlineItemList() override;
    LOutlineItemList(const LOutlineItemList&) = delete;
    LOutlineItemList& operator=(const LOutlineItemList&) = delete;

    std::uint32_t CountItems() const override;
    std::uint32_t CountVisibleItems() const override { return visibleCount_; }
    std::uint32_t ItemIndexOfVisible(std::uint32_t visibleIndex) const override;
    std::uint32_t VisibleIndexOf(std::uint32_t item) const override;
    std::uint32_t ParentOf(std::uint32_t item) const override;
    std::uint32_t DepthOf(std::uint32_t item) const override;
    bool CanExpand(std::uint32_t item) const override;
    bool IsExpanded(std::uint32_t item) const override;
    std::uint32_t CountDescendants(std::uint32_t item) const override;
    std::uint32_t CountVisibleDescendants(std::uint32_t item) const override;
    std::uint32_t InsertSiblings(std::uint32_t count, std::uint32_t afterItem, bool canExpand) override;
    std::uint32_t InsertChildren(std::uint32_t count, std::uint32_t parentItem, bool canExpand) override;
    std::uint32_t AppendChild(std::uint32_t parentItem, bool canExpand) override;
    bool RemoveItem(std::uint32_t item, std::uint32_t& removed, std::uint32_t& removedVisible) override;
    std::uint32_t Collapse(std::uint32_t item) override;
    // Collapses the item, then every descendant; answers the item's own
    // count.
    std::uint32_t CollapseAll(std::uint32_t item) override;
    std::uint32_t Expand(std::uint32_t item) override;
    // Expands every descendant (hidden ones only take the flag), then the
    // item; answers every row shown, so that for an item that was already
    // expanded the rows its descendants showed are counted too.
    std::uint32_t ExpandAll(std::uint32_t item) override;

private:
    // The node at an item index, null for an index that names none.
    OutlineNode* NodeAt(std::uint32_t item) const;
    // Where new items go and how they link in: their parent, the node that
    // comes after the last of them among its siblings, the sibling before
    // the first (null when they come first), their depth, their first item
    // index and their first visible index (0 when hidden).
    struct Placement {
        OutlineNode* parent = nullptr;
        OutlineNode* next = nullptr;
        OutlineNode* previous = nullptr;
        std::uint32_t depth = 0;
        std::uint32_t firstItem = 0;
        std::uint32_t firstVisible = 0;
    };
    std::uint32_t InsertNodes(std::uint32_t count, const Placement& place, bool canExpand);
    // Item indexes from first on made equal to the array places, and the
    // visible indexes of the shown items among them moved by visibleDelta.
    void RenumberItemsFrom(std::uint32_t first, std::int64_t visibleDelta);
    // Every visible index of the items from first on moved by delta.
    void ShiftVisibleFrom(std::uint32_t first, std::int64_t delta);
    // The item after the node's subtree, or one past the last item.
    std::uint32_t ItemAfterSubtree(const OutlineNode& node) const;

    LArray nodes_;
    std::uint32_t visibleCount_ = 0;
};
