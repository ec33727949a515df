/*
 * Keeps a limited number of labels in a linked list sorted by magnitude, smallest first, and draws
 * them so that they avoid each other. Add inserts in order, drops the last label when the list is
 * over capacity and tells the caller which magnitude is now the last one kept. Draw walks the list
 * from the head; with label marks on, each label is tested against the rectangles of those before
 * it, may move aside once and is left out if that does not help. Labels with smaller magnitudes
 * therefore get their places first.
 */
#include "skydata/layers/label_list.h"

#include <new>

#include "framework/drawing/draw_context.h"
#include "framework/drawing/text_style.h"
#include "platform/draw_device.h"
#include "skydata/layers/label_text.h"
#include "skydata/ports/sky_view.h"

namespace {

constexpr TRGBColour kMonochromePrintColour{0, 0, 0};

bool RectsMeet(const Rect16& a, const Rect16& b)
{
    return !IsEmptyRect16(IntersectRect16(a, b));
}

} // namespace

TLabelList::TLabelList(std::int32_t capacity) : capacity_(capacity) {}

TLabelList::~TLabelList()
{
    // Frees the chain one item at a time, so a long list never recurses.
    while (head_) {
        head_ = std::move(head_->next);
    }
}

std::int16_t TLabelList::Add(Point16 point, const LPascalString& text, std::int16_t magnitude, bool bayer)
{
    std::unique_ptr<LabelItem> item(new (std::nothrow) LabelItem);
    if (!item) {
        return kNoMoreLabels;
    }
    item->point = point;
    item->magnitude = magnitude;
    item->bayer = bayer;
    item->text = text;
    ++count_;
    if (!head_) {
        head_ = std::move(item);
        return kEveryLabelWanted;
    }
    // A label of equal magnitude goes in front of the ones already there, here and in the walk
    // below, so when the list overflows the oldest of the equals is dropped first.
    if (head_->magnitude >= magnitude) {
        item->next = std::move(head_);
        head_ = std::move(item);
    } else {
        LabelItem* after = head_.get();
        while (after->next && after->next->magnitude < magnitude) {
            after = after->next.get();
        }
        item->next = std::move(after->next);
        after->next = std::move(item);
    }
    if (count_ <= capacity_) {
        return kEveryLabelWanted;
    }
    // The list is one label too long, so the last goes, which may be the one just added. With a
    // capacity of 3 and 100, 200, 300 in the list, adding 150 drops 300 and returns 200; adding
    // 400 drops 400 itself and returns 300.
    --count_;
    // A single label can be too many only when the capacity is below 1.
    if (!head_->next) {
        head_.reset();
        return kNoMoreLabels;
    }
    LabelItem* newLast = head_.get();
    while (newLast->next->next) {
        newLast = newLast->next.get();
    }
    newLast->next.reset();
    return newLast->magnitude;
}

void TLabelList::SetMarkWidth(std::int16_t width)
{
    markWidth_ = width;
    // MoveAside compares the height of an overlap with these: a width of 12 gives 6 and 3, so an
    // overlap of 7 calls for a flag, 4 to 6 for a slant and 3 or less for the plain pointer.
    flagThreshold_ = static_cast<std::int16_t>(width / 2);
    slantThreshold_ = static_cast<std::int16_t>(width / 4);
}

void TLabelList::Draw(TSkyViewLayersInterface& view, const LTextStyle& traits, const SymbolSizeFunction& symbolSize,
                      const TRGBColour& colour)
{
    if (!head_) {
        return;
    }
    const double scale = view.GetLabelScale();
    traits.ApplyScaled(scale);
    platform::FontMetricsInfo info;
    gDrawContext.GetFontInfo(info);
    // The two parts add up to ascent plus descent: an ascent of 12 and a descent of 3 give 8 above
    // the point and 7 below it.
    const auto up = static_cast<std::int16_t>(info.ascent - info.ascent / 3);
    const auto down = static_cast<std::int16_t>(info.ascent / 3 + info.descent);

    const bool chartOrPrint = view.IsPrinting() || view.IsChartView();
    // Black is left for one case: printing, outside a chart view, on a printer without colour.
    const bool inColour = !chartOrPrint || view.IsChartView() || view.IsColourPrinter();
    gDrawContext.SetForeColor(inColour ? colour : kMonochromePrintColour);

    const bool marks = LabelMarkPreference() != 0;
    if (marks) {
        SetMarkWidth(LabelMarkWidth(true, scale));
    }
    for (LabelItem* item = head_.get(); item != nullptr; item = item->next.get()) {
        moved_ = false;
        const auto half = static_cast<std::int16_t>(chartOrPrint ? symbolSize(item->magnitude) / 2 : 0);
        DrawItem(*item, traits, scale, half, up, down, marks);
    }
}

