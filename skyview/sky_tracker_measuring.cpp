/*
 * Measures the angle between two points on the sky while the mouse drags a line between them.
 * Begin fixes the start direction, moving the anchor onto a hit object, and reserves the labels.
 * On later passes DrawUnderFeedback puts back the pixels the old labels covered, finds the end
 * direction and shows new texts, while DrawFeedback draws the line. The labels save what lies
 * under them, so they must be restored in the reverse of the order they were shown. The last texts
 * sit in a file-level variable that outlives the tracker.
 */
#include "skyview/sky_tracker_measuring.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "astro/angle_format.h"
#include "astro/core/angle_between.h"
#include "astro/core/constants.h"
#include "astro/frame_codes.h"
#include "astro/sky_projection.h"
#include "framework/core/pascal_string.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_state_savers.h"
#include "platform/input_events.h"
#include "skydata/layers/sky_object_selection.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"
#include "skyview/sky_view_texts.h"

namespace {

constexpr std::int16_t kMeasuringTrackerLabelSize = 9;
// The widest texts stand for the widest value.
constexpr char kMeasuringWidestCharacter = 'W';
// Room around a name label for its mark's slant and the text's overhang.
constexpr std::int16_t kMeasuringNameMargin = 2;
// The position angle's right end stands this far left of the anchor.
constexpr std::int16_t kMeasuringAngleGap = 2;
// The separation label stands beside the middle of the line, lower when the
// line falls to the right.
constexpr std::int16_t kMeasuringSeparationOffset = 3;
constexpr std::int16_t kMeasuringDropFalling = 13;
constexpr std::int16_t kMeasuringRiseRightUp = -3;
constexpr std::int16_t kMeasuringRiseLeftDown = -4;

// End leaves this alone, so LastLabelTexts still answers after the drag; Begin and each
// DrawUnderFeedback pass clear it.
MeasuringLabelTexts gMeasuringLastTexts;

std::string MeasuringTextOf(const LPascalString& text)
{
    return std::string(text.Text());
}

void FormatMeasuredPositionAngle(double angle, LPascalString& text)
{
    text.AssignReal(angle * kDegreesPerRadian, 1, 1);
    LPascalString255 unit;
    unit.AssignIndexedString(kSkyViewTextsList, kSkyViewPositionAngleUnitItem);
    unit.ConvertMacCharacters();
    text.Append(unit);
}

// The limit itself counts as near: 6 pixels across and 8 down make 10, which passes for a distance
// of 10.
bool MeasuringNear(platform::ToolboxPoint a, platform::ToolboxPoint b, std::int16_t distance)
{
    return std::hypot(static_cast<double>(a.h - b.h), static_cast<double>(a.v - b.v)) <= distance;
}

} // namespace

// Compares the normals of two planes through a: one holding the pole, the other b. With a =
// (1,0,0) and b = (0,1,0) the normals are (0,-1,0) and (0,0,1), so atan2(1, 0) gives 90 degrees.
// Their cross product is (-1,0,0), pointing away from a, so the angle stays as it is; pointing
// along a it would become 270.
double PositionAngle(const Vector3& a, const Vector3& b)
{
    Vector3 first = CrossProduct(a, Vector3(0.0, 0.0, 1.0));
    Vector3 second = CrossProduct(a, b);
    NormalizeVector(first);
    NormalizeVector(second);
    const Vector3 across = CrossProduct(first, second);
    double angle = std::atan2(VectorLength(across), DotProduct(first, second));
    // The normals' cross product lies along a: it says on which side of the
    // meridian b lies. Its z tells that only off the equator; on the
    // equator its direction along a does.
    const bool west = a.z != 0.0 ? (across.z < 0.0) != (a.z > 0.0) : DotProduct(across, a) > 0.0;
    if (west) {
        angle = 2.0 * std::numbers::pi - angle;
    }
    return std::isnan(angle) ? 0.0 : angle;
}

TMeasuringTracker::TMeasuringTracker(TSkyView& view, platform::ToolboxPoint anchor) : TSkyViewTracker(view, anchor) {}

// Covers a tracker destroyed without End. After End each label gets a second Restore here, so
// Restore must accept a label with nothing left to put back.
TMeasuringTracker::~TMeasuringTracker()
{
    GetView().FocusDraw();
    RestoreLabels();
    labels_[kStartLabel].Restore();
}

