#pragma once

#include <cstdint>

class LAttachment;
class LPointerArray;

// The part of a pane, commander or dispatcher that carries attachments:
// objects that see selected events of their host before the host handles
// them, and decide whether the host's own handling still runs. Carried as a
// virtual base.
class LAttachable {
public:
    LAttachable() = default;
    LAttachable(const LAttachable&) = delete;
    LAttachable& operator=(const LAttachable&) = delete;
    // Deletes the attachments it owns and unlinks the others.
    virtual ~LAttachable();

    // Inserts the attachment just before `before` when that is in the list,
    // otherwise appends it; with owns, this host deletes it when it goes.
    // An attachment attached elsewhere leaves that host first, so it is
    // never in two lists.
    virtual void AddAttachment(LAttachment* attachment, LAttachment* before = nullptr, bool owns = true);
    // Takes it out of the list; it is no longer owned by this host.
    virtual void RemoveAttachment(LAttachment* attachment);
    // Deletes every attachment this host owns, unlinks the rest (their
    // creators still own them) and drops the list.
    virtual void RemoveAllAttachments();
    // Runs every attachment in list order, even after one has answered
    // false, and answers whether all let the host act; true without any.
    // An attachment removed during the walk before its turn is not run.
    virtual bool ExecuteAttachments(std::int32_t message, void* param);

    // Null until the first attachment is added.
    const LPointerArray* GetAttachments() const { return attachments_; }

private:
    LPointerArray* attachments_ = nullptr;
};
