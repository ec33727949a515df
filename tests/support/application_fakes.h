#pragma once

#include <cstdint>
#include <vector>

#include "app/sky_application.h"
#include "astro/planet_database.h"
#include "astro/ports/time_palette.h"
#include "platform/installed.h"
#include "skydata/ports/plug_ins.h"
#include "skyview/ports/palettes.h"
#include "tests/support/sky_fakes.h"

// The application object without its start-up steps: its own behaviour
// over whatever sky the test sets up, with the palette windows the test
// gives it.
class TestSkyApplication : public TSkyApplication {
public:
    TestSkyApplication() : TSkyApplication(WithoutStartupSteps {}) {}
    using TSkyApplication::SetLocationDatabase;
    using TSkyApplication::SetPaletteWindows;
};

// A Tools palette that records the tools and palette buttons it is set to.
class RecordingToolsPalette : public TToolsPaletteInterface {
public:
    struct Button {
        EPaletteButton button;
        bool on;
        bool operator==(const Button&) const = default;
    };

    RecordingToolsPalette() : installed_(this) {}

    void UpdateElevationControls() override {}
    void RefreshLocation() override {}
    void ClickHome() override {}
    void SetTool(std::int16_t tool) override { tools.push_back(tool); }
    void SetPaletteButton(EPaletteButton button, bool on) override { buttons.push_back({button, on}); }

    std::vector<std::int16_t> tools;
    std::vector<Button> buttons;

private:
    platform::ScopedInstall<TToolsPaletteInterface> installed_;
};

// A Time palette that records the flow modes it is told to carry out.
class FlowRecordingTimePalette : public FakeTimePalette {
public:
    void SetFlowMode(std::int32_t mode) override { flowModes.push_back(mode); }
    std::vector<std::int32_t> flowModes;
};

// A plug-in host that throws on every command it is offered, installed for
// its life.
class ThrowingPlugInManager : public TPlugInManagerInterface {
public:
    ThrowingPlugInManager() : installed_(this) {}
    void TestDrawnObject(PlugInObjectRecord& /*record*/) override {}
    bool ObeyCommand(std::int32_t /*command*/) override { platform::ThrowCode(platform::kCodeAssertion); }

private:
    platform::ScopedInstall<TPlugInManagerInterface> installed_;
};

// A planet database with unsaved edits whose save answers as the test says;
// installed for its life.
class UnsavedPlanetDatabase : public TPlanetDatabase {
public:
    UnsavedPlanetDatabase() : installed_(this) {}
    bool HasUnsavedChanges() const override { return unsaved; }
    bool SaveUserPlanets() override
    {
        ++saves;
        unsaved = !saveSucceeds;
        return saveSucceeds;
    }

    bool unsaved = true;
    bool saveSucceeds = true;
    int saves = 0;

private:
    platform::ScopedInstall<TPlanetDatabase> installed_;
};
