/*
 * Holds an outline as an array of node pointers in depth-first order, so an item's descendants lie
 * directly after it. Nodes are also linked by parent, first child and next sibling, and each
 * stores its own item index and visible index, both counted from 1, with visible index 0 for a
 * hidden node. The stored numbers let counts be found by subtraction, but every change must bring
 * them up to date: insertions and removals end in RenumberItemsFrom, while Collapse and Expand use
 * ShiftVisibleFrom. visibleCount_ has to change by the same amount each time.
 */
#include "framework/tables/outline_item_list.h"

#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "platform/code_exception.h"
#include "platform/error_codes.h"

LOutlineItemList::LOutlineItemList() : nodes_(sizeof(OutlineNode*)) {}

LOutlineItemList::~LOutlineItemList()
{
    for (std::uint32_t item = 1; item <= CountItems(); ++item) {
        // The array holds only pointers, so the nodes themselves have to be deleted one by one.
        delete NodeAt(item);
    }
}

OutlineNode* LOutlineItemList::NodeAt(std::uint32_t item) const
{
    // Index 0 and anything past the end answer null. Callers rely on this, for example to get "no
    // next node" from NodeAt(1) on an empty list.
    if (item == 0 || item > CountItems()) {
        return nullptr;
    }
    OutlineNode* node = nullptr;
    // The array was set up with pointer-sized elements and deals in raw bytes, so the pointer is
    // copied out rather than read in place; InsertNodes stores it the same way.
    std::memcpy(&node, nodes_.ItemPointer(static_cast<std::int32_t>(item)), sizeof node);
    return node;
}

std::uint32_t LOutlineItemList::CountItems() const
{
    return static_cast<std::uint32_t>(nodes_.Count());
}

std::uint32_t LOutlineItemList::ItemIndexOfVisible(std::uint32_t visibleIndex) const
{
    if (visibleIndex == 0 || visibleIndex > visibleCount_) {
        return 0;
    }
    // An item's visible index never exceeds its item index, so the search
    // can start at the item of the same number. From there it passes over
    // whole subtrees that cannot hold the row: those of siblings shown
    // above it and those of collapsed items.
    const std::uint32_t items = CountItems();
    // Say item 1 is collapsed over 2 and 3, and 4 and 5 follow at the top level. Looking for row 3
    // starts at item 3, which is hidden, so the search climbs to 1 and goes on at 4. That is row
    // 2, and its next sibling 5 is row 3, the answer.
    std::uint32_t item = visibleIndex;
    while (item <= items) {
        const OutlineNode* node = NodeAt(item);
        if (node->visibleIndex == 0) {
            // Hidden inside a collapsed item, which shows (top-level
            // items always do): go on after its subtree.
            while (node->visibleIndex == 0) {
                node = node->parent;
            }
            item = ItemAfterSubtree(*node);
        } else if (node->visibleIndex == visibleIndex) {
            return item;
        } else if (node->nextSibling != nullptr && node->nextSibling->visibleIndex <= visibleIndex) {
            // A shown item's siblings show too.
            item = node->nextSibling->itemIndex;
        } else if (!node->expanded && node->firstChild != nullptr) {
            item = ItemAfterSubtree(*node);
        } else {
            // Steps into the children of an open item, or from a childless last sibling to
            // whatever follows its branch.
            ++item;
        }
    }
    return 0;
}

std::uint32_t LOutlineItemList::VisibleIndexOf(std::uint32_t item) const
{
    const OutlineNode* node = NodeAt(item);
    return node == nullptr ? 0 : node->visibleIndex;
}

std::uint32_t LOutlineItemList::ParentOf(std::uint32_t item) const
{
    const OutlineNode* node = NodeAt(item);
    return node == nullptr || node->parent == nullptr ? 0 : node->parent->itemIndex;
}

std::uint32_t LOutlineItemList::DepthOf(std::uint32_t item) const
{
    const OutlineNode* node = NodeAt(item);
    return node == nullptr ? 0 : node->depth;
}

bool LOutlineItemList::CanExpand(std::uint32_t item) const
{
    const OutlineNode* node = NodeAt(item);
    return node != nullptr && node->canExpand;
}

bool LOutlineItemList::IsExpanded(std::uint32_t item) const
{
    const OutlineNode* node = NodeAt(item);
    // An index without a node counts as expanded. That includes 0, which ParentOf answers for a
    // top-level item, so the top level reads as open.
    return node == nullptr || node->expanded;
}

