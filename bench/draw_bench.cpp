// Times the drawing layer on a window-sized image: many tiny ovals (stars),
// short lines (constellation figures) and short labels.

#include <chrono>
#include <cstdint>
#include <cstdio>

#include "framework/ports/toolbox_state.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_state_savers.h"
#include "framework/drawing/font_cache.h"
#include "framework/core/pascal_string.h"
#include "framework/drawing/text_style.h"
#include "platform/draw_port.h"
#include "platform/image_window.h"
#include "platform/widget_application.h"

namespace {

constexpr std::int32_t kWidth = 1024;
constexpr std::int32_t kHeight = 768;

// A small linear congruential generator, so every run draws the same.
class Positions {
public:
    std::int16_t Next(std::int32_t limit)
    {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<std::int16_t>((state_ >> 8) % static_cast<std::uint32_t>(limit));
    }

private:
    std::uint32_t state_ = 12345;
};

template <typename Work>
double Milliseconds(platform::ImageWindow& window, Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    window.Image().PixelAt(0, 0);   // ends the open painter: the drawing is done
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main()
{
    gToolboxActive = true;
    platform::UseOffscreenDisplayUnlessChosen();
    platform::ImageWindow window(kWidth, kHeight);
    platform::Port port;
    platform::OpenDrawPort(&port);
    port.device = window.Device();
    gDrawContext.SetPort(&port);
    gDrawContext.SetDC(&window, window.Device());
    ChooseDefaultFonts();
    ResetDrawState();
    gDrawContext.SetFontName(gApplicationFontName);
    gDrawContext.SetTextSize(11);
    const unsigned char warmUp[] = {1, 'x'};
    gDrawContext.StringWidth(warmUp);

    Positions positions;
    const double ovals = Milliseconds(window, [&] {
        for (int i = 0; i < 20000; ++i) {
            const std::int16_t h = positions.Next(kWidth - 3);
            const std::int16_t v = positions.Next(kHeight - 3);
            gDrawContext.PaintOval({v, h, static_cast<std::int16_t>(v + 3), static_cast<std::int16_t>(h + 3)});
        }
    });
    const double lines = Milliseconds(window, [&] {
        gDrawContext.MoveTo(positions.Next(kWidth), positions.Next(kHeight));
        for (int i = 0; i < 5000; ++i) {
            const platform::ToolboxPoint pen = port.penLocation;
            const auto h = static_cast<std::int16_t>((pen.h + 14 + positions.Next(5)) % kWidth);
            const auto v = static_cast<std::int16_t>((pen.v + 14 + positions.Next(5)) % kHeight);
            if (h < pen.h || v < pen.v) {
                gDrawContext.MoveTo(h, v);
            } else {
                gDrawContext.LineTo(h, v);
            }
        }
    });
    const LPascalString255 label("Betelgeuse");
    const double strings = Milliseconds(window, [&] {
        for (int i = 0; i < 1000; ++i) {
            gDrawContext.MoveTo(positions.Next(kWidth - 60), static_cast<std::int16_t>(positions.Next(kHeight - 12) + 12));
            gDrawContext.DrawString(label.RawString());
        }
    });

    std::printf("20000 PaintOval 3x3:     %8.2f ms\n", ovals);
    std::printf("5000 LineTo ~20 px:      %8.2f ms\n", lines);
    std::printf("1000 DrawString 10 bytes:%8.2f ms\n", strings);
    std::printf("total:                   %8.2f ms\n", ovals + lines + strings);

    gDrawContext.SetDC(nullptr, nullptr);
    gDrawContext.SetPort(platform::DefaultScreenPort());
    platform::CloseDrawPort(&port);
    FreeFontCache();
    return 0;
}
