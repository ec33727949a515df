#pragma once

#include <cstdint>
#include <memory>

#include "platform/four_cc.h"
#include "skydata/layers/sky_object_selection.h"

class TConstellationData;

// The information window of a constellation.
inline constexpr std::int16_t kConstellationInfoWindow = 2208;

// One constellation by its number (0 to 88). Stored as a 'CSel' record: the
// common fields, then the number as one byte; a number above 88 is refused
// with 'asrt'. The data comes from the application's constellation layer
// type; without one the selection has no name, direction or drawing.
class TConstellationSelection : public TSkyObjectSelection {
public:
    static constexpr platform::FourCC kClassId = platform::MakeFourCC("CSel");
    static constexpr std::int16_t kObjectKind = 2002;
    static constexpr std::int32_t kDrawOrder = 6000;
    // The identity codes: 'CS' in the upper half, the number below.
    static constexpr std::uint32_t kIdentityBase = 0x43530000;

    explicit TConstellationSelection(std::int32_t constellation);
    TConstellationSelection(const TConstellationSelection& other);
    explicit TConstellationSelection(LStream& stream);

    std::unique_ptr<TSkyObjectSelection> Clone() const override;
    void Write(LStream& stream) const override;
    // Erasing refreshes the view; otherwise the parts the constellation tool
    // window chose are drawn in the selection colour.
    void DrawLabel(TSkyViewLayersInterface& view, bool erase) override;
    // Boundary, figure and name in the current colour.
    void DrawSelected(TSkyViewLayersInterface& view) override;
    bool HasInfoWindow() const override;
    // The label direction.
    void GetDirection(TSkyStateInterface& state, FixedVector3& out, double date) override;
    // The Latin name.
    void GetName(LPascalString& out, TSkyStateLayersInterface& state) override;
    // "Constellation".
    void GetKindName(LPascalString& out) override;
    std::uint32_t GetIdentityCode() const override;
    bool IsSame(const TSkyObjectSelection& other) const override;
    void OpenInfoWindow(TSkyViewLayersInterface* view) override;

    std::uint8_t number;
    // Not owned; null without a constellation layer type.
    TConstellationData* data;

private:
    // Applies the label font of the view's constellation layer, or the
    // default style of size 9, at the view's label scale; then draws the
    // highlight in the colour mode.
    void DrawHighlight(TSkyViewLayersInterface& view, std::uint8_t colourMode);
};
