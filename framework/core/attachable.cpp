/*
 * Keeps a host's ordered attachment list in step with the host pointer inside each attachment.
 * Ownership is a separate mark, which decides whether RemoveAllAttachments deletes an attachment
 * or only unlinks it. Both walks use an LArrayIterator, so an attachment may leave the list while
 * it is being visited.
 */
#include "framework/core/attachable.h"

#include "framework/core/array_iterator.h"
#include "framework/core/attachment.h"
#include "framework/core/pointer_array.h"

LAttachable::~LAttachable()
{
    RemoveAllAttachments();
}

void LAttachable::AddAttachment(LAttachment* attachment, LAttachment* before, bool owns)
{
    if (attachment == nullptr) {
        return;
    }
    // Leaving comes before the look-up of `before`, because a move within this same host shifts
    // the item numbers.
    if (attachment->host_ != nullptr) {
        attachment->host_->RemoveAttachment(attachment);
    }
    if (attachments_ == nullptr) {
        attachments_ = new LPointerArray;
    }
    std::int32_t index = before == nullptr ? 0 : attachments_->IndexOf(&before);
    if (index == 0) {
        index = kArrayIndexLast;
    }
    attachments_->InsertAt(1, index, &attachment);
    attachment->host_ = this;
    if (owns) {
        attachment->SetOwnerHost(this);
    }
}

void LAttachable::RemoveAttachment(LAttachment* attachment)
{
    if (attachment == nullptr || attachment->host_ != this) {
        return;
    }
    attachments_->RemoveItem(&attachment);
    attachment->host_ = nullptr;
    if (attachment->GetOwnerHost() == this) {
        attachment->SetOwnerHost(nullptr);
    }
}

void LAttachable::RemoveAllAttachments()
{
    if (attachments_ == nullptr) {
        return;
    }
    LArrayIterator iterator(*attachments_);
    LAttachment* attachment = nullptr;
    while (iterator.Next(&attachment)) {
        if (attachment->GetOwnerHost() == this) {
            // The attachment's destructor calls RemoveAttachment on this host, so the list shrinks
            // here and the iterator carries on with the item that follows.
            delete attachment;
        } else {
            attachment->host_ = nullptr;
        }
    }
    delete attachments_;
    attachments_ = nullptr;
}

bool LAttachable::ExecuteAttachments(std::int32_t message, void* param)
{
    if (attachments_ == nullptr) {
        return true;
    }
    bool executeHost = true;
    LArrayIterator iterator(*attachments_);
    LAttachment* attachment = nullptr;
    while (iterator.Next(&attachment)) {
        // Execute stands left of && so that it runs whatever the earlier answers were.
        executeHost = attachment->Execute(message, param) && executeHost;
    }
    return executeHost;
}
