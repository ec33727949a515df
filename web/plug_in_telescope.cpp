/*
 * Passes telescope commands on to the plug-in in telescope_, giving each call what it takes: the
 * Julian day, the place on Earth, or a record of the view for slew and sync. The command status is
 * marked for updating only after a call has been made, so the early returns skip it.
 */
#include "astro/planet_surface_location.h"
#include "astro/time_flow.h"
#include "framework/commands/commander.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"
#include "skyview/sky_view_commands.h"
#include "web/plug_in_manager.h"
#include "web/plug_in_text.h"

void TPlugInManager::TelescopeCommand(std::int32_t command, TSkyViewLayersInterface& view)
{
    auto* skyView = dynamic_cast<TSkyView*>(&view);
    if (telescope_ == nullptr || skyView == nullptr) {
        return;
    }
    TSkyState& state = skyView->GetSkyStateObject();
    switch (command) {
    case kCmdTelescopeUpdateTime: {
        const TTimeFlow* clock = state.GetTimeFlow();
        if (clock == nullptr) {
            return;
        }
        double julianDay = clock->GetJulianDay();
        telescope_->Call(kPlugInTelescopeTime, &julianDay);
        break;
    }
    case kCmdTelescopeUpdateLocation: {
        auto* location = dynamic_cast<TPlanetSurfaceLocation*>(state.GetViewingLocation());
        // Only a place on the Earth's surface can be sent; with any other viewing location the
        // command ends without a call.
        if (location == nullptr || !location->IsOnEarth()) {
            return;
        }
        // Zeroed first, because SetPlugInText writes just the length byte and the characters, and
        // the rest of the name would otherwise be indeterminate.
        PlugInLocationRequest request {};
        LPascalString255 name;
        location->GetName(name);
        SetPlugInText(request.name, name);
        SphericalPosition surface;
        location->GetSurfacePosition(surface);
        request.latitude = surface.latitude;
        request.longitude = surface.longitude;
        request.elevation = location->GetElevation();
        request.zoneOffset = location->GetZoneOffset();
        telescope_->Call(kPlugInTelescopeLocation, &request);
        break;
    }
    case kCmdTelescopeSlew:
    case kCmdTelescopeSync: {
        PlugInViewRecord record;
        FillViewRecord(*skyView, record);
        telescope_->Call(command == kCmdTelescopeSlew ? kPlugInTelescopeSlew : kPlugInTelescopeSync, &record);
        break;
    }
    default:
        return;
    }
    LCommander::SetUpdateCommandStatus(true);
}
