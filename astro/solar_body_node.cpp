/*
 * Links bodies into a tree in which a child list on one side and a parent pointer on the other
 * have to agree. SetParent keeps both sides in step by leaving one list and joining another, while
 * AddChild and RemoveChild change a list alone. BuildBodyTree runs AttachToParentInList over a
 * flat list of nodes, and that turns each stored parent id into a link unless the link would be
 * circular or too deep. Positions in the child list count from 1, and 0 stands for not found.
 */
#include "astro/solar_body_node.h"

#include <algorithm>

#include "framework/io/stream.h"

TSolarBodyNode::TSolarBodyNode(std::int32_t id, std::int32_t parentId, std::int32_t extra) :
    parentId_(parentId), id_(id), extra_(extra)
{
}

TSolarBodyNode::TSolarBodyNode(LStream& stream)
{
    id_ = stream.ReadSInt32();
    parentId_ = stream.ReadSInt32();
}

TSolarBodyNode::~TSolarBodyNode()
{
    // The child is taken off the list and its parent pointer cleared before the delete. Otherwise
    // its own destructor would call RemoveChild on the list that is being emptied here.
    while (children_.Count() > 0) {
        TSolarBodyNode* child = GetChild(children_.Count());
        children_.RemoveAt(1, children_.Count());
        child->parent_ = nullptr;
        delete child;
    }
    // Takes this node out of its parent's list, which would otherwise keep a pointer to freed
    // memory.
    SetParent(nullptr);
}

TSolarBodyNode* TSolarBodyNode::GetChild(std::int32_t index) const
{
    TSolarBodyNode* child = nullptr;
    children_.GetItem(index, &child);
    return child;
}

void TSolarBodyNode::AddChild(TSolarBodyNode* child)
{
    children_.InsertAt(1, kArrayIndexLast, &child);
}

void TSolarBodyNode::WriteTo(LStream& stream) const
{
    stream.WriteSInt32(id_);
    stream.WriteSInt32(parentId_);
}

void TSolarBodyNode::SetIds(std::int32_t id, std::int32_t parentId)
{
    id_ = id;
    parentId_ = parentId;
}

void TSolarBodyNode::RemoveChild(TSolarBodyNode* child)
{
    children_.RemoveItem(&child);
}

void TSolarBodyNode::SetParent(TSolarBodyNode* parent)
{
    // Leaving comes before joining, so setting the present parent again moves the node to the end
    // of that parent's list. Loops are not looked for here; AttachToParentInList does that before
    // it calls.
    if (parent_ != nullptr) {
        parent_->RemoveChild(this);
    }
    parent_ = parent;
    if (parent != nullptr) {
        parent->AddChild(this);
    }
}

bool TSolarBodyNode::AttachToParentIn(const std::vector<TSolarBodyNode*>& roots)
{
    if (parentId_ == 0) {
        SetParent(nullptr);
        return false;
    }
    for (TSolarBodyNode* root : roots) {
        if (TSolarBodyNode* parent = root->FindById(parentId_)) {
            SetParent(parent);
            return true;
        }
    }
    SetParent(nullptr);
    return true;
}

TSolarBodyNode* TSolarBodyNode::FindById(std::int32_t id)
{
    if (id_ == id) {
        return this;
    }
    for (std::int32_t index = 1; index <= children_.Count(); ++index) {
        if (TSolarBodyNode* found = GetChild(index)->FindById(id)) {
            return found;
        }
    }
    return nullptr;
}

void TSolarBodyNode::MergeChildren(TSolarBodyNode* node)
{
    for (std::int32_t index = 1; index <= children_.Count(); ++index) {
        TSolarBodyNode* old = GetChild(index);
        if (old->id_ != node->id_) {
            continue;
        }
        // Each SetParent shortens old's list by one, so item 1 is the next child until none is
        // left. Children still listed when old is deleted would be deleted with it.
        while (old->children_.Count() > 0) {
            old->GetChild(1)->SetParent(node);
        }
        children_.RemoveAt(1, index);
        old->parent_ = nullptr;
        delete old;
        AddChild(node);
        // The list has changed under the loop, so the search ends at the first match.
        return;
    }
}

