/*
 * Shows the elevation of the active sky's viewing location and sets it from one of two menus, one
 * for a planet's surface and one for elsewhere. PrepareMenu and DoCommand tell the two cases apart
 * by the same test, so an item number is looked up in the table of the menu it came from. Most
 * surface items have a fixed elevation, while three are worked out from the body's radius. A
 * chosen elevation is posted to the sky state as an action holding the previous one; switching
 * hovering posts none.
 */
#include "palettes/view_indicators.h"

#include <array>
#include <optional>
#include <utility>

#include "astro/core/constants.h"
#include "astro/distance_format.h"
#include "astro/planet_surface_location.h"
#include "astro/solar_body_record.h"
#include "astro/space_location.h"
#include "astro/viewing_location.h"
#include "framework/commands/menu.h"
#include "framework/core/pascal_string.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_state_savers.h"
#include "framework/drawing/text_traits.h"
#include "framework/widgets/depth_colours.h"
#include "palettes/view_indicators_support.h"
#include "skyview/location_actions.h"
#include "skyview/ports/palettes.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"
#include "skyview/undo_text_items.h"

namespace {

// The digits argument of the elevation's text.
constexpr std::int16_t kElevationDigits = 3;

// The surface menu's "Hover" item, and its items that set a multiple of the
// body's radius.
constexpr std::int32_t kHoverItem = 1;
constexpr std::int32_t kRadiusTimesEightItem = 16;
constexpr std::int32_t kRadiusTimesFourItem = 17;
constexpr std::int32_t kRadiusTimesTwoItem = 18;

// Pairs a menu position, counted from 1, with an elevation. The positions must follow the order of
// the menu resource: moving an item there without changing the table would give it another item's
// elevation.
struct PresetElevation {
    std::int32_t item;
    double metres;
};

// The surface menu's items of a fixed elevation.
constexpr std::array<PresetElevation, 11> kSurfaceElevations = {{
    {3, TSpaceLocation::kMaximumElevation},
    {4, 1.4959787066e13},
    {5, 1.4959787066e12},
    {6, 7.479893533e11},
    {7, 1.4959787066e11},
    {8, 1.4959787066e10},
    {9, 1.4959787066e9},
    {10, 1.4959787066e8},
    {12, 2.0e6},
    {13, 100.0},
    {14, 3.0},
}};

// The menu's items away from a surface.
constexpr std::array<PresetElevation, 7> kFixedElevations = {{
    {1, TSpaceLocation::kMaximumElevation},
    {2, 1.4959787066e13},
    {3, 7.479893533e12},
    {4, 3.7399467665e12},
    {5, 1.4959787066e12},
    {6, 7.479893533e11},
    {7, 1.4959787066e11},
}};

// Works for both tables whatever their length. An item without an entry, such as 2 or 11 in the
// surface table, gives nullopt.
template <std::size_t N>
std::optional<double> PresetFor(const std::array<PresetElevation, N>& presets, std::int32_t item)
{
    for (const PresetElevation& preset : presets) {
        if (preset.item == item) {
            return preset.metres;
        }
    }
    return std::nullopt;
}

// The elevation of a surface menu item; none for the items without a value.
std::optional<double> SurfaceElevationFor(const TPlanetSurfaceLocation& location, std::int32_t item)
{
    // The fixed presets come first because they need no body record; only the radius items fail
    // when the record is null.
    if (const std::optional<double> preset = PresetFor(kSurfaceElevations, item)) {
        return preset;
    }
    const TSolarBodyRecord* record = location.GetBodyRecord();
    if (record == nullptr) {
        return std::nullopt;
    }
    // The record's radius is in astronomical units, while elevations here are in metres. For a
    // radius of 6,378 km, item 16 gives 51,024 km.
    const double radius = record->GetRadius() * kMetresPerAu;
    switch (item) {
    case kRadiusTimesEightItem:
        return 8.0 * radius;
    case kRadiusTimesFourItem:
        return 4.0 * radius;
    case kRadiusTimesTwoItem:
        return 2.0 * radius;
    default:
        return std::nullopt;
    }
}

// Does nothing while there is no tools palette.
void RefreshPaletteLocation()
{
    if (TToolsPaletteInterface* tools = ToolsPalette()) {
        tools->RefreshLocation();
    }
}

} // namespace

TElevationPopup::TElevationPopup(const SPaneInfo& paneInfo, const SViewInfo& viewInfo)
    : TIndicatorView(paneInfo, viewInfo),
      surfaceMenu_(LoadFirstSubmenu(kElevationMenuName)),
      fixedMenu_(LoadFirstSubmenu(kFixedElevationMenuName))
{
}

TElevationPopup::TElevationPopup(LStream& stream)
    : TIndicatorView(stream),
      surfaceMenu_(LoadFirstSubmenu(kElevationMenuName)),
      fixedMenu_(LoadFirstSubmenu(kFixedElevationMenuName))
{
}

