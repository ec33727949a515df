#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <cmath>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "astro/core/vector3.h"
#include "astro/orbit_element_classes.h"
#include "astro/planet_database.h"
#include "astro/planet_surface_location.h"
#include "astro/ports/body_texture.h"
#include "astro/sky_messages.h"
#include "astro/sky_projection.h"
#include "astro/sky_record_classes.h"
#include "astro/solar_body_record.h"
#include "astro/time_flow.h"
#include "framework/application/framework_registrar.h"
#include "framework/commands/commander.h"
#include "graphics/graphics_services.h"
#include "platform/deferred_destruction.h"
#include "platform/input_events.h"
#include "platform/installed.h"
#include "platform/pointer_position.h"
#include "platform/qt/host_window_qt.h"
#include "platform/screen_geometry.h"
#include "platform/ticks.h"
#include "platform/widget_application.h"
#include "skydata/catalogue/chunked_catalogue.h"
#include "skydata/layers/sky_layer_type.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/sky_data_classes.h"
#include "skydata/stars/sao_star_selection.h"
#include "skyview/options_manager.h"
#include "skyview/ports/palettes.h"
#include "skyview/sky_document.h"
#include "skyview/sky_options.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"
#include "skyview/sky_view_classes.h"
#include "solarsystem/planets_layer_loading.h"
#include "solarsystem/solar_system_classes.h"
#include "solarsystem/solar_system_display.h"
#include "solarsystem/solar_system_display_installation.h"
#include "tests/framework/posted_mouse_events.h"
#include "tests/framework/window_test_support.h"
#include "tests/platform/input_test_support.h"
#include "tests/skydata/stars/sao_fixture_catalogue.h"
#include "tests/skyview/options_fixture.h"
#include "tests/skyview/sky_reading_setup.h"
#include "tests/support/fake_application_shell.h"
#include "tests/support/program_resources.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/sky_fakes.h"

// The sky of a small data folder: the built planet file beside a bright-star
// file written from the fixture star table, read as the program reads its
// data folder. Read once for the test program and kept to its end.
class SmallSkyData {
public:
    static SmallSkyData& Get()
    {
        if (Held() == nullptr) {
            Held().reset(new SmallSkyData());
        }
        return *Held();
    }
    static void Release() { Held().reset(); }

    TSkyLayerTypeList& Types() { return types_; }
    const std::vector<datawriter::SAOStarInput>& Stars() const { return stars_; }

    // The fixture star of that SAO number.
    const datawriter::SAOStarInput& Star(std::int32_t saoNumber) const
    {
        for (const datawriter::SAOStarInput& star : stars_) {
            if (star.saoNumber == saoNumber) {
                return star;
            }
        }
        throw std::runtime_error("no fixture star SAO " + std::to_string(saoNumber));
    }

private:
    SmallSkyData()
    {
        PrepareSkyDataReading();
        const ProgramResources resources;
        const std::filesystem::path built(ORVANTA_BUILT_DATA_FOLDER);
        for (const char* name : {"Planets.ssd", "Planets.ssd.qtr"}) {
            std::filesystem::create_symlink(built / name, folder_ / name);
        }
        stars_ = ReadSAOFixtureStars(SkyMouseScriptStarTable());
        datawriter::MakeSAOCatalogueWriter("Fixture bright stars", kSAOFixtureLayout, stars_)
            .WriteTo(folder_ / "Stars.ssd");
        types_.ReadFolderSky(folder_.Path(), ECatalogueAccess::kMapped);
        if (types_.planetDatabase == nullptr) {
            throw std::runtime_error("the small data folder holds no planet data");
        }
        SetLayerOptionDefaults(types_);
    }

    static std::filesystem::path SkyMouseScriptStarTable()
    {
        return std::filesystem::path(ORVANTA_SKYDATA_FIXTURES) / "sao-stars.tsv";
    }

    static std::unique_ptr<SmallSkyData>& Held()
    {
        static std::unique_ptr<SmallSkyData> data;
        return data;
    }

    ScratchFolder folder_;
    std::vector<datawriter::SAOStarInput> stars_;
    TSkyLayerTypeList types_;
};

// Lets the small sky go before the program ends.
class SmallSkyDataEnvironment : public ::testing::Environment {
public:
    void TearDown() override { SmallSkyData::Release(); }
};
inline ::testing::Environment* const kSmallSkyDataEnvironment =
    ::testing::AddGlobalTestEnvironment(new SmallSkyDataEnvironment);

