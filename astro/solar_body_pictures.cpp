/*
 * Decides which of a record's three pictures exist and in which resource file, and rebuilds the
 * body's texture from them. Two flags per picture steer this: one sends the lookup to the scratch
 * file instead of the record's own, the other hides the picture altogether. Taking or clearing a
 * picture updates the flags first and then calls ReloadPictures, which reads them through
 * HasPicture. Lookups switch the program-wide current resource file, so each runs under a
 * ResourceStateSaver.
 */
#include <array>

#include "astro/solar_body_record.h"
#include "astro/ports/body_texture.h"
#include "astro/scratch_picture_file.h"
#include "platform/pictures.h"
#include "platform/resource_manager.h"

namespace {

constexpr platform::FourCC kBodyPictureType = platform::MakeFourCC("PICT");

// Whether the open resource file holds 'PICT' id itself (the chain behind it
// is not searched). The caller has made it current.
bool PictureInFile(std::int32_t file, std::int32_t id)
{
    // The id arrives as 32 bits, so that a sum such as 30000 + 5000 = 35000 is rejected here
    // instead of wrapping to a negative id. A scratch file that is not open has number -1 and
    // fails the first test.
    if (file <= 0 || id < INT16_MIN || id > INT16_MAX ||
        platform::ResourceFilePath(static_cast<platform::FileRef>(file)) == nullptr) {
        return false;
    }
    // The file becomes the current one and stays so on return; putting the former one back is left
    // to the caller's ResourceStateSaver.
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
        // Loading is switched on whatever it was before, so a saver nested inside a stretch that
        // needs loading off would end that stretch early.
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

bool TSolarBodyRecord::HasPicture(std::size_t picture) const
{
    // A cleared picture may still be in the record's file until the next save, so the mark has to
    // be tested before the lookup.
    if (pictureCleared_[picture]) {
        return false;
    }
    const ResourceStateSaver saver;
    platform::SetResourceLoading(false);
    return PictureInFile(PictureFile(picture), pictureId_ + kBodyPictureOffsets[picture]);
}

bool TSolarBodyRecord::HasSecondPicture() const
{
    return HasPicture(1);
}

bool TSolarBodyRecord::HasThirdPicture() const
{
    return HasPicture(2);
}

std::optional<BodyPictureSource> TSolarBodyRecord::GetSurfacePicture() const
{
    // The order is the preference: with picture id 11000, 16000 is tried first and 11000 only when
    // that is missing. The narrowing cast loses nothing, since HasPicture has already refused ids
    // beyond 16 bits.
    for (const std::size_t picture : {std::size_t{1}, std::size_t{0}}) {
        if (HasPicture(picture)) {
            return BodyPictureSource{PictureFile(picture),
                                     static_cast<std::int16_t>(pictureId_ + kBodyPictureOffsets[picture])};
        }
    }
    return std::nullopt;
}

std::optional<BodyPictureSource> TSolarBodyRecord::GetAtmospherePicture() const
{
    if (!HasPicture(2)) {
        return std::nullopt;
    }
    return BodyPictureSource{PictureFile(2), static_cast<std::int16_t>(pictureId_ + kThirdPictureOffset)};
}

void TSolarBodyRecord::ClearPicture(std::size_t picture)
{
    const auto id = static_cast<std::int16_t>(pictureId_ + kBodyPictureOffsets[picture]);
    // With the flag down, PictureFile points to the record's own file again, so an older picture
    // there would reappear unless it is marked cleared below.
    if (pictureInScratchFile_[picture]) {
        RemoveScratchPicture(id);
        pictureInScratchFile_[picture] = false;
    }
    bool inOwnFile = false;
    {
        // The inner scope ends the saver before ReloadPictures, so the former file is current and
        // loading is on again by then.
        const ResourceStateSaver saver;
        platform::SetResourceLoading(false);
        inOwnFile = PictureInFile(resourceFile_, id);
    }
    if (inOwnFile) {
        pictureCleared_[picture] = true;
        picturesChanged_ = true;
    }
    ReloadPictures();
}

void TSolarBodyRecord::ClearSecondPicture()
{
    ClearPicture(1);
}

void TSolarBodyRecord::ClearThirdPicture()
{
    ClearPicture(2);
}

void TSolarBodyRecord::TakePicture(std::size_t picture)
{
    pictureInScratchFile_[picture] = true;
    // HasPicture tests this mark first and would go on hiding the newly taken picture.
    pictureCleared_[picture] = false;
    picturesChanged_ = true;
    ReloadPictures();
}

void TSolarBodyRecord::ReloadPictures()
{
    // The old texture goes first, so a record left without pictures ends up with none.
    texture_.reset();
    const std::optional<BodyPictureSource> first = GetSurfacePicture();
    const std::optional<BodyPictureSource> second = GetAtmospherePicture();
    if (first.has_value() || second.has_value()) {
        texture_ = MakeBodyTexture(first.has_value() ? first->id : std::int16_t{-1},
                                   second.has_value() ? second->id : std::int16_t{-1});
    }
}

void TSolarBodyRecord::ForceSecondPicture()
{
    TakePicture(1);
}

void TSolarBodyRecord::ForceThirdPicture()
{
    TakePicture(2);
}

void TSolarBodyRecord::EnableSecondPicture()
{
    // When the check fails, the flags, the marks and the texture stay as they were.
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
    // Loading stays on here, unlike in the plain lookups, because the picture's data is needed for
    // its frame.
    const ResourceStateSaver saver;
    if (!PictureInFile(gScratchPictureFile, pictureId)) {
        return false;
    }
    // PictureInFile has just made the scratch file current, so the picture is loaded from there.
    // The frame is copied out before the picture is disposed of.
    platform::PictureHandle picture = platform::LoadPicture(pictureId);
    const platform::ToolboxRect frame = platform::PictureFrame(picture);
    platform::DisposePicture(picture);
    const std::int32_t width = frame.right - frame.left;
    const std::int32_t height = frame.bottom - frame.top;
    return width >= kSmallestBodyPicture && width <= kLargestBodyPicture && height >= kSmallestBodyPicture &&
           height <= kLargestBodyPicture;
}
