#pragma once

#include <QImage>

#include "platform/image_device.h"

namespace platform {

// The device's image for pixel access and for copying to the screen. Both end
// the open painter first; the reference stays valid while the device lives,
// and the next drawing call starts a new painter. Do not keep a copy of the
// image while drawing continues: copies share pixels until written.
QImage& ImageOf(ImageDevice& device);
// A device over an existing image (converted to Format_RGB32 unless it is
// already RGB32 or ARGB32 premultiplied).
std::unique_ptr<ImageDevice> MakeImageDevice(QImage image);

} // namespace platform
