/*
 * Writes a block of text lines in a corner and draws a circle in the middle of the view. DrawBlock
 * sets the font, line height and anchor; WriteBlock then lets the location, the clock and the
 * projection write through DrawLine, which steps the shared cursor lineV down or up. Measuring
 * takes the same path with measuring_ set, so the height is simply how far the cursor travelled.
 * Code that adds output must therefore move the cursor in both modes but draw in one.
 */
#include "skydata/onscreen/onscreen_info_layer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

#include "astro/angle_format.h"
#include "astro/core/vector3.h"
#include "astro/frame_codes.h"
#include "astro/sky_projection.h"
#include "astro/time_flow.h"
#include "astro/viewing_location.h"
#include "framework/drawing/draw_context.h"
#include "platform/draw_port.h"
#include "platform/regions.h"
#include "skydata/onscreen/onscreen_info_options.h"
#include "skydata/ports/sky_state.h"
#include "skydata/ports/sky_view.h"

namespace {

// STR# 10035: the information's texts.
constexpr std::int16_t kInfoTextsList = 10035;
constexpr std::int16_t kFieldOfViewItem = 11;
constexpr std::int16_t kChartCentreItem = 12;
constexpr std::int16_t kDeclinationItem = 13;
constexpr std::int16_t kNorthItem = 14;
constexpr std::int16_t kWestItem = 15;
constexpr std::int16_t kFlippedVerticallyItem = 16;
constexpr std::int16_t kFlippedHorizontallyItem = 17;
constexpr std::int16_t kFlippedBothItem = 18;
// The west mark keeps clear of the pole's singularity.
constexpr double kPoleClearance = 0.001;
// The diameter text starts this far beyond the circle, along the diagonal.
constexpr double kDiagonal = 0.7071067811865476;
constexpr double kDiameterTextGap = 3.0;
constexpr TRGBColour kPaperInk {0, 0, 0};

// Drops the fraction toward zero, so -2.7 gives -2. The value must already fit 16 bits, because
// converting a double outside that range is undefined.
std::int16_t Short(double value)
{
    return static_cast<std::int16_t>(value);
}

} // namespace

TOnscreenInfoLayer::TOnscreenInfoLayer(TSkyStateLayersInterface& state, TSkyLayerType& type)
    : TSkyLayer(state, type), northLetter(kInfoTextsList, kNorthItem), westLetter(kInfoTextsList, kWestItem)
{
    auto own = std::make_unique<TOnscreenInfoOptions>();
    // A typed pointer to the set that options owns, taken before the move; it is good only while
    // options keeps this object.
    infoOptions = own.get();
    options = std::move(own);
}

// Printed lines run down from below the picture whatever the corner. On screen the lower corners
// start at the bottom and stack upward, so the first line written is the lowest.
bool TOnscreenInfoLayer::GrowsDown() const
{
    return view->IsPrinting() || !infoOptions->IsLowerCorner();
}

void TOnscreenInfoLayer::UseForeground(TSkyViewLayersInterface& skyView) const
{
    gDrawContext.SetForeColor(skyView.IsPrinting() || skyView.IsChartView() ? kPaperInk : infoOptions->colour);
}

void TOnscreenInfoLayer::Draw(TSkyViewLayersInterface& skyView, TOffscreenImage& /*image*/, const Rect16& /*update*/,
                              bool quick)
{
    DrawBlock(skyView, quick);
}

