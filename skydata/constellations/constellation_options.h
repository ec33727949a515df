#pragma once

#include <cstdint>

#include "platform/four_cc.h"
#include "platform/rgb_colour.h"
#include "skydata/options/layer_options.h"

class LStream;

// The constellation layer's id, shared by its layer type, option set and
// selections.
inline constexpr std::int32_t kConstellationLayerId = 6000;
// The layer menu's Constellations command: shows or hides them, or with
// Shift their names.
inline constexpr std::int32_t kConstellationsCommand = 6005;
// The two sets of stick figures: the astronomical style and Tav's.
inline constexpr std::uint8_t kAstronomicalFigureStyle = 0;
inline constexpr std::uint8_t kTavFigureStyle = 1;
// Picture qualities: draft, better, best.
inline constexpr std::int32_t kConstellationDraftQuality = 1;
inline constexpr std::int32_t kConstellationBestQuality = 3;
// Full strength of the classical pictures (16.16).
inline constexpr std::int32_t kConstellationFullBrightness = 0x10000;

// The constellation layer's options: which names are written (the base's
// labels flag writes any at all), whether boundaries, stick figures (in one
// of two styles) and classical pictures are drawn, only the zodiac or all
// constellations, the pictures' strength and quality, and the figure and
// boundary colours with their chart twins. The label colour is the base's.
class TConstellationOptions : public TLayerOptions<TConstellationOptions> {
public:
    static constexpr platform::FourCC kClassId = platform::MakeFourCC("CoOp");
    static constexpr std::uint8_t kGroup = 6;
    // The undo texts of showing and hiding the constellations.
    static constexpr std::int16_t kShowConstellationsItem = 32;
    static constexpr std::int16_t kHideConstellationsItem = 33;

    // Id 6000, group 6, named "Constellations"; the own fields wait for
    // SetDefaults, Reset, CopyFrom or a record.
    TConstellationOptions();
    // Reads the record after its tag, in the version held in
    // gOptionsStreamVersion. Records before version 6 carry the label colour
    // in place of the picture fields, which then read as no pictures, full
    // strength and best quality. The brightness is held to 0 ... full.
    explicit TConstellationOptions(LStream& stream);

    // Builds the constellation panel (layout 1105) inside the dialog, set up
    // from this set, and shows it.
    LView* OpenOptionsPanel(LView& dialog) override;
    // Hidden, names on, figures without boundaries, labels of size 16.
    void SetDefaults() override;
    // Hidden, names off, figures and boundaries, labels of size 20.
    void Reset() override;

    // A colour picked in the panel: the one being edited (chart or normal)
    // takes it and the other becomes its value-inverted twin.
    void SetFigureColour(const TRGBColour& picked, bool editingChart);
    void SetBoundaryColour(const TRGBColour& picked, bool editingChart);
    // Both chart twins from the normal colours.
    void DeriveChartColours();

    // The colours a view draws in: the chart twins while it prints or shows
    // chart colours.
    const TRGBColour& FigureColour(bool chart) const { return chart ? chartFigureColour : figureColour; }
    const TRGBColour& BoundaryColour(bool chart) const { return chart ? chartBoundaryColour : boundaryColour; }
    const TRGBColour& LabelColour(bool chart) const { return chart ? chartColour : colour; }

    bool astronomicalNames = true;
    bool commonNames = false;
    bool boundaries = false;
    bool figures = true;
    std::uint8_t figureStyle = kTavFigureStyle;
    bool zodiacOnly = false;
    bool pictures = false;
    std::int32_t brightness = kConstellationFullBrightness;
    std::int32_t quality = kConstellationBestQuality;
    TRGBColour figureColour;
    TRGBColour boundaryColour;
    TRGBColour chartFigureColour;
    TRGBColour chartBoundaryColour;

private:
    void WriteOwnFields(LStream& stream, std::int32_t version) const override;
    void CopyOwnFields(const TConstellationOptions& other) override;
    void SetSharedDefaults();
};
