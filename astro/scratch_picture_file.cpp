#include "astro/scratch_picture_file.h"

#include "astro/solar_body_record.h"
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
