/*
 * Gives a test a folder of its own on disk, with helpers to write files into it and read them
 * back; the folder's life is tied to the object's.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include <unistd.h>

// A fresh folder under the test run's cache folder, removed with everything
// in it when the object goes.
class ScratchFolder {
public:
    ScratchFolder()
    {
        const char* cache = std::getenv("XDG_CACHE_HOME");
        std::string pattern = (std::filesystem::path(cache != nullptr ? cache : "/tmp") / "files-XXXXXX").string();
        // mkdtemp replaces the X's in place, so the pattern has to be a writable string. It
        // doesn't create the parent folder.
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a scratch folder");
        }
        path_ = pattern;
    }
    // A copy would remove the same folder a second time, or while the other object still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder()
    {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

    // Writes a file (and the folders on its way) holding the bytes.
    std::filesystem::path Write(std::string_view name, std::string_view bytes = "") const
    {
        const std::filesystem::path file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file;
    }

private:
    std::filesystem::path path_;
};

inline std::string ReadWholeFile(const std::filesystem::path& file)
{
    // A file that can't be opened reads as an empty string.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
