#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "astro/rect_geometry.h"
#include "framework/core/pascal_string.h"
#include "platform/rgb_colour.h"

class LTextStyle;
class TSkyViewLayersInterface;

// The label threshold that lets every object offer its label.
inline constexpr std::int16_t kEveryLabelWanted = 32767;
// The label threshold that stops further labels for a drawing.
inline constexpr std::int16_t kNoMoreLabels = -32767;
// The corner value of a label not placed yet: an empty rectangle that meets
// nothing.
inline constexpr std::int16_t kUnplacedLabelEdge = -32767;

// One kept label: where its object lies, how bright it is, its text and
// where the placement put it.
struct LabelItem {
    std::unique_ptr<LabelItem> next;
    Point16 point{};
    std::int16_t magnitude = 0;   // hundredths
    bool bayer = false;           // the first character is a Greek letter
    LPascalString255 text;
    Rect16 placed{kUnplacedLabelEdge, kUnplacedLabelEdge, kUnplacedLabelEdge, kUnplacedLabelEdge};
    std::int16_t style = 0;       // the mark style, an ELabelMarkStyle
};

// The brightest labels of one drawing of a catalogue layer, brightest first.
// The layer offers each drawn object's label and keeps the answer as the
// magnitude from which it need not offer more; after drawing its objects it
// draws the kept labels, moving those that would overlap brighter ones
// aside when the application's label-mark preference is on.
class TLabelList {
public:
    // The symbol size of an object of the magnitude on the drawn view.
    using SymbolSizeFunction = std::function<std::int16_t(std::int16_t magnitude)>;

    explicit TLabelList(std::int32_t capacity);
    TLabelList(const TLabelList&) = delete;
    TLabelList& operator=(const TLabelList&) = delete;
    ~TLabelList();

    // Keeps the label in magnitude order (before labels of equal magnitude)
    // and drops the faintest beyond the capacity. Answers the new label
    // threshold: kEveryLabelWanted while there is room, else the faintest
    // kept magnitude; kNoMoreLabels when no item could be made.
    std::int16_t Add(Point16 point, const LPascalString& text, std::int16_t magnitude, bool bayer);
    // Draws every kept label in the traits at the view's label scale, in the
    // colour (black when printing without colour).
    void Draw(TSkyViewLayersInterface& view, const LTextStyle& traits, const SymbolSizeFunction& symbolSize,
              const TRGBColour& colour);
    // Places the item at the rectangle, moving it once aside from a brighter
    // placed label it meets; false when it finds no place.
    bool Place(LabelItem& item, Rect16 rect);
    // Moves the rectangle beside the other one (left of it, or below or
    // above it) and sets the item's style; false when the item has already
    // moved or the overlap leaves no side.
    bool MoveAside(LabelItem& item, Rect16& rect, const Rect16& other);
    // The room of the mark, from which the list takes the thresholds of the
    // flag and slanted styles.
    void SetMarkWidth(std::int16_t width);

    std::int32_t Count() const { return count_; }
    const LabelItem* First() const { return head_.get(); }

private:
    void DrawItem(LabelItem& item, const LTextStyle& traits, double scale, std::int16_t half, std::int16_t up,
                  std::int16_t down, bool marks);

    std::int32_t capacity_;
    std::int32_t count_ = 0;
    std::unique_ptr<LabelItem> head_;
    std::int16_t flagThreshold_ = 0;    // half the mark width
    std::int16_t slantThreshold_ = 0;   // a quarter of the mark width
    std::int16_t markWidth_ = 0;
    bool moved_ = false;
};
