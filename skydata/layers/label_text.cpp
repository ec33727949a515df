/*
 * Draws object labels with the shared pen of gDrawContext: a leading mark, the name, and for one
 * style a mark after the name. The steps hand their position on only through that pen, so they
 * must run in this order. The leading mark leaves the pen at the text's start on the point's row,
 * the text returns it to that row at its own end, and the closing mark draws from there. Both
 * marks and the room reported for layout take their sizes from the same set of lengths.
 */
#include "skydata/layers/label_text.h"

#include <algorithm>

#include "astro/ports/sky_application.h"
#include "framework/core/pascal_string.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/polygon.h"
#include "framework/drawing/text_style.h"
#include "platform/draw_device.h"

namespace {

// Marks are filled below this label scale and outlined from it on.
constexpr double kOutlinedMarkScale = 2.0;
// The slanted marks' cosine and sine, as written.
constexpr double kSlantCosine = 0.866;
constexpr double kSlantSine = 0.5;
// The flags' staff, as a fraction of the mark's length.
constexpr double kFlagStaff = 0.8;

std::int16_t Truncated(double value)
{
    return static_cast<std::int16_t>(value);
}

// The lengths of a mark at a label scale, truncated toward zero.
struct MarkLengths {
    // Below scale 1 a mark shrinks with its label; above, it follows 0.6 of the scale but is held
    // at its scale 1 size until that passes 1, at about 1.67. Scale 1 gives gap 2, width 5, length
    // 7 and half 2; scale 2 gives s = 1.2 and so 2, 6, 8 and 3.
    explicit MarkLengths(double scale)
    {
        const double s = scale < 1.0 ? scale : std::max(0.6 * scale, 1.0);
        gap = Truncated(2.0 * s);
        width = Truncated(5.0 * s);
        length = Truncated(7.0 * s);
        half = static_cast<std::int16_t>(width / 2);
    }

    std::int16_t gap;
    std::int16_t width;
    std::int16_t length;
    std::int16_t half;
};

// Records the outline that draw() makes with the pen and fills it, or frames
// it at large scales.
template <typename Outline>
void DrawMarkPolygon(double scale, Outline draw)
{
    LPolygon polygon(true);
    draw();
    polygon.Close();
    if (scale < kOutlinedMarkScale) {
        polygon.Paint();
    } else {
        polygon.Frame();
    }
}

void DrawNameText(const LPascalString& name, const LTextStyle& traits, double scale, bool symbolFirst)
{
    traits.ApplyScaled(scale);
    platform::FontMetricsInfo info;
    gDrawContext.GetFontInfo(info);
    // Lowering the baseline by a third of the ascent roughly centres the letters on the point's
    // row: an ascent of 12 moves the pen down 4. The metrics are read before the symbol font is
    // applied, so both fonts share one baseline.
    const auto drop = static_cast<std::int16_t>(info.ascent / 3);
    gDrawContext.Move(0, drop);
    if (symbolFirst) {
        traits.ApplyScaledSymbolFont(scale);
        gDrawContext.DrawChar(static_cast<char>(name.TextPtr()[0]));
        traits.ApplyScaled(scale);
        if (name.Length() > 1) {
            LPascalString255 rest;
            // Positions count from 1 here but from 0 in TextPtr: "aOri" draws its "a" as the
            // symbol, then the three characters from position 2.
            rest.AssignSubstring(name, 2, name.Length() - 1);
            gDrawContext.DrawString(rest.RawString());
        }
    } else {
        gDrawContext.DrawString(name.RawString());
    }
    // Undoes the drop, since the closing mark is centred on the pen's row.
    gDrawContext.Move(0, static_cast<std::int16_t>(-drop));
}

void DrawLabel(Point16 point, const LPascalString& name, std::int16_t style, const LTextStyle& traits, double scale,
               bool symbolFirst)
{
    // Leaving before the mark keeps an unnamed object from getting a lone mark, and guards the
    // read of the first character.
    if (name.Length() == 0) {
        return;
    }
    DrawLabelMark(point, style, scale);
    DrawNameText(name, traits, scale, symbolFirst);
    DrawLabelEndMark(style, scale);
}

} // namespace

void DrawLabelText(Point16 point, const LPascalString& name, std::int16_t style, const LTextStyle& traits,
                   double scale)
{
    DrawLabel(point, name, style, traits, scale, false);
}

void DrawSymbolLabelText(Point16 point, const LPascalString& name, std::int16_t style, const LTextStyle& traits,
                         double scale)
{
    DrawLabel(point, name, style, traits, scale, true);
}

