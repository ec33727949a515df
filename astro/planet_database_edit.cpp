#include <algorithm>

#include "astro/planet_database.h"
#include "astro/solar_body_factory.h"
#include "astro/solar_body_record.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"

// Changes of the record tree made by the orbit editor: new user objects
// and edited records put in the place of the database's.

std::vector<TSolarBodyRecord*> TPlanetDatabase::Roots() const
{
    std::vector<TSolarBodyRecord*> roots;
    if (root_ != nullptr) {
        roots.push_back(root_.get());
    }
    for (const auto& record : unlinked_) {
        roots.push_back(record.get());
    }
    return roots;
}

TSolarBodyRecord& TPlanetDatabase::AddUserCopy(TSolarBodyRecord& source)
{
    const std::vector<TSolarBodyRecord*> roots = Roots();
    std::unique_ptr<TSolarBodyRecord> copy = TSolarBodyRecord::MakeUserCopy(source, roots);
    TSolarBodyRecord& added = *copy;
    copy.release()->SetParent(&source);  // the parent owns it
    added.UpdateFromElements();
    return added;
}

TSolarBodyRecord& TPlanetDatabase::ReplaceRecord(TSolarBodyRecord& record,
                                                 std::unique_ptr<TSolarBodyRecord> replacement)
{
    if (replacement == nullptr || replacement->GetId() != record.GetId()) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    // Where the database keeps record: as the root, as a record left out of
    // the tree (owned by this list), or under a parent of either.
    const auto unlinked = std::find_if(unlinked_.begin(), unlinked_.end(),
                                       [&record](const auto& entry) { return entry.get() == &record; });
    bool held = &record == root_.get() || unlinked != unlinked_.end();
    for (TSolarBodyRecord* root : Roots()) {
        std::vector<TSolarBodyNode*> nodes;
        root->CollectSubtree(nodes);
        held = held || std::find(nodes.begin(), nodes.end(), &record) != nodes.end();
    }
    // A replacement under record would close a loop.
    for (const TSolarBodyNode* node = replacement.get(); node != nullptr; node = node->GetParent()) {
        held = held && node != &record;
    }
    if (!held) {
        platform::ThrowCode(platform::kCodeAssertion);
    }

    TSolarBodyRecord& taken = *replacement;
    try {
        TakeRecordInAllSkies(taken);
    } catch (...) {
        TakeRecordInAllSkies(record);  // no body may keep the replacement
        throw;
    }
    taken.TakePlaceOf(record);
    if (&record == root_.get()) {
        root_ = std::move(replacement);
    } else if (unlinked != unlinked_.end()) {
        *unlinked = std::move(replacement);
    } else {
        static_cast<void>(replacement.release());  // record's parent owns it now
        delete &record;
    }
    std::vector<TSolarBodyNode*> moved;
    taken.CollectSubtree(moved);
    for (TSolarBodyNode* node : moved) {
        static_cast<TSolarBodyRecord*>(node)->UpdateShadowLength();
    }
    return taken;
}
