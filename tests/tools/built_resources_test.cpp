#include <gtest/gtest.h>

#include <string>

#include "platform/file_spec.h"
#include "platform/memory.h"
#include "platform/resource_manager.h"

namespace {

// The program's resource file as the build wrote it.
TEST(BuiltResources, FileDialogFilterListHoldsItsEightItemsWithNuls)
{
    platform::FileSpec spec;
    ASSERT_EQ(platform::MakeFileSpec(std::filesystem::path(ORVANTA_BUILT_RESOURCE_FILE), spec), platform::kNoError);
    const platform::FileRef ref = platform::OpenResourceFile(spec, 1);
    ASSERT_GT(ref, 0) << platform::LastResourceError();

    const platform::Handle list = platform::LookUpResourceInCurrentFile(platform::MakeFourCC("STR#"), 10063);
    ASSERT_NE(list, nullptr);
    ASSERT_GE(platform::HandleSize(list), 2);
    EXPECT_EQ(((static_cast<unsigned char>((*list)[0]) << 8) | static_cast<unsigned char>((*list)[1])), 8);

    using namespace std::string_literals;
    const std::string expected[] = {
        "Orvanta Option Files (*.OVO)\0*.ovo\0\0"s, ".ovo",
        "Movie Files (*.MOV)\0*.mov\0\0"s, ".mov",
        "Orvanta Files (*.OVF)\0*.ovf\0\0"s, ".ovf",
        "Orvanta Data File (*.SSD)\0*.ssd\0\0"s, ".ssd",
    };
    for (std::int16_t index = 1; index <= 8; ++index) {
        EXPECT_EQ(platform::IndexedString(10063, index), expected[index - 1]) << "item " << index;
    }
    EXPECT_EQ(platform::IndexedString(10063, 9), "");
    platform::ReleaseResource(list);
    platform::CloseResourceFile(ref);
}

} // namespace
