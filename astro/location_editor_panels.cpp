/*
 * Builds the editor panel that suits each kind of location and hands it the location to edit. Both
 * methods create the layout inside the host and then look for the matching panel interface. A
 * panel without that interface is still returned, only with no location attached.
 */
#include "astro/home_location.h"
#include "astro/planet_surface_location.h"
#include "astro/ports/heliocentric_panel.h"
#include "astro/ports/planet_panel.h"
#include "astro/space_location.h"
#include "framework/commands/commander.h"
#include "framework/panes/layout_reader.h"
#include "framework/panes/view.h"

namespace {

// Builds the layout inside the host, under the host as commander when it is
// one (a dialog).
LPane* BuildEditorPanel(std::int16_t layoutId, LView& host)
{
    return CreateObjectsFromPPob(layoutId, &host, dynamic_cast<LCommander*>(&host));
}

} // namespace

LPane* TPlanetSurfaceLocation::MakeEditorPanel(LView& host)
{
    // The Home Location dialog is known by its pane id, which equals its layout number, and gets
    // its own variant of the panel.
    const std::int16_t layoutId = host.GetPaneID() == kHomeLocationLayout ? kHomePlanetPanelLayout : kPlanetPanelLayout;
    LPane* panel = BuildEditorPanel(layoutId, host);
    if (auto* planetPanel = dynamic_cast<TPlanetPanelInterface*>(panel)) {
        planetPanel->AttachLocation(this);
    }
    return panel;
}

LPane* TSpaceLocation::MakeEditorPanel(LView& host)
{
    LPane* panel = BuildEditorPanel(kHeliocentricPanelLayout, host);
    if (auto* heliocentricPanel = dynamic_cast<THeliocentricPanelInterface*>(panel)) {
        heliocentricPanel->AttachLocation(this);
    }
    return panel;
}
