#pragma once

#include <cstdint>

#include "platform/four_cc.h"
#include "platform/rgb_colour.h"
#include "skydata/options/layer_options.h"

class LStream;

// The Milky Way command of the options menu and the Toggler palette.
inline constexpr std::int32_t kMilkyWayCommand = 5203;
// The layer id (and drawing order) of the Milky Way, and its option group.
inline constexpr std::int32_t kMilkyWayLayerId = 2000;
inline constexpr std::uint8_t kMilkyWayGroup = 3;

// The Milky Way's options: the fill colour of its polygons (and the
// value-inverted copy used in chart colours and on paper), and whether the
// band is hidden in narrow views.
class TMilkyWayOptions : public TLayerOptions<TMilkyWayOptions> {
public:
    static constexpr platform::FourCC kClassId = platform::MakeFourCC("MWOp");
    // The undo texts of showing and hiding the Milky Way.
    static constexpr std::int16_t kShowMilkyWayItem = 40;
    static constexpr std::int16_t kHideMilkyWayItem = 41;
    // A very dark blue.
    static constexpr TRGBColour kDefaultFillColour{0, 0, 0x121E};

    TMilkyWayOptions();
    // Reads the record after the base record; records before stream version
    // 3 have no hide flag, which then reads as on.
    explicit TMilkyWayOptions(LStream& stream);

    // Builds the Milky Way panel (layout 1107) inside the dialog, set up
    // from this set, and shows it.
    LView* OpenOptionsPanel(LView& dialog) override;
    // Shown, drawn while scrolling, dark blue, hidden in narrow views.
    void SetDefaults() override;

    // The fill colour, and its chart form derived from it.
    void SetFillColour(const TRGBColour& normal);
    // The chart form, and the fill colour derived from it.
    void SetChartFillColour(const TRGBColour& chart);

    TRGBColour fillColour = kDefaultFillColour;
    TRGBColour chartFillColour;
    bool hideWhenNarrow = true;

protected:
    // Shown, drawn while scrolling, hidden in narrow views, the given fill.
    void SetDefaultsWith(const TRGBColour& fill);

private:
    void WriteOwnFields(LStream& stream, std::int32_t version) const override;
    void CopyOwnFields(const TMilkyWayOptions& other) override;
};

// The options of the further polygon sets: as the Milky Way's, but a dark
// red, and never kept: the record carries only its tag, and readers of
// option-set lists pass over it.
class TMilkyWayVariantOptions : public TMilkyWayOptions {
public:
    static constexpr platform::FourCC kClassId = platform::MakeFourCC("SWOp");
    static constexpr std::int32_t kSetId = 2050;
    static constexpr std::uint8_t kGroup = 2;
    static constexpr TRGBColour kDefaultFillColour{0x3821, 0, 0};

    TMilkyWayVariantOptions();

    std::unique_ptr<TOptionSet> Clone() const override { return std::make_unique<TMilkyWayVariantOptions>(*this); }

    // Writes the tag alone.
    void Write(LStream& stream, std::int32_t version) const override;
    // As the Milky Way's, but dark red.
    void SetDefaults() override;
};
