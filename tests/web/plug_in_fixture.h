#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/commands/menu.h"
#include "framework/commands/menu_bar_registry.h"
#include "platform/installed.h"
#include "platform/shared_library.h"
#include "skydata/datafolder/data_folder_reading.h"
#include "tests/support/program_resources.h"
#include "tests/support/scratch_folder.h"
#include "tests/web/plugins/probe.h"
#include "web/built_in_plug_ins.h"
#include "web/plug_in_manager.h"

// A copy of a sample plug-in in the scratch "Plug-ins" folder, opened by the
// test itself: the program's later loading of the same file reaches the same
// library, whose probe functions the test calls.
class ProbeCopy {
public:
    explicit ProbeCopy(const std::filesystem::path& path)
    {
        std::string error;
        EXPECT_TRUE(library_.Open(path, error)) << error;
        script_ = Function<ProbeScriptOfFunction>("ProbeScriptOf");
        count_ = Function<ProbeCountFunction>("ProbeCallCount");
        at_ = Function<ProbeCallAtFunction>("ProbeCallAt");
        forget_ = Function<ProbeForgetFunction>("ProbeForget");
        objectTestCount_ = Function<ProbeCountFunction>("ProbeObjectTestCount");
        objectTestAt_ = Function<ProbeObjectTestAtFunction>("ProbeObjectTestAt");
        passTestCount_ = Function<ProbeCountFunction>("ProbePassTestCount");
    }

    ProbeScript& Script() { return *script_(); }
    void Forget() { forget_(); }
    // The selectors received, in order.
    std::vector<std::int32_t> Selectors() const
    {
        std::vector<std::int32_t> selectors;
        for (std::size_t i = 0; i < count_(); ++i) {
            selectors.push_back(at_(i)->selector);
        }
        return selectors;
    }
    // The last call with the selector; null when none came.
    const ProbeCall* Last(std::int32_t selector) const
    {
        const ProbeCall* found = nullptr;
        for (std::size_t i = 0; i < count_(); ++i) {
            if (at_(i)->selector == selector) {
                found = at_(i);
            }
        }
        return found;
    }
    template <typename Block>
    Block LastBlock(std::int32_t selector) const
    {
        Block block {};
        const ProbeCall* call = Last(selector);
        EXPECT_NE(call, nullptr) << "no call " << selector;
        if (call != nullptr) {
            std::memcpy(&block, call->block, sizeof block);
        }
        return block;
    }
    std::size_t ObjectTestCount() const { return objectTestCount_(); }
    const PlugInObjectRecord& ObjectTestRecord(std::size_t index) const { return objectTestAt_(index)->record; }
    std::size_t PassTestCount() const { return passTestCount_(); }

private:
    template <typename F>
    F Function(const char* name)
    {
        auto function = reinterpret_cast<F>(library_.Symbol(name));
        EXPECT_NE(function, nullptr) << name;
        return function;
    }

    platform::SharedLibrary library_;
    ProbeScriptOfFunction script_ = nullptr;
    ProbeCountFunction count_ = nullptr;
    ProbeCallAtFunction at_ = nullptr;
    ProbeForgetFunction forget_ = nullptr;
    ProbeCountFunction objectTestCount_ = nullptr;
    ProbeObjectTestAtFunction objectTestAt_ = nullptr;
    ProbeCountFunction passTestCount_ = nullptr;
};

// A pascal string field's text.
inline std::string PlugInFieldText(const PlugInStr256& field)
{
    return std::string(reinterpret_cast<const char*>(field + 1), field[0]);
}

inline void SetPlugInFieldText(PlugInStr256& field, const std::string& text)
{
    field[0] = static_cast<std::uint8_t>(text.size());
    std::memcpy(field + 1, text.data(), text.size());
}

// A data folder of its own with a "Plug-ins" folder: the manager loads what
// a test copies there. The program's resource file must be open.
class PlugInFolder {
public:
    // A window template of the program's resource file, for probe windows.
    static constexpr std::int16_t kProbeWindowTemplate = 3063;

    PlugInFolder()
    {
        DataFolder() = data_.Path();
        gProgramDataFolder = [] { return DataFolder(); };
        std::filesystem::create_directories(PlugInsFolder());
    }
    PlugInFolder(const PlugInFolder&) = delete;
    PlugInFolder& operator=(const PlugInFolder&) = delete;
    ~PlugInFolder()
    {
        Unload();
        probes_.clear();
        gProgramDataFolder = savedDataFolder_;
        gMouseInfoPlugInFactory = nullptr;
        gWebBookmarkPlugInFactory = nullptr;
    }

    std::filesystem::path PlugInsFolder() const { return data_ / "Plug-ins"; }
    static std::filesystem::path Sample(const std::string& name)
    {
        return std::filesystem::path(ORVANTA_TEST_PLUGIN_DIR) / (name + ".plug");
    }
    // Copies the sample under the name.
    std::filesystem::path CopySample(const std::string& sample, const std::string& name) const
    {
        const std::filesystem::path copy = PlugInsFolder() / name;
        std::filesystem::copy_file(Sample(sample), copy, std::filesystem::copy_options::overwrite_existing);
        return copy;
    }
    // A probe copy, opened for its script and calls.
    ProbeCopy& AddProbe(const std::string& name)
    {
        probes_.push_back(std::make_unique<ProbeCopy>(CopySample("probe", name)));
        return *probes_.back();
    }
    // Loads the folder into a new manager, installed as the program's.
    TPlugInManager& Load()
    {
        Unload();
        manager_ = std::make_unique<TPlugInManager>();
        installed_.emplace(manager_.get());
        return *manager_;
    }
    void Unload()
    {
        installed_.reset();
        manager_.reset();
    }
    TPlugInManager& Manager() { return *manager_; }

private:
    static std::filesystem::path& DataFolder()
    {
        static std::filesystem::path folder;
        return folder;
    }

    const ScratchFolder data_;
    std::vector<std::unique_ptr<ProbeCopy>> probes_;
    std::unique_ptr<TPlugInManager> manager_;
    std::optional<platform::ScopedInstall<TPlugInManagerInterface>> installed_;
    decltype(gProgramDataFolder) savedDataFolder_ = gProgramDataFolder;
};

// The plug-in folder with the program's texts and menu bar.
class PlugInFolderTest : public ::testing::Test {
protected:
    static constexpr std::int16_t kProbeWindowTemplate = PlugInFolder::kProbeWindowTemplate;

    ~PlugInFolderTest() override { folder_.Unload(); }

    std::filesystem::path PlugInsFolder() const { return folder_.PlugInsFolder(); }
    static std::filesystem::path Sample(const std::string& name) { return PlugInFolder::Sample(name); }
    std::filesystem::path CopySample(const std::string& sample, const std::string& name) const
    {
        return folder_.CopySample(sample, name);
    }
    ProbeCopy& AddProbe(const std::string& name) { return folder_.AddProbe(name); }
    TPlugInManager& Load() { return folder_.Load(); }
    void Unload() { folder_.Unload(); }
    LMenu* Menu(std::int16_t id) const { return registry_->FindMenu(id); }
    // A fresh menu bar, as at the next start.
    void NewMenuBar()
    {
        registry_.reset();
        registry_ = std::make_unique<LMenuBarRegistry>();
    }

    const ProgramResources resources_;
    std::unique_ptr<LMenuBarRegistry> registry_ = std::make_unique<LMenuBarRegistry>();
    PlugInFolder folder_;
};
