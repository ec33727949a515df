#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/program/program_start.h"
#include "platform/file_spec.h"
#include "tests/astro/counting_engine_dialogs.h"
#include "platform/four_cc.h"
#include "platform/memory.h"
#include "platform/protected_folders.h"
#include "platform/resource_manager.h"
#include "platform/widget_application.h"
#include "skydata/datafolder/data_folder_reading.h"
#include "tests/skyview/options_fixture.h"
#include "tests/support/scratch_folder.h"

// One run of the program in the test's process: fresh user folders, the
// data folder the test chooses, the command line given and what the run
// wrote on standard error.
class ProgramRun : public testing::Test {
protected:
    ProgramRun() { platform::EnsureWidgetApplication(); }
    ~ProgramRun() override
    {
        gProgramDataFolder = platform::ProgramDataFolder;
        platform::UnprotectAllFolders();
    }

    static void UseDataFolder(const std::filesystem::path& folder)
    {
        ChosenDataFolder() = folder;
        gProgramDataFolder = [] { return ChosenDataFolder(); };
    }

    // The status of the run; stderr holds what it said there.
    // Fresh user folders have no home location: the first start's question
    // goes to a stand-in, unless the hooks name their own dialogs.
    int Run(std::vector<std::string> arguments, ProgramStartHooks hooks = {})
    {
        if (hooks.engineDialogs == nullptr) {
            hooks.engineDialogs = &firstStartDialogs_;
        }
        arguments.insert(arguments.begin(), "orvanta");
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        testing::internal::CaptureStderr();
        const int status = RunOrvantaProgram(static_cast<int>(arguments.size()), argv.data(), hooks);
        stderr_ = testing::internal::GetCapturedStderr();
        return status;
    }

    bool Said(std::string_view text) const { return stderr_.find(text) != std::string::npos; }

    // The resource file "OVData.qtr" of a scratch data folder, holding a
    // menu bar and an accelerator table of the given bytes (none for an
    // empty text).
    std::filesystem::path WriteDataFolder(std::string_view menuBar, std::string_view accelerators)
    {
        platform::FileSpec spec;
        platform::MakeFileSpec(scratch_.Path() / "OVData.qtr", spec);
        EXPECT_EQ(platform::CreateResourceFile(spec), platform::kNoError);
        const platform::FileRef file = platform::OpenResourceFile(spec, 3);
        EXPECT_GT(file, 0);
        Add(menuBar, platform::MakeFourCC("MENB"), "OVMenus");
        Add(accelerators, platform::MakeFourCC("ACCL"), "OVAccelerators");
        platform::UpdateResourceFile(file);
        platform::CloseResourceFile(file);
        return scratch_.Path();
    }

    const ScratchConfigHome config_;
    const ScratchFolder scratch_;
    std::string stderr_;
    CountingEngineDialogs firstStartDialogs_;

private:
    static std::filesystem::path& ChosenDataFolder()
    {
        static std::filesystem::path folder;
        return folder;
    }

    static void Add(std::string_view bytes, platform::FourCC type, const char* name)
    {
        if (bytes.empty()) {
            return;
        }
        const platform::Handle handle = platform::AllocateHandle(static_cast<std::int32_t>(bytes.size()));
        std::memcpy(*handle, bytes.data(), bytes.size());
        platform::AddResource(handle, type, 128, name);
    }
};

// An empty menu tree and an empty accelerator table: both readable.
inline constexpr std::string_view kEmptyTable {"\0\0", 2};
