#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/pointer_array.h"

class LStream;

// One node of a body tree: the Sun at the root, the planets under it, their
// moons under them. Body records and bodies both derive from it. A node owns
// its children (deleting a node deletes its subtree) and knows its parent.
class TSolarBodyNode {
public:
    TSolarBodyNode(std::int32_t id, std::int32_t parentId, std::int32_t extra);
    // Reads id and parent id; no parent, no children, extra 0.
    explicit TSolarBodyNode(LStream& stream);
    TSolarBodyNode(const TSolarBodyNode&) = delete;
    TSolarBodyNode& operator=(const TSolarBodyNode&) = delete;
    // Deletes the children, then leaves the parent.
    virtual ~TSolarBodyNode();

    // Appends the child to the child list (the child's parent pointer is the
    // caller's: SetParent sets both).
    virtual void AddChild(TSolarBodyNode* child);
    // Id and parent id, 32-bit each.
    virtual void WriteTo(LStream& stream) const;

    std::int32_t GetId() const { return id_; }
    std::int32_t GetParentId() const { return parentId_; }
    std::int32_t GetExtra() const { return extra_; }
    void SetExtra(std::int32_t extra) { extra_ = extra; }
    TSolarBodyNode* GetParent() const { return parent_; }
    std::int32_t GetChildCount() const { return children_.Count(); }
    // Item 1 to GetChildCount(), in insertion order.
    TSolarBodyNode* GetChild(std::int32_t index) const;

    void SetIds(std::int32_t id, std::int32_t parentId);
    // Removes the child from the list without deleting it.
    void RemoveChild(TSolarBodyNode* child);
    // Leaves the old parent's list, then joins the new parent's (null: none).
    void SetParent(TSolarBodyNode* parent);
    // Parent id 0: detaches and answers false. Otherwise the first root that
    // holds the parent id becomes the parent; when none does the node is
    // detached. Either way the answer is true.
    bool AttachToParentIn(const std::vector<TSolarBodyNode*>& roots);
    // Parent id 0: detaches and answers false. Otherwise the first node
    // holding the parent id in the subtrees of the list's nodes becomes the
    // parent and the answer is true; when none does, or when linking there
    // would close a loop or make the tree deeper than it may be, the node is
    // left where it is and the answer is false.
    bool AttachToParentInList(const std::vector<TSolarBodyNode*>& nodes);
    // This node or the first match of a depth-first search of the children.
    TSolarBodyNode* FindById(std::int32_t id);
    // Puts node in the place of the child with node's id: that child's
    // children move under node, the child is deleted and node is added.
    // Nothing happens when no child has node's id.
    void MergeChildren(TSolarBodyNode* node);
    // This node leaves its parent and takes old's place in old's parent's
    // child list; old's children move under it, in order, after its own.
    // Old is left detached and childless. The caller makes sure that this
    // node does not lie under old.
    void TakeNodePlaceOf(TSolarBodyNode& old);
    // This node and every descendant, pre-order.
    void CollectSubtree(std::vector<TSolarBodyNode*>& nodes);
    void CollectChildren(std::vector<TSolarBodyNode*>& nodes) const;

private:
    LPointerArray children_;
    TSolarBodyNode* parent_ = nullptr;
    std::int32_t parentId_ = 0;
    std::int32_t id_ = 0;
    std::int32_t extra_ = 0;
};

// Attaches every node of the list, in order, with AttachToParentInList, and
// answers the node whose parent id is 0 (the last such; null when none has).
// A node whose parent is not in the list stays detached, and so does one
// whose parent would close a loop (its own parent, or its parent's
// ancestor), so that every walk up the tree ends, or would make the tree
// deeper than 32 levels. The root is never a node left over for want of its
// parent: a user record whose parent is missing must not take the Sun's
// place.
TSolarBodyNode* BuildBodyTree(const std::vector<TSolarBodyNode*>& nodes);
