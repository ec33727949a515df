#pragma once

#include <memory>

#include "skydata/ports/plug_ins.h"

// Makes the plug-in manager, which loads the plug-ins; null while the
// program has none to make.
using PlugInManagerFactory = std::unique_ptr<TPlugInManagerInterface> (*)();
inline PlugInManagerFactory gPlugInManagerFactory = nullptr;
