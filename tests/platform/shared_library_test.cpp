#include <gtest/gtest.h>

#include <string>

#include "platform/shared_library.h"
#include "tests/platform/file_test_support.h"

namespace {

// A relative path is refused before the loader sees it (the loader would
// search its own folders), and a file that is no library gives the loader's
// own text; neither leaves a library open.
TEST(SharedLibrary, RefusesRelativePathsAndReportsTheLoadersText)
{
    platform::SharedLibrary library;
    std::string error;
    EXPECT_FALSE(library.Open("libm.so.6", error));
    EXPECT_NE(error.find("absolute"), std::string::npos) << error;

    orvanta_test::ScratchFolder scratch;
    orvanta_test::WriteWholeFile(scratch / "text.plug", "not a library");
    error.clear();
    EXPECT_FALSE(library.Open(scratch / "text.plug", error));
    EXPECT_NE(error.find("text.plug"), std::string::npos) << error;
    EXPECT_FALSE(library.IsOpen());
    EXPECT_EQ(library.Symbol("DoOperation"), nullptr);
}

} // namespace
