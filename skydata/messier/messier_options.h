#pragma once

#include <cstdint>

#include "platform/four_cc.h"
#include "platform/rgb_colour.h"
#include "skydata/options/layer_options.h"

class LStream;

// The Messier layer's id, shared by its layer type, option set and
// selections.
inline constexpr std::int32_t kMessierLayerId = 7500;
// The layer menu's Messier command: shows or hides the objects, or with
// Shift their labels.
inline constexpr std::int32_t kMessierCommand = 5205;
// Picture qualities: draft, better, best.
inline constexpr std::int32_t kMessierDraftQuality = 1;
inline constexpr std::int32_t kMessierBestQuality = 3;
// Full brightness of the photographs (16.16).
inline constexpr std::int32_t kMessierFullBrightness = 0x10000;

// The Messier layer's options: which parts of the objects are drawn
// (photographs, area outline and fill, symbols, numbers, names), the
// photographs' quality and brightness, and the outline and fill colours
// with their chart copies. The base's labels flag switches numbers, names
// and symbols together; its quick-hide byte draws symbols and outlines in
// place of photographs while scrolling.
class TMessierOptions : public TLayerOptions<TMessierOptions> {
public:
    static constexpr platform::FourCC kClassId = platform::MakeFourCC("MeOp");
    static constexpr std::uint8_t kGroup = 3;
    // The undo texts of showing and hiding the objects.
    static constexpr std::int16_t kShowObjectsItem = 28;
    static constexpr std::int16_t kHideObjectsItem = 29;

    // Id 7500, group 3, named "Messier"; the Messier fields wait for
    // SetDefaults, Reset, CopyFrom or a record.
    TMessierOptions();
    // Reads the record after its tag, in the version held in
    // gOptionsStreamVersion: older records lack the outline, the fill and the
    // colours, which then read as on and as the defaults. The brightness is
    // held to 0 ... full.
    explicit TMessierOptions(LStream& stream);

    // Builds the Messier panel (layout 1101) inside the dialog, set up from
    // this set, and shows it.
    LView* OpenOptionsPanel(LView& dialog) override;
    // Shown, no symbols, brightness 0.9.
    void SetDefaults() override;
    // Hidden, with symbols, full brightness.
    void Reset() override;

    // The chart copies of the outline and fill colours from the colours.
    void DeriveAreaChartColours();

    bool numbers = true;
    bool names = true;
    bool symbols = true;
    bool pictures = true;
    std::int32_t quality = kMessierBestQuality;
    std::int32_t brightness = kMessierFullBrightness;
    bool outline = true;
    bool fill = true;
    TRGBColour outlineColour;
    TRGBColour fillColour;
    TRGBColour chartOutlineColour;
    TRGBColour chartFillColour;

private:
    void WriteOwnFields(LStream& stream, std::int32_t version) const override;
    void CopyOwnFields(const TMessierOptions& other) override;
    void SetSharedDefaults();
};
