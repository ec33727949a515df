#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "astro/solar_body_node.h"
#include "framework/io/handle_stream.h"

namespace {

// Sun (1) with Earth (4, Moon 5 under it) and Mars (6).
struct SmallTree {
    TSolarBodyNode* sun = new TSolarBodyNode(1, 0, 0);
    TSolarBodyNode* earth = new TSolarBodyNode(4, 1, 0);
    TSolarBodyNode* moon = new TSolarBodyNode(5, 4, 0);
    TSolarBodyNode* mars = new TSolarBodyNode(6, 1, 0);

    SmallTree()
    {
        earth->SetParent(sun);
        moon->SetParent(earth);
        mars->SetParent(sun);
    }
    ~SmallTree() { delete sun; }
};

std::vector<int> Ids(const std::vector<TSolarBodyNode*>& nodes)
{
    std::vector<int> ids;
    for (const TSolarBodyNode* node : nodes) {
        ids.push_back(node->GetId());
    }
    return ids;
}

std::vector<int> SubtreeIds(TSolarBodyNode& node)
{
    std::vector<TSolarBodyNode*> nodes;
    node.CollectSubtree(nodes);
    return Ids(nodes);
}

TEST(SolarBodyNode, FindsCollectsAndMovesBetweenParents)
{
    SmallTree tree;
    EXPECT_EQ(SubtreeIds(*tree.sun), (std::vector<int>{1, 4, 5, 6}));
    std::vector<TSolarBodyNode*> children;
    tree.sun->CollectChildren(children);
    EXPECT_EQ(Ids(children), (std::vector<int>{4, 6}));
    EXPECT_EQ(tree.sun->FindById(5), tree.moon);
    EXPECT_EQ(tree.sun->FindById(99), nullptr);

    tree.moon->SetParent(tree.mars);
    EXPECT_EQ(tree.earth->GetChildCount(), 0);
    EXPECT_EQ(tree.moon->GetParent(), tree.mars);
    EXPECT_EQ(SubtreeIds(*tree.sun), (std::vector<int>{1, 4, 6, 5}));
}

TEST(SolarBodyNode, AttachToParentInFindsTheParentOrDetaches)
{
    SmallTree tree;
    auto* comet = new TSolarBodyNode(2000, 6, 0);
    EXPECT_TRUE(comet->AttachToParentIn({tree.sun}));
    EXPECT_EQ(comet->GetParent(), tree.mars);

    // A parent that no tree holds: detached, and still true.
    comet->SetIds(2000, 77);
    EXPECT_TRUE(comet->AttachToParentIn({tree.sun}));
    EXPECT_EQ(comet->GetParent(), nullptr);
    EXPECT_EQ(tree.mars->GetChildCount(), 0);

    // Parent id 0: a root, and false.
    comet->SetIds(2000, 0);
    EXPECT_FALSE(comet->AttachToParentIn({tree.sun}));
    delete comet;
}

// The list form finds the parent in the subtrees of the list's nodes and
// says whether it did; a missing parent leaves the node as it was.
TEST(SolarBodyNode, AttachToParentInListReportsWhetherTheParentWasFound)
{
    SmallTree tree;
    auto* moon = new TSolarBodyNode(301, 6, 0);
    EXPECT_TRUE(moon->AttachToParentInList({tree.earth, tree.sun}));
    EXPECT_EQ(moon->GetParent(), tree.mars);

    moon->SetIds(301, 77);
    EXPECT_FALSE(moon->AttachToParentInList({tree.sun}));
    EXPECT_EQ(moon->GetParent(), tree.mars);

    moon->SetIds(301, 0);
    EXPECT_FALSE(moon->AttachToParentInList({tree.sun}));
    EXPECT_EQ(moon->GetParent(), nullptr);
    EXPECT_EQ(tree.mars->GetChildCount(), 0);
    delete moon;
}

// The root is the last node whose parent id is 0: an orphan read after the
// Sun (a user record whose parent is missing) must not take its place.
TEST(SolarBodyNode, BuildBodyTreeKeepsTheSunAsRootWhenAnOrphanComesLast)
{
    TSolarBodyNode sun(1, 0, 0);
    TSolarBodyNode earth(4, 1, 0);
    TSolarBodyNode moon(5, 4, 0);
    TSolarBodyNode orphan(1200, 999, 0);
    EXPECT_EQ(BuildBodyTree({&moon, &sun, &earth, &orphan}), &sun);
    EXPECT_EQ(SubtreeIds(sun), (std::vector<int>{1, 4, 5}));
    EXPECT_EQ(orphan.GetParent(), nullptr);
    EXPECT_EQ(BuildBodyTree({&orphan}), nullptr);
    for (TSolarBodyNode* node : {&moon, &earth}) {
        node->SetParent(nullptr);  // each is deleted on its own here
    }
}

// Parent ids that form a loop (a node its own parent, two nodes each the
// other's) leave the node that would close it detached.
TEST(SolarBodyNode, LinkingByParentNeverClosesALoop)
{
    TSolarBodyNode sun(1, 0, 0);
    TSolarBodyNode itself(7, 7, 0);
    TSolarBodyNode first(8, 9, 0);
    TSolarBodyNode second(9, 8, 0);
    TSolarBodyNode moon(10, 8, 0);
    const std::vector<TSolarBodyNode*> nodes{&sun, &itself, &first, &second, &moon};
    EXPECT_EQ(BuildBodyTree(nodes), &sun);
    EXPECT_EQ(itself.GetParent(), nullptr);
    EXPECT_EQ(itself.GetChildCount(), 0);
    EXPECT_EQ(first.GetParent(), &second);
    EXPECT_EQ(second.GetParent(), nullptr);
    EXPECT_EQ(moon.GetParent(), &first);
    EXPECT_EQ(SubtreeIds(second), (std::vector<int>{9, 8, 10}));
    for (TSolarBodyNode* node : {&moon, &first}) {
        node->SetParent(nullptr);  // each is deleted on its own here
    }
}

// A chain of 40 bodies, each the parent of the next, listed deepest first:
// bodies 10 to 40 link into 31 levels below body 9, which then stays apart,
// since under body 8 its line would make 40 levels.
TEST(SolarBodyNode, LinkingByParentKeepsTreesWithin32Levels)
{
    std::vector<std::unique_ptr<TSolarBodyNode>> chain;
    for (std::int32_t id = 1; id <= 40; ++id) {
        chain.push_back(std::make_unique<TSolarBodyNode>(id, id - 1, 0));
    }
    std::vector<TSolarBodyNode*> nodes;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        nodes.push_back(it->get());
    }
    EXPECT_EQ(BuildBodyTree(nodes), chain[0].get());
    int deepest = 0;
    for (const auto& node : chain) {
        int levels = 0;
        for (const TSolarBodyNode* at = node.get(); at != nullptr; at = at->GetParent()) {
            ++levels;
        }
        deepest = std::max(deepest, levels);
    }
    EXPECT_EQ(deepest, 32);
    EXPECT_EQ(chain[8]->GetParent(), nullptr);
    EXPECT_EQ(chain[9]->GetParent(), chain[8].get());
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        (*it)->SetParent(nullptr);  // each is deleted on its own here
    }
}

TEST(SolarBodyNode, MergeChildrenReplacesTheChildOfTheSameId)
{
    SmallTree tree;
    auto* newEarth = new TSolarBodyNode(4, 1, 7);
    tree.sun->MergeChildren(newEarth);
    EXPECT_EQ(tree.sun->FindById(4), newEarth);
    EXPECT_EQ(tree.moon->GetParent(), newEarth);
    EXPECT_EQ(SubtreeIds(*tree.sun), (std::vector<int>{1, 6, 4, 5}));

    // No child with the id: nothing changes.
    TSolarBodyNode stranger(42, 1, 0);
    tree.sun->MergeChildren(&stranger);
    EXPECT_EQ(SubtreeIds(*tree.sun), (std::vector<int>{1, 6, 4, 5}));
}

TEST(SolarBodyNode, StreamHoldsIdAndParentId)
{
    LHandleStream stream;
    TSolarBodyNode(5, 4, 9).WriteTo(stream);
    stream.SetMarker(0, platform::PositionMode::FromStart);
    const TSolarBodyNode read(stream);
    EXPECT_EQ(read.GetId(), 5);
    EXPECT_EQ(read.GetParentId(), 4);
    EXPECT_EQ(stream.GetLength(), 8);
}

} // namespace
