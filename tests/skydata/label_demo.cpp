// Draws object labels as the sky shows them into a graphics world and writes
// it as a PNG, for a person to look at: label_demo [output.png]
// Every mark style at three label scales, a star name whose first letter is
// Greek, and the label of a selected point placed through a projection.


#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "astro/frame_codes.h"
#include "astro/standard_projection.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/text_layout.h"
#include "framework/drawing/text_style.h"
#include "skydata/layers/label_text.h"
#include "skydata/layers/sky_point_selection.h"
#include "tests/support/demo_canvas.h"
#include "tests/support/sky_fakes.h"

namespace {

constexpr std::int16_t kWidth = 620;
constexpr std::int16_t kHeight = 470;
constexpr double kScales[] = {0.5, 1.0, 2.0};
constexpr std::int16_t kColumnLeft[] = {110, 250, 400};
constexpr std::int16_t kFirstRow = 70;
constexpr std::int16_t kRowHeight = 40;

const TRGBColour kNightSky {0x0800, 0x1000, 0x3000};
const TRGBColour kStarWhite {0xFFFF, 0xFFFF, 0xFFFF};
const TRGBColour kLabelGrey {0xCCCC, 0xCCCC, 0xCCCC};
const TRGBColour kCaptionBlue {0x9000, 0xB000, 0xFFFF};
const TRGBColour kSelectionRed {0xDDDD, 0, 0};

void Caption(std::int16_t h, std::int16_t v, const char* text)
{
    gDrawContext.SetFontName(gApplicationFontName);
    gDrawContext.SetTextSize(11);
    gDrawContext.SetForeColor(kCaptionBlue);
    DrawPStringAligned(h, v, LPascalString255(text), 0);
}

// The labelled object: one white pixel at the point, which the marks point
// at from one pixel away.
void Star(Point16 point)
{
    gDrawContext.SetForeColor(kStarWhite);
    gDrawContext.PaintRect({point.v, point.h, static_cast<std::int16_t>(point.v + 1),
                            static_cast<std::int16_t>(point.h + 1)});
}

void MarkStyles()
{
    const char* names[] = {"0 none", "1 pointer", "2 slant down", "3 flag below", "4 slant up", "5 flag above",
                           "6 end pointer"};
    Caption(10, 24, "Mark styles at label scales 0.5, 1 and 2");
    for (int column = 0; column < 3; ++column) {
        char heading[32];
        std::snprintf(heading, sizeof heading, "scale %.1f", kScales[column]);
        Caption(kColumnLeft[column], 46, heading);
    }
    const LTextStyle traits;
    for (std::int16_t style = kLabelNoMark; style <= kLabelEndPointer; ++style) {
        const auto v = static_cast<std::int16_t>(kFirstRow + style * kRowHeight);
        Caption(10, v, names[style]);
        for (int column = 0; column < 3; ++column) {
            const Point16 point {v, kColumnLeft[column]};
            Star(point);
            gDrawContext.SetForeColor(kLabelGrey);
            DrawLabelText(point, LPascalString255("Vega"), style, traits, kScales[column]);
        }
    }
}

void GreekName()
{
    const auto v = static_cast<std::int16_t>(kFirstRow + 7 * kRowHeight + 10);
    Caption(10, v, "\"aOri\" in Symbol");
    const LTextStyle traits;
    for (int column = 0; column < 3; ++column) {
        const Point16 point {v, kColumnLeft[column]};
        Star(point);
        gDrawContext.SetForeColor(kLabelGrey);
        DrawSymbolLabelText(point, LPascalString255("aOri"), kLabelPointer, traits, kScales[column]);
    }
}

// A selected position with a name of its own, so that its label shows.
class NamedPointSelection : public TSkyPointSelection {
public:
    using TSkyPointSelection::TSkyPointSelection;
    void GetName(LPascalString& out, TSkyStateLayersInterface&) override { out = "Selected point"; }
};

void SelectedPoint()
{
    const auto v = static_cast<std::int16_t>(kFirstRow + 8 * kRowHeight + 10);
    Caption(10, v, "A selected point");
    FakeSkyApplication application;
    FakeSkyState state;
    TStandardProjection projection({kHeight, kWidth}, 0.0, 0.0, -1.0, state.GetReferenceFrames());
    FakeSkyView view(&state, &projection);
    FixedVector3 direction;
    projection.ScreenToSkyAnyway({v, kColumnLeft[1]}, kFrameEquatorJ2000, direction);
    NamedPointSelection selection(direction);
    Point16 point;
    selection.ProjectToView(view, point);
    Star(point);
    gDrawContext.SetForeColor(kSelectionRed);
    selection.DrawLabel(view, false);
}

} // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path output = argc > 1 ? argv[1] : "label-demo.png";
    DemoCanvas canvas(kHeight, kWidth);
    if (!canvas.IsReady()) {
        return 1;
    }
    gDrawContext.SetForeColor(kNightSky);
    gDrawContext.PaintRect({0, 0, kHeight, kWidth});

    MarkStyles();
    GreekName();
    SelectedPoint();

    return canvas.SavePng(output) ? 0 : 1;
}
