/*
 * Keeps a private resource file of pictures, stored and removed by id. The open file's number
 * lives in gScratchPictureFile, which the functions share; StoreScratchPicture opens the file on
 * demand. Pictures are changed under a ScratchFileInUse guard, which makes the scratch file
 * current and afterwards puts back the caller's current file and resource loading.
 */
#include "astro/scratch_picture_file.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "astro/solar_body_record.h"
#include "platform/memory.h"
#include "platform/pictures.h"
#include "platform/resource_manager.h"
#include "platform/temporary_resource_file.h"

namespace {

constexpr platform::FourCC kScratchPictureType = platform::MakeFourCC("PICT");

// Makes the scratch file current for the time of a change, with resource
// loading as the caller had it, and the caller's current file back after.
class ScratchFileInUse {
public:
    explicit ScratchFileInUse(platform::FileRef scratch) :
        current_(platform::CurrentResourceFile()), loading_(platform::ResourceLoading())
    {
        platform::UseResourceFile(scratch);
    }
    ScratchFileInUse(const ScratchFileInUse&) = delete;
    ScratchFileInUse& operator=(const ScratchFileInUse&) = delete;
    // Runs on every return path, so a failed store also gives the caller its settings back.
    ~ScratchFileInUse()
    {
        platform::SetResourceLoading(loading_);
        if (current_ > 0) {
            platform::UseResourceFile(current_);
        }
    }

private:
    platform::FileRef current_;
    bool loading_;
};

bool ScratchFileOpen()
{
    return gScratchPictureFile > 0 &&
           platform::ResourceFilePath(static_cast<platform::FileRef>(gScratchPictureFile)) != nullptr;
}

// Takes 'PICT' id out of the current file; whether there was one.
bool RemoveCurrentPicture(std::int16_t id)
{
    // Loading is off so that the lookup need not read the picture data just to discard it. The
    // guard restores the setting, so call this only while one is alive.
    platform::SetResourceLoading(false);
    const platform::Handle picture = platform::LookUpResourceInCurrentFile(kScratchPictureType, id);
    if (picture == nullptr) {
        return false;
    }
    platform::RemoveResource(picture);
    // Once removed from the file, the handle belongs to this code and must be freed here.
    platform::FreeHandle(picture);
    return true;
}

} // namespace

std::int32_t OpenTempPictureFile()
{
    if (ScratchFileOpen()) {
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

bool StoreScratchPicture(std::int16_t id, const platform::Bitmap& image)
{
    const std::vector<std::uint8_t> data = platform::PictureDataOf(image);
    // The image is converted first, so an empty one does not open a file.
    if (data.empty() || OpenTempPictureFile() <= 0) {
        return false;
    }
    const auto scratch = static_cast<platform::FileRef>(gScratchPictureFile);
    const ScratchFileInUse inUse(scratch);
    // The old picture goes first, so an id is not held twice.
    RemoveCurrentPicture(id);
    platform::Handle handle = platform::AllocateHandle(static_cast<std::int32_t>(data.size()));
    if (handle == nullptr) {
        return false;
    }
    std::copy(data.begin(), data.end(), reinterpret_cast<std::uint8_t*>(*handle));
    // A successful add hands the handle to the resource file; only a failed one leaves it to be
    // freed here.
    platform::AddResource(handle, kScratchPictureType, id, std::string_view());
    if (platform::LastResourceError() != platform::kNoError) {
        platform::FreeHandle(handle);
        return false;
    }
    platform::UpdateResourceFile(scratch);
    return platform::LastResourceError() == platform::kNoError;
}

void RemoveScratchPicture(std::int16_t id)
{
    if (!ScratchFileOpen()) {
        return;
    }
    const auto scratch = static_cast<platform::FileRef>(gScratchPictureFile);
    const ScratchFileInUse inUse(scratch);
    if (RemoveCurrentPicture(id)) {
        platform::UpdateResourceFile(scratch);
    }
}

void CloseTempPictureFile()
{
    if (gScratchPictureFile > 0) {
        platform::CloseTemporaryResourceFile(static_cast<platform::FileRef>(gScratchPictureFile));
    }
    // Marks the file closed, so a later store opens a new one.
    gScratchPictureFile = -1;
}
