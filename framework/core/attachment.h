#pragma once

#include <cstdint>

class LAttachable;

// Messages hosts send to their attachments (besides command numbers, which
// commanders send with the command's parameter).
constexpr std::int32_t kMsgAttachDraw = 811;           // a pane's frame rectangle
constexpr std::int32_t kMsgAttachClick = 812;          // the mouse-down record
constexpr std::int32_t kMsgAttachAdjustCursor = 813;   // the event record
constexpr std::int32_t kMsgAttachKeyPress = 814;       // the key event record
constexpr std::int32_t kMsgAttachCommandStatus = 815;  // SCommandStatus
constexpr std::int32_t kMsgAttachPostAction = 816;     // the action

// The message of an attachment that sees every message of its host.
constexpr std::int32_t kMsgAttachAnyMessage = -2;

// Sees one message of its host (or all of them) before the host handles it.
// An attachment always knows the host it is attached to: deleting it takes
// it out of that host's list, whoever owns it, and a host that goes first
// unlinks it.
class LAttachment {
public:
    explicit LAttachment(std::int32_t message = kMsgAttachAnyMessage, bool executeHost = true);
    LAttachment(const LAttachment&) = delete;
    LAttachment& operator=(const LAttachment&) = delete;
    virtual ~LAttachment();

    virtual void SetExecuteHost(bool executeHost) { executeHost_ = executeHost; }
    virtual void SetOwnerHost(LAttachable* owner) { ownerHost_ = owner; }
    // For its message (or any, with kMsgAttachAnyMessage) runs ExecuteSelf
    // and answers the executes-host flag as ExecuteSelf left it; answers true
    // for every other message.
    virtual bool Execute(std::int32_t message, void* param);

    LAttachable* GetOwnerHost() const { return ownerHost_; }
    LAttachable* GetHost() const { return host_; }

protected:
    virtual void ExecuteSelf(std::int32_t message, void* param);

private:
    friend class LAttachable;

    LAttachable* ownerHost_ = nullptr;
    LAttachable* host_ = nullptr;
    std::int32_t message_;
    bool executeHost_;
};
