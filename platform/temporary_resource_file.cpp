/*
 * Creates scratch resource files and tracks them until they are closed. Opening makes a scratch
 * file, replaces its content with an encoded empty resource image, opens it through the resource
 * manager and records the reference with the path. Closing finds that record by reference, and the
 * list's destructor unlinks the files still recorded.
 */
#include "platform/temporary_resource_file.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/file_locations.h"
#include "platform/file_replacement.h"
#include "platform/resource_image.h"
#include "platform/resource_manager.h"

namespace platform {

namespace {

struct TemporaryFile {
    FileRef ref = 0;
    std::filesystem::path path;
};

// The temporary files still open; the program's end removes them.
class TemporaryFiles {
public:
    TemporaryFiles() = default;
    TemporaryFiles(const TemporaryFiles&) = delete;
    TemporaryFiles& operator=(const TemporaryFiles&) = delete;
    ~TemporaryFiles()
    {
        for (const TemporaryFile& file : files) {
            ::unlink(file.path.c_str());
        }
    }

    std::vector<TemporaryFile> files;
};

TemporaryFiles& OpenTemporaryFiles()
{
    // Built on first use and destroyed at normal program exit; a crash skips that clean-up.
    static TemporaryFiles files;
    return files;
}

} // namespace

ErrorCode OpenTemporaryResourceFile(FileRef& ref)
{
    TemporaryFiles& open = OpenTemporaryFiles();
    FileSpec spec;
    if (const ErrorCode error = MakeScratchFile(spec, ".qtr"); error != kNoError) {
        return error;
    }
    std::vector<std::uint8_t> empty;
    // From here on a failure falls through to the unlink at the end, as the scratch file already
    // exists.
    ErrorCode error = EncodeResourceFile({}, empty);
    if (error == kNoError) {
        // The replacement keeps the scratch file's mode 0600.
        error = ReplaceFileWith(spec.path, empty.data(), static_cast<std::int64_t>(empty.size()));
    }
    if (error == kNoError) {
        const FileRef opened = OpenResourceFile(spec, static_cast<std::int8_t>(FilePermission::ReadWrite));
        // Only a reference above 0 means success, and only then is ref written.
        if (opened > 0) {
            open.files.push_back({opened, spec.path});
            ref = opened;
            return kNoError;
        }
        error = LastResourceError();
    }
    ::unlink(spec.path.c_str());
    return error;
}

void CloseTemporaryResourceFile(FileRef ref)
{
    std::vector<TemporaryFile>& files = OpenTemporaryFiles().files;
    const auto at = std::find_if(files.begin(), files.end(), [ref](const TemporaryFile& file) { return file.ref == ref; });
    // A reference not recorded here, or already closed, is ignored.
    if (at == files.end()) {
        return;
    }
    CloseResourceFile(ref);
    ::unlink(at->path.c_str());
    // Erased last, because the unlink still needs the record's path.
    files.erase(at);
}

} // namespace platform
