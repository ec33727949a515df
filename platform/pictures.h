#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/bitmap.h"
#include "platform/handle_owner.h"
#include "platform/toolbox_geometry.h"

namespace platform {

// Pictures: a 10-byte head (2 unused bytes, then the frame's top, left,
// bottom and right as big-endian 16-bit values) followed by PNG data.
struct Picture;
using PictureHandle = Picture*;

// The 'PICT' resource of that id through the resource chain. Null when the
// resource is missing or shorter than its head. A picture whose image data
// does not decode keeps its frame and draws nothing.
PictureHandle LoadPicture(std::int16_t id);
// The same from bytes in memory (a picture kept in a user file).
PictureHandle PictureFromBytes(const std::uint8_t* data, std::size_t size);
void DisposePicture(PictureHandle picture);            // null is allowed
using PictureOwner = HandleOwner<PictureHandle, DisposePicture>;
ToolboxRect PictureFrame(PictureHandle picture);        // all zero for null
// A new picture of the image scaled smoothly to width x height, its frame
// (0, 0) to that size, so that drawing it at that size copies it. Null for
// null, an image that did not decode or a size that cannot be allocated.
PictureHandle ScaledPicture(PictureHandle picture, std::int32_t width, std::int32_t height);
bool PictureHasImage(PictureHandle picture);
// The picture's decoded image; empty for null or an image that did not
// decode.
Bitmap PictureImage(PictureHandle picture);
// The bytes of a picture of the image: the head with the frame (0, 0) to
// the image's size, then the image as PNG. Empty for an empty image or one
// that cannot be encoded.
std::vector<std::uint8_t> PictureDataOf(const Bitmap& image);
// Draws the picture scaled smoothly into rect (local coordinates of the
// current port) through the port's device, clipped as every drawing. Nothing
// for null, an image that did not decode, or a port without a device.
void DrawPicture(PictureHandle picture, const ToolboxRect& rect);

// Colour icons: the 'cicn' resource (PNG) of an id, the same ids the drawing
// layer's icons use.
struct ColourIcon;
using ColourIconHandle = ColourIcon*;

// Null when the resource is missing or does not decode.
ColourIconHandle LoadColourIcon(std::int16_t id);
void DisposeColourIcon(ColourIconHandle icon);          // null is allowed
using ColourIconOwner = HandleOwner<ColourIconHandle, DisposeColourIcon>;
// The icon's width in pixels; 0 for null.
std::int32_t ColourIconWidth(ColourIconHandle icon);
// Draws the icon scaled into rect (local coordinates of the current port),
// blended by its alpha, through the port's device. Nothing for null.
void DrawColourIcon(ColourIconHandle icon, const ToolboxRect& rect);

// Pixel patterns: the 'ppat' resource (a PNG tile) of an id, painted as a
// brush repeated from the device's (0, 0), so neighbouring fills join.
struct PixelPattern;
using PixelPatternHandle = PixelPattern*;

// Null when the resource is missing or does not decode.
PixelPatternHandle LoadPixelPattern(std::int16_t id);
void DisposePixelPattern(PixelPatternHandle pattern);   // null is allowed
using PixelPatternOwner = HandleOwner<PixelPatternHandle, DisposePixelPattern>;
// Fills rect (local coordinates of the current port) with the tile repeated
// across the device, its copies at multiples of the tile's size from the
// device's origin. Nothing for null or a port without a device.
void FillWithPixelPattern(PixelPatternHandle pattern, const ToolboxRect& rect);

} // namespace platform
