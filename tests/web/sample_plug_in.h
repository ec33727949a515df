#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/shared_library.h"
#include "web/dll_plug_in.h"

// A sample plug-in of the test build loaded on its own, outside any
// manager: its program-side plug-in, and the sample's own exported
// functions, which the test reaches through a second opening of the same
// library.
class SamplePlugIn {
public:
    explicit SamplePlugIn(const std::string& fileName)
    {
        const std::filesystem::path path = std::filesystem::path(ORVANTA_TEST_PLUGIN_DIR) / fileName;
        std::string error;
        EXPECT_TRUE(symbols_.Open(path, error)) << error;
        platform::SharedLibrary library;
        EXPECT_TRUE(library.Open(path, error)) << error;
        plugIn_ = std::make_unique<TDllPlugIn>(fileName, std::move(library), 0);
    }

    TDllPlugIn& PlugIn() { return *plugIn_; }
    // One of the sample's exported functions; null when it has none.
    template <class Function>
    Function Symbol(const char* name) const
    {
        return reinterpret_cast<Function>(symbols_.Symbol(name));
    }

private:
    platform::SharedLibrary symbols_;
    std::unique_ptr<TDllPlugIn> plugIn_;
};
