#pragma once

#include <cstdint>

#include "framework/core/pascal_string.h"
#include "platform/toolbox_event.h"
#include "platform/toolbox_geometry.h"

// What a plug-in's sky layer and window ask of the plug-in that owns them.
class TPlugInCalls {
public:
    virtual ~TPlugInCalls() = default;

    // Sends the selector with its block to the plug-in; an answer comes back
    // in the block.
    virtual void SendToPlugIn(std::int32_t selector, void* block) = 0;
    // A mouse-down in the plug-in's window at the point (the window's local
    // coordinates): the click call with the event, then the host service
    // the plug-in asked for, and the window drawn again when it asked.
    virtual void ClickInWindow(const platform::ToolboxEvent& event, platform::ToolboxPoint localPoint) = 0;
    // The plug-in's name, as the lines on standard error give it.
    virtual LPascalString255 PlugInName() const = 0;
};
