#pragma once

#include <QImage>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_state_savers.h"
#include "framework/drawing/drawing_globals.h"
#include "framework/drawing/font_cache.h"
#include "framework/drawing/text_style.h"
#include "framework/ports/toolbox_state.h"
#include "platform/graphics_world.h"
#include "platform/qt/image_device_qt.h"
#include "platform/widget_application.h"

// The picture a demo program draws: a graphics world of the given size that
// the drawing layer draws into, with the drawing globals, the default fonts
// and a reset drawing state, for the life of the object.
class DemoCanvas {
public:
    DemoCanvas(std::int16_t height, std::int16_t width)
    {
        gToolboxActive = true;
        platform::UseOffscreenDisplayUnlessChosen();
        InitQuickDrawGlobals(&globals_);
        ChooseDefaultFonts();
        world_ = platform::NewGraphicsWorld({0, 0, height, width});
        if (world_ == nullptr) {
            std::fprintf(stderr, "cannot make the graphics world\n");
            return;
        }
        device_ = platform::WorldDevice(world_);
        gDrawContext.SetGWorld(platform::WorldPort(world_), device_);
        gDrawContext.SetDC(nullptr, device_);
        ResetDrawState();
    }
    DemoCanvas(const DemoCanvas&) = delete;
    DemoCanvas& operator=(const DemoCanvas&) = delete;
    ~DemoCanvas()
    {
        gDrawContext.SetDC(nullptr, nullptr);
        gDrawContext.SetGWorld(platform::DefaultScreenPort(), nullptr);
        if (world_ != nullptr) {
            platform::DisposeGraphicsWorld(world_);
        }
        FreeFontCache();
    }

    // False when the graphics world could not be made (the reason is printed).
    bool IsReady() const { return world_ != nullptr; }
    const DrawingGlobals& Globals() const { return globals_; }

    // Writes the picture as a PNG and says so; false, with the reason
    // printed, when it cannot.
    bool SavePng(const std::filesystem::path& output)
    {
        if (!platform::ImageOf(*device_).save(QString::fromStdString(output.string()), "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", output.c_str());
            return false;
        }
        std::printf("wrote %s\n", output.c_str());
        return true;
    }

private:
    DrawingGlobals globals_;
    platform::GraphicsWorld* world_ = nullptr;
    platform::ImageDevice* device_ = nullptr;
};