void DrawLabelMark(Point16 point, std::int16_t style, double scale)
{
    const MarkLengths m(scale);
    const std::int16_t h = point.h;
    const std::int16_t v = point.v;
    const auto x0 = static_cast<std::int16_t>(h + m.gap / 2);
    // Corner steps of the slanted triangles, each product truncated before the sum. At scale 1
    // they are 6 + 1 = 7 across, 3 back and 2 in height.
    const auto slantAcross = static_cast<std::int16_t>(Truncated(kSlantCosine * m.length) + Truncated(kSlantSine * m.half));
    const auto slantBack = Truncated(2.0 * kSlantCosine * m.half);
    const auto slantRise = Truncated(2.0 * kSlantSine * m.half);
    switch (style) {
    // At scale 1 with h = 100 the tip is at 101, the upright base at 108 and the text starts at
    // 110.
    case kLabelPointer:
        DrawMarkPolygon(scale, [&] {
            gDrawContext.MoveTo(x0, v);
            gDrawContext.Line(m.length, static_cast<std::int16_t>(-m.half));
            gDrawContext.Line(0, static_cast<std::int16_t>(2 * m.half));
            gDrawContext.LineTo(x0, v);
        });
        gDrawContext.MoveTo(static_cast<std::int16_t>(x0 + m.length + m.gap), v);
        break;
    // At scale 1 and the point (100, 50) the corners are (101, 49), (108, 51) and (105, 53). The
    // truncated steps do not add up to zero, so the last side goes back to the tip by position.
    case kLabelSlantDown: {
        const auto top = static_cast<std::int16_t>(v - m.length / 4);
        DrawMarkPolygon(scale, [&] {
            gDrawContext.MoveTo(x0, top);
            gDrawContext.Line(slantAcross, static_cast<std::int16_t>(Truncated(kSlantSine * m.length) -
                                                                     Truncated(kSlantCosine * m.half)));
            gDrawContext.Line(static_cast<std::int16_t>(-slantBack), slantRise);
            gDrawContext.LineTo(x0, top);
        });
        gDrawContext.MoveTo(static_cast<std::int16_t>(h + m.length + m.gap), v);
        break;
    }
    // Mirrors the downward slant about the point's row: the same point gives (101, 51), (108, 49)
    // and (105, 47).
    case kLabelSlantUp: {
        const auto bottom = static_cast<std::int16_t>(v + m.length / 4);
        DrawMarkPolygon(scale, [&] {
            gDrawContext.MoveTo(x0, bottom);
            gDrawContext.Line(slantAcross, static_cast<std::int16_t>(Truncated(kSlantCosine * m.half) -
                                                                     Truncated(kSlantSine * m.length)));
            gDrawContext.Line(static_cast<std::int16_t>(-slantBack), static_cast<std::int16_t>(-slantRise));
            gDrawContext.LineTo(x0, bottom);
        });
        gDrawContext.MoveTo(static_cast<std::int16_t>(h + m.length + m.gap), v);
        break;
    }
    case kLabelFlagBelow:
    case kLabelFlagAbove: {
        // The flag below the point hangs from above it; the one above is its
        // mirror image.
        const std::int16_t sign = style == kLabelFlagBelow ? 1 : -1;
        // Only vertical steps take the sign. At scale 1 with v = 50 the lower flag's staff runs
        // from 47 to 52, then the outline goes 5 right, 2 up, 2 left and back to the start.
        const auto start = static_cast<std::int16_t>(v - sign * (m.length / 2));
        DrawMarkPolygon(scale, [&] {
            gDrawContext.MoveTo(h, start);
            gDrawContext.Line(0, static_cast<std::int16_t>(sign * Truncated(kFlagStaff * m.length)));
            gDrawContext.Line(m.width, 0);
            gDrawContext.Line(0, static_cast<std::int16_t>(-sign * m.half));
            gDrawContext.Line(static_cast<std::int16_t>(-m.half), 0);
            gDrawContext.LineTo(h, start);
        });
        gDrawContext.MoveTo(static_cast<std::int16_t>(h + m.width + m.gap), v);
        break;
    }
    // The text starts at the point itself, without a gap, because this style's triangle comes
    // after it.
    case kLabelEndPointer:
        gDrawContext.MoveTo(h, v);
        break;
    default:
        gDrawContext.MoveTo(static_cast<std::int16_t>(h + m.gap), v);
        break;
    }
}

void DrawLabelEndMark(std::int16_t style, double scale)
{
    if (style != kLabelEndPointer) {
        return;
    }
    const MarkLengths m(scale);
    // Starts a gap beyond the text and half the height up. The tip lies to the right on the text's
    // row, and the three sides return exactly to the start.
    gDrawContext.Move(m.gap, static_cast<std::int16_t>(-m.half));
    DrawMarkPolygon(scale, [&] {
        gDrawContext.Line(m.length, m.half);
        gDrawContext.Line(static_cast<std::int16_t>(-m.length), m.half);
        gDrawContext.Line(0, static_cast<std::int16_t>(-2 * m.half));
    });
}

std::int16_t LabelMarkWidth(bool hasMark, double scale)
{
    // The gap follows the full scale while the mark's length follows the reduced one: scale 1
    // gives 2 + 7 + 1 = 10, scale 2 gives 4 + 8 + 2 = 14.
    const std::int16_t g = Truncated(2.0 * scale);
    if (!hasMark) {
        return g;
    }
    return static_cast<std::int16_t>(g + MarkLengths(scale).length + g / 2);
}

std::uint8_t LabelMarkPreference()
{
    const TSkyApplicationInterface* application = SkyApplication();
    return application != nullptr ? application->labelMark : kDefaultLabelMark;
}
