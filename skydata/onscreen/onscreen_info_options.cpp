/*
 * Holds the switches, corner and indicator size of the on-screen information and moves them
 * through streams, copies, defaults and the options panel. The record is a bare sequence without
 * field marks, so the reading constructor and WriteOwnFields must agree on order, widths and
 * version bounds. Later additions sit at the end under version tests. A new field needs a place in
 * the reader, the writer, the copy and the defaults.
 */
#include "skydata/onscreen/onscreen_info_options.h"

#include "framework/commands/commander.h"
#include "framework/io/stream.h"
#include "framework/panes/layout_reader.h"
#include "framework/ports/program_values.h"
#include "skydata/layers/sky_layer_type.h"
#include "skydata/onscreen/onscreen_info_options_view.h"
#include "skydata/ports/sky_state.h"

namespace {

// The first stream versions holding the chart-centre to diameter fields and
// the orientation flag.
constexpr std::int32_t kVersionWithIndicator = 6;
constexpr std::int32_t kVersionWithOrientation = 9;
// Reserved 16-bit words after the corner.
constexpr int kReservedWords = 3;
// Named by STR# 10010 item 13: "Onscreen Info"; Shift makes no difference
// to its command.
constexpr LayerOptionsIdentity kOnscreenInfoIdentity{.classId = TOnscreenInfoOptions::kClassId,
                                                     .setId = TOnscreenInfoOptions::kSetId,
                                                     .group = TOnscreenInfoOptions::kOptionGroup,
                                                     .nameItem = 13,
                                                     .showCommand = kCmdOnscreenInfo,
                                                     .showItem = TOnscreenInfoOptions::kShowGuideItem,
                                                     .hideItem = TOnscreenInfoOptions::kHideGuideItem,
                                                     .shiftTogglesLabels = false};
constexpr std::int32_t kDefaultTextSize = 12;
constexpr TRGBColour kDefaultInfoColour {0xCCCC, 0, 0};

} // namespace

TOnscreenInfoOptions::TOnscreenInfoOptions() : TLayerOptions(kOnscreenInfoIdentity)
{
    // Inside a constructor this runs this class's SetDefaults, even when a derived object is being
    // built.
    SetDefaults();
}

TOnscreenInfoOptions::TOnscreenInfoOptions(LStream& stream) : TLayerOptions(stream, kOnscreenInfoIdentity)
{
    const std::int32_t version = gOptionsStreamVersion;
    // Read in exactly the order WriteOwnFields writes; swapping two flags here would swap their
    // meaning without any error.
    showLocalDateTime = stream.ReadUInt8() != 0;
    showUniversalDateTime = stream.ReadUInt8() != 0;
    showJulianDate = stream.ReadUInt8() != 0;
    showGaze = stream.ReadUInt8() != 0;
    showLocationName = stream.ReadUInt8() != 0;
    showLocationPosition = stream.ReadUInt8() != 0;
    corner = stream.ReadInt16();
    for (int word = 0; word < kReservedWords; ++word) {
        // The values are dropped, but the six bytes must be consumed or the version 6 fields would
        // be read from the wrong place.
        stream.ReadSInt16();
    }
    // A version 5 record ends after the reserved words, and reading on would take bytes that
    // belong to the next item. The fields it lacks are not assigned here.
    if (version >= kVersionWithIndicator) {
        showChartCentre = stream.ReadUInt8() != 0;
        showFieldOfView = stream.ReadUInt8() != 0;
        showIndicator = stream.ReadUInt8() != 0;
        indicatorDiameter = stream.ReadDouble();
        showIndicatorDiameter = stream.ReadUInt8() != 0;
    }
    // Versions 6 to 8 have the indicator fields but not this flag.
    if (version >= kVersionWithOrientation) {
        showOrientation = stream.ReadUInt8() != 0;
    }
}

