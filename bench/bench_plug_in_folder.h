#pragma once

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/file_locations.h"
#include "platform/installed.h"
#include "platform/shared_library.h"
#include "skydata/datafolder/data_folder_reading.h"
#include "web/plug_in_manager.h"

// A data folder of a benchmark's own whose "Plug-ins" holds copies of the
// plug-ins named from the source folder, the program's data folder while it
// lives; the manager made over it (after prepare, which may set the copies
// up) is installed as the program's.
class BenchPlugInFolder {
public:
    BenchPlugInFolder(const std::filesystem::path& source, std::initializer_list<const char*> samples,
                      const std::function<void(BenchPlugInFolder&)>& prepare)
        : folder_(std::filesystem::temp_directory_path() / ("orvanta-plugin-bench-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "Plug-ins");
        for (const char* sample : samples) {
            std::filesystem::copy_file(source / sample,
                                       folder_ / "Plug-ins" / sample);
        }
        prepare(*this);
        CurrentFolder() = folder_;
        gProgramDataFolder = [] { return CurrentFolder(); };
        manager_ = std::make_unique<TPlugInManager>();
        installed_.emplace(manager_.get());
    }
    BenchPlugInFolder(const BenchPlugInFolder&) = delete;
    BenchPlugInFolder& operator=(const BenchPlugInFolder&) = delete;
    ~BenchPlugInFolder()
    {
        installed_.reset();
        manager_.reset();
        gProgramDataFolder = platform::ProgramDataFolder;
        libraries_.clear();
        std::filesystem::remove_all(folder_);
    }

    const std::filesystem::path& Folder() const { return folder_; }

    // One of a copied sample's own exported functions (the library the
    // manager loads is the same).
    template <class Function>
    Function Symbol(const char* sample, const char* name)
    {
        std::string error;
        libraries_.emplace_back();
        if (!libraries_.back().Open(folder_ / "Plug-ins" / sample, error)) {
            throw std::runtime_error(error);
        }
        return reinterpret_cast<Function>(libraries_.back().Symbol(name));
    }

private:
    // The folder the program's data folder locator answers.
    static std::filesystem::path& CurrentFolder()
    {
        static std::filesystem::path folder;
        return folder;
    }

    std::filesystem::path folder_;
    std::list<platform::SharedLibrary> libraries_;
    std::unique_ptr<TPlugInManager> manager_;
    std::optional<platform::ScopedInstall<TPlugInManagerInterface>> installed_;
};