// The Tools palette as far as the sky view asks it: the tool the test sets
// is the tool in force.
class ScriptedToolsPalette : public TToolsPaletteInterface {
public:
    ScriptedToolsPalette() : installed_(this) {}

    void UpdateElevationControls() override {}
    void RefreshLocation() override {}
    void ClickHome() override {}
    void SetTool(std::int16_t tool) override { tool_ = static_cast<std::uint8_t>(tool); }
    std::uint8_t GetTool() const override { return tool_; }

private:
    std::uint8_t tool_ = kObjectSelectionTool;
    platform::ScopedInstall<TToolsPaletteInterface> installed_;
};

// Counts the passes over the pending events: it posts itself an event
// whenever it takes one, which the next pass delivers (a pass leaves what is
// posted meanwhile to the pass after it).
class EventPassCounter : public QObject {
public:
    EventPassCounter() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }

    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User) {
            return QObject::event(event);
        }
        ++passes;
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        return true;
    }

    std::int64_t passes = 0;
};

// The user's mouse for a tracking loop, driven by the manual tick source:
// a tick the loop asks for runs the next step of the script once the move
// posted before has reached the held state and two more passes over the
// events have begun, so that the loop has handled the move before the next
// step. Ticks advance by 3, so the loop's waits end at their first look at
// the clock and nothing sleeps. The pointer's position now goes with each
// event as it is made.
class ScriptedMouse {
public:
    using Step = std::function<void()>;

    ScriptedMouse(QWidget& client, platform::ToolboxPoint portToGlobal)
        : client_(client), offset_(portToGlobal), pointer_(portToGlobal)
    {
        platform::SetTickSourceForTesting([this] {
            RunDueStep();
            ticks_ += 3;
            return ticks_;
        });
    }
    ScriptedMouse(const ScriptedMouse&) = delete;
    ScriptedMouse& operator=(const ScriptedMouse&) = delete;
    ~ScriptedMouse() { platform::SetTickSourceForTesting({}); }

    // Script steps: a move with the button held, a step that reads state
    // while the button is still down, the release.
    void AddMove(platform::ToolboxPoint port) { script_.push_back([this, port] { Post(QEvent::MouseMove, port); }); }
    void AddProbe(Step probe) { script_.push_back(std::move(probe)); }
    void AddRelease(platform::ToolboxPoint port)
    {
        script_.push_back([this, port] { Post(QEvent::MouseButtonRelease, port); });
    }

    // Presses the button at the port point (with the modifiers), which runs
    // the click and any tracking loop of it to its end, and then delivers
    // what the loop kept back.
    void Press(platform::ToolboxPoint port, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        button_ = button;
        modifiers_ = modifiers;
        const QPointF local(port.h, port.v);
        const QPointF global(port.h + offset_.h, port.v + offset_.v);
        const QMouseEvent takeOver(QEvent::MouseMove, local, global, Qt::NoButton, Qt::NoButton, modifiers);
        QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, modifiers);
        awaited_ = std::nullopt;
        pointer_.MoveTo(Global(port));
        QCoreApplication::sendEvent(&client_, &press);
        Settle();
    }

    // A click: the press, and the release posted at once.
    void Click(platform::ToolboxPoint port, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        AddRelease(port);
        Press(port, button, modifiers);
    }

    // Runs what is left of the script and delivers the queued input.
    void Settle()
    {
        for (int pass = 0; pass < 64 && (!script_.empty() || platform::IsPrimaryButtonDown()); ++pass) {
            RunDueStep();
            QCoreApplication::processEvents();
        }
        QCoreApplication::sendPostedEvents();
        platform::DeliverKeptInput();
        QCoreApplication::processEvents();
    }

