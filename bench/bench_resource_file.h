#pragma once

#include <filesystem>

#include "platform/file_spec.h"
#include "platform/resource_manager.h"

// A resource file open in the resource chain for the life of the object,
// such as the program's "OVData.qtr".
class BenchResourceFile {
public:
    explicit BenchResourceFile(const std::filesystem::path& path)
    {
        platform::FileSpec spec;
        spec.path = path;
        file_ = platform::OpenResourceFile(spec, 1);
    }
    BenchResourceFile(const BenchResourceFile&) = delete;
    BenchResourceFile& operator=(const BenchResourceFile&) = delete;
    ~BenchResourceFile()
    {
        if (file_ > 0) {
            platform::CloseResourceFile(file_);
        }
    }
    bool IsOpen() const { return file_ > 0; }

private:
    platform::FileRef file_ = 0;
};
