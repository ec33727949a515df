/*
 * Draws a toggle button's picture and writes its title over it. The title is kept whole and
 * shortened only in a copy at drawing time, so GetDescriptor returns the full text whatever the
 * button's width.
 */
#include "palettes/toggler_button.h"

#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_state_savers.h"
#include "framework/drawing/text_layout.h"
#include "framework/drawing/text_traits.h"
#include "framework/io/stream.h"

namespace {

// The title starts this far into the button, its baseline this far above
// the bottom, and it keeps clear of the button's right end by the rest of
// the margin.
constexpr std::int16_t kTogglerTitleInset = 7;
constexpr std::int16_t kTogglerTitleBaselineRise = 3;
constexpr std::int16_t kTogglerTitleMargin = 9;

} // namespace

TTogglerButton::TTogglerButton(const SPaneInfo& info, std::int32_t valueMessage, const GraphicIDs& ids,
                               const LPascalString& title)
    : LToggleButton(info, valueMessage, kGraphicTypePicture, ids), title_(title)
{
}

TTogglerButton::TTogglerButton(LStream& stream) : LToggleButton(stream)
{
    // The base constructor has already consumed the toggle button's record, which leaves the
    // stream at the title.
    stream.ReadPString(title_);
}

void TTogglerButton::DrawGraphic(std::int16_t id)
{
    // The picture goes first, since it would otherwise cover the title.
    LToggleButton::DrawGraphic(id);
    DrawTitle();
}

void TTogglerButton::DrawTitle()
{
    platform::ToolboxRect frame;
    if (!CalcLocalFrameRect(frame)) {
        return;
    }
    TextStateSaver textState;
    SetTextTraits(kTitleTextTraits);
    LPascalString255 shown(title_);
    // For a button 120 wide the text may take 111; starting 7 in, it ends at least 2 short of the
    // right edge.
    TruncatePStringToWidth(static_cast<std::int16_t>(frame.right - frame.left - kTogglerTitleMargin), shown);
    gDrawContext.MoveTo(static_cast<std::int16_t>(frame.left + kTogglerTitleInset),
                        static_cast<std::int16_t>(frame.bottom - kTogglerTitleBaselineRise));
    gDrawContext.DrawString(shown.RawString());
}

void TTogglerButton::GetDescriptor(LPascalString& text) const
{
    text = title_;
}

void TTogglerButton::SetDescriptor(const LPascalString& text)
{
    // An unchanged title costs no redraw.
    if (title_ == text) {
        return;
    }
    title_ = text;
    Refresh();
}