void TSolarBodyNode::TakeNodePlaceOf(TSolarBodyNode& old)
{
    // Leaving first matters when both nodes share a parent: with this node at 1 and old at 2, old
    // moves to 1, and the IndexOf below must see that position.
    SetParent(nullptr);
    while (old.children_.Count() > 0) {
        old.GetChild(1)->SetParent(this);
    }
    TSolarBodyNode* parent = old.parent_;
    if (parent == nullptr) {
        return;
    }
    TSolarBodyNode* const oldNode = &old;
    TSolarBodyNode* const self = this;
    const std::int32_t index = parent->children_.IndexOf(&oldNode);
    old.parent_ = nullptr;
    if (index == 0) {
        SetParent(parent);
        return;
    }
    // Overwriting the slot keeps the order of the siblings. It bypasses the virtual AddChild, so a
    // derived class has to do its own bookkeeping for this case.
    parent->children_.SetItemAt(index, &self);
    parent_ = parent;
}

void TSolarBodyNode::CollectSubtree(std::vector<TSolarBodyNode*>& nodes)
{
    nodes.push_back(this);
    for (std::int32_t index = 1; index <= children_.Count(); ++index) {
        GetChild(index)->CollectSubtree(nodes);
    }
}

void TSolarBodyNode::CollectChildren(std::vector<TSolarBodyNode*>& nodes) const
{
    for (std::int32_t index = 1; index <= children_.Count(); ++index) {
        nodes.push_back(GetChild(index));
    }
}

namespace {

// Whether the node is the candidate or one of its ancestors, so that linking
// it under the candidate would close a loop.
bool IsSelfOrAncestor(const TSolarBodyNode* node, const TSolarBodyNode* candidate)
{
    for (const TSolarBodyNode* at = candidate; at != nullptr; at = at->GetParent()) {
        if (at == node) {
            return true;
        }
    }
    return false;
}

// Levels a body tree may have. The Sun, a planet, its moon and a craft about
// that moon make four; a planet file asking for more has no use for them, and
// each level costs every body below it a term of its position.
constexpr int kMaxBodyTreeLevels = 32;

// The node and its ancestors.
int LevelsDownTo(const TSolarBodyNode* node)
{
    int levels = 0;
    for (const TSolarBodyNode* at = node; at != nullptr; at = at->GetParent()) {
        ++levels;
    }
    return levels;
}

// The node and its deepest line of descendants. Trees linked here never pass
// kMaxBodyTreeLevels, which bounds the recursion.
int LevelsFrom(const TSolarBodyNode* node)
{
    // A leaf has nothing below it and counts as 1.
    int below = 0;
    for (std::int32_t index = 1; index <= node->GetChildCount(); ++index) {
        below = std::max(below, LevelsFrom(node->GetChild(index)));
    }
    return below + 1;
}

} // namespace

TSolarBodyNode* BuildBodyTree(const std::vector<TSolarBodyNode*>& nodes)
{
    TSolarBodyNode* root = nullptr;
    for (TSolarBodyNode* node : nodes) {
        // The attach also answers false for a refused or missing parent, so the parent id tells a
        // real root from a node left over.
        if (!node->AttachToParentInList(nodes) && node->GetParentId() == 0) {
            root = node;
        }
    }
    return root;
}

bool TSolarBodyNode::AttachToParentInList(const std::vector<TSolarBodyNode*>& nodes)
{
    if (parentId_ == 0) {
        SetParent(nullptr);
        return false;
    }
    // Each entry's search starts with the entry itself, so a parent is found wherever it stands in
    // the list, linked already or not.
    for (TSolarBodyNode* node : nodes) {
        TSolarBodyNode* parent = node->FindById(parentId_);
        if (parent == nullptr) {
            continue;
        }
        // The loop test runs first. The depth is the parent's level plus the levels this node
        // brings: a parent at level 31 can take a leaf (31 + 1 = 32), but a node with one child is
        // refused (31 + 2 = 33).
        if (IsSelfOrAncestor(this, parent) || LevelsDownTo(parent) + LevelsFrom(this) > kMaxBodyTreeLevels) {
            return false;
        }
        SetParent(parent);
        return true;
    }
    return false;
}
