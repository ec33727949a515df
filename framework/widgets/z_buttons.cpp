/*
 * Draws buttons that carry an icon or a line of text over a shared box, in a normal, a disabled
 * and a pressed look. The base class paints the box and its subclasses paint their content, which
 * has to come after the frame or the box would cover it. Everything goes through the global
 * gDrawContext, where a colour or pen pattern stays in force until something changes it, so some
 * methods end by resetting the pen. Buttons built from a stream read their own fields after those
 * of their base class.
 */
#include "framework/widgets/z_buttons.h"

#include "framework/ports/program_values.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_state_savers.h"
#include "framework/drawing/drawing_globals.h"
#include "framework/io/stream.h"
#include "framework/drawing/text_traits.h"
#include "framework/widgets/depth_colours.h"
#include "framework/widgets/line_segments.h"
#include "platform/rgb_colour.h"

namespace {

constexpr TRGBColour kBoxGrey {0xAAAA, 0xAAAA, 0xAAAA};
constexpr TRGBColour kPressedGrey {0x7777, 0x7777, 0x7777};
constexpr TRGBColour kDisabledGrey {0x5555, 0x5555, 0x5555};

// Depths of 1 and 2 bits count as low; 4 bits already gets the greys. The global is read at each
// draw, so a button keeps no copy that could go stale.
bool IsLowDepth()
{
    return gScreenDepth < 4;
}

// The frame in the pen's pattern: the drawing layer's pens are solid, so
// the edges are painted as one-pixel rectangles, which take the pattern.
void FrameInPenPattern(const platform::ToolboxRect& frame)
{
    // The edges arrive as 32-bit values because frame.top + 1 is computed as int; the casts are
    // needed since braces refuse to narrow it to the rectangle's 16-bit fields.
    const auto edge = [](std::int32_t top, std::int32_t left, std::int32_t bottom, std::int32_t right) {
        gDrawContext.PaintRect(platform::ToolboxRect {static_cast<std::int16_t>(top), static_cast<std::int16_t>(left),
                                                      static_cast<std::int16_t>(bottom),
                                                      static_cast<std::int16_t>(right)});
    };
    // Bottom and right lie just outside a rectangle, hence the - 1 on those sides. A frame of top
    // 0, left 0, bottom 20, right 60 gets rows 0 and 19 and columns 0 and 59.
    edge(frame.top, frame.left, frame.top + 1, frame.right);
    edge(frame.bottom - 1, frame.left, frame.bottom, frame.right);
    edge(frame.top, frame.left, frame.bottom, frame.left + 1);
    edge(frame.top, frame.right - 1, frame.bottom, frame.right);
}

// The grey box with its white highlight up the left and along the top.
void PaintHighlightedBox(const platform::ToolboxRect& frame)
{
    // The grey covers the outermost pixels too. The callers draw the outline afterwards, which is
    // why the highlight sits one pixel further in.
    gDrawContext.SetForeColor(kBoxGrey);
    gDrawContext.PaintRect(frame);
    gDrawContext.SetForeColor(kWhiteColour);
    // Runs up the left side and stops in the top left corner, where ContinueLineTo picks up the
    // line; no other line drawing may come between the two. In a frame of 20 rows by 60 columns at
    // 0, 0 the path is column 1 from row 19 to row 1, then row 1 to column 59.
    DrawLineSegment(frame.left + 1, frame.bottom - 1, frame.left + 1, frame.top + 1);
    ContinueLineTo(frame.right - 1, frame.top + 1);
}

} // namespace

TIconOrTextButtonBase::TIconOrTextButtonBase(const SPaneInfo& info, std::int32_t valueMessage, std::int32_t value,
                                             platform::FourCC buttonType)
    : ZBaseButton(info, valueMessage, value, buttonType, false)
{
}

TIconOrTextButtonBase::TIconOrTextButtonBase(LStream& stream) : ZBaseButton(stream) {}

void TIconOrTextButtonBase::DrawFrameNormal(const platform::ToolboxRect& frame)
{
    if (IsLowDepth()) {
        gDrawContext.SetForeColor(kWhiteColour);
        gDrawContext.PaintRect(frame);
    } else {
        PaintHighlightedBox(frame);
    }
    // The outline comes last in both branches, so it covers the ends of the highlight that touch
    // the border.
    SetForeColourByDepth();
    gDrawContext.FrameRect(frame);
}

void TIconOrTextButtonBase::DrawFrameDisabled(const platform::ToolboxRect& frame)
{
    if (IsLowDepth()) {
        gDrawContext.SetPenPattern(CurrentDrawingGlobals().gray);
        gDrawContext.SetForeColor(kBlackColour);
        // Only the four edges are painted at low depth; the interior keeps whatever was there.
        FrameInPenPattern(frame);
    } else {
        PaintHighlightedBox(frame);
        gDrawContext.SetForeColor(kBlackColour);
        gDrawContext.FrameRect(frame);
    }
    // The grey pattern set for low depth would otherwise carry over into whatever is painted next.
    gDrawContext.ResetPen();
}

