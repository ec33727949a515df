#include "astro/scratch_picture_file.h"

#include "astro/solar_body_record.h"
#include "platform/memory.h"
#include "platform/resource_manager.h"
#include "platform/temporary_resource_file.h"

std::int32_t OpenTempPictureFile()
{
    if (gScratchPictureFile > 0 &&
        platform::ResourceFilePath(static_cast<platform::FileRef>(gScratchPictureFile)) != nullptr) {
        return gScratchPictureFile;
    }
    // Opening makes the new file current; the chain's current file stays.
    const platform::FileRef current = platform::CurrentResourceFile();
    platform::FileRef ref = 0;
    gScratchPictureFile = platform::OpenTemporaryResourceFile(ref) == platform::kNoError ? ref : -1;
    if (current > 0) {
        platform::UseResourceFile(current);
    }
    return gScratchPictureFile;
}

void RemoveScratchPicture(std::int16_t id)
{
    if (gScratchPictureFile <= 0 ||
        platform::ResourceFilePath(static_cast<platform::FileRef>(gScratchPictureFile)) == nullptr) {
        return;
    }
    const platform::FileRef scratch = static_cast<platform::FileRef>(gScratchPictureFile);
    const platform::FileRef current = platform::CurrentResourceFile();
    const bool loading = platform::ResourceLoading();
    platform::UseResourceFile(scratch);
    platform::SetResourceLoading(false);
    if (const platform::Handle picture =
            platform::LookUpResourceInCurrentFile(platform::MakeFourCC("PICT"), id)) {
        platform::RemoveResource(picture);
        platform::FreeHandle(picture);
        platform::UpdateResourceFile(scratch);
    }
    platform::SetResourceLoading(loading);
    if (current > 0) {
        platform::UseResourceFile(current);
    }
}
