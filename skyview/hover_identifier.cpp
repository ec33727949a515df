/*
 * Turns idle time into hover reports. Each SpendTime pass finds the view under the pointer,
 * converts the point to a sky direction, and stops early when nothing relevant has changed since
 * the recorded pass. Otherwise it hit-tests the view, may play a sound, keeps the result as the
 * identified object and hands it to the plug-in manager.
 */
#include "skyview/hover_identifier.h"

#include "astro/ports/event_sound_player.h"
#include "astro/reference_frames.h"
#include "astro/frame_codes.h"
#include "astro/sky_projection.h"
#include "framework/windows/window_layering.h"
#include "platform/pointer_position.h"
#include "skydata/ports/plug_ins.h"
#include "skydata/layers/sky_object_selection.h"
#include "skydata/layers/sky_point_selection.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"

namespace {

// The sound of a newly hovered object plays only while the program is in
// front and has a sound of that id; the same sound twice in a row plays once.
bool ShouldPlayHoverSound(std::int16_t soundId, std::int16_t lastSoundId)
{
    // Id 0 counts as no sound, and the cheap tests come before the player is asked.
    if (soundId == 0 || soundId == lastSoundId || IsSuspended()) {
        return false;
    }
    const TEventSoundPlayer* player = EventSoundPlayer();
    return player != nullptr && player->HasEventSound(soundId);
}

} // namespace

THoverIdentifier::THoverIdentifier()
{
    StartIdling();
}

THoverIdentifier::~THoverIdentifier() = default;

void THoverIdentifier::SpendTime(const platform::ToolboxEvent& /*event*/)
{
    const platform::ToolboxPoint pointer = platform::PointerPositionNow();
    platform::ToolboxPoint local;
    TSkyView* view = TSkyView::ViewAtScreenPoint(pointer, local);
    if (view == nullptr || !view->FocusDraw()) {
        return;
    }
    TSkyProjection* projection = view->GetProjection();
    TReferenceFrames* frames = view->GetSkyStateObject().GetReferenceFrames();
    if (projection == nullptr || frames == nullptr) {
        return;
    }
    const bool onSky = projection->IsInField(local.h, local.v);
    FixedVector3 direction;
    projection->ScreenToSkyAnyway(local, kFrameEquatorJ2000, direction);
    const std::uint32_t changeCount = frames->GetChangeCount();

    // Off the sky the direction is left out of the comparison, so a pointer resting there is
    // reported once and not at every pass. On the sky a changed direction alone is enough to
    // identify again, even with pointer and change count equal.
    if (pointer == lastPointer_ && lastFramesChangeCount_ == changeCount
        && (!onSky || direction == lastDirection_)) {
        return;
    }
    // The record is updated only here, after the early returns for a missing view, projection or
    // frames, so such passes don't count as seen.
    lastPointer_ = pointer;
    lastFramesChangeCount_ = changeCount;
    lastDirection_ = direction;

    TPlugInManagerInterface* plugIns = PlugInManager();
    if (!onSky) {
        if (plugIns != nullptr) {
            // Two nulls report that nothing is hovered. identified_ is left alone, so
            // GetIdentifiedObject still gives the last object found on the sky.
            plugIns->ReportHoveredObject(nullptr, nullptr);
        }
        return;
    }

    std::int16_t pixelDistance = 0;
    std::unique_ptr<TSkyObjectSelection> hit = view->HitTest(local, pixelDistance);
    if (hit != nullptr) {
        const std::int16_t soundId = hit->GetSoundId();
        if (ShouldPlayHoverSound(soundId, lastSoundId_)) {
            // The id changes only when a sound is really played. Going from an object of sound 5
            // to empty sky and back to sound 5 therefore stays silent the second time.
            lastSoundId_ = soundId;
            EventSoundPlayer()->PlayEventSound(soundId);
        }
    } else {
        hit = std::make_unique<TSkyPointSelection>(direction);
    }
    // Ownership moves to the member before the report, so the pointer passed on stays valid after
    // this method returns, until the next identification replaces it.
    identified_ = std::move(hit);
    if (plugIns != nullptr) {
        plugIns->ReportHoveredObject(identified_.get(), &view->GetSkyState());
    }
}
