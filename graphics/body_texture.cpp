#include "graphics/body_texture.h"

#include "platform/bitmap.h"

bool TBodyTexture::LoadSurface(std::uint8_t quality, TOffscreenImage* destination)
{
    if (surfaceTextureId_ == -1 || !Load(platform::kPictureResourceType, surfaceTextureId_, quality, destination)) {
        return false;
    }
    GetScaledSize(lastFullHeight_, lastFullWidth_);
    return true;
}
