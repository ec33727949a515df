#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/palette_placements.h"
#include "app/shell_services.h"
#include "astro/ports/preference_records.h"
#include "framework/core/pascal_string.h"
#include "objectui/finder.h"
#include "platform/screen_geometry.h"
#include "platform/screen_metrics.h"
#include "skydata/layers/sky_object_selection.h"
#include "tests/web/plug_in_sky_fixture.h"
#include "web/dll_plug_in.h"
#include "web/mouse_info_plug_in.h"
#include "web/mouse_info_window.h"

// The Mouse Info palette as the program makes it: the plug-in manager's
// built-in plug-in over the finder's real sky, with the application's
// preferences and the Tools palette, on a 1280 x 800 screen whose available
// area lies below a 24-pixel panel.
class MouseInfoTest : public PlugInSkyTest {
protected:
    static constexpr platform::DeviceRect kScreen {0, 0, 1280, 800};
    static constexpr platform::DeviceRect kAvailable {0, 24, 1280, 800};

    MouseInfoTest()
    {
        platform::SetScreenRectanglesForTesting(std::vector<platform::DeviceRect> {kScreen});
        platform::SetAvailableScreenRectanglesForTesting(std::vector<platform::DeviceRect> {kAvailable});
        platform::SetAvailableScreenAreaForTesting(kAvailable);
        gMouseInfoPlugInFactory = MakeMouseInfoPlugIn;
    }
    ~MouseInfoTest() override
    {
        folder_.Unload();
        platform::SetAvailableScreenAreaForTesting(std::nullopt);
        platform::SetAvailableScreenRectanglesForTesting(std::nullopt);
        platform::SetScreenRectanglesForTesting(std::nullopt);
    }

    // The program's start: the palettes, then the plug-ins.
    void Start()
    {
        if (palette_ == nullptr) {
            MakePalette();
        }
        folder_.Load();
        plugIn_ = dynamic_cast<TMouseInfoPlugIn*>(&PlugIn(0));
        ASSERT_NE(plugIn_, nullptr);
        window_ = dynamic_cast<TMouseInfoWindow*>(plugIn_->GetWindow());
        ASSERT_NE(window_, nullptr);
    }
    // The plug-ins go, as at quit.
    void Quit()
    {
        folder_.Unload();
        plugIn_ = nullptr;
        window_ = nullptr;
    }

    TPreferenceStore& Store() { return app_->ShellServices().Preferences(); }
    std::optional<WindowPlacement> StoredPlacement()
    {
        WindowPlacement placement;
        if (!Store().LoadWindowPlacement(kMouseInfoPlacementId, placement)) {
            return std::nullopt;
        }
        return placement;
    }
    std::int32_t WindowCommand() const { return TDllPlugIn::kWindowCommandBase + plugIn_->GetIndex(); }

    // Sirius, found in the real sky and held by the active view.
    TSkyObjectSelection& Sirius()
    {
        Finder().SearchForName(View(), LPascalString255("Sirius"), false, nullptr);
        TSkyObjectSelection* found = View().GetViewSelection();
        EXPECT_NE(found, nullptr) << "the real sky has Sirius";
        return *found;
    }
    void Hover(TSkyObjectSelection* object)
    {
        folder_.Manager().ReportHoveredObject(object, object != nullptr ? sky_ : nullptr);
        window_->UpdatePort();
    }

    TMouseInfoPlugIn* plugIn_ = nullptr;
    TMouseInfoWindow* window_ = nullptr;
};
