#pragma once

#include <filesystem>
#include <string>

namespace platform {

// A shared library loaded by its absolute path, its symbols resolved at once
// and kept to itself (no other library binds to them). Loading runs the
// library's own start-up code. Closed with the object.
class SharedLibrary {
public:
    SharedLibrary() = default;
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;
    SharedLibrary(SharedLibrary&& other) noexcept;
    SharedLibrary& operator=(SharedLibrary&& other) noexcept;

    // Loads the library; false with the loader's text in error when it is
    // refused (or the path is not absolute).
    bool Open(const std::filesystem::path& path, std::string& error);
    // The address of the exported symbol; null when the library has none or
    // none is loaded.
    void* Symbol(const char* name) const;
    // Closes the library; its code and data are gone afterwards.
    void Close();
    bool IsOpen() const { return handle_ != nullptr; }

private:
    void* handle_ = nullptr;
};

} // namespace platform
