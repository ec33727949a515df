#pragma once

// Whether tool tips show: the application object exists and its
// show-tool-tips setting is on. The application shell fills the hook at
// start; until then (and in tests that leave it empty) tool tips are off.
inline bool (*gShowToolTipsHook)() = nullptr;

inline bool ToolTipsWanted()
{
    return gShowToolTipsHook != nullptr && gShowToolTipsHook();
}
