#include "skydata/horizon/scenery_set.h"

#include "framework/io/colour_stream.h"
#include "framework/io/handle_stream.h"
#include "platform/bitmap.h"
#include "platform/resource_manager.h"

namespace {

constexpr platform::FourCC kSceneryRecordType = platform::MakeFourCC("SCEN");
constexpr std::int16_t kSceneryRecordId = 128;
// The id, then the daylight and the sun-down colour, three 16-bit channels
// each.
constexpr std::uint64_t kSceneryRecordBytes = 16;

// Keeps the current resource file of the moment it was made and makes it
// current again when it goes, whatever was opened or made current since.
class CurrentResourceFileKeeper {
public:
    CurrentResourceFileKeeper() : kept_(platform::CurrentResourceFile()) {}
    CurrentResourceFileKeeper(const CurrentResourceFileKeeper&) = delete;
    CurrentResourceFileKeeper& operator=(const CurrentResourceFileKeeper&) = delete;
    ~CurrentResourceFileKeeper()
    {
        if (kept_ != 0) {
            platform::UseResourceFile(kept_);
        }
    }

private:
    platform::FileRef kept_;
};

} // namespace

TScenerySet::TScenerySet(const platform::FileSpec& spec) : LFile(spec)
{
    const CurrentResourceFileKeeper keeper;
    OpenResourceFork(static_cast<std::int8_t>(platform::FilePermission::Read));
    platform::Handle record = platform::LookUpResourceInCurrentFile(kSceneryRecordType, kSceneryRecordId);
    if (record == nullptr) {
        return;
    }
    // The stream owns the bytes from here on; the resource stays in its file.
    platform::DetachResource(record);
    LHandleStream stream(record);
    stream.CheckBytesLeft(kSceneryRecordBytes);
    sceneryId = stream.ReadSInt32();
    daylightGroundColour = ReadRGBColour(stream);
    sunDownGroundColour = ReadRGBColour(stream);
    hasGroundColours = true;
}

TScenerySet::~TScenerySet()
{
    ReleasePictures();
}

void TScenerySet::LoadPictures(TOffscreenImage& image)
{
    const platform::FileRef file = GetResourceForkRefNum();
    if (file == kClosed) {
        return;
    }
    for (std::int32_t type = 0; type < kObjectTypeCount; ++type) {
        const auto index = static_cast<std::size_t>(type);
        loaded_[index] = pictures_[index].Load(platform::kPictureResourceType,
                                               static_cast<std::int16_t>(kFirstObjectPictureId + type),
                                               TPicture::kFull, &image, file);
    }
}

void TScenerySet::ReleasePictures()
{
    for (std::size_t index = 0; index < pictures_.size(); ++index) {
        pictures_[index].Release();
        loaded_[index] = false;
    }
}

TPicture* TScenerySet::GetObjectPicture(std::int32_t type)
{
    if (type < 0 || type >= kObjectTypeCount || !loaded_[static_cast<std::size_t>(type)]) {
        return nullptr;
    }
    return &pictures_[static_cast<std::size_t>(type)];
}
