#pragma once

#include <utility>

namespace platform {

// Owns one handle of a kind that is made and disposed by hand (regions,
// pictures, icons...): the handle is disposed when the owner goes, whatever
// is thrown meanwhile. A null handle is allowed and disposes nothing.
template <typename Handle, void (*Dispose)(Handle)>
class HandleOwner {
public:
    explicit HandleOwner(Handle handle = nullptr) noexcept : handle_(handle) {}
    ~HandleOwner() { Reset(); }
    HandleOwner(const HandleOwner&) = delete;
    HandleOwner& operator=(const HandleOwner&) = delete;
    HandleOwner(HandleOwner&& other) noexcept : handle_(other.Release()) {}
    HandleOwner& operator=(HandleOwner&& other) noexcept
    {
        if (this != &other) {
            Reset(other.Release());
        }
        return *this;
    }

    Handle Get() const noexcept { return handle_; }
    // Gives the handle up to the caller, who disposes of it.
    Handle Release() noexcept { return std::exchange(handle_, nullptr); }
    // Disposes of the handle held and takes another.
    void Reset(Handle handle = nullptr) noexcept
    {
        const Handle old = std::exchange(handle_, handle);
        if (old != nullptr) {
            Dispose(old);
        }
    }

private:
    Handle handle_;
};

} // namespace platform
