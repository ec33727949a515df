#pragma once

#include <cstdint>

#include "astro/core/fixed_vector.h"
#include "framework/core/pascal_string.h"
#include "objectui/sky_state_view.h"
#include "platform/four_cc.h"

class TReferenceFrames;
class TSkyObjectSelection;
class TSkyState;

// Where an object stands, in radians: altitude and azimuth (from north
// through east, in [0, 2 pi)) at the observer, right ascension and
// declination of date.
struct PositionValues {
    double altitude = 0.0;
    double azimuth = 0.0;
    double rightAscension = 0.0;
    double declination = 0.0;
};

// The azimuth of a direction in the local frame: a full turn less its
// longitude, within [0, 2 pi). Directions that a 1.31 vector cannot tell
// from due north give 0, never a full turn.
double AzimuthOfLocalDirection(const FixedVector3& local);

// The object's direction in the sky, in the equator of J2000.0 (frame code
// 4); false when the sky no longer has the object (a body removed from it),
// which leaves the direction zero.
bool FindObjectDirection(TSkyState& state, TSkyObjectSelection& object, FixedVector3& direction);

// The position of a direction of the equator of J2000.0 (frame code 4) in
// the frames of a sky.
PositionValues PositionValuesOf(TReferenceFrames& frames, const FixedVector3& direction);

// The five texts of an object's position in a sky, each in the style the
// user chose: altitude, azimuth, right ascension, declination and the
// constellation that holds it. An object the sky no longer has (a body
// removed from it) gives "<unknown>" for all five.
struct PositionTexts {
    LPascalString255 altitude;
    LPascalString255 azimuth;
    LPascalString255 rightAscension;
    LPascalString255 declination;
    LPascalString255 constellation;
};
void FormatPositionTexts(TSkyState& state, TSkyObjectSelection& object, PositionTexts& texts);

// The position values of the information windows' position section, each
// drawn left-aligned in the frame of its empty mark pane.
class TPositionView : public TSkyStateView {
public:
    static constexpr platform::FourCC kPaneID = platform::MakeFourCC("Posi");
    static constexpr platform::FourCC kAltitudeMark = platform::MakeFourCC("PAlt");
    static constexpr platform::FourCC kAzimuthMark = platform::MakeFourCC("PAzi");
    static constexpr platform::FourCC kRightAscensionMark = platform::MakeFourCC("PRig");
    static constexpr platform::FourCC kDeclinationMark = platform::MakeFourCC("PDec");
    static constexpr platform::FourCC kConstellationMark = platform::MakeFourCC("PCon");
    static constexpr std::int16_t kValueTextTraits = 131;

    // The view with its five marks; the object is the window's, not owned.
    TPositionView(const SPaneInfo& paneInfo, TSkyState& state, TSkyObjectSelection& object);
    ~TPositionView() override;

    void DrawSelf() override;

private:
    void MakeMark(std::int32_t paneId, std::int16_t top);
    void DrawInMark(std::int32_t paneId, const LPascalString& text);

    TSkyObjectSelection& object_;
};