const MeasuringLabelTexts& TMeasuringTracker::LastLabelTexts()
{
    return gMeasuringLastTexts;
}

void TMeasuringTracker::Begin()
{
    gMeasuringLastTexts = {};
    TSkyView& view = GetView();
    SetFeedbackFont(kMeasuringTrackerLabelSize);
    SetFeedbackColour();
    if (!platform::IsAltKeyDown()) {
        std::int16_t distance = 0;
        std::unique_ptr<TSkyObjectSelection> hit = view.HitTest(GetAnchor(), distance);
        Point16 onScreen;
        if (hit != nullptr && hit->ProjectToView(view, onScreen)) {
            // The direction is read before the object is moved into startObject_, and the anchor
            // goes to the object's own screen point, so the line starts there and not at the
            // press. Unlike the end, the start isn't held to kSnapDistance.
            hit->GetDirection(view.GetSkyStateObject(), startDirection_, 0.0);
            SetAnchor(onScreen);
            startObject_ = std::move(hit);
            startFound_ = true;
        }
    }
    if (!startFound_) {
        // Without an object the sky under the press serves. If that fails too, startFound_ stays
        // false and MouseReleased ends the drag at once.
        startFound_ = view.GetProjection()->ScreenToSky(GetAnchor(), kFrameEquatorJ2000, startDirection_);
    }
    LPascalString255 widest;
    FormatDegreesMinutesSeconds(std::numbers::pi, widest);
    widest.AppendChar(kMeasuringWidestCharacter);
    labels_[kSeparationLabel].Allocate(widest.RawString());
    // Position angles run to 360 degrees, but 180 has as many digits before the point, so pi gives
    // a wide enough text here as well.
    FormatMeasuredPositionAngle(std::numbers::pi, widest);
    widest.AppendChar(kMeasuringWidestCharacter);
    labels_[kPositionAngleLabel].Allocate(widest.RawString());
    if (startObject_ != nullptr) {
        ShowNameLabel(*startObject_, labels_[kStartLabel]);
    }
}

// The object's point is taken as the text's baseline. With width 40, ascent 9, leading 2 and below
// 3, top is 13 and the area 44 by 18; for a point at h 100, v 50 its corner lies at h 98, v 37.
// Save must come before DrawLabel, or the name itself would be saved and put back.
bool TMeasuringTracker::ShowNameLabel(TSkyObjectSelection& object, TTrackerLabel& label)
{
    const DrawStateSaver pen;
    const TextStateSaver text;
    std::int16_t width = 0;
    std::int16_t ascent = 0;
    std::int16_t below = 0;
    std::int16_t leading = 0;
    Point16 point;
    if (!object.GetScreenBounds(GetView(), width, ascent, below, leading, point)) {
        return false;
    }
    const auto top = static_cast<std::int16_t>(ascent + leading + kMeasuringNameMargin);
    label.AllocateArea(static_cast<std::int16_t>(width + 2 * kMeasuringNameMargin),
                       static_cast<std::int16_t>(top + below + kMeasuringNameMargin), top);
    label.Save({static_cast<std::int16_t>(point.v - top), static_cast<std::int16_t>(point.h - kMeasuringNameMargin)});
    object.DrawLabel(GetView(), false);
    return true;
}

// Nothing is kept per pass: DrawUnderFeedback works out the end afresh from the pointer.
void TMeasuringTracker::Continue(platform::ToolboxPoint, platform::ToolboxPoint, bool) {}

bool TMeasuringTracker::MouseReleased()
{
    return !startFound_ || TSkyTracker::MouseReleased();
}

// Uses the same test as movedEnough in DrawUnderFeedback; changing one alone would show the line
// without its angles, or the angles without the line.
void TMeasuringTracker::DrawFeedback(platform::ToolboxPoint anchor, platform::ToolboxPoint point)
{
    if (std::abs(point.h - anchor.h) > kLineExtent || std::abs(point.v - anchor.v) > kLineExtent) {
        gDrawContext.MoveTo(anchor.h, anchor.v);
        gDrawContext.LineTo(point.h, point.v);
    }
}

// Runs opposite to the order in which DrawUnderFeedback shows them: where labels overlap, a later
// one has saved pixels of an earlier one. The start label is left out because Begin draws it once
// and it stays for the whole drag.
void TMeasuringTracker::RestoreLabels()
{
    labels_[kPositionAngleLabel].Restore();
    labels_[kSeparationLabel].Restore();
    labels_[kEndLabel].Restore();
}