void TLabelList::DrawItem(LabelItem& item, const LTextStyle& traits, double scale, std::int16_t half,
                          std::int16_t up, std::int16_t down, bool marks)
{
    Point16 at{item.point.v, static_cast<std::int16_t>(item.point.h + half)};
    if (marks) {
        traits.ApplyScaled(scale);
        const std::int16_t textWidth = gDrawContext.StringWidth(item.text.RawString());
        const Rect16 rect{static_cast<std::int16_t>(item.point.v - up), item.point.h,
                          static_cast<std::int16_t>(item.point.v + down),
                          static_cast<std::int16_t>(item.point.h + textWidth + half + markWidth_)};
        item.style = kLabelPointer;
        if (!Place(item, rect)) {
            return;
        }
        // Adding back what was taken off for the top gives the point's own v for an unmoved label
        // and the shifted one after a vertical move.
        at.v = static_cast<std::int16_t>(item.placed.top + up);
        switch (item.style) {
        case kLabelEndPointer:
            at.h = static_cast<std::int16_t>(item.placed.left - half);
            break;
        case kLabelFlagBelow:
        case kLabelFlagAbove:
            at.h = item.point.h;
            break;
        default:
            at.h = static_cast<std::int16_t>(item.placed.left + half);
            break;
        }
    } else {
        item.style = kLabelNoMark;
    }
    if (item.bayer) {
        DrawSymbolLabelText(at, item.text, item.style, traits, scale);
    } else {
        DrawLabelText(at, item.text, item.style, traits, scale);
    }
}

bool TLabelList::Place(LabelItem& item, Rect16 rect)
{
    // Only labels ahead of this one in the list are tested, since their places are settled. After
    // a move the test starts again from the head, because the new rectangle may meet a label
    // already passed; the single move allowed per label makes the loop end.
    LabelItem* other = head_.get();
    while (other != nullptr) {
        if (other == &item) {
            item.placed = rect;
            return true;
        }
        if (RectsMeet(other->placed, rect)) {
            if (!MoveAside(item, rect, other->placed)) {
                return false;
            }
            other = head_.get();
            continue;
        }
        other = other->next.get();
    }
    return false;
}

bool TLabelList::MoveAside(LabelItem& item, Rect16& rect, const Rect16& other)
{
    if (moved_) {
        return false;
    }
    moved_ = true;
    const bool styled = item.style != kLabelNoMark;
    // The label flips to the other side of its point: a rectangle from 100 to 155 becomes 45 to
    // 100.
    if (rect.left <= other.left) {
        const auto width = static_cast<std::int16_t>(rect.right - rect.left);
        rect.right = rect.left;
        rect.left = static_cast<std::int16_t>(rect.left - width);
        if (styled) {
            item.style = kLabelEndPointer;
        }
        return true;
    }
    const Rect16 overlap = IntersectRect16(rect, other);
    const auto height = static_cast<std::int16_t>(rect.bottom - rect.top);
    const auto overlapHeight = static_cast<std::int16_t>(overlap.bottom - overlap.top);
    std::int16_t style;
    // The label shifts just far enough to clear the other one. Rows 92 to 107 against 80 to 95
    // overlap by 3 and move down to 95 to 110. When the other covers the full height, both edge
    // tests would hold and this first one wins, so the label moves down.
    if (overlap.top == rect.top) {
        rect.top = overlap.bottom;
        rect.bottom = static_cast<std::int16_t>(rect.top + height);
        style = overlapHeight > flagThreshold_ ? kLabelFlagBelow
                : overlapHeight > slantThreshold_ ? kLabelSlantDown
                                                  : kLabelPointer;
    } else if (overlap.bottom == rect.bottom) {
        rect.bottom = overlap.top;
        rect.top = static_cast<std::int16_t>(rect.bottom - height);
        style = overlapHeight > flagThreshold_ ? kLabelFlagAbove
                : overlapHeight > slantThreshold_ ? kLabelSlantUp
                                                  : kLabelPointer;
    } else {
        // The other label lies strictly inside this one's height, so neither edge can be cleared
        // by the overlap, and the label is not drawn.
        return false;
    }
    if (styled) {
        item.style = style;
    }
    return true;
}
