/*
 * Measures the plug-in interface as a C compiler lays it out.
 */
#include "skydata/ports/plug_in_interface.h"

#include "tests/web/plug_in_layout.h"
#include "tests/web/plug_in_layout_table.h"

/* The expected value is dropped, so the entries hold measured values only. */
#define PLUG_IN_OFFSET(block, field, expected) {#block "." #field, offsetof(block, field)},
#define PLUG_IN_SIZE(block, expected) {"sizeof " #block, sizeof(block)},

static const PlugInLayoutEntry kPlugInLayoutAsC[] = {PLUG_IN_LAYOUT_TABLE{NULL, 0}};

const PlugInLayoutEntry *PlugInLayoutAsC(void)
{
    return kPlugInLayoutAsC;
}
