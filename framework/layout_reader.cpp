/*
 * Turns a tagged big-endian layout stream into linked objects by recursive descent.
 * ReanimateResource holds the resource in place and passes a stream over it to ReadObjectStream,
 * which acts on one tag per turn: ReadObject builds an object, and a nested list is a call to
 * itself. Parents are not passed as arguments but travel through gDefaultSuperView and
 * gDefaultSuperCommander, which constructors change, so the order of items decides the nesting.
 */
#include "framework/layout_reader.h"

#include "framework/bounded_stream.h"
#include "framework/class_registry.h"
#include "framework/commander.h"
#include "framework/construction_context.h"
#include "framework/memory_stream.h"
#include "framework/resource_holder.h"
#include "framework/stream.h"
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

[[noreturn]] void ThrowBadLayout()
{
    platform::ThrowCode(static_cast<std::int32_t>(platform::kCodeAssertion));
}

// Reads a length field and checks that that many bytes follow it.
std::uint32_t ReadCheckedLength(LStream& stream)
{
    stream.CheckBytesLeft(sizeof(std::uint32_t));
    const std::uint32_t length = stream.ReadInt32();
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
        ThrowBadLayout();
    }
    const std::int32_t start = stream.GetMarker();
    // With the marker at 20 and a length of 10, the class id takes bytes 20 to 23, the data 24 to
    // 29, and end is 30. The length has been checked against the bytes left, so the cast and the
    // sum cannot overflow.
    const std::int32_t end = start + static_cast<std::int32_t>(length);
    const platform::FourCC classId = stream.ReadInt32();
    LBoundedStream record(stream, end);
    LRegistrable* object = CreateObjectByClassID(classOverride != nullptr ? *classOverride : classId, record);
    stream.SetMarker(end, platform::PositionMode::FromStart);
    return object;
}

} // namespace

LRegistrable* ReanimateResource(platform::FourCC type, std::int16_t id)
{
    const ResourceHolder resource(type, id, true, false);
    const platform::Handle handle = resource.Get();
    const platform::HandleState state = platform::GetHandleState(handle);
    // The stream works from the bare pointer *handle, which holds only while the block cannot
    // move. The saved state is put back on both ways out, so a handle that was already locked
    // stays locked.
    platform::LockHandle(handle);
    try {
        LMemoryStream stream(*handle, platform::HandleSize(handle));
        stream.ReadInt16();
        LRegistrable* root = ReadObjectStream(stream);
        platform::SetHandleState(handle, state);
        return root;
    } catch (...) {
        platform::SetHandleState(handle, state);
        throw;
    }
}

LRegistrable* ReadObjectStream(LStream& stream)
{
    // For a nested list these are the defaults left by the object built just before it, which is
    // how its objects find their parent.
    LView* const levelSuperView = gDefaultSuperView;
    LCommander* const levelSuperCommander = gDefaultSuperCommander;
    platform::FourCC classOverride = 0;
    bool overridden = false;
    LRegistrable* result = nullptr;
    for (;;) {
        LRegistrable* candidate = nullptr;
        const platform::FourCC tag = stream.ReadInt32();
        if (tag == kTagBeginSubs) {
            candidate = ReadObjectStream(stream);
        } else if (tag == kTagComment) {
            const std::uint32_t length = ReadCheckedLength(stream);
            stream.SetMarker(static_cast<std::int32_t>(length), platform::PositionMode::FromMark);
        } else if (tag == kTagSubclass) {
            classOverride = stream.ReadInt32();
            overridden = true;
        } else if (tag == kTagObject) {
            // A view built earlier in this list has made itself the default; without the reset its
            // next sibling would land inside it.
            gDefaultSuperView = levelSuperView;
            gDefaultSuperCommander = levelSuperCommander;
            candidate = ReadObject(stream, overridden ? &classOverride : nullptr);
            // An override serves one object only, but comments and user items in between do not
            // use it up.
            overridden = false;
        } else if (tag == kTagUser) {
            stream.ReadInt32();
        } else {
            return result;
        }
        if (result == nullptr) {
            result = candidate;
        }
    }
}
