/*
 * Compares the plug-in blocks' field offsets and sizes as C++ and C see them with the frozen
 * values. One table is expanded here for C++, and the C list is walked in step with it.
 */
#include "skydata/ports/plug_in_interface.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "tests/web/plug_in_layout.h"
#include "tests/web/plug_in_layout_table.h"

namespace {

struct PlugInLayoutExpectation {
    std::string name;
    std::size_t asCxx;
    std::size_t expected;
};

std::vector<PlugInLayoutExpectation> PlugInLayoutAsCxx()
{
// A row becomes a name such as Block.field, its C++ offset and the frozen value.
#define PLUG_IN_OFFSET(block, field, expected) {#block "." #field, offsetof(block, field), expected},
#define PLUG_IN_SIZE(block, expected) {"sizeof " #block, sizeof(block), expected},
    return {PLUG_IN_LAYOUT_TABLE};
#undef PLUG_IN_OFFSET
#undef PLUG_IN_SIZE
}

// The frozen layout holds in both languages: a C plug-in and the C++ host
// read every field at the same place.
TEST(PlugInInterface, EveryOffsetAndSizeIsTheFrozenOneInCAndCxx)
{
    const auto cxx = PlugInLayoutAsCxx();
    const PlugInLayoutEntry* c = PlugInLayoutAsC();
    std::size_t index = 0;
    // A null name ends the C list. ASSERT_LT stops a longer C list from indexing past the C++ one,
    // and the count after the loop catches a shorter one.
    for (; c[index].name != nullptr; ++index) {
        ASSERT_LT(index, cxx.size());
        SCOPED_TRACE(cxx[index].name);
        EXPECT_EQ(cxx[index].name, c[index].name);
        EXPECT_EQ(cxx[index].asCxx, cxx[index].expected);
        EXPECT_EQ(c[index].value, cxx[index].expected);
    }
    EXPECT_EQ(index, cxx.size());
    EXPECT_GT(index, 150u);
}

}  // namespace
