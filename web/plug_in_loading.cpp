/*
 * Finds the plug-in files in one data subfolder and turns each into a plug-in object while the
 * manager is being built. LoadLibraries walks the folder listing; OpenPlugInLibrary opens a file's
 * resources first and its library second, so a failure of the second step has to undo the first. A
 * file that cannot be opened is left out with a line on standard error, and the walk goes on.
 */
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/folder_listing.h"
#include "platform/resource_manager.h"
#include "skydata/datafolder/data_subfolder.h"
#include "web/dll_plug_in.h"
#include "web/plug_in_manager.h"
#include "web/resource_file_keeper.h"

namespace {

constexpr std::string_view kPlugInFileEnding = ".plug";

// A plug-in file: a regular file of the folder itself (never a link, which
// could lead out of the folder) whose own name ends in ".plug", lower case.
bool IsPlugInFileEntry(const platform::FolderEntry& entry)
{
    // The size must exceed the ending's five characters, so a file named just ".plug" is refused.
    return !entry.skipped && !entry.symbolicLink && entry.name.size() > kPlugInFileEnding.size() &&
           entry.name.ends_with(kPlugInFileEnding);
}

} // namespace

void TPlugInManager::LoadLibraries()
{
    std::filesystem::path folder;
    if (!FindDataSubfolder(kOptionsTextsList, kPlugInsFolderItem, false, folder)) {
        return;
    }
    std::vector<platform::FolderEntry> entries;
    if (platform::ListFolder(folder, entries) != platform::kNoError) {
        return;
    }
    const TResourceFileKeeper keeper;
    for (const platform::FolderEntry& entry : entries) {
        // Indices start at 1, so libraries get 1 to 48; one that opens but fails to initialise
        // still uses up its number.
        if (nextIndex_ >= kLibraryIndexLimit) {
            break;
        }
        if (!IsPlugInFileEntry(entry)) {
            continue;
        }
        if (std::unique_ptr<TPlugIn> plugIn = OpenPlugInLibrary(entry.spec.path, entry.name)) {
            AddPlugIn(std::move(plugIn));
        }
    }
}

std::unique_ptr<TPlugIn> TPlugInManager::OpenPlugInLibrary(const std::filesystem::path& path, const std::string& name)
{
    const platform::FileRef hostFile = platform::CurrentResourceFile();
    platform::FileSpec spec;
    platform::MakeFileSpec(path, spec);
    platform::FileRef resourceFile = platform::OpenResourceFile(spec, static_cast<std::int8_t>(platform::FilePermission::Read));
    if (resourceFile < 0) {
        const platform::ErrorCode error = platform::LastResourceError();
        // Having no resource file is acceptable and becomes 0 below; any other error drops the
        // plug-in.
        if (error != platform::kErrFileNotFound) {
            std::fprintf(stderr, "orvanta: plug-in %s left out: its resource file is damaged (error %d)\n",
                         name.c_str(), error);
            return nullptr;
        }
        resourceFile = 0;
    }
    if (hostFile > 0) {
        platform::UseResourceFile(hostFile);
    }
    platform::SharedLibrary library;
    std::string error;
    if (!library.Open(std::filesystem::absolute(path), error)) {
        std::fprintf(stderr, "orvanta: plug-in %s left out: %s\n", name.c_str(), error.c_str());
        // No plug-in object exists yet to hand the resource file to, so it is closed here; 0 means
        // none was opened.
        if (resourceFile > 0) {
            platform::CloseResourceFile(resourceFile);
        }
        return nullptr;
    }
    return std::make_unique<TDllPlugIn>(name, std::move(library), resourceFile);
}