private:
    void RunDueStep()
    {
        if (script_.empty()) {
            return;
        }
        if (awaited_) {
            if (platform::GlobalMousePosition() != *awaited_) {
                return;
            }
            if (!seenAtPass_) {
                seenAtPass_ = counter_.passes;
            }
            if (counter_.passes < *seenAtPass_ + 2) {
                return;
            }
        }
        const Step step = std::move(script_.front());
        script_.pop_front();
        step();
    }

    void Post(QEvent::Type type, platform::ToolboxPoint port)
    {
        const QPointF local(port.h, port.v);
        const QPointF global(port.h + offset_.h, port.v + offset_.v);
        const bool release = type == QEvent::MouseButtonRelease;
        auto* event = NewPostedMouseEvent(type, local, global, release ? button_ : Qt::NoButton,
                                          release ? Qt::NoButton : Qt::MouseButtons(button_));
        event->setModifiers(modifiers_);
        QCoreApplication::postEvent(&client_, event);
        awaited_ = Global(port);
        pointer_.MoveTo(*awaited_);
        seenAtPass_ = std::nullopt;
    }

    platform::ToolboxPoint Global(platform::ToolboxPoint port) const
    {
        return {static_cast<std::int16_t>(port.v + offset_.v), static_cast<std::int16_t>(port.h + offset_.h)};
    }

    QWidget& client_;
    platform::ToolboxPoint offset_;
    platform::ScopedPointerPosition pointer_;
    EventPassCounter counter_;
    std::deque<Step> script_;
    std::optional<platform::ToolboxPoint> awaited_;
    std::optional<std::int64_t> seenAtPass_;
    Qt::MouseButton button_ = Qt::LeftButton;
    Qt::KeyboardModifiers modifiers_ = Qt::NoModifier;
    std::uint32_t ticks_ = 1000;
};

// The application commander of the documents.
class SkyMouseScriptApplication : public LCommander {};

// A real sky document of the small sky in its window, offscreen, with the
// program's texts, a scripted Tools palette and the application on duty.
class SkyMouseScriptFixture : public window_test::WindowFixture {
protected:
    static constexpr platform::DeviceRect kScreen {0, 0, 1280, 800};
    static constexpr std::int16_t kWindowWidth = 800;
    static constexpr std::int16_t kWindowHeight = 600;

    static void SetUpTestSuite() { SmallSkyData::Get(); }

    void SetUp() override
    {
        WindowFixture::SetUp();
        platform::EnsureWidgetApplication();
        RegisterFrameworkClasses();
        platform::SetScreenRectanglesForTesting(std::vector<platform::DeviceRect> {kScreen});
        platform::SetAvailableScreenRectanglesForTesting(std::vector<platform::DeviceRect> {kScreen});
        shell_.program = &application_;
        LCommander::SwitchTarget(&application_);
        types_ = std::make_unique<ScopedSkyLayerTypeList>(&SmallSkyData::Get().Types());
        database_ = std::make_unique<platform::ScopedInstall<TPlanetDatabase>>(
            SmallSkyData::Get().Types().planetDatabase);
        display_ = std::make_unique<SolarSystemDisplayInstallation>();
        hadSkyOptions_ = gCurrentSkyOptions != nullptr;
        CreateGlobalSkyOptions();
        manager_ = std::make_unique<TOptionsManager>(SmallSkyData::Get().Types());
        gOptionsManager = manager_.get();
        gHomeLocation = &home_;
    }

    void TearDown() override
    {
        QCoreApplication::sendPostedEvents();
        platform::DeliverKeptInput();
        const std::vector<TSkyDocument*> open = TSkyDocument::SkyDocuments();
        for (TSkyDocument* document : open) {
            delete document;
        }
        platform::DestroyDeferredObjects();
        SetActiveSkyView(nullptr);
        gHomeLocation = nullptr;
        gOptionsManager = nullptr;
        manager_.reset();
        if (!hadSkyOptions_) {
            DeleteGlobalSkyOptions();
        }
        display_.reset();
        database_.reset();
        types_.reset();
        platform::SetAvailableScreenRectanglesForTesting(std::nullopt);
        platform::SetScreenRectanglesForTesting(std::nullopt);
        WindowFixture::TearDown();
        platform::SetTickSourceForTesting({});
        platform::ReleaseAllInput();
        input_test::DeletePrimaryInputDevices();
    }

    ProgramResources resources_;
    FakeSkyApplication skyApplication_;
    SkyMouseScriptApplication application_;
    FakeApplicationShell shell_;
    ScratchConfigHome config_;
    ScriptedToolsPalette tools_;
    // The application's home, where new skies stand.
    TPlanetSurfaceLocation home_ {nullptr, TPlanetSurfaceLocation::kEarthId};

private:
    std::unique_ptr<ScopedSkyLayerTypeList> types_;
    std::unique_ptr<platform::ScopedInstall<TPlanetDatabase>> database_;
    std::unique_ptr<SolarSystemDisplayInstallation> display_;
    std::unique_ptr<TOptionsManager> manager_;
    bool hadSkyOptions_ = false;
};
