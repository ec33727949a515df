#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/commands/menu_bar_registry.h"
#include "framework/controls/control.h"
#include "palettes/toggler_palette.h"
#include "platform/menu_model.h"
#include "platform/toolbox_menus.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skyview/action_makers_installation.h"
#include "tests/palettes/tools_palette_fixture.h"
#include "tests/support/menu_items.h"

// The Toggler palette made and shown as the application makes it at start
// from the program's resource file (layout 1503), with the rows the built
// layer types add to it, and the program's makers of the layers' undoable
// show and hide steps.
class TogglerPaletteMaker {
protected:
    ~TogglerPaletteMaker()
    {
        if (menuBar_ != nullptr) {
            menuBar_.reset();
            platform::SetProgramMenuBar(nullptr);
        }
    }

    TTogglerPalette& MakeTogglerOf(ToolsPaletteApplication& app)
    {
        app.CreateTogglerPalette();
        toggler_ = dynamic_cast<TTogglerPalette*>(app.TogglerPaletteWindow());
        if (toggler_ == nullptr) {
            throw std::runtime_error("layout 1503 builds no Toggler palette");
        }
        toggler_->Show();
        return *toggler_;
    }

    // The application forgets the palette, which then goes.
    void DeleteToggler(ToolsPaletteApplication& app)
    {
        app.SetPaletteWindows(app.TimePaletteWindow(), app.PlanetsPaletteWindow(), app.ToolsPaletteWindow(),
                              nullptr);
        delete toggler_;
        toggler_ = nullptr;
    }

    // The layer types fill an Options menu of their own and add their rows
    // to the palette, as the application's start does.
    void AddLayerRowsOf(TSkyLayerTypeList& types)
    {
        std::vector<platform::MenuItem> top;
        for (int index = 0; index <= kOptionsMenuId; ++index) {
            menus_.push_back(platform::Menu::Create());
            top.push_back(menu_items::Opening("Menu " + std::to_string(index), menus_.back()));
        }
        menuBar_ = std::make_unique<LMenuBarRegistry>(menu_items::MenuOf(top));
        types.BuildOptionsMenu();
    }

    LControl& TogglerControl(std::int32_t id) const
    {
        auto* control = dynamic_cast<LControl*>(toggler_->FindPaneByID(id));
        if (control == nullptr) {
            throw std::runtime_error("the Toggler palette lacks control " + std::to_string(id));
        }
        return *control;
    }

    SkyViewActionMakersInstallation actionMakers_;
    TTogglerPalette* toggler_ = nullptr;
    std::vector<platform::MenuRef> menus_;
    std::unique_ptr<LMenuBarRegistry> menuBar_;
};
