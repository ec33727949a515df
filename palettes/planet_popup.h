#pragma once

#include <cstdint>
#include <vector>

#include "framework/controls/popup_menu.h"

class TSkyState;
class TSolarBody;
class TViewingLocation;

// The Location dialog's "View From:" popup: its menu's fixed items ("Fixed
// Location" and a separator), then one item per body of the sky, satellites
// indented. Item fixed count + k names the k-th body of its list.
class TPlanetPopup : public LPopupMenu {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("PlPo");
    // The kinds the popup chooses between (a location's kind byte).
    static constexpr std::int16_t kSurfaceKind = 1;
    static constexpr std::int16_t kFixedKind = 2;
    static constexpr std::int16_t kFlyingKind = 3;
    // The fixed item "Fixed Location" and the separator after it.
    static constexpr std::int16_t kFixedLocationItem = 1;
    static constexpr std::int16_t kSeparatorItem = 2;
    // The text before a satellite's name.
    static constexpr const char* kSatelliteIndent = "    ";

    explicit TPlanetPopup(LStream& stream);

    // Lists the state's bodies, leaving out the new user objects except the
    // one the shown location stands on, and selects that location. Without
    // bodies the popup offers only "Earth", disabled. Nothing without a
    // state.
    void Fill(TSkyState* state, const TViewingLocation* shown);
    // Selects the item of the location: its body's for a surface location,
    // "Fixed Location" for a fixed point, the separator's place for a
    // flying one.
    void SelectLocation(const TViewingLocation& location);
    // The body of the selected item; null for a fixed item.
    TSolarBody* GetSelectedBody() const;
    // The kind the selected item asks for: a body's item gives a surface
    // location; "Fixed Location" a fixed point, or a flying one while Alt,
    // Shift and Control are all held.
    std::int16_t GetSelectedKind() const;
    // The item that names the body; 0 when the list lacks it.
    std::int16_t ItemOfBody(const TSolarBody* body) const;

    const std::vector<TSolarBody*>& GetBodies() const { return bodies_; }
    std::int16_t GetFixedItemCount() const { return fixedItemCount_; }

private:
    std::vector<TSolarBody*> bodies_;
    std::int16_t fixedItemCount_ = kSeparatorItem;
};
