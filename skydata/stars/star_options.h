#pragma once

#include <cstdint>

#include "platform/four_cc.h"
#include "skydata/options/layer_options.h"

class LStream;

// The star layer's id, shared by its layer type and option set.
inline constexpr std::int32_t kStarLayerId = 9000;
// The layer menu's Stars command: shows or hides the stars, or with Shift
// their labels.
inline constexpr std::int32_t kStarsCommand = 5201;
// The star-size offset that the Magnitudes dialog resets to (hundredths of
// a magnitude).
inline constexpr std::int16_t kDefaultStarSizeOffset = 150;
// The most labels the layer draws unless told otherwise, and the range the
// settings panel offers.
inline constexpr std::int16_t kDefaultStarLabelCount = 10;
inline constexpr std::int16_t kFewestStarLabels = 1;
inline constexpr std::int16_t kMostStarLabels = 80;

// The star layer's options: labels and how star names are formed, how many
// labels, magnitudes after names, colours, anti-aliased sprites and the
// global star-size offset. The base's quick-hide byte means "fewer stars
// while scrolling" here, and its labels flag is toggled with Shift and the
// Stars command.
class TStarOptions : public TLayerOptions<TStarOptions> {
public:
    static constexpr platform::FourCC kClassId = platform::MakeFourCC("StOp");
    // The group the options dialog lists the stars in.
    static constexpr std::uint8_t kGroup = 3;
    // The undo texts of showing and hiding the stars.
    static constexpr std::int16_t kShowStarsItem = 38;
    static constexpr std::int16_t kHideStarsItem = 39;

    // Id 9000, group 3, named "Stars", hidden; the fields an old record
    // lacks take their old values until SetDefaults.
    TStarOptions();
    // Reads the record after its tag, in the version held in
    // gOptionsStreamVersion; fields an older record lacks take their old
    // values, and the label count is held to the panel's range.
    explicit TStarOptions(LStream& stream);

    // Builds the stars panel (layout 1102) inside the dialog, set up from
    // this set, and shows it.
    LView* OpenOptionsPanel(LView& dialog) override;
    // Shown, fewer stars while scrolling, labels off, standard names with
    // Bayer letter and constellation for custom ones, ten labels, colours,
    // anti-aliased, offset 150, dark red labels.
    void SetDefaults() override;

    bool standardNames = true;
    bool showMagnitudes = false;
    std::int16_t labelCount = kDefaultStarLabelCount;
    bool antialiased = true;
    bool starColours = true;
    std::int16_t sizeOffset = kDefaultStarSizeOffset;
    double spareValue = 0.0;
    bool properName = true;
    bool bayerLetter = false;
    bool flamsteedNumber = false;
    bool includeConstellation = true;

private:
    void WriteOwnFields(LStream& stream, std::int32_t version) const override;
    void CopyOwnFields(const TStarOptions& other) override;
};
