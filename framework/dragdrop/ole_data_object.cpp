/*
 * Holds one flavour with a private copy of its bytes, and copies them out to a receiver's buffer
 * on request.
 */
#include "framework/dragdrop/ole_data_object.h"

#include <algorithm>
#include <cstring>
#include <new>

bool LOleDataObject::SetFlavorData(platform::FourCC flavour, const void* bytes, std::int32_t length)
{
    flavour_ = flavour;
    // The old block goes before the checks, so a refused call leaves no block behind.
    block_.clear();
    hasBlock_ = false;
    if (length < 0 || (bytes == nullptr && length > 0)) {
        return false;
    }
    try {
        block_.resize(static_cast<std::size_t>(length));
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (length > 0) {
        std::memcpy(block_.data(), bytes, block_.size());
    }
    // Also reached for length 0: an empty block still counts as stored data.
    hasBlock_ = true;
    return true;
}

platform::ErrorCode LOleDataObject::GetFlavorData(platform::FourCC flavour, void* buffer, std::int32_t& length) const
{
    if (flavour != flavour_) {
        return platform::kErrNoSuchFlavour;
    }
    if (buffer == nullptr && length > 0) {
        return platform::kErrBadParameter;
    }
    // With 10 bytes stored, a length of 4 copies 4, 16 copies 10, and a negative length copies
    // none.
    const std::size_t count = std::min(block_.size(), static_cast<std::size_t>(std::max<std::int32_t>(length, 0)));
    if (count > 0) {
        std::memcpy(buffer, block_.data(), count);
    }
    length = static_cast<std::int32_t>(count);
    return platform::kNoError;
}