TElevationPopup::~TElevationPopup() = default;

void TElevationPopup::DrawSelf()
{
    TSkyView* view = ActiveSkyView();
    platform::ToolboxRect frame;
    if (view == nullptr || !CalcLocalFrameRect(frame)) {
        return;
    }
    const TViewingLocation* location = view->GetSkyStateObject().GetViewingLocation();
    if (location == nullptr) {
        return;
    }
    LPascalString255 text;
    FormatDistance(location->GetElevation(), kElevationDigits, text);
    const TextStateSaver savedText;
    const ColourStateSaver savedColours;
    SetTextTraits(kIndicatorTextTraits);
    SetForeColourByDepth();
    // The traits must already be set here, as the measured width depends on the font and size in
    // force.
    const platform::ToolboxPoint origin = IndicatorTextOrigin(frame, gDrawContext.StringWidth(text.RawString()));
    gDrawContext.MoveTo(origin.h, origin.v);
    gDrawContext.DrawString(text.RawString());
}

LMenu* TElevationPopup::PrepareMenu(TSkyView& view)
{
    const TViewingLocation* location = view.GetSkyStateObject().GetViewingLocation();
    if (location == nullptr) {
        return nullptr;
    }
    // A location that fails either the kind test or the cast counts as not on a surface and gets
    // the fixed menu.
    const auto* surface = location->GetKind() == kSurfaceLocationKind
                              ? dynamic_cast<const TPlanetSurfaceLocation*>(location)
                              : nullptr;
    LMenu* menu = surface != nullptr ? surfaceMenu_.get() : fixedMenu_.get();
    if (menu == nullptr) {
        return nullptr;
    }
    const double elevation = location->GetElevation();
    if (surface != nullptr) {
        // Hovering can be chosen from the minimum elevation upward, the minimum included.
        // DoCommand ends it below the same limit.
        if (elevation >= surface->GetHoverMinimumElevation()) {
            menu->EnableItem(kHoverItem);
        } else {
            menu->DisableItem(kHoverItem);
        }
        // The mark is written in both cases because the menu outlives the popup and would
        // otherwise keep an old check.
        menu->SetItemMark(kHoverItem, surface->IsFixedInSpace() ? 1 : 0);
    }
    LPascalString255 current;
    FormatDistance(elevation, kElevationDigits, current);
    menu->SetItemText(menu->CountItems(), current);
    return menu;
}

void TElevationPopup::PopUp()
{
    TSkyView* view = ActiveSkyView();
    if (view == nullptr) {
        return;
    }
    // Null stands for a missing location as well as a missing menu, so nothing pops up in either
    // case.
    LMenu* menu = PrepareMenu(*view);
    if (menu == nullptr) {
        return;
    }
    const std::int32_t command = PopUpAbovePane(*menu, *this);
    if (command != 0) {
        DoCommand(command);
    }
}

void TElevationPopup::DoCommand(std::int32_t command)
{
    TSkyView* view = ActiveSkyView();
    if (view == nullptr) {
        return;
    }
    TSkyState& state = view->GetSkyStateObject();
    TViewingLocation* location = state.GetViewingLocation();
    if (location == nullptr) {
        return;
    }
    // Read before any change, because the action posted below needs the old elevation.
    const double previous = location->GetElevation();
    auto* surface = location->GetKind() == kSurfaceLocationKind ? dynamic_cast<TPlanetSurfaceLocation*>(location)
                                                                 : nullptr;
    if (surface == nullptr) {
        if (const std::optional<double> preset = PresetFor(kFixedElevations, command)) {
            location->SetElevation(*preset);
        }
        state.PostAction(std::make_unique<TElevationAction>(state, previous, kElevationChangeItem, true));
        RefreshPaletteLocation();
        return;
    }
    // Hover is a switch and not an elevation, so it is handled before the lookup and leaves the
    // elevation alone.
    if (command == kHoverItem) {
        surface->SetFixedInSpace(!surface->IsFixedInSpace());
        RefreshPaletteLocation();
        return;
    }
    // An item without a value falls back to the present elevation, so the location stays at its
    // height.
    const double elevation = SurfaceElevationFor(*surface, command).value_or(previous);
    // Hovering is not kept below its minimum elevation, so it ends before the lower value is set.
    // If the minimum were 1,000 m, item 13 with its 100 m would end it, while item 12 with
    // 2,000,000 m would not.
    if (surface->IsFixedInSpace() && elevation < surface->GetHoverMinimumElevation()) {
        surface->SetFixedInSpace(false);
        RefreshPaletteLocation();
    }
    surface->SetElevation(elevation);
    state.PostAction(std::make_unique<TElevationAction>(state, previous, kElevationChangeItem, true));
}
