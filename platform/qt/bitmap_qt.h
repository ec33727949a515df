#pragma once

#include <QImage>

#include "platform/bitmap.h"

namespace platform {

// The image behind a bitmap (Format_ARGB32_Premultiplied, or null).
const QImage& QtImageOf(const Bitmap& bitmap);
Bitmap BitmapFromQtImage(const QImage& image);

} // namespace platform
