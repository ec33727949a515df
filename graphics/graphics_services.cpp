/*
 * Builds the shared sphere-grid tables at start-up and makes the concrete offscreen images and
 * body textures behind their interfaces. Each maker returns a fresh object that belongs to the
 * caller.
 */
#include "graphics/graphics_services.h"

#include "graphics/body_texture.h"
#include "graphics/offscreen_image.h"
#include "graphics/sphere_grid_tables.h"

void InitGraphicsServices()
{
    BuildSharedSphereGridTables();
}

std::unique_ptr<TOffscreenImageInterface> TGraphicsOffscreenImageMaker::MakeImage()
{
    return std::make_unique<TOffscreenImage>();
}

std::unique_ptr<TBodyTextureInterface> TGraphicsBodyTextureMaker::MakeTexture(std::int16_t firstPicture,
                                                                               std::int16_t secondPicture)
{
    return std::make_unique<TBodyTexture>(firstPicture, secondPicture);
}
