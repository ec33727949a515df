#pragma once

#include "platform/rgb_colour.h"

// The colours the drawing code shares, fixed at compile time. The shared
// geometric constants are the astronomy engine's: kZeroVector,
// kZeroSphericalPosition and kRotate180Z (astro/core/vector3.h) and
// kFixedRotate180Z (astro/core/fixed_vector.h); white and black are
// kWhiteColour and kBlackColour beside the colour record.

// Grey levels.
inline constexpr TRGBColour kGrey1111 {0x1111, 0x1111, 0x1111};
inline constexpr TRGBColour kGrey2222 {0x2222, 0x2222, 0x2222};
inline constexpr TRGBColour kGrey3333 {0x3333, 0x3333, 0x3333};
inline constexpr TRGBColour kGrey4444 {0x4444, 0x4444, 0x4444};
inline constexpr TRGBColour kGrey5555 {0x5555, 0x5555, 0x5555};
inline constexpr TRGBColour kGrey6666 {0x6666, 0x6666, 0x6666};
inline constexpr TRGBColour kGrey7777 {0x7777, 0x7777, 0x7777};
inline constexpr TRGBColour kGrey8888 {0x8888, 0x8888, 0x8888};
inline constexpr TRGBColour kGrey9999 {0x9999, 0x9999, 0x9999};
inline constexpr TRGBColour kGreyBBBB {0xBBBB, 0xBBBB, 0xBBBB};
inline constexpr TRGBColour kGreyDDDD {0xDDDD, 0xDDDD, 0xDDDD};
inline constexpr TRGBColour kGreyEEEE {0xEEEE, 0xEEEE, 0xEEEE};

// Appearance greys.
inline constexpr TRGBColour kAppearanceGrey0AAA {0x0AAA, 0x0AAA, 0x0AAA};
inline constexpr TRGBColour kAppearanceGrey6318 {0x6318, 0x6318, 0x6318};
inline constexpr TRGBColour kAppearanceGreyC000 {0xC000, 0xC000, 0xC000};
inline constexpr TRGBColour kAppearanceGrey37000 {37000, 37000, 37000};
inline constexpr TRGBColour kAppearanceGrey20000 {20000, 20000, 20000};
// The dark grey of raised frames' shaded edges.
inline constexpr TRGBColour kShadowGrey9088 {0x9088, 0x9088, 0x9088};

// The khaki panel of bevelled frames and its dark olive line.
inline constexpr TRGBColour kPanelKhaki {0x9999, 0x9999, 0x6666};
inline constexpr TRGBColour kPanelOlive {0x3333, 0x3333, 0x0000};

// The band around a sky view and the border of printed and chart views.
inline constexpr TRGBColour kSkyFrameColour = kGrey4444;
// What a sky view shows where its sky could not be drawn.
inline constexpr TRGBColour kSkyBackgroundColour = kBlackColour;
// The animated outline of a picture or movie area is exclusive-ored into the
// sky with this colour: white turns every colour channel over, so the dashes
// show on any sky.
inline constexpr TRGBColour kAreaOutlineColour = kWhiteColour;
// The frame count and time in the strip under a recorded movie area, light
// on the strip's dark panel.
inline constexpr TRGBColour kRecordingStatusTextColour = kGreyDDDD;
