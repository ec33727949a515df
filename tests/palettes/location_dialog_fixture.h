#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "astro/core/vector3.h"
#include "astro/planet_surface_location.h"
#include "framework/controls/control.h"
#include "palettes/location_dialog.h"
#include "palettes/planet_popup.h"
#include "platform/deferred_destruction.h"
#include "skyview/sky_state.h"
#include "tests/palettes/tools_palette_fixture.h"

inline constexpr std::int32_t kLocationDialogMoonId = TPlanetSurfaceLocation::kMoonId;

// The Location dialog opened on a sky at 45° N 10° E on the Earth, with
// the program's Tools palette shown.
class LocationDialogFixture : public ToolsPaletteFixture {
protected:
    LocationDialogFixture()
    {
        MakePalette();
        view_ = &ActiveView();
    }
    ~LocationDialogFixture() override
    {
        delete dialog_;
        platform::DestroyDeferredObjects();
    }

    TLocationDialog& Open()
    {
        dialog_ = TLocationDialog::Open(*state_);
        return *dialog_;
    }
    // The dialog closed itself: it is destroyed at the end of the pass.
    void Finish()
    {
        dialog_ = nullptr;
        platform::DestroyDeferredObjects();
    }
    TPlanetPopup& Popup() const { return *dialog_->GetPopup(); }
    void Choose(std::int32_t item) const { Popup().SetValue(item); }
    void Press(std::int32_t button) const
    {
        auto* control = dynamic_cast<LControl*>(dialog_->FindPaneByID(button));
        ASSERT_NE(control, nullptr);
        control->SimulateHotSpotClick(LDialogBox::kButtonHotSpot);
    }
    TPlanetSurfaceLocation* Surface() const
    {
        return dynamic_cast<TPlanetSurfaceLocation*>(dialog_->GetCurrentLocation());
    }
    static SphericalPosition SurfaceOf(TPlanetSurfaceLocation& location)
    {
        SphericalPosition position;
        location.GetSurfacePosition(position);
        return position;
    }

    TLocationDialog* dialog_ = nullptr;
    TSkyView* view_ = nullptr;
};
