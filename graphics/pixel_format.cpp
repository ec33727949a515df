/*
 * Reduces depths and format codes to the formats images are made in, and caches the screen's
 * format so that its depth is probed once until a reset.
 */
#include "graphics/pixel_format.h"

#include "platform/screen_depth.h"

namespace {

// 0 means not probed yet; PixelFormatFromDepth never returns 0, so it cannot be mistaken for a
// result.
PixelFormat gScreenPixelFormat = 0;

bool IsIndexedOrGreyDepth(PixelFormat depth)
{
    switch (depth) {
    case 1: case 2: case 4: case 8:
    case 33: case 34: case 36: case 40:
        return true;
    default:
        return false;
    }
}

// This platform's screens are deep: the probe reads their depth.
PixelFormat ProbeScreenPixelFormat()
{
    return PixelFormatFromDepth(static_cast<PixelFormat>(GetScreenDepth()));
}

} // namespace

bool PixelFormatIsDirect(PixelFormat format)
{
    return format == kPixelFormatIndexed8 || format == kPixelFormatBGRA || format == kPixelFormatL555
        || format == kPixelFormatL565;
}

PixelFormat PixelFormatFromDepth(PixelFormat depth)
{
    if (IsIndexedOrGreyDepth(depth)) {
        return kPixelFormatIndexed8;
    }
    if (depth == 16 || depth == kPixelFormatB565 || depth == kPixelFormatL555 || depth == kPixelFormatL565) {
        return kPixelFormatL555;
    }
    return kPixelFormatBGRA;
}

PixelFormat GetScreenPixelFormat()
{
    if (gScreenPixelFormat == 0) {
        gScreenPixelFormat = ProbeScreenPixelFormat();
    }
    return gScreenPixelFormat;
}

void ResetScreenPixelFormat()
{
    gScreenPixelFormat = 0;
}

PixelFormat ChooseGWorldFormat(PixelFormat requested)
{
    if (requested == 0) {
        const PixelFormat screen = GetScreenPixelFormat();
        // The probe yields only 8, 'L555' or 'BGRA', all direct, so a request of 0 comes back as
        // 0.
        return PixelFormatIsDirect(screen) ? 0 : PixelFormatFromDepth(screen);
    }
    // 'L565' is direct and passes unchanged here, though PixelFormatFromDepth would make it
    // 'L555'.
    return PixelFormatIsDirect(requested) ? requested : PixelFormatFromDepth(requested);
}
