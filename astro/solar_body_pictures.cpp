#include "astro/solar_body_record.h"
#include "astro/ports/body_texture.h"
#include "platform/pictures.h"
#include "platform/resource_manager.h"

namespace {

constexpr platform::FourCC kBodyPictureType = platform::MakeFourCC("PICT");

// Whether the open resource file holds 'PICT' id itself (the chain behind it
// is not searched). The caller has made it current.
bool PictureInFile(std::int32_t file, std::int32_t id)
{
    if (file <= 0 || id < INT16_MIN || id > INT16_MAX ||
        platform::ResourceFilePath(static_cast<platform::FileRef>(file)) == nullptr) {
        return false;
    }
    platform::UseResourceFile(static_cast<platform::FileRef>(file));
    return platform::LookUpResourceInCurrentFile(kBodyPictureType, static_cast<std::int16_t>(id)) != nullptr;
}

// Restores the current resource file and resource loading on leaving.
class ResourceStateSaver {
public:
    ResourceStateSaver() : file_(platform::CurrentResourceFile()) {}
    ResourceStateSaver(const ResourceStateSaver&) = delete;
    ResourceStateSaver& operator=(const ResourceStateSaver&) = delete;
    ~ResourceStateSaver()
    {
        platform::SetResourceLoading(true);
        if (file_ > 0) {
            platform::UseResourceFile(file_);
        }
    }

private:
    platform::FileRef file_;
};

} // namespace

std::int32_t TSolarBodyRecord::PictureFile(std::size_t picture) const
{
    return pictureInScratchFile_[picture] ? gScratchPictureFile : resourceFile_;
}

void TSolarBodyRecord::ReloadPictures()
{
    texture_.reset();
    std::int16_t first = -1;
    std::int16_t second = -1;
    {
        const ResourceStateSaver saver;
        platform::SetResourceLoading(false);
        if (PictureInFile(PictureFile(1), pictureId_ + kSecondPictureOffset)) {
            first = static_cast<std::int16_t>(pictureId_ + kSecondPictureOffset);
        } else if (PictureInFile(PictureFile(0), pictureId_)) {
            first = pictureId_;
        }
        if (PictureInFile(PictureFile(2), pictureId_ + kThirdPictureOffset)) {
            second = static_cast<std::int16_t>(pictureId_ + kThirdPictureOffset);
        }
    }
    if (first != -1 || second != -1) {
        texture_ = MakeBodyTexture(first, second);
    }
}

void TSolarBodyRecord::ForceSecondPicture()
{
    pictureInScratchFile_[1] = true;
    picturesChanged_ = true;
    ReloadPictures();
}

void TSolarBodyRecord::ForceThirdPicture()
{
    pictureInScratchFile_[2] = true;
    picturesChanged_ = true;
    ReloadPictures();
}

void TSolarBodyRecord::EnableSecondPicture()
{
    if (CheckPictureFrame(static_cast<std::int16_t>(pictureId_ + kSecondPictureOffset))) {
        ForceSecondPicture();
    }
}

void TSolarBodyRecord::EnableThirdPicture()
{
    if (CheckPictureFrame(static_cast<std::int16_t>(pictureId_ + kThirdPictureOffset))) {
        ForceThirdPicture();
    }
}

bool TSolarBodyRecord::CheckPictureFrame(std::int16_t pictureId)
{
    const ResourceStateSaver saver;
    if (!PictureInFile(gScratchPictureFile, pictureId)) {
        return false;
    }
    platform::PictureHandle picture = platform::LoadPicture(pictureId);
    const platform::ToolboxRect frame = platform::PictureFrame(picture);
    platform::DisposePicture(picture);
    const std::int32_t width = frame.right - frame.left;
    const std::int32_t height = frame.bottom - frame.top;
    return width >= kSmallestBodyPicture && width <= kLargestBodyPicture && height >= kSmallestBodyPicture &&
           height <= kLargestBodyPicture;
}
