#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "graphics/offscreen_image.h"

// Stars as small anti-aliased discs written straight into an offscreen
// image, at positions in 24.8 fixed point with sizes in 1/256 pixel. White
// stars (colour 0) add grey light to what is there; coloured stars add their
// colour (a pixel value of the image's format). The brightest are drawn as
// the star icons.

// The star's size is (limit - star), grown for colour and brightness; an
// icon unless capped. Nothing when (v >> 8, h >> 8) lies outside the image.
void DrawStar(TOffscreenImage& image, std::int32_t v, std::int32_t h, std::int16_t star, std::int16_t limit, bool cap,
              std::uint32_t colour);
// A band of an image's rows, first to last, in local coordinates.
struct ImageRows {
    std::int32_t first = 0;
    std::int32_t last = -1;
};

// A disc of that diameter; from 4 pixels on, a central disc with twelve
// satellites that make it sparkle. Builds the image's star shades when they
// are not built yet.
void DrawStarDisc(TOffscreenImage& image, std::int32_t diameter, std::int32_t v, std::int32_t h, std::uint32_t colour);
// The same written only into the rows given, with the star shades built:
// drawings of one disc into bands that cover the image leave the pixels one
// whole drawing leaves, so that bands can be drawn on separate threads (of
// a 32-bit image: the 16-bit path writes through the image's pixel calls).
void DrawStarDisc(TOffscreenImage& image, std::int32_t diameter, std::int32_t v, std::int32_t h, std::uint32_t colour,
                  ImageRows rows);
// One disc: every pixel lit by its coverage of the disc's square.
void DrawCoverageDisc(TOffscreenImage& image, std::int32_t diameter, std::int32_t v, std::int32_t h, std::uint32_t colour);
void DrawCoverageDisc(TOffscreenImage& image, std::int32_t diameter, std::int32_t v, std::int32_t h, std::uint32_t colour,
                      ImageRows rows);
// Star discs of a drawing pass drawn a few stars late: the memory of a
// disc's first and last rows, at its centre's column, is fetched when it is
// queued (nearly every disc of a full sky is below a pixel wide), so the
// pass does not wait on memory star by star. Discs are drawn in the order
// they were queued, so the pixels are those of DrawStarDisc called straight
// away; Flush before anything else draws into or reads the image.
class TStarDiscQueue {
public:
    // A small disc is drawn in a few nanoseconds, sooner than a line comes
    // from memory: its memory is fetched sixteen discs ahead.
    static constexpr std::size_t kDepth = 16;

    // Inline, as a pass queues one disc per star: the image's memory and
    // frame are looked up (and its star shades built) once, when the pass
    // first queues into it.
    void Add(TOffscreenImage& image, std::int32_t diameter, std::int32_t v, std::int32_t h, std::uint32_t colour)
    {
        if (&image != target_.image) {
            Target(image);
        }
        PendingDisc& slot = discs_[next_];
        if (count_ == kDepth) {
            Draw(slot);
        } else {
            ++count_;
        }
        slot = PendingDisc{&image, diameter, v, h, colour};
        next_ = (next_ + 1) % kDepth;
        const std::int32_t row = (v >> 8) - target_.top;
        const std::int32_t column = (h >> 8) - target_.left;
        if (target_.base == nullptr || row < 0 || row > target_.lastRow || column < 0 || column > target_.lastColumn) {
            return;
        }
        const std::int32_t a = diameter >> 1;
        const std::int32_t top = std::max(((v - a) >> 8) - target_.top, 0);
        const std::int32_t bottom = std::min(((v + a) >> 8) - target_.top, target_.lastRow);
        const std::uint8_t* line = target_.base + (static_cast<std::ptrdiff_t>(column) << target_.depthShift);
        __builtin_prefetch(line + top * target_.rowBytes, 1);
        __builtin_prefetch(line + bottom * target_.rowBytes, 1);
    }
    void Flush();

private:
    struct PendingDisc {
        TOffscreenImage* image = nullptr;
        std::int32_t diameter = 0;
        std::int32_t v = 0;
        std::int32_t h = 0;
        std::uint32_t colour = 0;
    };
    // The image discs are queued into: its memory and frame.
    struct TargetImage {
        const TOffscreenImage* image = nullptr;
        std::uint8_t* base = nullptr;
        std::ptrdiff_t rowBytes = 0;
        std::int32_t top = 0;
        std::int32_t left = 0;
        std::int32_t lastRow = -1;
        std::int32_t lastColumn = -1;
        std::int32_t depthShift = 0;
    };
    void Target(TOffscreenImage& image);
    void Draw(const PendingDisc& disc) const;

    TargetImage target_;
    std::array<PendingDisc, kDepth> discs_{};
    // The slot the next disc goes to; the count_ slots before it (round the
    // ring) hold the queued discs, oldest first.
    std::size_t next_ = 0;
    std::size_t count_ = 0;
};

// The icon of a star type centred on a pixel, through the current port (the
// image must be the drawing target).
void DrawStarIcon(TOffscreenImage& image, std::int16_t v, std::int16_t h, std::int32_t type);
// A filled circle in the foreground colour, when (v >> 8, h >> 8) lies in
// the image's frame.
void DrawStarDot(TOffscreenImage& image, std::int32_t v, std::int32_t h, std::int32_t diameter);
// The diameter in pixels of a printed or chart star: (limit - star) / 100
// on screen, times the print scale / 150 when printing; at least 1.
std::int32_t StarSizeFromMagnitude(bool printing, double printScale, std::int16_t star, std::int16_t limit);

// Loads the five star icons, kept decoded; one that cannot be loaded is left
// out. ReleaseStarIcons frees them.
void LoadStarIcons();
void ReleaseStarIcons();
// The resource id of a star type's icon.
std::int16_t StarIconId(std::int32_t type);
// The width of the kept icon of a type, 0 when it is not loaded.
std::int32_t StarIconWidth(std::int32_t type);