std::uint32_t LOutlineItemList::CountDescendants(std::uint32_t item) const
{
    const OutlineNode* node = NodeAt(item);
    if (node == nullptr || node->firstChild == nullptr) {
        return 0;
    }
    // Item numbers run without gaps through a subtree: if item 3 is followed by item 8 after its
    // subtree, it has 8 - 3 - 1 = 4 descendants.
    return ItemAfterSubtree(*node) - item - 1;
}

std::uint32_t LOutlineItemList::ItemAfterSubtree(const OutlineNode& node) const
{
    // Climbs until a node on the way up has a next sibling. If none has, the subtree ends the list
    // and the answer is one past the last item, which callers can use as an end bound.
    for (const OutlineNode* walk = &node; walk != nullptr; walk = walk->parent) {
        if (walk->nextSibling != nullptr) {
            return walk->nextSibling->itemIndex;
        }
    }
    return CountItems() + 1;
}

std::uint32_t LOutlineItemList::CountVisibleDescendants(std::uint32_t item) const
{
    const OutlineNode* node = NodeAt(item);
    if (node == nullptr || node->visibleIndex == 0 || !node->expanded || node->firstChild == nullptr) {
        return 0;
    }
    // The next sibling of the node or of an ancestor shares an expanded,
    // visible parent (or the top level), so it is visible too.
    for (const OutlineNode* walk = node; walk != nullptr; walk = walk->parent) {
        if (walk->nextSibling != nullptr) {
            return walk->nextSibling->visibleIndex - node->visibleIndex - 1;
        }
    }
    // Nothing follows the subtree, so every row after the node's own belongs to it.
    return visibleCount_ - node->visibleIndex;
}

std::uint32_t LOutlineItemList::InsertSiblings(std::uint32_t count, std::uint32_t afterItem, bool canExpand)
{
    if (count == 0) {
        return 0;
    }
    const std::uint32_t items = CountItems();
    Placement place;
    if (afterItem == 0 || items == 0) {
        // The new nodes become the first at the top level. With neither a parent nor a previous
        // sibling there is no link to change, because the first top-level node is found simply as
        // item 1.
        place.next = NodeAt(1);
        place.firstItem = 1;
        place.firstVisible = 1;
    } else if (afterItem <= items) {
        OutlineNode* after = NodeAt(afterItem);
        place.parent = after->parent;
        place.next = after->nextSibling;
        place.previous = after;
        place.depth = after->depth;
        // After the whole subtree of afterItem, as its descendants must stay next to it. The
        // visible position is worked out in the same way from the rows that show, and is left at 0
        // when afterItem is hidden.
        place.firstItem = afterItem + CountDescendants(afterItem) + 1;
        if (after->visibleIndex != 0) {
            place.firstVisible = after->visibleIndex + CountVisibleDescendants(afterItem) + 1;
        }
    } else {
        // An index past the end means a new last item at the top level, so the top-level ancestor
        // of the last item becomes the previous sibling. AppendChild uses this for parent 0.
        OutlineNode* top = NodeAt(items);
        while (top->parent != nullptr) {
            top = top->parent;
        }
        place.previous = top;
        place.firstItem = items + 1;
        place.firstVisible = visibleCount_ + 1;
    }
    return InsertNodes(count, place, canExpand);
}

std::uint32_t LOutlineItemList::InsertChildren(std::uint32_t count, std::uint32_t parentItem, bool canExpand)
{
    if (parentItem == 0) {
        return InsertSiblings(count, 0, canExpand);
    }
    OutlineNode* parent = NodeAt(parentItem);
    if (count == 0 || parent == nullptr) {
        return 0;
    }
    Placement place;
    place.parent = parent;
    place.next = parent->firstChild;
    place.depth = parent->depth + 1;
    place.firstItem = parentItem + 1;
    // Under a hidden or collapsed parent firstVisible stays 0, and InsertNodes takes that to mean
    // that the new nodes are hidden.
    if (parent->visibleIndex != 0 && parent->expanded) {
        place.firstVisible = parent->visibleIndex + 1;
    }
    const std::uint32_t first = InsertNodes(count, place, canExpand);
    // Set only once the insertion has worked, so a failure does not leave the parent with a
    // changed state.
    parent->canExpand = true;
    return first;
}

