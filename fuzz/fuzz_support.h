#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_access.h"
#include "platform/resource_image.h"

// What the harnesses of fuzz/ share. Each harness file defines
//   extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::Initialise(); }
// and LLVMFuzzerTestOneInput, which must leave nothing behind: every object it
// makes is deleted and every file it opens is closed, so that a leak is a
// finding.
namespace fuzz {

// Prepares the process once: Qt's offscreen platform, configuration, cache
// and runtime folders of its own (removed when it ends) and the toolbox marked
// running. Answers 0.
int Initialise();

// A path in this process's scratch folder.
std::filesystem::path ScratchPath(const std::string& name);

// Writes bytes to a scratch file of that name (replacing it) and answers its
// path.
std::filesystem::path WriteScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size);

// The resource compiler's record tables of the program.
std::filesystem::path ResourceSchemaPath();

// A resource file holding the entries, open as the current file while the
// object lives (plainly written: no atomic replacement per input).
class ScratchResourceFile {
public:
    explicit ScratchResourceFile(const std::vector<platform::ResourceEntry>& entries);
    ~ScratchResourceFile();
    ScratchResourceFile(const ScratchResourceFile&) = delete;
    ScratchResourceFile& operator=(const ScratchResourceFile&) = delete;

    bool IsOpen() const { return ref_ > 0; }

private:
    platform::FileRef ref_ = 0;
};

// One resource of that type and id holding the bytes.
platform::ResourceEntry Resource(platform::FourCC type, std::int16_t id, const std::uint8_t* data, std::size_t size);

} // namespace fuzz
