/*
 * Gives tests a throwaway directory tree and helpers that read or write a whole file.
 * ScratchFolder makes its folder on construction and hands out paths beneath it, which lead to
 * something only while the object lives. WriteWholeFile and ReadWholeFile take any path and do not
 * report a failure.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <cstdlib>

#include "platform/scratch_folder.h"

// A fresh folder under the test run's private cache folder (or under base),
// removed with everything in it when the object goes.
class ScratchFolder {
public:
    ScratchFolder() : ScratchFolder(CacheFolder()) {}
    explicit ScratchFolder(const std::filesystem::path& base)
    {
        std::filesystem::create_directories(base);
        path_ = platform::MakeScratchFolderIn(base, "files-");
        // Throwing here means that no object ever exists with an empty path_.
        if (path_.empty()) {
            throw std::runtime_error("cannot make a scratch folder");
        }
    }
    // A copy's destructor would remove the folder that the original still uses.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder()
    {
        // With an error code, a failed removal does not throw out of the destructor, which would
        // end the program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

    // Writes a file (and the folders on its way) holding the bytes.
    std::filesystem::path Write(std::string_view name, std::string_view bytes = "") const
    {
        // Joining an absolute name would drop path_, so the name must be relative to land in this
        // folder.
        const std::filesystem::path file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file;
    }

private:
    static std::filesystem::path CacheFolder()
    {
        // The main in test_main.cpp points this variable into the run's own folder; where it is
        // unset, the system's temporary folder serves.
        const char* cache = std::getenv("XDG_CACHE_HOME");
        return cache != nullptr ? cache : std::filesystem::temp_directory_path();
    }

    std::filesystem::path path_;
};

inline void WriteWholeFile(const std::filesystem::path& path, const std::string& bytes)
{
    // Old contents are replaced, but the parent folder must already exist, unlike with
    // ScratchFolder::Write.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadWholeFile(const std::filesystem::path& path)
{
    // A file that cannot be opened gives an empty string, just as an empty file does.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