void TOnscreenInfoLayer::DrawBlock(TSkyViewLayersInterface& skyView, bool quick)
{
    AttachToView(skyView);
    if (!IsShown(quick)) {
        return;
    }
    // The font must be in place before its metrics are read, as every step of the cursor depends
    // on them: ascent 11, descent 3 and leading 1 give a line height of 15.
    ApplyLabelFont(skyView.GetPrintScale());
    platform::FontMetricsInfo font;
    gDrawContext.GetFontInfo(font);
    lineHeight = static_cast<std::int16_t>(font.ascent + font.descent + font.leading);
    Rect16 info;
    skyView.GetInfoRect(info);
    const bool printing = skyView.IsPrinting();
    if (printing) {
        // lineV is a baseline, so the ascent is added below an edge: a picture ending at 600 with
        // ascent 11 puts the first baseline at 626.
        lineV = static_cast<std::int16_t>(info.bottom + font.ascent + kPrintedGap);
    } else if (infoOptions->IsLowerCorner()) {
        lineV = static_cast<std::int16_t>(info.bottom - lineHeight);
    } else {
        lineV = static_cast<std::int16_t>(info.top + font.ascent + kTopMargin);
    }
    // In the right corners this is where lines end, not where they start.
    lineH = infoOptions->IsRightCorner() ? static_cast<std::int16_t>(info.right - kSideMargin)
                                         : static_cast<std::int16_t>(info.left + kSideMargin);
    firstLineV = lineV;
    // Measuring leaves before the clip and colour are touched, and before the indicator, which
    // takes no room in the block.
    if (measuring_) {
        WriteBlock(skyView);
        return;
    }
    platform::RegionOwner savedClip(platform::NewRegion());
    platform::CopyClipRegion(savedClip.Get());
    int deviceLevel = 0;
    // The printed block lies below the information rectangle, so the clip is set to the whole
    // page, for the port and for the device if there is one.
    if (printing) {
        Rect16 page;
        skyView.GetTopViewFrame(page);
        platform::ClipToRect(page);
        deviceLevel = gDrawContext.SaveState();
        if (platform::DrawDevice* device = gDrawContext.GetDC()) {
            device->ClipToRect({page.left, page.top, page.right, page.bottom});
        }
    }
    UseForeground(skyView);
    WriteBlock(skyView);
    if (printing) {
        gDrawContext.RestoreState(deviceLevel);
    }
    platform::SetClipRegion(savedClip.Get());
    if (infoOptions->showIndicator) {
        DrawIndicator(info, skyView);
    }
}

void TOnscreenInfoLayer::WriteBlock(TSkyViewLayersInterface& skyView)
{
    // The order of these steps is the order of the lines. A missing location or clock just leaves
    // its lines out.
    if (TViewingLocation* location = skyState->GetViewingLocation()) {
        location->DrawInfoLines(*this, infoOptions->showLocationName, infoOptions->showLocationPosition,
                                infoOptions->showLocalDateTime);
    }
    if (const TTimeFlow* clock = skyState->GetTimeFlow()) {
        clock->WriteInfoLines(*this, infoOptions->showJulianDate, infoOptions->showUniversalDateTime);
    }
    if (infoOptions->showGaze) {
        projection->DescribeGaze(*this);
    }
    if (infoOptions->showChartCentre) {
        WriteChartCentre();
    }
    if (infoOptions->showFieldOfView) {
        WriteFieldOfView(skyView);
    }
    if (infoOptions->showOrientation) {
        DrawOrientation(skyView);
    }
}

void TOnscreenInfoLayer::WriteChartCentre()
{
    FixedVector3 gaze;
    projection->GetGazeVector(kFrameEquatorJ2000, gaze);
    const SphericalPosition centre = CartesianToSpherical(FixedToVector(gaze));
    LPascalString255 line(kInfoTextsList, kChartCentreItem);
    LPascalString255 part;
    FormatHoursByPreference(centre.longitude, part);
    line.Append(part);
    line.Append(LPascalString255(kInfoTextsList, kDeclinationItem));
    FormatDegreesByPreferenceA(centre.latitude, part);
    line.Append(part);
    DrawLine(line);
}

void TOnscreenInfoLayer::WriteFieldOfView(TSkyViewLayersInterface& skyView)
{
    double horizontal = 0.0;
    double vertical = 0.0;
    // The call yields both extents, but the line shows the horizontal one alone.
    skyView.GetFieldOfView(horizontal, vertical);
    LPascalString255 line(kInfoTextsList, kFieldOfViewItem);
    LPascalString255 angle;
    FormatAngleCompact(horizontal, angle);
    line.Append(angle);
    DrawLine(line);
}

