#include "app/startup_progress.h"

#include "framework/core/pascal_string.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_state_savers.h"
#include "framework/drawing/text_traits.h"
#include "platform/rgb_colour.h"
#include "framework/windows/window.h"
#include "platform/paint_pass.h"

namespace {

// STR# 10041: the start-up progress texts.
constexpr std::int16_t kStartupProgressTexts = 10041;
// The text stands this far inside the box's right edge, on a baseline this
// far above its bottom.
constexpr std::int16_t kProgressRightInset = 5;
constexpr std::int16_t kProgressBaselineInset = 3;
// The splash picture is plain in this colour where the box lies, so the
// box is erased in it; the texts are drawn like the About box's captions.
constexpr TRGBColour kSplashPlainColour {0x0A0A, 0x0C0C, 0x1E1E};
constexpr std::int16_t kSplashTextTraits = 3021;

void DrawProgressText(std::int16_t step, LWindow& splashWindow)
{
    platform::Port* const previousPort = GetCurrentPort();
    if (splashWindow.FocusDraw()) {
        const DrawStateSaver savedDrawState;
        const TextStateSaver savedTextState;
        LPascalString255 text;
        text.AssignIndexedString(kStartupProgressTexts, step);
        const platform::ToolboxRect box {kStartupProgressTop, kStartupProgressLeft, kStartupProgressBottom,
                                         kStartupProgressRight};
        gDrawContext.SetForeColor(kSplashPlainColour);
        gDrawContext.PaintRect(box);
        SetTextTraits(kSplashTextTraits);
        const std::int16_t width = gDrawContext.StringWidth(text.RawString());
        gDrawContext.MoveTo(static_cast<std::int16_t>(box.right - kProgressRightInset - width),
                            static_cast<std::int16_t>(box.bottom - kProgressBaselineInset));
        gDrawContext.DrawString(text.RawString());
    }
    LView::OutOfFocus(nullptr);
    gDrawContext.SetPort(previousPort);
}

} // namespace

void ShowStartupProgress(std::int16_t step, LWindow* splashWindow)
{
    if (splashWindow != nullptr) {
        DrawProgressText(step, *splashWindow);
        platform::PaintPendingWindows();
    }
    if (gStartupProgressObserver) {
        gStartupProgressObserver(step);
    }
}