void TIconOrTextButtonBase::DrawFramePressed(const platform::ToolboxRect& frame)
{
    // Solid black needs no separate outline, so only the deeper screens draw one. The pressed
    // content methods switch to the secondary colour for this state.
    if (IsLowDepth()) {
        gDrawContext.SetForeColor(kBlackColour);
        gDrawContext.PaintRect(frame);
    } else {
        gDrawContext.SetForeColor(kPressedGrey);
        gDrawContext.PaintRect(frame);
        SetForeColourByDepth();
        gDrawContext.FrameRect(frame);
    }
    gDrawContext.ResetPen();
}

ZIconButton::ZIconButton(const SPaneInfo& info, std::int32_t valueMessage, std::int32_t value,
                         platform::FourCC buttonType, std::int16_t iconID)
    : TIconOrTextButtonBase(info, valueMessage, value, buttonType), iconID_(iconID)
{
}

ZIconButton::ZIconButton(LStream& stream) : TIconOrTextButtonBase(stream)
{
    // The base constructor has consumed its part of the record by now, so the stream stands at the
    // icon id.
    iconID_ = stream.ReadSInt16();
}

// The content methods set the colour and then call this, so an override changes the icon in all
// three states at once. The size is fixed and ignores the frame: a corner at v 10, h 20 gives top
// 10, left 20, bottom 42, right 52.
void ZIconButton::DrawIcon(platform::ToolboxPoint topLeft)
{
    const platform::ToolboxRect square {topLeft.v, topLeft.h, static_cast<std::int16_t>(topLeft.v + 32),
                                        static_cast<std::int16_t>(topLeft.h + 32)};
    gDrawContext.DrawIcon(iconID_, square);
}

void ZIconButton::DrawContentNormal(const platform::ToolboxRect& frame)
{
    SetForeColourByDepth();
    DrawIcon(platform::ToolboxPoint {frame.top, frame.left});
}

void ZIconButton::DrawContentDisabled(const platform::ToolboxRect& frame)
{
    gDrawContext.SetForeColor(kDisabledGrey);
    DrawIcon(platform::ToolboxPoint {frame.top, frame.left});
    gDrawContext.ResetPen();
}

void ZIconButton::DrawContentPressed(const platform::ToolboxRect& frame)
{
    SetSecondaryForeColourByDepth();
    DrawIcon(platform::ToolboxPoint {frame.top, frame.left});
}

ZBasicTextButton::ZBasicTextButton(const SPaneInfo& info, std::int32_t valueMessage, std::int32_t value,
                                   platform::FourCC buttonType, const LPascalString& label,
                                   std::int16_t textTraitsID)
    : TIconOrTextButtonBase(info, valueMessage, value, buttonType), label_(label), textTraitsID_(textTraitsID)
{
}

ZBasicTextButton::ZBasicTextButton(LStream& stream) : TIconOrTextButtonBase(stream)
{
    textTraitsID_ = stream.ReadSInt16();
    LPascalString255 label;
    stream.ReadPString(label);
    // Virtual dispatch inside a constructor stops at this class, so an override in a subclass is
    // not reached for the label read here.
    SetDescriptor(label);
}

void ZBasicTextButton::GetDescriptor(LPascalString& text) const
{
    text = label_;
}

void ZBasicTextButton::SetDescriptor(const LPascalString& text)
{
    if (label_ == text) {
        return;
    }
    label_ = text;
    Refresh();
}

// Shared by the three content methods, which differ only in the colour function they pass. The
// saver puts the text state back when the method returns.
void ZBasicTextButton::DrawLabel(const platform::ToolboxRect& frame, void (*setColour)())
{
    TextStateSaver textState;
    SetTextTraits(textTraitsID_);
    // Measured after the traits are set, because the width depends on the font they choose.
    const std::int16_t width = gDrawContext.StringWidth(label_.RawString());
    // With left 10, right 90 and a width of 50 the text starts at 10 + 40 - 25 = 25. A label wider
    // than the frame is not shortened: a width of 100 starts at 0, left of the frame.
    gDrawContext.MoveTo(static_cast<std::int16_t>(frame.left + (frame.right - frame.left) / 2 - width / 2),
                        static_cast<std::int16_t>(frame.bottom - 4));
    // Called after SetTextTraits so that the state's colour wins over one the traits may bring.
    setColour();
    gDrawContext.DrawString(label_.RawString());
}

void ZBasicTextButton::DrawContentNormal(const platform::ToolboxRect& frame)
{
    DrawLabel(frame, SetForeColourByDepth);
}

void ZBasicTextButton::DrawContentDisabled(const platform::ToolboxRect& frame)
{
    // The lambda converts to a plain function pointer only because it captures nothing.
    DrawLabel(frame, [] { gDrawContext.SetForeColor(kDisabledGrey); });
    gDrawContext.ResetPen();
    // Keeps the disabled grey from staying behind as the foreground colour.
    gDrawContext.SetForeColor(kBlackColour);
}

void ZBasicTextButton::DrawContentPressed(const platform::ToolboxRect& frame)
{
    DrawLabel(frame, SetSecondaryForeColourByDepth);
}
