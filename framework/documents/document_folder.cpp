/*
 * Remembers one folder for the whole process and offers it as the place where document dialogs
 * start.
 */
#include "framework/documents/document_folder.h"

#include "platform/file_locations.h"

namespace {

std::filesystem::path& LastDocumentFolder()
{
    static std::filesystem::path folder;
    return folder;
}

} // namespace

std::filesystem::path DocumentFolder()
{
    const std::filesystem::path& last = LastDocumentFolder();
    return last.empty() ? platform::HomeFolder() : last;
}

void NoteDocumentFile(const std::filesystem::path& file)
{
    const std::filesystem::path folder = file.parent_path();
    // A bare name such as plan.ovf has no parent path; the folder noted before is then kept.
    if (!folder.empty()) {
        LastDocumentFolder() = folder;
    }
}

void ForgetDocumentFolderForTesting()
{
    LastDocumentFolder().clear();
}
