#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/program/program_registrar.h"
#include "astro/core/constants.h"
#include "astro/planet_surface_location.h"
#include "framework/controls/control.h"
#include "palettes/tools_palette.h"
#include "platform/widget_application.h"
#include "skyview/sky_view.h"
#include "tests/skyview/sky_view_fixture.h"
#include "tests/support/application_fakes.h"

// The application object with a sound set the test chooses, recording the
// sounds it is asked to play.
class ToolsPaletteApplication : public TestSkyApplication {
public:
    using TestSkyApplication::SetPaletteWindows;

    void PlayEventSound(std::int16_t eventId) override { sounds.push_back(eventId); }
    bool HasEventSound(std::int16_t eventId) const override
    {
        return std::find(soundSet.begin(), soundSet.end(), eventId) != soundSet.end();
    }

    std::vector<std::int16_t> sounds;
    std::vector<std::int16_t> soundSet;
};

// The program's Tools palette, made at start as the application makes it
// from the program's resource file, over the built sky and its views.
class ToolsPaletteFixture : public SkyViewFixture {
protected:
    ToolsPaletteFixture()
    {
        platform::EnsureWidgetApplication();
        RegisterProgramClasses();
        app_ = std::make_unique<ToolsPaletteApplication>();
    }
    ~ToolsPaletteFixture() override
    {
        SetActiveSkyView(nullptr);
        app_->SetPaletteWindows(nullptr, nullptr, nullptr, nullptr);
        delete palette_;
        delete timePaletteMade_;
        delete planetsPaletteMade_;
        for (LWindow* window : otherPalettes_) {
            delete window;
        }
        app_.reset();
    }

    // The palette, made (with the Time palette) and shown as at start.
    TToolsPalette& MakePalette()
    {
        app_->CreatePalettes();
        timePaletteMade_ = app_->TimePaletteWindow();
        planetsPaletteMade_ = app_->PlanetsPaletteWindow();
        palette_ = dynamic_cast<TToolsPalette*>(app_->ToolsPaletteWindow());
        EXPECT_NE(palette_, nullptr) << "layout 1501 builds the Tools palette";
        palette_->Show();
        return *palette_;
    }

    // Plain floating windows standing for the Time, Planets and Toggler
    // palettes, all hidden, as the application's.
    void MakeOtherPalettes()
    {
        for (int index = 0; index < 3; ++index) {
            otherPalettes_.push_back(new LWindow(SkyViewWindows::Info(window_test::kPalette, 1)));
            otherPalettes_.back()->SetSuperCommander(app_.get());
        }
        app_->SetPaletteWindows(otherPalettes_[0], otherPalettes_[1], palette_, otherPalettes_[2]);
    }

    LControl& Control(platform::FourCC id) const
    {
        auto* control = dynamic_cast<LControl*>(palette_->FindPaneByID(static_cast<std::int32_t>(id)));
        if (control == nullptr) {
            throw std::runtime_error("the palette lacks a control");
        }
        return *control;
    }
    bool IsEnabled(platform::FourCC id) const { return Control(id).GetEnabledState() == LPane::kStateOn; }

    // A sky view in a window of its own, on the Earth's surface at 45° N
    // 10° E, made the active one.
    TSkyView& ActiveView()
    {
        auto surface = std::make_unique<TPlanetSurfaceLocation>(state_.get(), TPlanetSurfaceLocation::kEarthId);
        surface->SetLatitude(kPi / 4.0);
        surface->SetLongitude(kPi / 18.0, false);
        state_->SetViewingLocation(std::move(surface));
        TSkyView& view = MakeShownView();
        SetActiveSkyView(&view);
        return view;
    }

    std::unique_ptr<ToolsPaletteApplication> app_;
    TToolsPalette* palette_ = nullptr;
    // The Time palette that the application made with the Tools palette.
    LWindow* timePaletteMade_ = nullptr;
    // The Planets palette that the application made with it.
    LWindow* planetsPaletteMade_ = nullptr;
    std::vector<LWindow*> otherPalettes_;
};
