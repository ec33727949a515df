#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/program/program_registrar.h"
#include "app/sky_application.h"
#include "app/startup_progress.h"
#include "app/startup_steps.h"
#include "framework/core/pascal_string.h"
#include "platform/program_exit.h"
#include "platform/screen_metrics.h"
#include "platform/widget_application.h"
#include "skydata/datafolder/data_folder_reading.h"
#include "skyview/sky_options.h"
#include "tests/astro/counting_engine_dialogs.h"
#include "tests/support/program_resources.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/recorded_alerts.h"
#include "app/program/program_services.h"

// What a test's exit hook throws: the status the program was told to end
// with.
struct StartupEnded {
    int status = 0;
};

// The application's construction as the program's routine runs it, in the
// test's process: the Qt application, the built resource file, every class
// registered, the global sky options, a 1024 x 768 screen, the built data
// folder (or the test's), fresh user folders under a scratch configuration
// folder, and the start-up's alerts, progress and end recorded instead of
// shown.
class ApplicationConstruction : public ::testing::Test {
protected:
    ApplicationConstruction()
    {
        platform::EnsureWidgetApplication();
        platform::SetAvailableScreenAreaForTesting(platform::DeviceRect {0, 0, 1024, 768});
        RegisterProgramClasses();
        CreateGlobalSkyOptions();
        UseDataFolder(ORVANTA_BUILT_DATA_FOLDER);
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) {
            savedConfigHome_ = old;
        }
        ::setenv("XDG_CONFIG_HOME", config_.Path().c_str(), 1);
        platform::SetExitHook([](int status) { throw StartupEnded {status}; });
        alerts_.startupFailed = [](const LPascalString& message) { Alerts().emplace_back(message.Text()); };
        alerts_.dataFolderProblem = [](EDataFolderAlert alert) { DataFolderAlerts().push_back(alert); };
        gStartupProgressObserver = [this](std::int16_t step) { progress.push_back(step); };
        Alerts().clear();
        DataFolderAlerts().clear();
    }
    ~ApplicationConstruction() override
    {
        application.reset();
        services_.reset();
        gStartupProgressObserver = nullptr;
        gGuardedStartupStepHook = nullptr;
        platform::SetExitHook({});
        if (savedConfigHome_) {
            ::setenv("XDG_CONFIG_HOME", savedConfigHome_->c_str(), 1);
        } else {
            ::unsetenv("XDG_CONFIG_HOME");
        }
        gProgramDataFolder = platform::ProgramDataFolder;
        DeleteGlobalSkyOptions();
        platform::SetAvailableScreenAreaForTesting(std::nullopt);
        platform::FlushDeferredReleases();
    }

    // The data folder the start reads.
    static void UseDataFolder(const std::filesystem::path& folder)
    {
        DataFolder() = folder;
        gProgramDataFolder = [] { return DataFolder(); };
    }

    // Constructs the application; the status the start ended with, when it
    // did.
    std::optional<int> Construct(LWindow* splashWindow = nullptr)
    {
        try {
            if (services_ == nullptr) {
                services_ = std::make_unique<TProgramServices>(&alerts_);
                // Fresh user folders have no home: the first start's question
                // is counted, not shown.
                firstStartDialogs_.emplace();
            }
            application = std::make_unique<TSkyApplication>(splashWindow);
        } catch (const StartupEnded& ended) {
            return ended.status;
        }
        return std::nullopt;
    }

    // Every file under the configuration folder with its bytes.
    std::map<std::filesystem::path, std::string> UserFiles() const
    {
        std::map<std::filesystem::path, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(config_.Path())) {
            if (entry.is_regular_file()) {
                std::ifstream in(entry.path(), std::ios::binary);
                files[std::filesystem::relative(entry.path(), config_.Path())] =
                    std::string(std::istreambuf_iterator<char>(in), {});
            }
        }
        return files;
    }

    static std::vector<std::string>& Alerts()
    {
        static std::vector<std::string> alerts;
        return alerts;
    }
    static std::vector<EDataFolderAlert>& DataFolderAlerts()
    {
        static std::vector<EDataFolderAlert> alerts;
        return alerts;
    }

    ProgramResources resources_;
    ScratchFolder config_;
    RecordedAlerts alerts_;
    std::unique_ptr<TProgramServices> services_;
    std::optional<CountingEngineDialogs> firstStartDialogs_;
    std::vector<std::int16_t> progress;
    std::unique_ptr<TSkyApplication> application;

private:
    static std::filesystem::path& DataFolder()
    {
        static std::filesystem::path folder;
        return folder;
    }

    std::optional<std::string> savedConfigHome_;
};
