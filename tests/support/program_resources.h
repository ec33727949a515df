#pragma once

#include <gtest/gtest.h>

#include "platform/file_spec.h"
#include "platform/resource_manager.h"

// Keeps the program's built resource file open in the resource chain for the
// life of the object, so that resource texts resolve as in the program.
class ProgramResources {
public:
    ProgramResources()
    {
        platform::FileSpec spec;
        spec.path = ORVANTA_BUILT_RESOURCE_FILE;
        file_ = platform::OpenResourceFile(spec, 1);
        EXPECT_GT(file_, 0) << "cannot open " << ORVANTA_BUILT_RESOURCE_FILE;
    }
    ProgramResources(const ProgramResources&) = delete;
    ProgramResources& operator=(const ProgramResources&) = delete;
    ~ProgramResources()
    {
        if (file_ > 0) {
            platform::CloseResourceFile(file_);
        }
    }

private:
    platform::FileRef file_ = 0;
};
