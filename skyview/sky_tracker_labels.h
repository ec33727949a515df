#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "framework/core/pascal_string.h"
#include "graphics/save_under_bitmap.h"
#include "platform/toolbox_geometry.h"

// A text drawn over the view for the length of a drag, with what lay under
// it saved, so that putting it back leaves no trace. Sized once for the
// widest text it will show, in the font current when it is allocated.
class TTrackerLabel {
public:
    // Sizes the saved area for the text: its width, and the font's ascent,
    // descent and leading.
    void Allocate(const unsigned char* widestText);
    // Sizes the saved area for a drawing of that size whose baseline lies
    // ascent below its top.
    void AllocateArea(std::int16_t width, std::int16_t height, std::int16_t ascent);
    // Saves what lies under the label with that top-left corner, for a
    // drawing of the caller's.
    void Save(platform::ToolboxPoint topLeft);
    // Saves what lies under the label with that top-left corner and draws
    // the text there.
    void Show(platform::ToolboxPoint topLeft, const LPascalString& text);
    // As Show, for the text's baseline starting at the point.
    void ShowAtBaseline(platform::ToolboxPoint baseline, const LPascalString& text);
    // Puts back what the last Show covered, once.
    void Restore();
    std::int16_t Width() const { return width_; }
    std::int16_t Height() const { return height_; }

private:
    TSaveUnderBitmap saved_;
    std::int16_t width_ = 0;
    std::int16_t height_ = 0;
    std::int16_t ascent_ = 0;
    bool shown_ = false;
};

// The two size labels of a rubber-band rectangle: the width centred 5
// pixels above its top, the height 5 pixels right of its right edge at half
// its height. An extent of 5 pixels or less shows no label.
class TTrackerSizeLabels {
public:
    // Turns an extent in pixels into the text shown.
    using Format = std::function<void(std::int16_t extent, LPascalString& text)>;

    explicit TTrackerSizeLabels(Format format) : format_(std::move(format)) {}
    // Sizes both labels for the widest text, "~360WW", in the current font.
    void Allocate();
    // Puts back what lay under both labels, then shows them for the
    // rectangle.
    void Show(const platform::ToolboxRect& rect);
    void Restore();

    // Labels show for extents above this.
    static constexpr std::int16_t kSmallestLabelledExtent = 5;

private:
    std::array<TTrackerLabel, 2> labels_;
    Format format_;
};
