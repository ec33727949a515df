/*
 * Records where a body has been and draws the path as a line with optional dots and dates. Samples
 * are appended until the capacity is reached, after which a write index walks round the array and
 * replaces the oldest. Drawing reads the samples through that same index, so they come out in time
 * order however often the buffer has wrapped. Colours and mark settings are looked up in the sky
 * state's planets layer at each drawing, so changed options apply to samples already stored.
 */
#include "solarsystem/body_trail.h"

#include <algorithm>
#include <cmath>

#include "astro/calendar.h"
#include "astro/frame_codes.h"
#include "astro/sky_projection.h"
#include "astro/viewing_location.h"
#include "astro/core/calendar.h"
#include "framework/core/pascal_string.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/text_layout.h"
#include "graphics/clipped_pen.h"
#include "platform/draw_port.h"
#include "skydata/ports/sky_state.h"
#include "skydata/ports/sky_view.h"
#include "solarsystem/planet_options.h"
#include "solarsystem/planets_layer.h"

namespace {

// The dot of a marked sample, and the date text beside it, at label scale 1.
constexpr double kTrailMarkDiameter = 4.0;
constexpr double kTrailDateTextSize = 9.0;
// The date ends this far left of its sample, on a baseline this far below.
constexpr std::int32_t kTrailDateGap = 4;
constexpr std::int32_t kTrailDateDrop = 3;

// Null when the state has no layers, no planets layer or no options, and the trail is then not
// drawn. The static cast relies on the planets layer holding options of the planet type.
const TPlanetOptions* TrailPlanetOptions(TSkyStateInterface* state)
{
    auto* layers = dynamic_cast<TSkyStateLayersInterface*>(state);
    if (layers == nullptr) {
        return nullptr;
    }
    const auto* planets = dynamic_cast<const TPlanetsLayer*>(layers->FindLayerEntry(kPlanetsLayerId));
    return planets != nullptr ? static_cast<const TPlanetOptions*>(planets->options.get()) : nullptr;
}

TRGBColour TrailColour(const TPlanetOptions& options, const TSkyViewLayersInterface& view, bool local)
{
    // Printing is tested before the chart view, so a printed chart gets a black path and not the
    // chart colour.
    if (view.IsPrinting()) {
        return kBlackColour;
    }
    if (view.IsChartView()) {
        return local ? options.localPathChartColour : options.celestialPathChartColour;
    }
    return local ? options.localPathColour : options.celestialPathColour;
}

// The sample's date in the viewing location's local time, as the user's
// settings write dates.
void TrailDateText(double julianDay, const TViewingLocation* location, LPascalString255& dateText)
{
    // Stays true without a location, in which case the date is written from the unshifted Julian
    // day. The day is passed by value, so adding the zone offset leaves the stored sample in
    // Universal Time.
    bool universalTime = true;
    if (location != nullptr) {
        location->AddZoneOffset(julianDay);
        universalTime = !location->UsesTimeZone(nullptr);
    }
    CalendarDate date;
    DateFromJulianDay(julianDay, date);
    LPascalString255 timeText;
    FormatDateTime(date, dateText, timeText, true, universalTime);
}

// A filled dot of the diameter centred on the point.
void PaintTrailMark(const LongPoint& point, std::int32_t diameter)
{
    // Halving truncates: diameter 4 at v = 100 spans 98 to 102, while diameter 5 spans 98 to 103.
    const std::int32_t top = point.v - diameter / 2;
    const std::int32_t left = point.h - diameter / 2;
    gDrawContext.PaintOval(ClampRectTo16(LongRect(top, left, top + diameter, left + diameter)));
}

} // namespace

// The lower bound of 1 matters beyond storage: the capacity is the divisor when the write index
// advances.
TBodyTrail::TBodyTrail(TSkyStateInterface* state, std::int32_t capacity)
    : capacity_(static_cast<std::uint32_t>(std::clamp(capacity, 1, kMaxTrailCapacity))), state_(state)
{
}

// Both comparisons are exact, so the same direction at a later time is kept as a new sample.
bool TBodyTrail::RepeatsNewest(const FixedVector3& direction, double julianDay) const
{
    if (items_.Count() == 0) {
        return false;
    }
    const TTrailItem newest = Sample(items_.Count() - 1);
    return newest.julianDay == julianDay && newest.direction == direction;
}

