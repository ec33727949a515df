/*
 * Passes a host's message on to ExecuteSelf when it is the wanted one, and unlinks a dying
 * attachment from its host.
 */
#include "framework/core/attachment.h"

#include "framework/core/attachable.h"

LAttachment::LAttachment(std::int32_t message, bool executeHost) : message_(message), executeHost_(executeHost)
{
}

LAttachment::~LAttachment()
{
    if (host_ != nullptr) {
        host_->RemoveAttachment(this);
    }
}

bool LAttachment::Execute(std::int32_t message, void* param)
{
    if (message != message_ && message_ != kMsgAttachAnyMessage) {
        // True leaves the host's combined answer unchanged.
        return true;
    }
    ExecuteSelf(message, param);
    return executeHost_;
}

void LAttachment::ExecuteSelf(std::int32_t, void*)
{
}