std::uint32_t LOutlineItemList::AppendChild(std::uint32_t parentItem, bool canExpand)
{
    if (parentItem == 0) {
        return InsertSiblings(1, CountItems() + 1, canExpand);
    }
    const OutlineNode* parent = NodeAt(parentItem);
    if (parent == nullptr) {
        return 0;
    }
    if (parent->firstChild == nullptr) {
        return InsertChildren(1, parentItem, canExpand);
    }
    const OutlineNode* last = parent->firstChild;
    while (last->nextSibling != nullptr) {
        last = last->nextSibling;
    }
    // InsertSiblings places the node after the last child's descendants too. If that child is item
    // 5 with descendants 6 and 7, the new item is 8.
    return InsertSiblings(1, last->itemIndex, canExpand);
}

std::uint32_t LOutlineItemList::InsertNodes(std::uint32_t count, const Placement& place, bool canExpand)
{
    const std::uint32_t items = CountItems();
    // Keeps item numbers, and the "one past the end" index, within the signed 32-bit range that
    // the array calls take. Subtracting instead of adding avoids an overflow in the test.
    if (count > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max() - 1) - items) {
        platform::ThrowCode(platform::kErrOutOfMemory);
    }
    // Every node is made before the array grows, so a failure leaves the
    // list as it was.
    std::vector<std::unique_ptr<OutlineNode>> made(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        made[i] = std::make_unique<OutlineNode>();
    }
    nodes_.InsertAt(static_cast<std::int32_t>(count), static_cast<std::int32_t>(place.firstItem));

    // From the last to the first, each pointing at the one made before it.
    OutlineNode* next = place.next;
    for (std::uint32_t i = count; i-- > 0;) {
        // The list takes over ownership here, as the pointer goes into the array.
        OutlineNode* node = made[i].release();
        node->parent = place.parent;
        node->nextSibling = next;
        node->itemIndex = place.firstItem + i;
        node->visibleIndex = place.firstVisible == 0 ? 0 : place.firstVisible + i;
        node->depth = place.depth;
        node->canExpand = canExpand;
        node->expanded = true;
        std::memcpy(nodes_.ItemPointer(static_cast<std::int32_t>(node->itemIndex)), &node, sizeof node);
        next = node;
    }
    // By now next is the first of the new nodes. A previous sibling takes the link if there is
    // one; otherwise the parent's first child changes.
    if (place.previous != nullptr) {
        place.previous->nextSibling = next;
    } else if (place.parent != nullptr) {
        place.parent->firstChild = next;
    }

    // The nodes behind the gap still carry their old item numbers, so this runs even when the new
    // nodes are hidden; the visible numbers then shift by 0.
    RenumberItemsFrom(place.firstItem + count, place.firstVisible == 0 ? 0 : count);
    if (place.firstVisible != 0) {
        visibleCount_ += count;
    }
    return place.firstItem;
}

bool LOutlineItemList::RemoveItem(std::uint32_t item, std::uint32_t& removed, std::uint32_t& removedVisible)
{
    OutlineNode* node = NodeAt(item);
    if (node == nullptr) {
        removed = 0;
        removedVisible = 0;
        return false;
    }
    // Both counts are taken before any link changes, because they are worked out from the sibling
    // links and stored numbers.
    removed = CountDescendants(item) + 1;
    removedVisible = node->visibleIndex == 0 ? 0 : CountVisibleDescendants(item) + 1;

    // The item before is the parent, or lies in the previous sibling's
    // subtree: walking up from it to the item's depth finds that sibling.
    OutlineNode* previous = NodeAt(item - 1);
    while (previous != nullptr && previous->depth > node->depth) {
        previous = previous->parent;
    }
    // Reaching the parent means that the node was its first child. For item 1 there is neither a
    // previous node nor a parent, and nothing needs relinking.
    if (previous != nullptr && previous != node->parent) {
        previous->nextSibling = node->nextSibling;
    } else if (node->parent != nullptr) {
        node->parent->firstChild = node->nextSibling;
    }

    // The nodes are deleted while their slots still exist, since the array is the way to reach
    // them. NodeAt only reads the slot, so the order within the subtree does not matter.
    for (std::uint32_t gone = item; gone < item + removed; ++gone) {
        delete NodeAt(gone);
    }
    nodes_.RemoveAt(static_cast<std::int32_t>(removed), static_cast<std::int32_t>(item));
    RenumberItemsFrom(item, -static_cast<std::int64_t>(removedVisible));
    visibleCount_ -= removedVisible;
    return true;
}

