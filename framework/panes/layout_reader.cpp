#include "framework/panes/layout_reader.h"

#include "framework/core/attachment.h"
#include "framework/io/bounded_stream.h"
#include "framework/core/class_registry.h"
#include "framework/commands/commander.h"
#include "framework/panes/construction_context.h"
#include "framework/io/memory_stream.h"
#include "framework/panes/pane.h"
#include "framework/controls/radio_group.h"
#include "framework/io/resource_holder.h"
#include "framework/io/stream.h"
#include "platform/code_exception.h"
#include "platform/memory.h"

namespace {

using platform::MakeFourCC;

constexpr platform::FourCC kTagObject = MakeFourCC("objd");
constexpr platform::FourCC kTagBeginSubs = MakeFourCC("begs");
constexpr platform::FourCC kTagSubclass = MakeFourCC("dopl");
constexpr platform::FourCC kTagComment = MakeFourCC("comm");
constexpr platform::FourCC kTagUser = MakeFourCC("user");

// The bytes of the class id, which every object's length counts.
constexpr std::uint32_t kClassIdSize = 4;
// How many 'begs' lists may lie inside one another; the program's layouts
// nest far less, and the reader recurses once per level.
constexpr int kDeepestNesting = 64;

// Reads a tag's 32-bit operand; one cut short throws the stream-data error.
std::uint32_t ReadCheckedWord(LStream& stream)
{
    stream.CheckBytesLeft(sizeof(std::uint32_t));
    return stream.ReadInt32();
}

// Reads a length field and checks that that many bytes follow it.
std::uint32_t ReadCheckedLength(LStream& stream)
{
    const std::uint32_t length = ReadCheckedWord(stream);
    stream.CheckBytesLeft(length);
    return length;
}

// Creates one object from its 'objd' item (after the tag). The creator sees
// the stream only up to the object's end, and reading goes on after the
// object whatever the creator read.
LRegistrable* ReadObject(LStream& stream, const platform::FourCC* classOverride)
{
    const std::uint32_t length = ReadCheckedLength(stream);
    if (length < kClassIdSize) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    const std::int32_t start = stream.GetMarker();
    const std::int32_t end = start + static_cast<std::int32_t>(length);
    const platform::FourCC classId = stream.ReadInt32();
    LBoundedStream record(stream, end);
    LRegistrable* object = CreateObjectByClassID(classOverride != nullptr ? *classOverride : classId, record);
    stream.SetMarker(end, platform::PositionMode::FromStart);
    return object;
}

// Whether an object after a layout's first is owned by nobody: a pane, a
// commander or an attachment that went into no view, under no commander and
// onto no host, or a radio group that found no control (a group deletes
// itself with its last control).
bool OwnedByNobody(LRegistrable& object)
{
    if (const auto* group = dynamic_cast<LRadioGroup*>(&object)) {
        return group->GetCurrentRadio() == nullptr;
    }
    const auto* pane = dynamic_cast<LPane*>(&object);
    const auto* commander = dynamic_cast<LCommander*>(&object);
    const auto* attachment = dynamic_cast<LAttachment*>(&object);
    const bool owned = (pane != nullptr && pane->GetSuperView() != nullptr)
        || (commander != nullptr && commander->GetSuperCommander() != nullptr)
        || (attachment != nullptr && attachment->GetOwnerHost() != nullptr);
    return !owned && (pane != nullptr || commander != nullptr || attachment != nullptr);
}

void ReadObjectList(LStream& stream, LRegistrable*& root, int depth);

} // namespace

LRegistrable* ReanimateResource(platform::FourCC type, std::int16_t id)
{
    LRegistrable* root = nullptr;
    ReanimateResourceInto(type, id, root);
    return root;
}

void ReanimateResourceInto(platform::FourCC type, std::int16_t id, LRegistrable*& root)
{
    root = nullptr;
    const ResourceHolder resource(type, id, true, false);
    const platform::Handle handle = resource.Get();
    const platform::HandleState state = platform::GetHandleState(handle);
    platform::LockHandle(handle);
    try {
        LMemoryStream stream(*handle, platform::HandleSize(handle));
        stream.ReadInt16();
        ReadObjectList(stream, root, 0);
        platform::SetHandleState(handle, state);
    } catch (...) {
        platform::SetHandleState(handle, state);
        throw;
    }
}

LRegistrable* ReadObjectStream(LStream& stream)
{
    LRegistrable* result = nullptr;
    ReadObjectList(stream, result, 0);
    return result;
}

namespace {

// Reads one object list, depth lists down from the top; root takes the first
// object created anywhere in the layout as soon as it exists. A later object
// that nobody owns is deleted and refused, and so is a list nested too deep.
void ReadObjectList(LStream& stream, LRegistrable*& root, int depth)
{
    LView* const levelSuperView = gDefaultSuperView;
    LCommander* const levelSuperCommander = gDefaultSuperCommander;
    platform::FourCC classOverride = 0;
    bool overridden = false;
    for (;;) {
        // The end of the data, like an unknown tag, ends the list.
        if (stream.BytesLeft() < static_cast<std::int32_t>(sizeof(platform::FourCC))) {
            return;
        }
        const platform::FourCC tag = stream.ReadInt32();
        if (tag == kTagBeginSubs) {
            if (depth == kDeepestNesting) {
                platform::ThrowCode(platform::kCodeAssertion);
            }
            ReadObjectList(stream, root, depth + 1);
        } else if (tag == kTagComment) {
            const std::uint32_t length = ReadCheckedLength(stream);
            stream.SetMarker(static_cast<std::int32_t>(length), platform::PositionMode::FromMark);
        } else if (tag == kTagSubclass) {
            classOverride = ReadCheckedWord(stream);
            overridden = true;
        } else if (tag == kTagObject) {
            gDefaultSuperView = levelSuperView;
            gDefaultSuperCommander = levelSuperCommander;
            LRegistrable* object = ReadObject(stream, overridden ? &classOverride : nullptr);
            overridden = false;
            if (root == nullptr) {
                root = object;
            } else if (object != nullptr && OwnedByNobody(*object)) {
                delete object;
                platform::ThrowCode(platform::kCodeAssertion);
            }
        } else if (tag == kTagUser) {
            ReadCheckedWord(stream);
        } else {
            return;
        }
    }
}

} // namespace