void TOnscreenInfoLayer::DrawLine(const LPascalString& text)
{
    if (!measuring_) {
        LPascalString255 line(text);
        std::int16_t start = lineH;
        // Moves the start back by the text's width so that the line ends at the anchor: 80 pixels
        // of text at lineH 793 start at 713.
        if (infoOptions->IsRightCorner()) {
            start = static_cast<std::int16_t>(lineH - gDrawContext.StringWidth(line.RawString()));
        }
        gDrawContext.MoveTo(start, lineV);
        gDrawContext.DrawString(line.RawString());
    }
    // Runs while measuring too; otherwise the line would be missing from the height.
    NextLine();
}

void TOnscreenInfoLayer::NextLine()
{
    lineV = static_cast<std::int16_t>(GrowsDown() ? lineV + lineHeight : lineV - lineHeight);
    if (!measuring_) {
        gDrawContext.MoveTo(lineH, lineV);
    }
}

// Finds two points a small angle west and north of the gaze, projects all three, and redraws the
// screen offsets from an origin in the corner. Flips and rotation of the image thus show in the
// marks without being handled here.
void TOnscreenInfoLayer::DrawOrientation(TSkyViewLayersInterface& skyView)
{
    const double span = 1.5 * lineHeight;
    const double pixelsPerRadian = projection->GetScale();
    // The sky angle that covers 1.5 line heights on screen: a line height of 16 gives 24 pixels,
    // which at 1200 pixels per radian is 0.02 radians.
    const double angle = span / pixelsPerRadian;
    const auto arm = static_cast<std::int16_t>(2 * lineHeight);
    const bool vertical = projection->IsFlippedVertically();
    const bool horizontal = projection->IsFlippedHorizontally();
    if (vertical || horizontal) {
        const std::int16_t single = vertical ? kFlippedVerticallyItem : kFlippedHorizontallyItem;
        const std::int16_t item = vertical && horizontal ? kFlippedBothItem : single;
        DrawLine(LPascalString255(kInfoTextsList, item));
    }
    Point16 origin;
    if (GrowsDown()) {
        // The cursor passes the origin and then the arm, so the marks take 3.5 line heights: with
        // a line height of 16, a cursor at 100 puts the origin at 124 and ends at 156.
        lineV = Short(std::trunc(lineV + span));
        origin.v = lineV;
        lineV = static_cast<std::int16_t>(lineV + arm);
    } else {
        lineV = Short(std::trunc(lineV - span));
        origin.v = lineV;
        lineV = static_cast<std::int16_t>(lineV - arm);
    }
    // Two line heights in from the anchor, so a mark of 1.5 line heights pointing at the side
    // still stops short of it.
    origin.h = static_cast<std::int16_t>(infoOptions->IsRightCorner() ? lineH - arm : lineH + arm);
    // Returns only after the cursor has moved, so that the marks count in the measured height.
    if (measuring_) {
        return;
    }
    FixedVector3 gaze;
    projection->GetGazeVector(kFrameEquatorOfDate, gaze);
    const SphericalPosition direction = CartesianToSpherical(FixedToVector(gaze));
    FixedMatrix3 turn;
    // Circles of latitude shrink toward the poles, so the turn grows by 1/cos to keep the mark's
    // length: at 60 degrees it doubles. At a pole the clearance leaves a cosine of about 0.001
    // instead of a division by zero.
    FixedRotationMatrix(angle / std::cos(std::abs(direction.latitude) - kPoleClearance), 0, turn);
    const FixedVector3 west = FixedMatrixTimesVector(turn, gaze);
    // Stops at the pole: a gaze closer to it than the angle gets a shorter north mark rather than
    // a latitude above 90 degrees.
    const SphericalPosition northDirection {direction.longitude,
                                            std::min(direction.latitude + angle, std::numbers::pi / 2.0), 1.0};
    const FixedVector3 north = VectorToFixed(SphericalToCartesian(northDirection));
    Point16 g;
    Point16 w;
    Point16 n;
    projection->SkyToScreenShort(kFrameEquatorOfDate, gaze, g);
    projection->SkyToScreenShort(kFrameEquatorOfDate, west, w);
    projection->SkyToScreenShort(kFrameEquatorOfDate, north, n);
    infoOptions->textStyle->ApplyScaled(skyView.GetLabelScale());
    for (const auto& [end, letter] : {std::pair {w, &westLetter}, std::pair {n, &northLetter}}) {
        gDrawContext.MoveTo(origin.h, origin.v);
        // Taking away the gaze's screen point leaves an offset: a gaze at h 400 and a west point
        // at h 376 give a line running 24 pixels left of the origin. The letter follows where the
        // line ends.
        gDrawContext.LineTo(Short(origin.h + end.h - g.h), Short(origin.v + end.v - g.v));
        gDrawContext.DrawString(letter->RawString());
    }
    gDrawContext.MoveTo(lineH, lineV);
    // The letters used the label scale, so the block's own font is put back for what is written
    // next.
    ApplyLabelFont(skyView.GetPrintScale());
}

