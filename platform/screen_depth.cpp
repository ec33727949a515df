/*
 * Answers the screen's colour depth from one constant unless a non-zero test override is set; the
 * rectangle form simply forwards.
 */
#include "platform/screen_depth.h"

namespace {

constexpr int kScreenDepth = 32;
int gScreenDepthForTesting = 0;

} // namespace

int GetScreenDepth(const platform::ToolboxRect&)
{
    return GetScreenDepth();
}

int GetScreenDepth()
{
    return gScreenDepthForTesting != 0 ? gScreenDepthForTesting : kScreenDepth;
}

namespace platform {

void SetScreenDepthForTesting(int depth)
{
    gScreenDepthForTesting = depth;
}

} // namespace platform
