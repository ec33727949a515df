#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "skydata/ports/sky_view.h"

class TSkyObjectSelection;
class TSkyStateInterface;

// A sky view as the sky state and the undoable view actions reach it. Each
// view gets a serial number when it is made and is on the list of sky views
// until it goes, so that an action keeps the serial, never a pointer, and
// finds its view again, or the view that now shows its sky, or none.
class TSkyViewLinkInterface : public TSkyViewLayersInterface {
public:
    TSkyViewLinkInterface();
    TSkyViewLinkInterface(const TSkyViewLinkInterface&) = delete;
    TSkyViewLinkInterface& operator=(const TSkyViewLinkInterface&) = delete;
    ~TSkyViewLinkInterface() override;

    std::uint32_t GetSerial() const { return serial_; }

    // The horizontal field of view in radians.
    virtual void SetFieldOfView(double fieldOfView) = 0;
    virtual double GetFieldOfViewValue() const = 0;
    // The object the view has selected; null when none.
    virtual TSkyObjectSelection* GetViewSelection() const = 0;
    // Selects the object (none clears), bringing it into view; magnify
    // takes the object's best field of view, animate moves there step by
    // step.
    virtual void SetSelection(std::unique_ptr<TSkyObjectSelection> object, bool magnify, bool animate) = 0;

private:
    std::uint32_t serial_;
};

// Every sky view, oldest first.
const std::vector<TSkyViewLinkInterface*>& AllSkyViews();
// The view with that serial; null when it is gone.
TSkyViewLinkInterface* FindSkyViewBySerial(std::uint32_t serial);
// The first view showing the state; null when none does.
TSkyViewLinkInterface* FindSkyViewOfState(const TSkyStateInterface& state);
