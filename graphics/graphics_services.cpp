#include "graphics/graphics_services.h"

#include <memory>

#include "astro/ports/body_texture.h"
#include "framework/ports/offscreen_image.h"
#include "graphics/body_texture.h"
#include "graphics/clipped_pen.h"
#include "graphics/offscreen_image.h"
#include "graphics/sphere_grid_tables.h"
#include "platform/installed.h"

namespace {

class OffscreenImageMaker final : public TOffscreenImageMaker {
public:
    std::unique_ptr<TOffscreenImageInterface> MakeImage() override { return std::make_unique<TOffscreenImage>(); }
};

class BodyTextureMaker final : public TBodyTextureMaker {
public:
    std::unique_ptr<TBodyTextureInterface> MakeTexture(std::int16_t firstPicture, std::int16_t secondPicture) override
    {
        return std::make_unique<TBodyTexture>(firstPicture, secondPicture);
    }
};

OffscreenImageMaker gOffscreenImageMaker;
BodyTextureMaker gBodyTextureMaker;

} // namespace

void InitGraphicsServices()
{
    BuildSharedSphereGridTables();
    platform::Installed<TClippedPenInterface>::Install(&gSkyPen);
    platform::Installed<TOffscreenImageMaker>::Install(&gOffscreenImageMaker);
    platform::Installed<TBodyTextureMaker>::Install(&gBodyTextureMaker);
}

void ShutdownGraphicsServices()
{
    platform::Installed<TClippedPenInterface>::Remove(&gSkyPen);
    platform::Installed<TOffscreenImageMaker>::Remove(&gOffscreenImageMaker);
    platform::Installed<TBodyTextureMaker>::Remove(&gBodyTextureMaker);
}
