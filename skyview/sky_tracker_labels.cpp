/*
 * Draws short texts over a view and takes them off again by restoring the saved pixels. A
 * TTrackerLabel is first sized, then goes through pairs of Show or Save and Restore;
 * TTrackerSizeLabels runs two of them for a rectangle's width and height. The font must stay the
 * one used for sizing, or a text may outgrow its saved area.
 */
#include "skyview/sky_tracker_labels.h"

#include "framework/drawing/draw_context.h"
#include "platform/draw_device.h"

namespace {

// The widest text a size label shows.
constexpr unsigned char kTrackerWidestSizeText[] = "\x06~360WW";
// The labels stand this far from the rectangle.
constexpr std::int16_t kTrackerLabelGap = 5;

} // namespace

void TTrackerLabel::Allocate(const unsigned char* widestText)
{
    platform::FontMetricsInfo metrics;
    gDrawContext.GetFontInfo(metrics);
    AllocateArea(gDrawContext.StringWidth(widestText),
                 static_cast<std::int16_t>(metrics.ascent + metrics.descent + metrics.leading), metrics.ascent);
}

void TTrackerLabel::AllocateArea(std::int16_t width, std::int16_t height, std::int16_t ascent)
{
    width_ = width;
    height_ = height;
    ascent_ = ascent;
    // Forgets a label still on show without putting its pixels back, so call Restore before sizing
    // again.
    shown_ = false;
    // Width goes in the low 16 bits and height in the high: 40 by 12 gives 12 * 65536 + 40 =
    // 786472. The unsigned 16-bit casts stop a sign from spreading into the other half.
    saved_.Allocate(static_cast<std::uint32_t>(static_cast<std::uint16_t>(width_))
                    | (static_cast<std::uint32_t>(static_cast<std::uint16_t>(height_)) << 16));
}

void TTrackerLabel::Save(platform::ToolboxPoint topLeft)
{
    saved_.Save(topLeft.v, topLeft.h);
    shown_ = true;
}

void TTrackerLabel::ShowAtBaseline(platform::ToolboxPoint baseline, const LPascalString& text)
{
    Show({static_cast<std::int16_t>(baseline.v - ascent_), baseline.h}, text);
}

void TTrackerLabel::Show(platform::ToolboxPoint topLeft, const LPascalString& text)
{
    Save(topLeft);
    saved_.BeginDraw();
    gDrawContext.MoveTo(topLeft.h, static_cast<std::int16_t>(topLeft.v + ascent_));
    gDrawContext.DrawString(text.RawString());
    saved_.EndDraw();
}

void TTrackerLabel::Restore()
{
    if (shown_) {
        saved_.Restore();
        shown_ = false;
    }
}

void TTrackerSizeLabels::Allocate()
{
    for (TTrackerLabel& label : labels_) {
        label.Allocate(kTrackerWidestSizeText);
    }
}

void TTrackerSizeLabels::Restore()
{
    for (TTrackerLabel& label : labels_) {
        label.Restore();
    }
}

void TTrackerSizeLabels::Show(const platform::ToolboxRect& rect)
{
    // Both old labels come off before either new one is saved, or a save could pick up old text as
    // background.
    Restore();
    const auto width = static_cast<std::int16_t>(rect.right - rect.left);
    const auto height = static_cast<std::int16_t>(rect.bottom - rect.top);
    LPascalString255 text;
    if (width > kSmallestLabelledExtent) {
        format_(width, text);
        TTrackerLabel& label = labels_[0];
        const auto textWidth = gDrawContext.StringWidth(text.RawString());
        // With left 100, right 160, top 50, a text 30 wide and a label 12 high, the corner is at
        // row 33, column 115.
        label.Show({static_cast<std::int16_t>(rect.top - kTrackerLabelGap - label.Height()),
                    static_cast<std::int16_t>(rect.left + (width - textWidth) / 2)},
                   text);
    }
    if (height > kSmallestLabelledExtent) {
        format_(height, text);
        TTrackerLabel& label = labels_[1];
        label.Show({static_cast<std::int16_t>(rect.top + (height - label.Height()) / 2),
                    static_cast<std::int16_t>(rect.right + kTrackerLabelGap)},
                   text);
    }
}