void TOnscreenInfoLayer::DrawIndicator(const Rect16& infoRect, TSkyViewLayersInterface& skyView)
{
    // The scale is in pixels per radian, so the diameter is in radians: 0.05 at a scale of 1000
    // gives 50 pixels, a radius of 25.
    const double pixels = projection->GetScale() * infoOptions->indicatorDiameter;
    const auto diameter = static_cast<std::int32_t>(std::trunc(pixels));
    // A rectangle's diagonal is never longer than its width plus height, so a circle this large
    // lies wholly outside: for 800 by 600 the limit is 1400 and the diagonal 1000.
    if (diameter >= (infoRect.right - infoRect.left) + (infoRect.bottom - infoRect.top)) {
        return;
    }
    const std::int32_t cv = (infoRect.top + infoRect.bottom) / 2;
    const std::int32_t ch = (infoRect.left + infoRect.right) / 2;
    const std::int32_t r = diameter / 2;
    UseForeground(skyView);
    gDrawContext.FrameOval({Short(cv - r), Short(ch - r), Short(cv + r), Short(ch + r)});
    if (!infoOptions->showIndicatorDiameter) {
        return;
    }
    infoOptions->textStyle->ApplyScaled(skyView.GetLabelScale());
    // A radius of 25 gives 17.7 + 3, cut to 20, so the text starts 20 pixels right of the centre
    // and 20 above it.
    const auto k = static_cast<std::int32_t>(std::trunc(r * kDiagonal + kDiameterTextGap));
    gDrawContext.MoveTo(Short(ch + k), Short(cv - k));
    LPascalString255 text;
    FormatAngleCompact(infoOptions->indicatorDiameter, text);
    gDrawContext.DrawString(text.RawString());
    ApplyLabelFont(skyView.GetPrintScale());
}

std::int16_t TOnscreenInfoLayer::MeasureHeight(TSkyViewLayersInterface& skyView)
{
    AttachToView(skyView);
    if (!IsShown(false)) {
        return 0;
    }
    measuring_ = true;
    try {
        DrawBlock(skyView, false);
    } catch (...) {
        // Without this reset an exception would leave the layer measuring, and later draws would
        // write nothing.
        measuring_ = false;
        throw;
    }
    measuring_ = false;
    // The cursor ends above its start in the lower corners, hence the absolute value: three lines
    // of 15 going up give -45, returned as 45.
    return static_cast<std::int16_t>(std::abs(lineV - firstLineV));
}

TOnscreenInfoLayerType::TOnscreenInfoLayerType()
    : TSkyLayerType(0, TOnscreenInfoOptions::kOptionGroup, TOnscreenInfoLayer::kLayerId, TOnscreenInfoLayer::kLayerId)
{
    // Two separate objects, so changing the current set leaves the defaults alone.
    currentOptions = std::make_unique<TOnscreenInfoOptions>();
    defaultOptions = std::make_unique<TOnscreenInfoOptions>();
}

std::unique_ptr<TSkyLayer> TOnscreenInfoLayerType::CreateLayer(TSkyStateLayersInterface& state)
{
    return std::make_unique<TOnscreenInfoLayer>(state, *this);
}
