#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "astro/ports/sky_application.h"
#include "framework/ports/busy_cursor.h"
#include "framework/windows/window.h"
#include "platform/installed.h"
#include "platform/qt/host_window_qt.h"
#include "skydata/ports/plug_ins.h"
#include "skyview/ports/palettes.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"
#include "tests/framework/window_test_support.h"
#include "tests/skyview/sky_fixture.h"
#include "tests/skyview/skyview_fakes.h"
#include "tests/support/layer_fakes.h"
#include "tests/support/sky_fakes.h"

// The window fixture's windows, templates and stacking record, set up and
// torn down by its owner rather than by the test runner.
class SkyViewWindows : public window_test::WindowFixture {
public:
    using WindowFixture::AddTemplate;
    using WindowFixture::Info;
    void Open() { SetUp(); }
    void Close() { TearDown(); }
    void TestBody() override {}
};

// Palettes, plug-in host and busy cursor that count what a sky view tells
// them.
class ViewTimePalette : public FakeTimePalette {
public:
    void ActiveSkyViewChanged() override { ++activeViewChanges; }
    int activeViewChanges = 0;
};

class ViewTogglerPalette : public FakeTogglerPalette {
public:
    void ActiveSkyViewChanged() override { ++activeViewChanges; }
    int activeViewChanges = 0;
};

class ViewToolsPalette : public CountingToolsPalette {
public:
    void UpdateZoomControls() override { ++zoomUpdates; }
    void ActiveSkyViewChanged() override { ++activeViewChanges; }
    int zoomUpdates = 0;
    int activeViewChanges = 0;
};

class ViewPlanetsPalette : public TPlanetsPaletteInterface {
public:
    bool IsShown() const override { return shown; }
    void SelectBodyRow(TSolarBody* body) override { rows.push_back(body); }
    void RebuildList() override {}
    void RefreshList() override { ++listRefreshes; }
    void ActiveSkyViewChanged() override { ++activeViewChanges; }

    bool shown = true;
    std::vector<TSolarBody*> rows;
    int listRefreshes = 0;
    int activeViewChanges = 0;
};

class ViewPlugInManager : public TPlugInManagerInterface {
public:
    void TestDrawnObject(PlugInObjectRecord& /*record*/) override {}
    void PrepareObjectTests(TOffscreenImage& /*image*/) override { ++preparations; }
    void ViewChanged(TSkyViewLayersInterface& /*view*/) override { ++viewChanges; }
    void FrontSkyViewChanged(TSkyViewLayersInterface* view) override { frontViews.push_back(view); }

    int preparations = 0;
    int viewChanges = 0;
    std::vector<TSkyViewLayersInterface*> frontViews;
};

class ViewBusyCursor : public TBusyCursorInterface {
public:
    void Check() override { ++checks; }
    void Restart() override {}
    void Start() override { running = true; }
    void Stop() override { running = false; }
    void SetLayerName(std::string_view name) override { layerNames.emplace_back(name); }

    int checks = 0;
    bool running = false;
    std::vector<std::string> layerNames;
};

// A real sky state of the built data, shown by sky views in framework
// windows over the stacking record (nothing reaches a screen); each window
// paints into its backing image.
class SkyViewFixture : public SkyFixture {
protected:
    // A view's frame in the document window (content 300 x 200).
    static constexpr std::int16_t kViewLeft = 10;
    static constexpr std::int16_t kViewTop = 20;
    static constexpr std::int16_t kViewWidth = 240;
    static constexpr std::int16_t kViewHeight = 160;

    SkyViewFixture()
    {
        windows_.Open();
        state_ = MakeState();
    }
    ~SkyViewFixture() override
    {
        windows_.Close();
        SetActiveSkyView(nullptr);
    }

    LWindow& MakeWindow()
    {
        auto* window = new LWindow(SkyViewWindows::Info(window_test::kDocument, 2));
        window->Show();
        return *window;
    }

    TSkyView& MakeView(LWindow& window, double scale = -1.0, bool tracksActivity = true,
                       std::int16_t width = kViewWidth, std::int16_t height = kViewHeight)
    {
        const SPaneInfo info = window_test::PaneFrame(window, kViewLeft, kViewTop, width, height);
        auto* view = new TSkyView(info, SViewInfo {width, height, 0, 0, 1, 1, 0}, *state_, 0.5, 3.0, scale,
                                  tracksActivity);
        view->FinishCreate();
        return *view;
    }

    // A view in a window of its own.
    TSkyView& MakeShownView(double scale = -1.0)
    {
        LWindow& window = MakeWindow();
        return MakeView(window, scale);
    }

    // Paints the view's window and answers its backing image.
    static const QImage& Paint(TSkyView& view)
    {
        LWindow* window = view.GetContainingWindow();
        window->UpdatePort();
        return platform::BackingImageOf(*window->GetHostWindow());
    }

    SkyViewWindows windows_;
    std::unique_ptr<TSkyState> state_;
};
