#pragma once

#include <cstdint>
#include <optional>

#include "astro/core/vector3.h"
#include "astro/rect_geometry.h"

class TOffscreenImage;
class TPicture;
class TSolarBody;

// Comets with their tails, and artificial satellites and planetoids with
// their pictures, drawn for the body being drawn (gBodyDrawState).

// The shared pictures: the comet tail (its left column the tail's end, its
// right column the nucleus side) and the small body drawn for satellites
// and planetoids without a map of their own. Both are looked up over every
// open resource file.
inline constexpr std::int16_t kCometTailPictureId = 13999;
inline constexpr std::int16_t kSmallBodyPictureId = 13998;

// The brightest blend level a tail is drawn at, and the largest screen
// extent (pixels) a drawn tail may have.
inline constexpr std::int32_t kBrightestTailLevel = 65036;
inline constexpr std::int32_t kLargestTailExtent = 1500;
// A tail at least this long (pixels) stands for a head too small for a disc.
inline constexpr std::int32_t kTailHidingHead = 20;

// What the comet set asks of a tail drawing.
struct CometTailRequest {
    bool showTails = true;
    bool quickHide = false;   // the set leaves details out of quick redraws
    bool quick = false;       // this is a quick redraw
    bool chart = false;       // printing or a chart view
    std::int32_t quality = 3; // 1 draft, 2 better, 3 best
};

// The pixel step of the tail's blit (3 for draft, 2 for better, else 1), or
// none when no tail is drawn.
std::optional<std::int32_t> CometTailStep(const CometTailRequest& request);
// The blit level of a tail brightness: capped at kBrightestTailLevel; none
// below 1.
std::optional<std::int32_t> CometTailLevel(std::int32_t brightness);
// How the tail goes into an image of that many bits per pixel: copied with
// black transparent on 8-bit images, and only against a black sky; blended
// at the level on deeper ones.
std::optional<std::int32_t> CometTailBlitMode(std::int32_t pixelBits, bool skyIsBlack);
// The quality a small body's picture is loaded at for its size in pixels:
// full above 99, half above 39, quarter above 4; none (a star) at 4 or less.
std::optional<std::uint8_t> SmallBodyPictureQuality(std::uint32_t size);

// How a far comet's head is drawn after its tail.
enum class CometHead { kDisc, kStar, kNone };
// A disc above 12 pixels; else a star, unless the tail drawn (its extent in
// pixels) is long enough to stand for the head.
CometHead CometHeadDrawing(std::uint32_t size, std::int32_t tailExtent);

// The screen extent of a tail with these corners: the octagonal distance
// across their bounding box cut to the view's frame and the image's. None
// when that is empty or longer than kLargestTailExtent.
std::optional<std::int32_t> TailScreenExtent(const LongPoint (&corners)[4], const LongRect& viewFrame,
                                             const LongRect& imageFrame);

// The tail's corners in au from the observer: its end far from the Sun,
// then its start a little sunward of the nucleus, each widened both ways.
struct CometTailCorners {
    Vector3 endLeft;    // E + W
    Vector3 endRight;   // E - W
    Vector3 startLeft;  // B + W
    Vector3 startRight; // B - W
};
// From the observer-to-comet vector D, the Sun-to-comet vector H, the tail
// length and width (au). None when the geometry cannot be placed: the comet
// at the Sun, a tail seen exactly end-on, or a value that is not finite.
std::optional<CometTailCorners> CometTailGeometry(const Vector3& fromObserver, const Vector3& fromSun, double length,
                                                  double width);

// The screen point of a direction from the observer (frame 5) in the
// drawing view of the body; a direction that does not project is moved
// onto the field circle. Answers whether it projected; false for a zero or
// non-finite direction, the point then unset.
bool TailCornerToScreen(TSolarBody& body, const Vector3& fromObserver, LongPoint& point);

// Lays the tail picture along the anti-solar direction of the comet being
// drawn as a parallelogram blended into the image. Answers the tail's
// screen extent in pixels, 0 when nothing was drawn.
std::int32_t DrawCometTail(TSolarBody& body, double length, double width, std::int32_t level, std::int32_t step,
                           TPicture& picture, std::int16_t pictureId, TOffscreenImage& image);

// A far comet: its tail (as the comet set asks), then its head as a disc
// above 12 pixels (answering true), else as a star unless a tail of 20
// pixels or more stands for it.
bool DrawComet(TSolarBody& body, bool quick);

// A far artificial satellite or planetoid: its picture scaled to its size
// when it can be shown, else a star; a dot on charts and paper.
void DrawSmallBodyPicture(TSolarBody& body);

// The shared pictures, for the drawing and its tests.
TPicture& CometTailPicture();
TPicture& SmallBodyPicture();
