/*
 * Fills Pascal strings from resources, taking either one entry of a string list or a whole string
 * resource whose first byte is its length. The index chooses between them: 1 and above picks a
 * list entry, while 0 or less makes listId the id of a single string resource.
 */
#include <algorithm>
#include <string>

#include "framework/core/pascal_string.h"
#include "platform/memory.h"
#include "platform/resource_manager.h"

LPascalString255::LPascalString255(std::int16_t listId, std::int16_t index)
    : LPascalString255()
{
    AssignFromResource(listId, index);
}

LPascalString& LPascalString::AssignFromResource(std::int16_t listId, std::int16_t index)
{
    return index > 0 ? AssignIndexedString(listId, index) : AssignStringResource(listId);
}

LPascalString& LPascalString::AssignIndexedString(std::int16_t listId, std::int16_t index)
{
    const std::string text = platform::IndexedString(listId, index);
    return Assign(text.data(), static_cast<std::int32_t>(text.size()));
}

LPascalString& LPascalString::AssignStringResource(std::int16_t resourceId)
{
    const platform::Handle handle = platform::LookUpResource(platform::MakeFourCC("STR "), resourceId);
    const std::int32_t size = handle != nullptr ? platform::HandleSize(handle) : 0;
    if (size < 1) {
        return Assign(nullptr, 0);
    }
    // A length byte that claims more than the resource holds gives the bytes
    // it has.
    const auto* bytes = reinterpret_cast<const unsigned char*>(*handle);
    // The length byte itself is not text, hence size - 1: a length byte of 20 in a 6-byte resource
    // gives 5 characters.
    const std::int32_t length = std::min<std::int32_t>(bytes[0], size - 1);
    return Assign(bytes + 1, length);
}
