/*
 * Opens the built resource file before a test and closes it afterwards, so lookups that name no
 * file read from it. If opening fails, the reference is not positive, the test body is skipped and
 * nothing is closed.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file_spec.h"
#include "platform/resource_manager.h"

// The program's resource file as the build wrote it, open for one test.
class BuiltResourceFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::FileSpec spec;
        ASSERT_EQ(platform::MakeFileSpec(std::filesystem::path(ORVANTA_BUILT_RESOURCE_FILE), spec), platform::kNoError);
        ref_ = platform::OpenResourceFile(spec, 1);
        ASSERT_GT(ref_, 0) << platform::LastResourceError();
    }

    void TearDown() override
    {
        if (ref_ > 0) {
            platform::CloseResourceFile(ref_);
        }
    }

private:
    platform::FileRef ref_ = 0;
};
