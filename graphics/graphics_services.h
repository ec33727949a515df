#pragma once

#include <cstdint>
#include <memory>

#include "astro/ports/body_texture.h"
#include "framework/ports/offscreen_image.h"

// The pixel engine's start-up call: builds the shared sphere-grid tables.
void InitGraphicsServices();

// The pixel engine's makers of offscreen images and body textures, which the
// lower layers reach through their ports. Whoever composes a program
// installs them, with the sky pen.
class TGraphicsOffscreenImageMaker final : public TOffscreenImageMaker {
public:
    std::unique_ptr<TOffscreenImageInterface> MakeImage() override;
};

class TGraphicsBodyTextureMaker final : public TBodyTextureMaker {
public:
    std::unique_ptr<TBodyTextureInterface> MakeTexture(std::int16_t firstPicture, std::int16_t secondPicture) override;
};
