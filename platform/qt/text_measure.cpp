/*
 * Sends all text measuring through one replaceable measurer, which is Qt's font metrics at the
 * start. A ScopedTextMeasurer puts another in its place and restores the one before when it ends,
 * so nested scopes must end in reverse order.
 */
#include "platform/text_measure.h"

#include "platform/qt/fonts_qt.h"

namespace platform {

namespace {

// Qt's font metrics of the font in use.
class QtTextMeasurer final : public TextMeasurer {
public:
    std::int32_t Width(FontHandle font, std::string_view bytes) override { return QtTextWidth(font, bytes); }

    FontMetricsInfo Metrics(FontHandle font) override { return QtFontMetrics(font); }
};

QtTextMeasurer gQtMeasurer;
TextMeasurer* gMeasurer = &gQtMeasurer;

} // namespace

std::int32_t MeasureTextWidth(FontHandle font, std::string_view bytes)
{
    return gMeasurer->Width(font, bytes);
}

FontMetricsInfo MeasureFontMetrics(FontHandle font)
{
    return gMeasurer->Metrics(font);
}

ScopedTextMeasurer::ScopedTextMeasurer(TextMeasurer& measurer)
    : previous_(gMeasurer)
{
    // Only the address is kept, so the measurer must outlive this scope.
    gMeasurer = &measurer;
}

ScopedTextMeasurer::~ScopedTextMeasurer()
{
    gMeasurer = previous_;
}

} // namespace platform
