#include "platform/screen_depth.h"

int GetScreenDepth(const platform::ToolboxRect&)
{
    return 32;
}
