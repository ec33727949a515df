#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

// One offset or size of the plug-in interface, as the C compiler laid it out.
typedef struct PlugInLayoutEntry {
    const char *name;
    size_t value;
} PlugInLayoutEntry;

// The entries in a fixed order, ended by one with a null name.
const PlugInLayoutEntry *PlugInLayoutAsC(void);

#ifdef __cplusplus
}
#endif
