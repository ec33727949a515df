/*
 * What the sample window plug-in asks for and draws, shared by the plug-in
 * and the tests that look at its window.
 */
#ifndef ORVANTA_WINDOW_SAMPLE_H
#define ORVANTA_WINDOW_SAMPLE_H

enum {
    /* The 'WINd' template in the companion file. */
    kWindowSampleTemplate = 4000,
    /* The window's content on the screen. */
    kWindowSampleTop = 120,
    kWindowSampleLeft = 80,
    kWindowSampleHeight = 160,
    kWindowSampleWidth = 240,
    /* The frame's thickness and the click mark's half side, in pixels. */
    kWindowSampleFrame = 3,
    kWindowSampleMark = 4,
    kWindowSampleBands = 4
};

/* Pixel values, 0x00RRGGBB. */
#define kWindowSampleFrameColour 0x00202020u
#define kWindowSampleMarkColour 0x00FFFF00u
#define kWindowSampleBand0 0x00C03030u
#define kWindowSampleBand1 0x0030A030u
#define kWindowSampleBand2 0x003030C0u
#define kWindowSampleBand3 0x00A0A0A0u

/* Where a click in the window's right half aims the front view: the Orion
   Nebula (radians). */
#define kWindowSampleAimRightAscension 1.4631
#define kWindowSampleAimDeclination (-0.0954)

#endif
