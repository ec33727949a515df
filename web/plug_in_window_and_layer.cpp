#include <cstdio>
#include <memory>

#include "framework/ports/application_shell.h"
#include "framework/windows/window.h"
#include "web/plug_in.h"

// The plug-in's window as a framework window of its template, placed and
// sized by the initialise block's frame.
LWindow* TPlugIn::MakeWindow(const PlugInInitBlock& block, std::uint32_t attributes)
{
    auto window = std::make_unique<LWindow>(block.windowTemplateId, attributes, DialogSuperCommander());
    window->FinishCreate();
    const PlugInRect& frame = block.windowFrame;
    window->DoSetPosition({frame[0], frame[1]});
    window->ResizeFrameTo(static_cast<std::int16_t>(frame[3] - frame[1]), static_cast<std::int16_t>(frame[2] - frame[0]),
                          false);
    if (block.windowVisible != 0) {
        window->Show();
    }
    return window.release();
}

// Sky layers of plug-ins are drawn by the layer drawing; until a plug-in's
// layer can be made, the wish is reported and passed over.
void TPlugIn::AddSkyLayer(std::int32_t order)
{
    std::fprintf(stderr, "orvanta: plug-in %s asked for a sky layer (order %d), which is not drawn\n",
                 GetName().c_str(), order);
}
