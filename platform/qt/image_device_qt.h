#pragma once

#include <QImage>

#include "platform/image_device.h"

namespace platform {

// The device's image for pixel access and for copying to the screen. Both end
// the open painter first; the reference stays valid while the device lives,
// and the next drawing call starts a new painter. Do not keep a copy of the
// image while drawing continues: copies share pixels until written.
QImage& ImageOf(ImageDevice& device);

} // namespace platform