void TBodyTrail::AddPosition(const FixedVector3& direction, double julianDay)
{
    if (RepeatsNewest(direction, julianDay)) {
        return;
    }
    const TTrailItem item{direction, julianDay};
    if (static_cast<std::uint32_t>(items_.Count()) < capacity_) {
        items_.Append(item);
        return;
    }
    // Array positions are 1-based and the write index is 0-based. With capacity 3 holding A, B, C,
    // adding D replaces position 1 and moves the index to 1, which is where the oldest sample, B,
    // now stands.
    items_.Replace(static_cast<std::int32_t>(writeIndex_) + 1, item);
    writeIndex_ = (writeIndex_ + 1) % capacity_;
}

void TBodyTrail::Clear()
{
    items_.RemoveAll();
    // While the buffer fills, the order of samples relies on the index being 0; a leftover value
    // would make reading start in the middle.
    writeIndex_ = 0;
}

TTrailItem TBodyTrail::Sample(std::int32_t i) const
{
    const auto count = static_cast<std::uint32_t>(items_.Count());
    if (count == 0) {
        return {};
    }
    // With D, B, C stored and the write index at 1, i = 0 reads position 2 (B) and i = 2 wraps to
    // position 1 (D), the newest.
    return items_.At(static_cast<std::int32_t>((writeIndex_ + static_cast<std::uint32_t>(i)) % count) + 1);
}

void TBodyTrail::Draw(TSkyViewInterface& view, std::int32_t localFlag)
{
    const std::int32_t count = items_.Count();
    auto* skyView = dynamic_cast<TSkyViewLayersInterface*>(&view);
    const TPlanetOptions* options = TrailPlanetOptions(state_);
    TSkyProjection* projection = view.GetProjection();
    if (count < 2 || skyView == nullptr || options == nullptr || projection == nullptr) {
        return;
    }
    const bool local = localFlag != 0;
    gDrawContext.SetForeColor(TrailColour(*options, *skyView, local));
    const std::int16_t frame = local ? kFrameLocal : kFrameEquatorOfDate;
    const bool marks = options->pathMarks;
    const bool dates = options->pathDates;
    // At least 1, because the sample number is taken modulo the step below.
    const auto step = static_cast<std::uint32_t>(std::max<std::int16_t>(options->pathMarkStep, 1));
    const double labelScale = skyView->GetLabelScale();
    const auto diameter = static_cast<std::int32_t>(std::trunc(kTrailMarkDiameter * labelScale));
    platform::Port* port = gDrawContext.GetPort();
    // Read before the size is changed for the dates, so that it can be put back after the loop.
    const std::int16_t savedTextSize = port != nullptr ? port->textSize : 0;
    if (dates) {
        gDrawContext.SetTextSize(static_cast<std::int16_t>(std::trunc(kTrailDateTextSize * labelScale)));
    }
    const TViewingLocation* location = state_ != nullptr ? state_->GetViewingLocation() : nullptr;

    bool penDown = false;
    for (std::int32_t i = 0; i < count; ++i) {
        const TTrailItem item = Sample(i);
        LongPoint point;
        if (!projection->SkyToScreenLong(frame, item.direction, point)) {
            // The next sample that projects then starts a new line, and no segment bridges the
            // gap.
            penDown = false;
            continue;
        }
        if (penDown) {
            gSkyPen.LineTo(point);
        } else {
            gSkyPen.SetCurrentPoint(point);
            penDown = true;
        }
        // The number stays with a sample as the ring advances: at index 2 and i = 5 it is 7, and
        // after one more sample, at index 3 and i = 4, it is 7 again. Marks therefore keep their
        // places on the path between wraps of the index, instead of sliding along it with i.
        const std::uint32_t number = writeIndex_ + static_cast<std::uint32_t>(i);
        const LongPoint anchor{point.v + kTrailDateDrop, point.h - kTrailDateGap};
        // The test uses the date's anchor, not the sample's point, and decides for the dot as well
        // as the date. The line has already been drawn to the point by now.
        if (number % step != 0 || !gSkyPen.IsInside(anchor)) {
            continue;
        }
        if (marks) {
            PaintTrailMark(point, diameter);
        }
        if (dates) {
            LPascalString255 dateText;
            TrailDateText(item.julianDay, location, dateText);
            const Point16 at = ClampPointTo16(anchor);
            DrawPStringAligned(at.h, at.v, dateText, kTextEndsAtPoint);
        }
    }
    if (dates) {
        gDrawContext.SetTextSize(savedTextSize);
    }
    gDrawContext.SetForeColor(kBlackColour);
}
