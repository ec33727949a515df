/*
 * Carries out what a plug-in asks of the host: setting the viewing location, aiming the view,
 * finding an object by name or redrawing. ServePlugInRequest filters the request, copies the block
 * out of the plug-in's memory, checks the values of a location or an aim, and hands the copy to a
 * helper that acts on the sky view in front. A refused location or aim changes nothing in the
 * view.
 */
#include "web/plug_in_services.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

#include "astro/body_ids.h"
#include "astro/core/constants.h"
#include "astro/core/fixed_vector.h"
#include "astro/core/vector3.h"
#include "astro/frame_codes.h"
#include "astro/planet_surface_location.h"
#include "astro/ports/event_sound_player.h"
#include "astro/ports/preference_records.h"
#include "astro/reference_frames.h"
#include "astro/sky_projection.h"
#include "objectui/finder.h"
#include "skydata/layers/sky_object_selection.h"
#include "skyview/location_actions.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"
#include "skydata/ports/plug_in_interface.h"
#include "web/plug_in_block_checks.h"
#include "web/plug_in_text.h"

namespace {

// The event sound of a location a plug-in set.
constexpr std::int16_t kPlugInLocationSound = 9000;
// The undo text of that change.
constexpr std::int16_t kPlugInLocationUndoItem = 3;
// Copying by bytes asks nothing of the alignment of the plug-in's pointer, and the values that are
// checked are the very ones used afterwards, even if the plug-in's own block changes meanwhile.
// The pointer must not be null, which the caller rules out, and Block must be trivially copyable.
template <typename Block>
Block CopyPlugInBlock(const void* data)
{
    Block block;
    std::memcpy(&block, data, sizeof block);
    return block;
}

void RefusePlugInRequest(const std::string& plugInName, std::uint8_t request, const char* why)
{
    std::fprintf(stderr, "orvanta: request %d of plug-in %s refused: %s\n", request, plugInName.c_str(), why);
}

void ChangePlugInLocation(TSkyView& view, const PlugInLocationRequest& request)
{
    TSkyState& state = view.GetSkyStateObject();
    auto location = std::make_unique<TPlanetSurfaceLocation>(&state, kEarthId);
    location->SetLatitude(request.latitude);
    location->SetLongitude(request.longitude, false);
    location->SetElevation(request.elevation);
    location->SetZoneOffset(request.zoneOffset);
    const LPascalString255 name = PlugInText(request.name);
    location->SetName(name.Text());
    // The old location is cloned while it is still the current one, because SetViewingLocation
    // replaces it and the undo action needs a copy of its own.
    std::unique_ptr<TViewingLocation> kept(state.GetViewingLocation()->Clone(&state));
    state.SetViewingLocation(std::move(location));
    state.PostAction(std::make_unique<TLocationAction>(state, std::move(kept), kPlugInLocationUndoItem, true));
    PlayApplicationSound(kPlugInLocationSound);
}

void AimPlugInView(TSkyView& view, const PlugInAimRequest& request, std::int16_t frameCode)
{
    TReferenceFrames* frames = view.GetSkyStateObject().GetReferenceFrames();
    TSkyProjection* projection = view.GetProjection();
    if (frames == nullptr || projection == nullptr) {
        return;
    }
    view.SetSelection(nullptr, false, false);
    // The radius of 1.0 makes this a unit vector, so only the direction goes through the frame
    // conversion.
    const FixedVector3 given = VectorToFixed(SphericalToCartesian({request.longitude, request.latitude, 1.0}));
    FixedVector3 direction;
    frames->ConvertBetweenFrames(frameCode, kFrameEquatorJ2000, given, direction);
    const bool setScale = request.setFieldOfView != 0;
    const double scale = setScale ? view.ScaleForFieldOfView(request.fieldOfView) : projection->GetScale();
    // usePan says whether the request's own choice counts. With usePan 0 the user's preference
    // decides; with usePan 1 and pan 0 there is no pan, whatever the preference says.
    const bool pan = request.usePan != 0 ? request.pan != 0
                                         : LoadedPreferenceRecords().preferences.panToFoundObjects != 0;
    // A pan widens the view on its way; it ends at the scale it started
    // from, or at the one asked for.
    view.CentreOnPosition(direction, setScale || pan, pan, scale);
}

void FindForPlugIn(TSkyView& view, const PlugInFindRequest& request)
{
    view.SetSelection(nullptr, false, false);
    const FindOptions options {request.pan != 0, request.magnify != 0};
    // With optionsGiven 0 the finder gets a null pointer, so zeros in the pan and magnify fields
    // are not passed off as choices of the plug-in.
    TFinder::Instance().SearchForName(view, PlugInText(request.name), request.again != 0,
                                      request.optionsGiven != 0 ? &options : nullptr);
}

} // namespace

void ServePlugInRequest(const std::string& plugInName, std::uint8_t request, const void* data)
{
    TSkyView* view = ActiveSkyView();
    // The test relies on the request codes forming one run from change location to redraw. A code
    // inside the run that has no case of its own below is served as a find, so a new one needs its
    // case.
    if (view == nullptr || request < kPlugInRequestChangeLocation || request > kPlugInRequestRedraw) {
        return;
    }
    // A redraw has no block, so it must be served before the null check, which would drop it.
    if (request == kPlugInRequestRedraw) {
        view->Refresh();
        return;
    }
    if (data == nullptr) {
        return;
    }
    switch (request) {
    case kPlugInRequestChangeLocation: {
        const auto location = CopyPlugInBlock<PlugInLocationRequest>(data);
        if (const char* fault = PlugInLocationFault(location)) {
            RefusePlugInRequest(plugInName, request, fault);
            return;
        }
        ChangePlugInLocation(*view, location);
        return;
    }
    case kPlugInRequestAimEquatorial:
    case kPlugInRequestAimInFrame: {
        const auto aim = CopyPlugInBlock<PlugInAimRequest>(data);
        if (const char* fault = PlugInAimFault(aim)) {
            RefusePlugInRequest(plugInName, request, fault);
            return;
        }
        TReferenceFrames* frames = view->GetSkyStateObject().GetReferenceFrames();
        // Without reference frames the code falls back to the equator of date, which only avoids
        // using a null pointer: AimPlugInView makes the same check and returns without moving the
        // view.
        const std::int16_t frameCode = request == kPlugInRequestAimEquatorial || frames == nullptr
                                           ? kFrameEquatorOfDate
                                           : frames->GetFrameCode();
        AimPlugInView(*view, aim, frameCode);
        return;
    }
    default:
        FindForPlugIn(*view, CopyPlugInBlock<PlugInFindRequest>(data));
        return;
    }
}
