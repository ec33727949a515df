#include "skyview/sky_view.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "astro/core/numerics.h"
#include "astro/ports/preference_records.h"
#include "astro/frame_codes.h"
#include "astro/sky_projection.h"
#include "framework/windows/window_layering.h"
#include "platform/beep.h"
#include "platform/cursors.h"
#include "platform/input_events.h"
#include "platform/installed.h"
#include "skydata/ports/info_windows.h"
#include "skydata/constellations/constellation_options.h"
#include "skydata/layers/hit_rule.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/layers/sky_object_selection.h"
#include "skyview/ports/palettes.h"
#include "skyview/sky_click_selection.h"
#include "skyview/sky_context_menu.h"
#include "skyview/sky_state.h"

namespace {

// Candidates farther than this many pixels from the point are never hit.
constexpr std::int64_t kHitLimitPixels = 6;
// The pixel distance HitTest answers when nothing was hit.
constexpr std::int16_t kNoHitPixelDistance = 0x7FFF;

// An angle in 64 bits limited to what a 1.31 distance can hold.
std::int32_t LimitedAngle(std::int64_t angle)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(angle, 0, std::numeric_limits<std::int32_t>::max()));
}

// A selection's magnitude times 100, rounded to a 32-bit integer; an object
// without one keeps its -99999.9, and a value that is not a number counts
// as none.
std::int32_t HitTestMagnitude(double magnitude)
{
    if (std::isnan(magnitude)) {
        magnitude = kNoSelectionValue;
    }
    const double hundredths = std::round(magnitude * 100.0);
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(hundredths, lowest, highest));
}

} // namespace

std::unique_ptr<TSkyObjectSelection> TSkyView::HitTest(platform::ToolboxPoint localPoint,
                                                       std::int16_t& pixelDistance)
{
    pixelDistance = kNoHitPixelDistance;
    const Fract31 pixel = projection_->GetFixedRadiansPerPixel();
    const std::int64_t limit = kHitLimitPixels * pixel;
    const std::int64_t layerRadius = HitRadius(*projection_);

    // Each layer's candidates are chosen among as the layer orders them, and
    // the layers' hits within the limit then in the layers' order.
    std::vector<THitCandidate> hits;
    std::vector<std::unique_ptr<TSkyObjectSelection>> objects;
    for (TSkyLayer* layer : skyState_.GetLayers()) {
        if (layer->id == kConstellationLayerId) {
            continue;
        }
        THitCandidates groups = layer->FindHitCandidates(*this, localPoint);
        std::int32_t distance = kNoHitDistance;
        std::unique_ptr<TSkyObjectSelection> object = PreferredLayerHit(groups, skyState_, layerRadius, distance);
        if (!object || distance > limit) {
            continue;
        }
        // The magnitudes compare as 16-bit values, as they always have: an
        // object without a magnitude (-9999990) thus counts as a faint 27018.
        hits.push_back(THitCandidate{
            distance, static_cast<std::int16_t>(HitTestMagnitude(object->GetMagnitude(skyState_)))});
        objects.push_back(std::move(object));
    }
    const std::size_t best = PreferredCandidate(hits, LimitedAngle(layerRadius));
    if (best == hits.size()) {
        return nullptr;
    }
    pixelDistance = static_cast<std::int16_t>(MultiplyFract31(hits[best].distance, projection_->GetIntegerScale()));
    return std::move(objects[best]);
}

void TSkyView::ClickSelf(const MouseDownRecord& record)
{
    const bool inside = StartClick(record.localPoint);
    TToolsPaletteInterface* palette = ToolsPalette();
    const std::uint8_t tool = palette != nullptr ? palette->EffectiveTool() : kObjectSelectionTool;
    if (tool == kObjectSelectionTool || tool == kConstellationSelectionTool || tool > kMovieTool) {
        SelectionToolClick(record, inside);
    } else {
        TrackToolClick(tool, record, inside);
    }
}

void TSkyView::RightClickSelf(const MouseDownRecord& record)
{
    if (!StartClick(record.localPoint)) {
        return;
    }
    TSkyContextMenu menu(TSkyContextMenu::PaneInfoFor(*this, record.localPoint), record, *this);
}

void TSkyView::AdjustCursorSelf(platform::ToolboxPoint /*portPoint*/, const platform::ToolboxEvent& /*event*/)
{
    TToolsPaletteInterface* palette = ToolsPalette();
    if (palette != nullptr && ActiveSkyView() == this && GetActiveModalWindow() == nullptr) {
        palette->AdjustCursor(*this);
    } else {
        platform::InitCursor();
    }
}

bool TSkyView::StartClick(platform::ToolboxPoint localPoint)
{
    if (tracksActivity_) {
        SetActiveSkyView(this);
    }
    FocusDraw();
    if (gApplication != nullptr) {
        LCommander::SwitchTarget(gApplication);
    }
    FixedVector3 direction;
    return projection_->ScreenToSky(localPoint, kFrameEquatorJ2000, direction);
}

void TSkyView::SelectionToolClick(const MouseDownRecord& record, bool inside)
{
    if (platform::IsKeyDown(platform::KeyName::kA)) {
        StoreChordPreference();
        return;
    }
    EraseFeedbackOutline();
    if (!inside) {
        return;
    }
    if (GetClickCount() > 1 && skyState_.GetSelectionCount() == 1
        && platform::Installed<TInfoWindowOpener>::Find() != nullptr) {
        skyState_.GetSelection().front()->OpenInfoWindow(skyState_);
        return;
    }
    TToolsPaletteInterface* palette = ToolsPalette();
    const std::uint8_t tool = palette != nullptr ? palette->EffectiveTool() : kObjectSelectionTool;
    TSkyClickSelection(*this, record.localPoint, tool, record.event.modifiers).CarryOutClick();
}

void TSkyView::StoreChordPreference()
{
    const bool homeGaze = platform::IsKeyDown(platform::KeyName::kZ);
    if (!homeGaze && !platform::IsKeyDown(platform::KeyName::kM)) {
        return;
    }
    if (auto* records = platform::Installed<PreferenceRecords>::Find()) {
        if (homeGaze) {
            records->savedState.homeGazeAltitude = projection_->GetAltitude();
            records->savedState.homeGazeAzimuth = projection_->GetAzimuth();
        } else {
            double vertical = 0.0;
            GetFieldOfView(records->savedState.standardFieldOfView, vertical);
        }
    }
    platform::SysBeep(1);
}