std::uint32_t LOutlineItemList::Collapse(std::uint32_t item)
{
    OutlineNode* node = NodeAt(item);
    if (node == nullptr || !node->expanded) {
        return 0;
    }
    // Must be counted before expanded is cleared, because CountVisibleDescendants answers 0 for a
    // collapsed node.
    const std::uint32_t hidden = CountVisibleDescendants(item);
    if (hidden > 0) {
        const std::uint32_t end = ItemAfterSubtree(*node);
        for (std::uint32_t descendant = item + 1; descendant < end; ++descendant) {
            // Only the visible numbers are cleared. Each descendant keeps its own expanded state,
            // so opening the item again restores the earlier picture.
            NodeAt(descendant)->visibleIndex = 0;
        }
        // If item 2 at row 2 hides three rows, item 6 behind it moves from row 6 to row 3.
        ShiftVisibleFrom(end, -static_cast<std::int64_t>(hidden));
        visibleCount_ -= hidden;
    }
    node->expanded = false;
    return hidden;
}

std::uint32_t LOutlineItemList::CollapseAll(std::uint32_t item)
{
    const std::uint32_t hidden = Collapse(item);
    const std::uint32_t descendants = CountDescendants(item);
    for (std::uint32_t descendant = item + 1; descendant <= item + descendants; ++descendant) {
        // These are hidden by now, so only their state changes and the first count is the full
        // answer. Childless items are marked collapsed as well, so children given to one later
        // start out hidden.
        Collapse(descendant);
    }
    return hidden;
}

std::uint32_t LOutlineItemList::Expand(std::uint32_t item)
{
    OutlineNode* node = NodeAt(item);
    if (node == nullptr || node->expanded) {
        return 0;
    }
    node->expanded = true;
    // Inside a collapsed ancestor only the state changes; the rows are numbered when that ancestor
    // opens.
    if (node->visibleIndex == 0) {
        return 0;
    }
    // Depth-first, a node is shown when its parent is shown and expanded;
    // parents come before their children in item order.
    const std::uint32_t end = ItemAfterSubtree(*node);
    std::uint32_t next = node->visibleIndex + 1;
    for (std::uint32_t descendant = item + 1; descendant < end; ++descendant) {
        OutlineNode* child = NodeAt(descendant);
        const OutlineNode* parent = child->parent;
        const bool shown = parent->expanded && (parent == node || parent->visibleIndex != 0);
        // With the node at row 2, a collapsed child 3 holding 4, and a child 5, the numbers become
        // 3 for item 3, 0 for item 4 and 4 for item 5. next ends at 5, so 5 - 2 - 1 = 2 rows were
        // shown.
        child->visibleIndex = shown ? next++ : 0;
    }
    const std::uint32_t shownCount = next - node->visibleIndex - 1;
    if (shownCount > 0) {
        ShiftVisibleFrom(end, shownCount);
        visibleCount_ += shownCount;
    }
    return shownCount;
}

std::uint32_t LOutlineItemList::ExpandAll(std::uint32_t item)
{
    if (NodeAt(item) == nullptr) {
        return 0;
    }
    const std::uint32_t visibleBefore = visibleCount_;
    const std::uint32_t descendants = CountDescendants(item);
    for (std::uint32_t descendant = item + 1; descendant <= item + descendants; ++descendant) {
        Expand(descendant);
    }
    // Comes last so that, under a collapsed item, the descendants have only their state set and
    // the rows are numbered once. If the item was already open they show as the loop goes, and the
    // difference in visibleCount_ covers both cases.
    Expand(item);
    return visibleCount_ - visibleBefore;
}

void LOutlineItemList::RenumberItemsFrom(std::uint32_t first, std::int64_t visibleDelta)
{
    const std::uint32_t items = CountItems();
    for (std::uint32_t item = first; item <= items; ++item) {
        OutlineNode* node = NodeAt(item);
        // The position in the array is the authority; the stored number is copied from it.
        node->itemIndex = item;
        if (node->visibleIndex != 0) {
            node->visibleIndex = static_cast<std::uint32_t>(node->visibleIndex + visibleDelta);
        }
    }
}

void LOutlineItemList::ShiftVisibleFrom(std::uint32_t first, std::int64_t delta)
{
    const std::uint32_t items = CountItems();
    for (std::uint32_t item = first; item <= items; ++item) {
        OutlineNode* node = NodeAt(item);
        // Hidden nodes must stay at 0, since a shift would turn that mark into a row number.
        if (node->visibleIndex != 0) {
            node->visibleIndex = static_cast<std::uint32_t>(node->visibleIndex + delta);
        }
    }
}
