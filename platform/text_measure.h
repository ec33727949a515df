#pragma once

#include <cstdint>
#include <string_view>

#include "platform/draw_device.h"
#include "platform/fonts.h"

namespace platform {

// Every text width and font metric comes from here: the devices measure
// through it and the drawing layer measures without a device through it.
// The text is Windows-1252 bytes; a symbol font maps letters to Greek first.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual std::int32_t Width(FontHandle font, std::string_view bytes) = 0;
    virtual FontMetricsInfo Metrics(FontHandle font) = 0;
};

// Shorthands through the current measurer.
std::int32_t MeasureTextWidth(FontHandle font, std::string_view bytes);
FontMetricsInfo MeasureFontMetrics(FontHandle font);

// A measurer for tests: every byte the same width, fixed metrics.
class FixedWidthMeasurer final : public TextMeasurer {
public:
    FixedWidthMeasurer(std::int32_t byteWidth, FontMetricsInfo metrics)
        : byteWidth_(byteWidth), metrics_(metrics) {}
    std::int32_t Width(FontHandle, std::string_view bytes) override
    {
        return byteWidth_ * static_cast<std::int32_t>(bytes.size());
    }
    FontMetricsInfo Metrics(FontHandle) override { return metrics_; }

private:
    std::int32_t byteWidth_;
    FontMetricsInfo metrics_;
};

// Installs a measurer for the life of this object, then puts back the one
// that was in use.
class ScopedTextMeasurer {
public:
    explicit ScopedTextMeasurer(TextMeasurer& measurer);
    ~ScopedTextMeasurer();
    ScopedTextMeasurer(const ScopedTextMeasurer&) = delete;
    ScopedTextMeasurer& operator=(const ScopedTextMeasurer&) = delete;

private:
    TextMeasurer* previous_;
};

} // namespace platform
