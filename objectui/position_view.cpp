#include "objectui/position_view.h"

#include <cmath>
#include <memory>

#include "astro/angle_format.h"
#include "astro/core/constants.h"
#include "astro/core/vector3.h"
#include "astro/frame_codes.h"
#include "astro/reference_frames.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/drawing_attachments.h"
#include "framework/drawing/text_layout.h"
#include "framework/drawing/text_traits.h"
#include "graphics/bevels.h"
#include "objectui/position_section_texts.h"
#include "palettes/dialog_support.h"
#include "skydata/constellations/constellation_layer.h"
#include "skydata/constellations/constellation_selection.h"
#include "skydata/layers/sky_object_selection.h"
#include "skyview/sky_state.h"

namespace {

// The resolution of a 1.31 vector's direction: an azimuth closer than this
// to a full turn stands for due north.
constexpr double kPositionFixedResolution = 1.0 / 1073741824.0;
// The marks: as wide as the view, one text line high, at these tops.
constexpr std::int16_t kPositionMarkWidth = 107;
constexpr std::int16_t kPositionMarkHeight = 13;
constexpr std::int16_t kPositionAltitudeTop = 6;
constexpr std::int16_t kPositionAzimuthTop = 19;
constexpr std::int16_t kPositionRightAscensionTop = 39;
constexpr std::int16_t kPositionDeclinationTop = 52;
constexpr std::int16_t kPositionConstellationTop = 65;

void PositionConstellationName(TSkyState& state, const FixedVector3& direction, LPascalString& name)
{
    auto* layer = dynamic_cast<TConstellationLayer*>(state.GetConstellationsLayer());
    std::unique_ptr<TConstellationSelection> found;
    if (layer != nullptr) {
        found = layer->FindConstellationAt(direction);
    }
    if (found == nullptr) {
        name.AssignIndexedString(kInfoWindowTexts, kUnknownValueItem);
        return;
    }
    found->GetName(name, state);
}

} // namespace

bool FindObjectDirection(TSkyState& state, TSkyObjectSelection& object, FixedVector3& direction)
{
    direction = {};
    object.GetDirection(state, direction, 0.0);
    return direction.x != 0 || direction.y != 0 || direction.z != 0;
}

double AzimuthOfLocalDirection(const FixedVector3& local)
{
    const SphericalPosition position = CartesianToSpherical(FixedToVector(local));
    double azimuth = std::fmod(kTwoPi - position.longitude, kTwoPi);
    if (azimuth < 0.0) {
        azimuth += kTwoPi;
    }
    if (azimuth >= kTwoPi - kPositionFixedResolution) {
        azimuth = 0.0;
    }
    return azimuth;
}

PositionValues PositionValuesOf(TReferenceFrames& frames, const FixedVector3& direction)
{
    FixedVector3 ofDate = direction;
    frames.J2000ToDate(ofDate);
    const SphericalPosition equatorial = CartesianToSpherical(FixedToVector(ofDate));
    FixedVector3 local {};
    frames.ConvertBetweenFrames(kFrameEquatorOfDate, kFrameLocal, ofDate, local);
    PositionValues values;
    values.altitude = CartesianToSpherical(FixedToVector(local)).latitude;
    values.azimuth = AzimuthOfLocalDirection(local);
    values.rightAscension = equatorial.longitude;
    values.declination = equatorial.latitude;
    return values;
}

void FormatPositionTexts(TSkyState& state, TSkyObjectSelection& object, PositionTexts& texts)
{
    FixedVector3 direction {};
    TReferenceFrames* frames = state.GetReferenceFrames();
    if (frames == nullptr || !FindObjectDirection(state, object, direction)) {
        for (LPascalString* text : {&texts.altitude, &texts.azimuth, &texts.rightAscension, &texts.declination,
                                    &texts.constellation}) {
            text->AssignIndexedString(kInfoWindowTexts, kUnknownValueItem);
        }
        return;
    }
    const PositionValues values = PositionValuesOf(*frames, direction);
    FormatDegreesByPreferenceB(values.altitude, texts.altitude);
    FormatHoursOrDegreesByPreference(values.azimuth, texts.azimuth);
    FormatHoursByPreference(values.rightAscension, texts.rightAscension);
    FormatDegreesByPreferenceA(values.declination, texts.declination);
    PositionConstellationName(state, direction, texts.constellation);
}

TPositionView::TPositionView(const SPaneInfo& paneInfo, TSkyState& state, TSkyObjectSelection& object)
    : TSkyStateView(paneInfo, SViewInfo {paneInfo.width, paneInfo.height, 0, 0, 1, 1, 0}, state), object_(object)
{
    AddAttachment(new TInsetFrameAttachment());
    AddAttachment(new LEraseAttachment());
    MakeMark(kAltitudeMark, kPositionAltitudeTop);
    MakeMark(kAzimuthMark, kPositionAzimuthTop);
    MakeMark(kRightAscensionMark, kPositionRightAscensionTop);
    MakeMark(kDeclinationMark, kPositionDeclinationTop);
    MakeMark(kConstellationMark, kPositionConstellationTop);
}

TPositionView::~TPositionView() = default;

void TPositionView::MakeMark(std::int32_t paneId, std::int16_t top)
{
    const SPaneInfo info = DialogPaneInfo(paneId, {0, top, kPositionMarkWidth, kPositionMarkHeight}, this);
    new LPane(info);
}

void TPositionView::DrawSelf()
{
    TSkyState* state = GetSkyState();
    if (state == nullptr) {
        return;
    }
    PositionTexts texts;
    FormatPositionTexts(*state, object_, texts);
    SetTextTraits(kValueTextTraits);
    DrawInMark(kAltitudeMark, texts.altitude);
    DrawInMark(kAzimuthMark, texts.azimuth);
    DrawInMark(kRightAscensionMark, texts.rightAscension);
    DrawInMark(kDeclinationMark, texts.declination);
    DrawInMark(kConstellationMark, texts.constellation);
}

void TPositionView::DrawInMark(std::int32_t paneId, const LPascalString& text)
{
    LPane* mark = FindPaneByID(paneId);
    platform::ToolboxRect frame {};
    if (mark == nullptr || !mark->CalcLocalFrameRect(frame)) {
        return;
    }
    DrawTextBox(text.RawString() + 1, text.Length(), frame, 0);
}
