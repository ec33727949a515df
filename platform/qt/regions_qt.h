#pragma once

#include <QRegion>

#include "platform/regions.h"

namespace platform {

// The Qt region behind a handle, for platform code and tests.
QRegion& QtRegionOf(RegionHandle region);

} // namespace platform
