/*
 * Pairs a drawing port with an image device so that drawing can go to memory. Both creators reject
 * empty bounds, then WorldOver takes the device and sets up the port over it; disposal first
 * detaches the world from the graphics target.
 */
#include "platform/graphics_world.h"

#include <memory>

namespace platform {

struct GraphicsWorld {
    Port port;
    // Owned here; port.device is a plain pointer to it, so it must not be replaced while the port
    // is in use.
    std::unique_ptr<ImageDevice> device;
};

namespace {

GraphicsWorld* WorldOver(const ToolboxRect& bounds, std::unique_ptr<ImageDevice> device)
{
    if (device->IsNull()) {
        return nullptr;
    }
    auto* world = new GraphicsWorld;
    world->device = std::move(device);
    // The current port is remembered here and put back below, so making a world does not redirect
    // the caller's drawing.
    Port* previous = CurrentPort();
    OpenDrawPort(&world->port);
    world->port.bounds = bounds;
    SetRectRegion(world->port.visibleRegion, bounds);
    world->port.device = world->device.get();
    SetCurrentPort(previous);
    return world;
}

} // namespace

GraphicsWorld* NewGraphicsWorld(const ToolboxRect& bounds)
{
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    return WorldOver(bounds, std::make_unique<ImageDevice>(width, height));
}

GraphicsWorld* NewGraphicsWorld(const ToolboxRect& bounds, std::uint8_t* pixels, std::int32_t stride, PixelLayout layout)
{
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    return WorldOver(bounds, std::make_unique<ImageDevice>(pixels, width, height, stride, layout));
}

void DisposeGraphicsWorld(GraphicsWorld* world)
{
    if (world == nullptr) {
        return;
    }
    Port* port = nullptr;
    DrawDevice* device = nullptr;
    GetGraphicsTarget(&port, &device);
    // Either match would leave the target pointing into freed memory after the delete.
    if (port == &world->port || device == world->device.get()) {
        SetGraphicsTarget(DefaultScreenPort(), nullptr);
    }
    CloseDrawPort(&world->port);
    delete world;
}

Port* WorldPort(GraphicsWorld* world)
{
    return world != nullptr ? &world->port : nullptr;
}

ImageDevice* WorldDevice(GraphicsWorld* world)
{
    return world != nullptr ? world->device.get() : nullptr;
}

} // namespace platform
