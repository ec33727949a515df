/*
 * Turns the program's sky state into the flat records that plug-ins read. FillViewRecord tells
 * where a view looks, FillObjectInfo describes a selected object, and both clear their record
 * first, so whatever cannot be found out stays zero. Directions arrive as fixed-point vectors, are
 * converted to the wanted frame and leave as spherical angles. The view's and the local longitude
 * are handed over mirrored, as a full turn minus the angle, while right ascensions are passed on
 * as they are.
 */
#include <cstring>
#include <memory>

#include "astro/core/constants.h"
#include "astro/core/fixed_vector.h"
#include "astro/core/vector3.h"
#include "astro/frame_codes.h"
#include "astro/reference_frames.h"
#include "astro/sky_projection.h"
#include "skydata/constellations/constellation_layer.h"
#include "skydata/constellations/constellation_selection.h"
#include "skydata/constellations/constellation_options.h"
#include "skydata/layers/sky_object_selection.h"
#include "skydata/layers/sky_point_selection.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"
#include "web/plug_in_manager.h"
#include "web/plug_in_text.h"

namespace {

// The direction must be in the J2000 equatorial frame, since that is the frame the conversion
// starts from.
SphericalPosition DirectionInFrame(TReferenceFrames& frames, std::int16_t code, const FixedVector3& j2000)
{
    FixedVector3 converted;
    frames.ConvertBetweenFrames(kFrameEquatorJ2000, code, j2000, converted);
    return CartesianToSpherical(FixedToVector(converted));
}

void SetPlugInConstellationName(TSkyStateLayersInterface& state, const FixedVector3& direction, PlugInStr256& field)
{
    // The cast gives null both for a missing layer and for one of another type; the field then
    // keeps what it held, which is zeros when FillObjectInfo calls.
    auto* layer = dynamic_cast<TConstellationLayer*>(state.FindLayerEntry(kConstellationLayerId));
    if (layer == nullptr) {
        return;
    }
    if (const std::unique_ptr<TConstellationSelection> found = layer->FindConstellationAt(direction)) {
        LPascalString255 name;
        found->GetName(name, state);
        SetPlugInText(field, name);
    }
}

} // namespace

void TPlugInManager::FillViewRecord(TSkyView& view, PlugInViewRecord& record)
{
    record = {};
    TSkyProjection* projection = view.GetProjection();
    TReferenceFrames* frames = view.GetSkyStateObject().GetReferenceFrames();
    if (projection == nullptr || frames == nullptr) {
        return;
    }
    FixedVector3 gaze;
    projection->GetGazeVector(frames->GetFrameCode(), gaze);
    const SphericalPosition centre = CartesianToSpherical(FixedToVector(gaze));
    // The longitude runs the other way round for the plug-in: a quarter turn is reported as three
    // quarters, and 0 as a full turn.
    record.longitude = kTwoPi - centre.longitude;
    record.latitude = centre.latitude;
    record.scale = projection->GetScale();
    // The same vector is filled again, now for the equator of date, so the first pair of angles
    // must already have been taken from it.
    projection->GetGazeVector(kFrameEquatorOfDate, gaze);
    const SphericalPosition equatorial = CartesianToSpherical(FixedToVector(gaze));
    record.rightAscension = equatorial.longitude;
    record.declination = equatorial.latitude;
}

void TPlugInManager::FillObjectInfo(TSkyObjectSelection* object, TSkyStateLayersInterface& state,
                                    PlugInObjectInfo& info)
{
    // Clearing the raw bytes empties the text fields too, and leaves a null object with an
    // all-zero record.
    std::memset(&info, 0, sizeof info);
    if (object == nullptr) {
        return;
    }
    LPascalString255 text;
    object->GetName(text, state);
    SetPlugInText(info.name, text);
    info.kind = object->GetKind();
    FixedVector3 direction;
    object->GetDirection(state, direction, 0.0);
    SetPlugInConstellationName(state, direction, info.constellation);
    // Without reference frames the four angles stay zero, but the rest of the record is still
    // filled.
    if (TReferenceFrames* frames = state.GetReferenceFrames()) {
        const SphericalPosition equatorial = DirectionInFrame(*frames, kFrameEquatorOfDate, direction);
        info.rightAscension = equatorial.longitude;
        info.declination = equatorial.latitude;
        const SphericalPosition local = DirectionInFrame(*frames, kFrameLocal, direction);
        info.localLongitude = kTwoPi - local.longitude;
        info.localLatitude = local.latitude;
    }
    // One string buffer serves the name, the kind and the display name in turn, so each is copied
    // into the block before the next is fetched.
    object->GetKindName(text);
    SetPlugInText(info.kindText, text);
    info.magnitude = object->GetMagnitude(state);
    info.angularSize = object->GetAngularSize(state);
    object->GetDisplayName(text, state);
    SetPlugInText(info.displayName, text);
    info.identityCode = static_cast<std::int32_t>(object->GetIdentityCode());
    info.layerTypeId = object->layerId;
    // The two tokens are plain pointers to the live selection and sky state; they pass no
    // ownership and mean nothing once those objects are gone.
    info.selectionToken = object;
    info.skyStateToken = &state;
    // Set to 1 for a selection of any type other than TSkyPointSelection and those derived from
    // it.
    info.catalogueObject = dynamic_cast<const TSkyPointSelection*>(object) == nullptr ? 1 : 0;
}
