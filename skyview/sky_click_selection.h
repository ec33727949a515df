#pragma once

#include <cstdint>
#include <memory>

#include "platform/toolbox_geometry.h"

class TSkyObjectSelection;
class TSkyState;
class TSkyView;
class TSolarBody;

// The objects under one click in a sky view and the changes of selection a
// click makes: the object hit (a bare sky point when none is, nothing with
// the constellation tool) and the constellation there, which is looked up
// only when first asked for (a left click of the object tool never needs
// it). A left click of the
// selection tools selects, adds to or takes from the selection, or selects
// the constellation; the context menu asks it for the same changes.
class TSkyClickSelection {
public:
    // Finds what lies under the local point of the view for the tool.
    TSkyClickSelection(TSkyView& view, platform::ToolboxPoint localPoint, std::uint8_t tool, std::uint16_t modifiers);
    TSkyClickSelection(const TSkyClickSelection&) = delete;
    TSkyClickSelection& operator=(const TSkyClickSelection&) = delete;
    ~TSkyClickSelection();

    // Carries out the plain click of the selection tools, first offering
    // its command to the plug-ins.
    void CarryOutClick();
    // Selects or deselects the hit object (kCmdContextSelect), clears the
    // selection (kCmdContextDeselect) or selects the constellation
    // (kCmdContextSelectConstellation), as one undoable step.
    void ChangeSelection(std::int32_t command);
    // Offers a command to the plug-ins with its menu position, for the hit
    // object or else the constellation; true when one carried it out.
    bool OfferToPlugIns(std::int32_t command, std::int16_t position) const;

    TSkyView& View() const { return view_; }
    TSkyState& State() const { return state_; }
    std::uint8_t Tool() const { return tool_; }
    TSkyObjectSelection* HitObject() const { return hitObject_.get(); }
    TSkyObjectSelection* HitConstellation() const;
    // The hit object, or else the constellation; null when neither.
    TSkyObjectSelection* Target() const;
    // The hit object when it is a solar-system body of this sky; null
    // otherwise.
    TSolarBody* HitBody() const;
    bool CanSelectHitObject() const;
    bool IsShiftHeld() const;
    bool IsAltHeld() const;

private:
    void FindHitObject();

    TSkyView& view_;
    TSkyState& state_;
    platform::ToolboxPoint localPoint_;
    std::unique_ptr<TSkyObjectSelection> hitObject_;
    mutable std::unique_ptr<TSkyObjectSelection> hitConstellation_;
    mutable bool constellationSought_ = false;
    std::uint8_t tool_;
    std::uint16_t modifiers_;
};