// The reader goes by the global stream version, so a record reads back correctly only if that
// equals the version passed here.
void TOnscreenInfoOptions::WriteOwnFields(LStream& stream, std::int32_t version) const
{
    stream.WriteBoolean(showLocalDateTime);
    stream.WriteBoolean(showUniversalDateTime);
    stream.WriteBoolean(showJulianDate);
    stream.WriteBoolean(showGaze);
    stream.WriteBoolean(showLocationName);
    stream.WriteBoolean(showLocationPosition);
    stream.WriteInt16(corner);
    for (int word = 0; word < kReservedWords; ++word) {
        // Zeros keep the record's length the same for the reader, which skips them.
        stream.WriteSInt16(0);
    }
    if (version >= kVersionWithIndicator) {
        stream.WriteBoolean(showChartCentre);
        stream.WriteBoolean(showFieldOfView);
        stream.WriteBoolean(showIndicator);
        stream.WriteDouble(indicatorDiameter);
        stream.WriteBoolean(showIndicatorDiameter);
    }
    if (version >= kVersionWithOrientation) {
        stream.WriteBoolean(showOrientation);
    }
}

LView* TOnscreenInfoOptions::OpenOptionsPanel(LView& dialog)
{
    LPane* root = CreateObjectsFromPPob(TOnscreenInfoOptionsView::kLayoutId, &dialog, gApplication);
    auto* panel = dynamic_cast<TOnscreenInfoOptionsView*>(root);
    // If the layout's root is null or of another class, the cast gives null; nothing is set up and
    // the caller gets null.
    if (panel != nullptr) {
        panel->SetUpFromOptions(*this, TOnscreenInfoOptionsView::kLessDetailHelpItem);
    }
    return panel;
}

void TOnscreenInfoOptions::CopyOwnFields(const TOnscreenInfoOptions& other)
{
    // Lists the same fields that WriteOwnFields stores; one left out would keep its old value
    // after a copy.
    showLocationName = other.showLocationName;
    showLocationPosition = other.showLocationPosition;
    showJulianDate = other.showJulianDate;
    showLocalDateTime = other.showLocalDateTime;
    showUniversalDateTime = other.showUniversalDateTime;
    showGaze = other.showGaze;
    showChartCentre = other.showChartCentre;
    showFieldOfView = other.showFieldOfView;
    corner = other.corner;
    showIndicator = other.showIndicator;
    indicatorDiameter = other.indicatorDiameter;
    showIndicatorDiameter = other.showIndicatorDiameter;
    showOrientation = other.showOrientation;
}

void TOnscreenInfoOptions::SetDefaults()
{
    TOptionSet::SetDefaults();
    // Has to come after the base defaults, which would otherwise decide whether the set is shown.
    Hide();
    lessDetailWhileScrolling = false;
    textStyle->SetSize(kDefaultTextSize);
    colour = kDefaultInfoColour;
    // Follows the assignment of colour, since the chart form is worked out from it.
    DeriveChartColour();
    SetFieldDefaults();
}

// Once the layer is shown, these settings give just the location name and the universal date and
// time.
void TOnscreenInfoOptions::SetFieldDefaults()
{
    showLocationName = true;
    showLocationPosition = false;
    showJulianDate = false;
    showLocalDateTime = false;
    showUniversalDateTime = true;
    showGaze = false;
    showChartCentre = false;
    showFieldOfView = false;
    corner = 0;
    showIndicator = false;
    indicatorDiameter = kDefaultIndicatorDiameter;
    // On although the circle is off: the layer looks at this flag only when it draws the circle,
    // so turning the indicator on brings its diameter text along.
    showIndicatorDiameter = true;
    showOrientation = false;
}

// A number matching neither value counts as left, and IsLowerCorner likewise counts it as upper,
// so an unknown corner puts the block at the upper left.
bool TOnscreenInfoOptions::IsRightCorner() const
{
    return corner == static_cast<std::uint16_t>(EInfoCorner::kUpperRight)
        || corner == static_cast<std::uint16_t>(EInfoCorner::kLowerRight);
}

// Chooses the starting edge and, on screen, also makes the lines climb instead of descend;
// printing ignores it.
bool TOnscreenInfoOptions::IsLowerCorner() const
{
    return corner == static_cast<std::uint16_t>(EInfoCorner::kLowerLeft)
        || corner == static_cast<std::uint16_t>(EInfoCorner::kLowerRight);
}
