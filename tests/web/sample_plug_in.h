#pragma once

#include <dlfcn.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "framework/core/pascal_string.h"
#include "skydata/ports/plug_in_interface.h"
#include "web/plug_in_calls.h"

// A sample plug-in of the test build loaded on its own, as the layer and
// window tests talk to it: each call goes straight to its DoOperation, and
// the test reaches the plug-in's own exported functions.
class SamplePlugIn : public TPlugInCalls {
public:
    explicit SamplePlugIn(const std::string& fileName)
        : name_(fileName), handle_(dlopen((std::string(ORVANTA_TEST_PLUGIN_DIR) + "/" + fileName).c_str(),
                                          RTLD_NOW | RTLD_LOCAL))
    {
        if (handle_ == nullptr) {
            throw std::runtime_error("the sample plug-in " + fileName + " did not load: " + dlerror());
        }
        entry_ = Symbol<PlugInEntryPoint>(ORVANTA_PLUG_IN_ENTRY_NAME);
    }
    ~SamplePlugIn() override { dlclose(handle_); }
    SamplePlugIn(const SamplePlugIn&) = delete;
    SamplePlugIn& operator=(const SamplePlugIn&) = delete;

    void SendToPlugIn(std::int32_t selector, void* block) override { entry_(selector, block); }
    // The click call alone, its requests left unserved.
    void ClickInWindow(const platform::ToolboxEvent& event, platform::ToolboxPoint localPoint) override
    {
        const PlugInEventRecord record {event.kind, event.modifiers, event.message, event.time, event.where.v,
                                        event.where.h};
        PlugInCallBlock block {};
        block.event = &record;
        block.localV = localPoint.v;
        block.localH = localPoint.h;
        entry_(kPlugInWindowClick, &block);
    }
    LPascalString255 PlugInName() const override { return LPascalString255(name_.c_str()); }

    // One of the plug-in's exported functions; throws when it has none.
    template <class Function>
    Function Symbol(const char* name) const
    {
        void* address = dlsym(handle_, name);
        if (address == nullptr) {
            throw std::runtime_error(std::string("the sample plug-in exports no ") + name);
        }
        return reinterpret_cast<Function>(address);
    }

private:
    std::string name_;
    void* handle_;
    PlugInEntryPoint entry_ = nullptr;
};
