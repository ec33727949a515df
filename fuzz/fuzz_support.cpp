/*
 * Gives a fuzzing process its own scratch folder and Qt environment, and turns input bytes into
 * plain files or open resource files there. All paths hang on one folder object, made on first use
 * and removed at normal exit. Initialise must run before anything reads the environment variables
 * it sets.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "framework/ports/toolbox_state.h"
#include "platform/file_spec.h"
#include "platform/resource_manager.h"

namespace fuzz {

namespace {

namespace fs = std::filesystem;

// The process's scratch folder, removed when the process ends.
class ScratchFolder {
public:
    // The process id keeps harnesses running side by side out of each other's files.
    ScratchFolder() : path_(fs::temp_directory_path() / ("orvanta-fuzz-" + std::to_string(::getpid())))
    {
        // An earlier process with the same id may have left its folder behind, for instance after
        // an abort, which runs no destructors.
        fs::remove_all(path_);
        for (const char* sub : {"config", "cache", "runtime", "files"}) {
            fs::create_directories(path_ / sub);
        }
        // The XDG rules require a runtime folder that only its owner can access.
        fs::permissions(path_ / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    }
    ~ScratchFolder()
    {
        // The overload with an error code does not throw on a failed removal, which would end the
        // process from inside a destructor.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

const ScratchFolder& Scratch()
{
    static const ScratchFolder folder;
    return folder;
}

} // namespace

int Initialise()
{
    const fs::path& root = Scratch().Path();
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);
    gToolboxActive = true;
    return 0;
}

fs::path ScratchPath(const std::string& name)
{
    return Scratch().Path() / "files" / name;
}

fs::path WriteScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size)
{
    const fs::path path = ScratchPath(name);
    // The stream closes as the function returns, so the caller can open the path at once and find
    // all the bytes.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

fs::path ResourceSchemaPath()
{
    return ORVANTA_RESCOMP_SCHEMA;
}

ScratchResourceFile::ScratchResourceFile(const std::vector<platform::ResourceEntry>& entries)
{
    std::vector<std::uint8_t> bytes;
    if (platform::EncodeResourceFile(entries, bytes) != platform::kNoError) {
        // Leaves ref_ at 0, so IsOpen answers false and the destructor closes nothing.
        return;
    }
    platform::FileSpec spec;
    // The name is fixed, so a second object made while one is alive would overwrite the first
    // one's file.
    spec.path = WriteScratchFile("Scratch.qtr", bytes.data(), bytes.size());
    ref_ = platform::OpenResourceFile(spec, 1);
}

ScratchResourceFile::~ScratchResourceFile()
{
    if (ref_ > 0) {
        platform::CloseResourceFile(ref_);
    }
}

platform::ResourceEntry Resource(platform::FourCC type, std::int16_t id, const std::uint8_t* data, std::size_t size)
{
    platform::ResourceEntry entry;
    entry.type = type;
    entry.id = id;
    // The entry keeps its own copy, so the caller's bytes need not outlive the call.
    entry.data.assign(data, data + size);
    return entry;
}

} // namespace fuzz
