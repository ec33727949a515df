#include "framework/windows/window.h"
#include "platform/resource_manager.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "web/plug_in.h"
#include "web/plug_in_layer.h"
#include "web/plug_in_window.h"
#include "web/resource_file_keeper.h"

// The plug-in's window: its own drawing and clicks, from the template of
// the plug-in's own resource file, with the initialise block's frame and
// visibility.
LWindow* TPlugIn::MakeWindow(const PlugInInitBlock& block, std::uint32_t attributes)
{
    const TResourceFileKeeper ownFile(OwnResourceFile());
    return MakePlugInWindow(block, attributes, *this).release();
}

// The plug-in's sky layer joins the program's layer list, so that every sky
// made from then on draws it.
void TPlugIn::AddSkyLayer(std::int32_t order)
{
    if (TSkyLayerTypeList* list = InstalledSkyLayerTypes()) {
        AddPlugInLayer(*list, order, *this);
    }
}
