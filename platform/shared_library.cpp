/*
 * Wraps one dlopen handle owned by a single object. Moves hand it over and leave the source null;
 * reopening, move assignment and destruction all release the old handle through Close.
 */
#include "platform/shared_library.h"

#include <dlfcn.h>

#include <utility>

namespace platform {

SharedLibrary::~SharedLibrary()
{
    Close();
}

SharedLibrary::SharedLibrary(SharedLibrary&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

SharedLibrary& SharedLibrary::operator=(SharedLibrary&& other) noexcept
{
    // Without this test a self-move would close the library it is meant to keep.
    if (this != &other) {
        Close();
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

bool SharedLibrary::Open(const std::filesystem::path& path, std::string& error)
{
    // The earlier library goes first, so a failed Open leaves none loaded.
    Close();
    if (!path.is_absolute()) {
        error = "not an absolute path: " + path.string();
        return false;
    }
    handle_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* text = ::dlerror();
        error = text != nullptr ? text : "the library could not be loaded";
        return false;
    }
    return true;
}

void* SharedLibrary::Symbol(const char* name) const
{
    if (handle_ == nullptr) {
        return nullptr;
    }
    return ::dlsym(handle_, name);
}

void SharedLibrary::Close()
{
    if (handle_ != nullptr) {
        ::dlclose(std::exchange(handle_, nullptr));
    }
}

} // namespace platform
