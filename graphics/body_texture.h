#pragma once

#include <cstdint>

#include "astro/ports/body_texture.h"
#include "graphics/picture.h"

// The picture of a solar body's surface map, from the body's surface
// texture id (or -1) and its alternate texture id (or -1).
class TBodyTexture : public TPicture, public TBodyTextureInterface {
public:
    TBodyTexture(std::int16_t surfaceTextureId, std::int16_t alternateTextureId)
        : surfaceTextureId_(surfaceTextureId), alternateTextureId_(alternateTextureId)
    {
    }

    std::int16_t SurfaceTextureId() const { return surfaceTextureId_; }
    std::int16_t AlternateTextureId() const { return alternateTextureId_; }
    // Loads the surface picture for the destination and records its full
    // size; false without a surface id or picture.
    bool LoadSurface(std::uint8_t quality, TOffscreenImage* destination);
    // The full size of the last loaded texture, -1 before.
    std::int32_t LastFullHeight() const { return lastFullHeight_; }
    std::int32_t LastFullWidth() const { return lastFullWidth_; }

private:
    std::int16_t surfaceTextureId_;
    std::int16_t alternateTextureId_;
    std::int32_t lastFullHeight_ = -1;
    std::int32_t lastFullWidth_ = -1;
};