void TMeasuringTracker::DrawUnderFeedback(platform::ToolboxPoint anchor, platform::ToolboxPoint point)
{
    RestoreLabels();
    gMeasuringLastTexts = {};
    TSkyView& view = GetView();
    std::unique_ptr<TSkyObjectSelection> endObject;
    if (!platform::IsAltKeyDown()) {
        std::int16_t distance = 0;
        std::unique_ptr<TSkyObjectSelection> hit = view.HitTest(point, distance);
        Point16 onScreen;
        // Snapping changes the measured direction and not the point, so the line still ends at the
        // pointer while the angles refer to the object.
        if (hit != nullptr && hit->ProjectToView(view, onScreen) && MeasuringNear(onScreen, point, kSnapDistance)) {
            endObject = std::move(hit);
        }
    }
    const bool movedEnough = std::abs(point.h - anchor.h) > kLineExtent || std::abs(point.v - anchor.v) > kLineExtent;
    FixedVector3 end;
    bool endFound = false;
    if (endObject != nullptr) {
        endObject->GetDirection(view.GetSkyStateObject(), end, 0.0);
        endFound = true;
        ShowNameLabel(*endObject, labels_[kEndLabel]);
    } else {
        endFound = view.GetProjection()->ScreenToSky(point, kFrameEquatorJ2000, end);
    }
    // A short move may still name the object under the pointer, but both angle texts stay empty as
    // cleared above.
    if (!movedEnough) {
        return;
    }
    // An end off the sky still gets a separation label, reading as not available; the position
    // angle is left out.
    ShowSeparation(anchor, point, endFound ? &end : nullptr);
    if (endFound) {
        ShowPositionAngle(anchor, end);
    }
}

void TMeasuringTracker::ShowSeparation(platform::ToolboxPoint anchor, platform::ToolboxPoint point,
                                       const FixedVector3* end)
{
    // Picks the side of the line that the text keeps clear of. From h 100, v 100 to h 140, v 160
    // the line falls to the right, so the baseline is v 100 + 30 + 13 = 143 and h 100 + 20 + 3 =
    // 123. A line straight down counts as falling to the left, one straight up takes the large
    // drop.
    const bool right = point.h > anchor.h;
    const bool below = point.v > anchor.v;
    std::int16_t drop = kMeasuringDropFalling;
    if (right && !below) {
        drop = kMeasuringRiseRightUp;
    } else if (!right && below) {
        drop = kMeasuringRiseLeftDown;
    }
    const platform::ToolboxPoint baseline {static_cast<std::int16_t>(anchor.v + (point.v - anchor.v) / 2 + drop),
                                           static_cast<std::int16_t>(anchor.h + (point.h - anchor.h) / 2
                                                                     + kMeasuringSeparationOffset)};
    LPascalString255 text;
    if (startFound_ && end != nullptr) {
        FormatDegreesMinutesSeconds(AngleBetweenUnitVectors(startDirection_, *end), text);
    } else {
        text.AssignIndexedString(kSkyViewTextsList, kSkyViewNotAvailableItem);
    }
    labels_[kSeparationLabel].ShowAtBaseline(baseline, text);
    gMeasuringLastTexts.separation = MeasuringTextOf(text);
}

void TMeasuringTracker::ShowPositionAngle(platform::ToolboxPoint anchor, const FixedVector3& end)
{
    LPascalString255 text;
    FormatMeasuredPositionAngle(PositionAngle(FixedToVector(startDirection_), FixedToVector(end)), text);
    // The text is aligned by its right end, so its width is needed first: 30 pixels wide beside an
    // anchor at h 100, it starts at h 68.
    const std::int16_t width = gDrawContext.StringWidth(text.RawString());
    labels_[kPositionAngleLabel].ShowAtBaseline(
        {anchor.v, static_cast<std::int16_t>(anchor.h - kMeasuringAngleGap - width)}, text);
    gMeasuringLastTexts.positionAngle = MeasuringTextOf(text);
}

// The start label was saved first, under the others, so it is put back last.
void TMeasuringTracker::End()
{
    GetView().FocusDraw();
    RestoreLabels();
    labels_[kStartLabel].Restore();
}
