#include "graphics/graphics_services.h"

#include <memory>

#include "framework/ports/offscreen_image.h"
#include "graphics/clipped_pen.h"
#include "graphics/offscreen_image.h"
#include "graphics/sphere_grid_tables.h"
#include "platform/installed.h"

namespace {

class OffscreenImageMaker final : public TOffscreenImageMaker {
public:
    std::unique_ptr<TOffscreenImageInterface> MakeImage() override { return std::make_unique<TOffscreenImage>(); }
};

OffscreenImageMaker gOffscreenImageMaker;

} // namespace

void InitGraphicsServices()
{
    BuildSharedSphereGridTables();
    platform::Installed<TClippedPenInterface>::Install(&gSkyPen);
    platform::Installed<TOffscreenImageMaker>::Install(&gOffscreenImageMaker);
}

void ShutdownGraphicsServices()
{
    platform::Installed<TClippedPenInterface>::Remove(&gSkyPen);
    platform::Installed<TOffscreenImageMaker>::Remove(&gOffscreenImageMaker);
}
