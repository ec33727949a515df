/*
 * Looks for a layout with resource loading switched off, then restores the loading state it found,
 * so that later lookups behave as before.
 */
#include "framework/io/layout_presence.h"

#include "platform/resource_manager.h"

bool LayoutExists(std::int16_t layoutId)
{
    const bool loading = platform::ResourceLoading();
    platform::SetResourceLoading(false);
    const bool found = platform::LookUpResource(kLayoutResourceType, layoutId) != nullptr;
    platform::SetResourceLoading(loading);
    return found;
}
