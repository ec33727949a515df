/*
 * Ties the release of a resource to an object's lifetime: the constructor looks it up and the
 * destructor gives it back.
 */
#include "framework/io/resource_holder.h"

#include "platform/code_exception.h"
#include "platform/resource_manager.h"

ResourceHolder::ResourceHolder(platform::FourCC type, std::int16_t id, bool throwOnFailure, bool currentFileOnly)
    : handle_(currentFileOnly ? platform::LookUpResourceInCurrentFile(type, id) : platform::LookUpResource(type, id))
{
    if (handle_ == nullptr && throwOnFailure) {
        const platform::ErrorCode error = platform::LastResourceError();
        // A lookup can give null with no error recorded; the not-found code then makes sure that a
        // real error is thrown.
        platform::ThrowCode(error != platform::kNoError ? error : platform::kErrResourceNotFound);
    }
}

ResourceHolder::~ResourceHolder()
{
    if (handle_ != nullptr) {
        platform::ReleaseResource(handle_);
    }
}
