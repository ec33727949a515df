#pragma once

#include <cstdint>
#include <memory>

#include "astro/ports/onscreen_info_layer.h"
#include "framework/core/pascal_string.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/layers/sky_layer_type.h"

class TOnscreenInfoOptions;

// The front-most layer: a block of text lines in a corner of the view (the
// location, the time, the gaze, the chart centre, the field and the image's
// orientation with north and west marks) and the field-of-view indicator
// circle in the middle. While printing the block goes below the picture.
class TOnscreenInfoLayer : public TSkyLayer, public TOnscreenInfoLayerInterface {
public:
    static constexpr std::int32_t kLayerId = 60000;
    // The gap between the block and the view's side.
    static constexpr std::int16_t kSideMargin = 7;
    // The gap above the first line in the upper corners, and below the
    // picture while printing.
    static constexpr std::int16_t kTopMargin = 5;
    static constexpr std::int16_t kPrintedGap = 15;

    TOnscreenInfoLayer(TSkyStateLayersInterface& state, TSkyLayerType& type);

    void Draw(TSkyViewLayersInterface& view, TOffscreenImage& image, const Rect16& update, bool quick) override;
    // Writes the line at the cursor (ending at the anchor in the right
    // corners) and moves to the next.
    void DrawLine(const LPascalString& text) override;
    void NextLine();
    // The flip line, then the north and west marks at the gaze.
    void DrawOrientation(TSkyViewLayersInterface& view);
    // The circle of the indicator's angular diameter in the middle of R,
    // with the diameter written at its upper right.
    void DrawIndicator(const Rect16& infoRect, TSkyViewLayersInterface& view);
    // The height of the block Draw would write into the view, found without
    // touching a pixel; 0 while hidden.
    std::int16_t MeasureHeight(TSkyViewLayersInterface& view);

    std::int16_t lineV = 0;
    std::int16_t firstLineV = 0;
    std::int16_t lineH = 0;
    std::int16_t lineHeight = 0;
    LPascalString255 northLetter;
    LPascalString255 westLetter;
    TOnscreenInfoOptions* infoOptions;

private:
    // Draw without the image, which the block does not write through.
    void DrawBlock(TSkyViewLayersInterface& view, bool quick);
    // The lines of the block, under the clip and colour Draw set up.
    void WriteBlock(TSkyViewLayersInterface& view);
    void WriteChartCentre();
    void WriteFieldOfView(TSkyViewLayersInterface& view);
    void UseForeground(TSkyViewLayersInterface& view) const;
    bool GrowsDown() const;

    // Set while measuring: the cursor moves as in drawing and nothing is
    // drawn.
    bool measuring_ = false;
};

// The on-screen information's layer type: two 'InOp' sets, no menu item.
class TOnscreenInfoLayerType : public TSkyLayerType {
public:
    TOnscreenInfoLayerType();

    std::unique_ptr<TSkyLayer> CreateLayer(TSkyStateLayersInterface& state) override;
};
