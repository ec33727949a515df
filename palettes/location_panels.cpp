/*
 * Ties the parts of a location panel to the one location they edit. Attaching finds the parts by
 * pane id, gives them the same location pointer and makes them listen to one another, so a change
 * in one can reach the others. Parts that a layout lacks are left out. The panels keep only a
 * plain pointer, so the location must outlive its use by the panel.
 */
#include "palettes/location_panels.h"

#include "astro/home_location.h"
#include "astro/planet_surface_location.h"
#include "astro/space_location.h"
#include "framework/commands/commander.h"
#include "framework/core/broadcaster.h"
#include "framework/core/listener.h"
#include "framework/windows/window.h"
#include "framework/controls/control.h"
#include "palettes/heliocentric_location_editor.h"
#include "palettes/place_list.h"
#include "palettes/place_list_surface.h"
#include "palettes/surface_location_editor.h"
#include "palettes/surface_map_pane.h"

namespace {

// Each of the parts hears the changes the others make.
void LinkPanelParts(std::initializer_list<LPane*> parts)
{
    // Links run in both directions: three parts that can both speak and listen give 3 x 2 = 6
    // links, two give 2. A part that can't broadcast may still be a hearer.
    for (LPane* speaker : parts) {
        auto* broadcaster = dynamic_cast<LBroadcaster*>(speaker);
        if (broadcaster == nullptr) {
            continue;
        }
        for (LPane* hearer : parts) {
            if (hearer != speaker) {
                if (auto* listener = dynamic_cast<LListener*>(hearer)) {
                    broadcaster->AddListener(listener);
                }
            }
        }
    }
}

// The list's text style.
constexpr std::int16_t kPlaceListTextTraits = 151;

// Finds the panel's place list and binds it to the location with the
// panel's Add and Remove buttons.
THierarchicalList* SetUpPlaceList(LView& panel, TViewingLocation* location)
{
    auto* list = dynamic_cast<THierarchicalList*>(panel.FindPaneByID(kPlaceListPane));
    if (list == nullptr) {
        return nullptr;
    }
    list->SetTextTraitsID(kPlaceListTextTraits);
    list->SetUp(location, dynamic_cast<LControl*>(panel.FindPaneByID(kAddPlaceButton)),
                dynamic_cast<LControl*>(panel.FindPaneByID(kRemovePlaceButton)));
    return list;
}

} // namespace

TPlanetPanel::TPlanetPanel(LStream& stream) : LView(stream) {}

void TPlanetPanel::AttachLocation(TPlanetSurfaceLocation* location)
{
    location_ = location;
    placeList_ = SetUpPlaceList(*this, location);
    map_ = dynamic_cast<TSurfaceMapPane*>(FindPaneByID(kSurfaceMapPane));
    editor_ = dynamic_cast<TSurfaceLocationEditor*>(FindPaneByID(kLocationEditorPane));
    if (map_ != nullptr) {
        map_->SetLocation(location);
    }
    if (editor_ != nullptr) {
        editor_->SetLocation(location);
    }
    // Linking comes after the location is set, so anything a part broadcasts while loading it
    // doesn't reach the others through these links. Without a place list, the map and the editor
    // are still joined.
    if (placeList_ != nullptr && map_ != nullptr && editor_ != nullptr) {
        LinkPanelParts({placeList_, map_, editor_});
    } else if (map_ != nullptr && editor_ != nullptr) {
        LinkPanelParts({map_, editor_});
    }
}

// Expects the location to be on its new body already, since the parts reload from it.
void TPlanetPanel::BodyChanged()
{
    if (LWindow* window = GetContainingWindow()) {
        // Takes the keyboard away from a field still being typed into before the editor reloads
        // its contents.
        LCommander::SwitchTarget(window);
    }
    if (auto* names = dynamic_cast<TPlaceNameList*>(placeList_)) {
        names->BodyChanged();
    }
    if (map_ != nullptr) {
        map_->Refresh();
    }
    if (editor_ != nullptr) {
        editor_->ReloadForBody();
    }
}

bool TPlanetPanel::IsHitBy(std::int32_t h, std::int32_t v)
{
    if (!LView::IsHitBy(h, v)) {
        return false;
    }
    const LWindow* window = GetContainingWindow();
    // The home layout keeps its whole panel clickable; the corner is cut out only in other
    // windows.
    if (window == nullptr || window->GetPaneID() == kHomeLocationLayout) {
        return true;
    }
    platform::ToolboxRect frame {};
    CalcPortFrameRect(frame);
    // Only the right and bottom limits need testing, because the base class has already found the
    // point inside the panel. Both limits are inclusive. Refusing the hit lets a click there go to
    // another pane in the same place.
    const bool inPopupCorner = h - frame.left <= kPopupCornerWidth && v - frame.top <= kPopupCornerHeight;
    return !inPopupCorner;
}

THeliocentricPanel::THeliocentricPanel(LStream& stream) : LView(stream) {}

void THeliocentricPanel::AttachLocation(TSpaceLocation* location)
{
    location_ = location;
    placeList_ = SetUpPlaceList(*this, location);
    editor_ = dynamic_cast<THeliocentricLocationEditor*>(FindPaneByID(kLocationEditorPane));
    if (editor_ != nullptr) {
        editor_->SetLocation(location);
    }
    // This panel has no map, so the list and the editor are linked only when both exist.
    if (placeList_ != nullptr && editor_ != nullptr) {
        LinkPanelParts({placeList_, editor_});
    }
}
