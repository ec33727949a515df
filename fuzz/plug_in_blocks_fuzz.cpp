// The bytes as the blocks a plug-in fills for the program: a location and an
// aim request, a context menu block, a find answer and a Telescope status
// text. Each block is taken from the bytes (zero-padded to its size) as the
// program takes it from a library's memory; what the checks accept must be
// usable as it is, and nothing is read beyond a block.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "astro/core/constants.h"
#include "framework/commands/menu.h"
#include "fuzz/fuzz_support.h"
#include "web/plug_in_block_checks.h"
#include "web/plug_in_text.h"

namespace {

template <typename Block>
Block PlugInBlocksFuzzBlock(const std::uint8_t* data, std::size_t size)
{
    Block block;
    std::memset(&block, 0, sizeof block);
    std::memcpy(&block, data, size < sizeof block ? size : sizeof block);
    return block;
}

void PlugInBlocksFuzzRequire(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

} // namespace

FUZZ_INITIALISE(plug_in_blocks)
{
    return fuzz::Initialise();
}

FUZZ_TEST_ONE_INPUT(plug_in_blocks)
{
    const auto location = PlugInBlocksFuzzBlock<PlugInLocationRequest>(data, size);
    if (PlugInLocationFault(location) == nullptr) {
        PlugInBlocksFuzzRequire(std::isfinite(location.latitude) && std::fabs(location.latitude) <= kPi / 2.0);
        PlugInBlocksFuzzRequire(std::isfinite(location.longitude) && std::isfinite(location.elevation));
        PlugInBlocksFuzzRequire(PlugInText(location.name).Length() == location.name[0]);
    }
    const auto aim = PlugInBlocksFuzzBlock<PlugInAimRequest>(data, size);
    if (PlugInAimFault(aim) == nullptr) {
        PlugInBlocksFuzzRequire(std::isfinite(aim.longitude) && std::fabs(aim.latitude) <= kPi / 2.0);
        PlugInBlocksFuzzRequire(aim.setFieldOfView == 0 || (aim.fieldOfView > 0.0 && aim.fieldOfView <= kTwoPi));
    }
    const auto menuBlock = PlugInBlocksFuzzBlock<PlugInContextMenuBlock>(data, size);
    LMenu menu(LMenu::kSkyContextMenuID);
    AppendPlugInContextItems(menu, menuBlock);
    PlugInBlocksFuzzRequire(menu.CountItems() <= kPlugInContextMenuItemLimit);
    const auto find = PlugInBlocksFuzzBlock<PlugInFindBlock>(data, size);
    PlugInBlocksFuzzRequire(PlugInText(find.answer).Length() == find.answer[0]);
    const auto status = PlugInBlocksFuzzBlock<PlugInCommandStatusBlock>(data, size);
    PlugInBlocksFuzzRequire(PlugInText(status.text).Length() == status.text[0]);
    return 0;
}
