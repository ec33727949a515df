/*
 * A sample plug-in with a floating window of its own, made from the 'WINd'
 * template of its companion file. It draws four coloured bands inside a dark
 * frame and a yellow mark where it was last clicked; a click asks for the
 * window to be drawn again, and a click in its right half also asks the
 * program to aim the front view at a fixed equatorial position. The tests
 * read what it was told through the functions it exports.
 */
#include <stdint.h>
#include <string.h>

#include "skydata/ports/plug_in_interface.h"
#include "tests/web/plugins/window_sample.h"

static PlugInAimRequest gWindowAim;
static uint64_t gWindowToken = 0;
static int16_t gWindowHeight = 0;
static int16_t gWindowWidth = 0;
static int16_t gWindowClickV = -1;
static int16_t gWindowClickH = -1;
static int64_t gWindowDrawings = 0;

ORVANTA_PLUG_IN_EXPORT int64_t WindowSampleDrawings(void)
{
    return gWindowDrawings;
}

ORVANTA_PLUG_IN_EXPORT void WindowSampleLastClick(int16_t *v, int16_t *h)
{
    *v = gWindowClickV;
    *h = gWindowClickH;
}

ORVANTA_PLUG_IN_EXPORT uint64_t WindowSampleToken(void)
{
    return gWindowToken;
}

static void WindowSampleText(PlugInStr256 text, const char *value)
{
    const size_t length = strlen(value);
    text[0] = (uint8_t)length;
    memcpy(&text[1], value, length);
}

static void WindowSampleInitialise(PlugInInitBlock *block)
{
    block->version = kPlugInInterfaceVersion;
    block->wantsWindow = 1;
    block->windowVisible = 1;
    block->windowTemplateId = kWindowSampleTemplate;
    block->windowFloats = 1;
    block->windowFrame[0] = kWindowSampleTop;
    block->windowFrame[1] = kWindowSampleLeft;
    block->windowFrame[2] = kWindowSampleTop + kWindowSampleHeight;
    block->windowFrame[3] = kWindowSampleLeft + kWindowSampleWidth;
    WindowSampleText(block->windowName, "Sample Window");
    WindowSampleText(block->menuText, "Window Sample");
}

/* The colour the sample gives a pixel of its window: the frame, the click's
   mark, or the band the row lies in. */
static uint32_t WindowSamplePixel(int32_t v, int32_t h, int32_t height, int32_t width)
{
    static const uint32_t bands[kWindowSampleBands] = {kWindowSampleBand0, kWindowSampleBand1, kWindowSampleBand2,
                                                       kWindowSampleBand3};
    if (v < kWindowSampleFrame || h < kWindowSampleFrame || v >= height - kWindowSampleFrame ||
        h >= width - kWindowSampleFrame) {
        return kWindowSampleFrameColour;
    }
    if (gWindowClickV >= 0 && v >= gWindowClickV - kWindowSampleMark && v <= gWindowClickV + kWindowSampleMark &&
        h >= gWindowClickH - kWindowSampleMark && h <= gWindowClickH + kWindowSampleMark) {
        return kWindowSampleMarkColour;
    }
    return bands[(v * kWindowSampleBands) / (height > 0 ? height : 1)];
}

static void WindowSampleDraw(const PlugInWindowDrawBlock *block)
{
    int32_t index;
    ++gWindowDrawings;
    if (block->pixelFormat != kPlugInPixelFormat32 || block->pixels == NULL) {
        return;
    }
    for (index = 0; index < block->rectangleCount; ++index) {
        const int16_t *rect = block->rectangles[index];
        int32_t top = rect[0] < 0 ? 0 : rect[0];
        int32_t left = rect[1] < 0 ? 0 : rect[1];
        int32_t bottom = rect[2] > block->height ? block->height : rect[2];
        int32_t right = rect[3] > block->width ? block->width : rect[3];
        int32_t v;
        for (v = top; v < bottom; ++v) {
            uint32_t *row = (uint32_t *)((uint8_t *)block->pixels + (size_t)v * (size_t)block->bytesPerRow);
            int32_t h;
            for (h = left; h < right; ++h) {
                row[h] = WindowSamplePixel(v, h, block->height, block->width);
            }
        }
    }
}

static void WindowSampleClick(PlugInCallBlock *block)
{
    gWindowClickV = block->localV;
    gWindowClickH = block->localH;
    block->redrawWindow = 1;
    if (block->localH >= gWindowWidth / 2) {
        memset(&gWindowAim, 0, sizeof gWindowAim);
        gWindowAim.longitude = kWindowSampleAimRightAscension;
        gWindowAim.latitude = kWindowSampleAimDeclination;
        gWindowAim.usePan = 1;
        gWindowAim.pan = 0;
        block->request = kPlugInRequestAimEquatorial;
        block->requestData = &gWindowAim;
    }
}

ORVANTA_PLUG_IN_EXPORT int32_t DoOperation(int32_t selector, void *block)
{
    switch (selector) {
    case kPlugInInitialise:
        WindowSampleInitialise((PlugInInitBlock *)block);
        break;
    case kPlugInWindowMade: {
        const PlugInWindowRecord *record = (const PlugInWindowRecord *)block;
        gWindowToken = record->windowToken;
        gWindowHeight = record->content[2];
        gWindowWidth = record->content[3];
        break;
    }
    case kPlugInDrawWindow:
        WindowSampleDraw((const PlugInWindowDrawBlock *)block);
        break;
    case kPlugInWindowClick:
        WindowSampleClick((PlugInCallBlock *)block);
        break;
    default:
        break;
    }
    return 0;
}
