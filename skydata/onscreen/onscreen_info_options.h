#pragma once

#include <cstdint>

#include "platform/four_cc.h"
#include "skydata/options/layer_options.h"

class LStream;

// The menu command that shows and hides the on-screen information.
inline constexpr std::int32_t kCmdOnscreenInfo = 6000;

// The corner of the view the on-screen information is written into.
enum class EInfoCorner : std::uint16_t { kUpperLeft = 0, kUpperRight = 1, kLowerLeft = 2, kLowerRight = 3 };

// What the on-screen information shows: which lines, in which corner, the
// field-of-view indicator circle and the orientation marks.
class TOnscreenInfoOptions : public TLayerOptions<TOnscreenInfoOptions> {
public:
    static constexpr platform::FourCC kClassId = platform::MakeFourCC("InOp");
    static constexpr std::int32_t kSetId = 60000;
    static constexpr std::uint8_t kOptionGroup = 5;
    // 7 degrees.
    static constexpr double kDefaultIndicatorDiameter = 0.12217304763960307;
    // The undo texts of showing and hiding the information.
    static constexpr std::int16_t kShowGuideItem = 30;
    static constexpr std::int16_t kHideGuideItem = 31;

    // The defaults.
    TOnscreenInfoOptions();
    // Reads the record after the base record, in gOptionsStreamVersion.
    explicit TOnscreenInfoOptions(LStream& stream);

    // Builds the settings panel (layout 1104) in the dialog under the
    // application and hands it this set.
    LView* OpenOptionsPanel(LView& dialog) override;
    // The name and the date lines in red 12-point text in the upper left
    // corner; the set hidden.
    void SetDefaults() override;

    bool IsRightCorner() const;
    bool IsLowerCorner() const;

    bool showLocationName = true;
    bool showLocationPosition = false;
    bool showJulianDate = false;
    bool showLocalDateTime = false;
    bool showUniversalDateTime = true;
    bool showGaze = false;
    bool showChartCentre = false;
    bool showFieldOfView = false;
    std::uint16_t corner = 0;
    bool showIndicator = false;
    double indicatorDiameter = kDefaultIndicatorDiameter;
    bool showIndicatorDiameter = true;
    bool showOrientation = false;

private:
    void WriteOwnFields(LStream& stream, std::int32_t version) const override;
    void CopyOwnFields(const TOnscreenInfoOptions& other) override;
    void SetFieldDefaults();
};
