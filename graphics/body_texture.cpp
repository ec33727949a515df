/*
 * Chooses and loads the picture of a body's surface map, an id of -1 standing for no picture.
 * LoadSurface considers the surface id alone, while FindWarpPicture decides between surface and
 * alternate and names the file to look in, leaving both outputs untouched when it returns false.
 */
#include "graphics/body_texture.h"

#include "astro/solar_body_record.h"
#include "platform/bitmap.h"

TBodyTexture::TBodyTexture(std::int16_t surfaceTextureId, std::int16_t alternateTextureId)
    : surfaceTextureId_(surfaceTextureId), alternateTextureId_(alternateTextureId)
{
}

TBodyTexture::~TBodyTexture() = default;

bool TBodyTexture::LoadSurface(std::uint8_t quality, TOffscreenImage* destination)
{
    if (surfaceTextureId_ == -1 || !Load(platform::kPictureResourceType, surfaceTextureId_, quality, destination)) {
        return false;
    }
    // Reached only after a successful load, so a failed one keeps the earlier size.
    GetScaledSize(lastFullHeight_, lastFullWidth_);
    return true;
}

bool TBodyTexture::FindWarpPicture(const TSolarBodyRecord& record, bool useAlternate, std::int16_t& id,
                                   platform::FileRef& resourceFile) const
{
    const bool hasSurface = surfaceTextureId_ != -1;
    const bool hasAlternate = alternateTextureId_ != -1;
    // With no alternate this fails even when useAlternate is set, and the surface texture is
    // taken.
    if (hasAlternate && (useAlternate || !hasSurface)) {
        id = alternateTextureId_;
        resourceFile = static_cast<platform::FileRef>(record.GetThirdPictureId());
        return true;
    }
    if (!hasSurface) {
        return false;
    }
    id = surfaceTextureId_;
    resourceFile = static_cast<platform::FileRef>(surfaceTextureId_ == record.GetPictureId() ? record.GetPrimaryPictureId()
                                                                                            : record.GetSecondPictureId());
    return true;
}
