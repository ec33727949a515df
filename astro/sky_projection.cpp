/*
 * Maps between sky directions and screen points for one view, given its gaze, scale and size. A
 * sky vector goes through the view matrix, the frame's rotation followed by the gaze's, into
 * camera space and from there to the screen; the way back uses the transposed matrix. That matrix
 * is kept for one frame code, and changes of gaze, size or orientation set the code to 0 to drop
 * it. Gaze and scale also move the centre row, so their setters run SetViewSize after storing the
 * new values.
 */
#include "astro/sky_projection.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "astro/frame_codes.h"
#include "astro/ports/sky_application.h"
#include "astro/angle_format.h"
#include "astro/core/angle_utilities.h"
#include "astro/reference_frames.h"
#include "astro/sky_messages.h"
#include "astro/core/truncation.h"
#include "framework/core/pascal_string.h"
#include "astro/ports/clipped_pen.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "astro/ports/onscreen_info_layer.h"

namespace {

constexpr std::int16_t kGazeTexts = 10035;
constexpr std::int16_t kGazeAltitudeText = 6;
constexpr std::int16_t kGazeAzimuthText = 8;

// 1 / (2 pi): the centre row climbs from three quarters of the height for a
// level gaze to the middle at the zenith or nadir.
constexpr double kCentreRowPerRadian = 0.15915494309189535;
// 1 / (4 pi): a solid angle as a fraction of the whole sphere.
constexpr double kSphereFraction = 0.07957747154594767;

double WidestFieldOfView()
{
    return SkyApplication() != nullptr ? SkyApplication()->widestFieldOfView : kDefaultWidestFieldOfView;
}

bool FullSkyZoom()
{
    return SkyApplication() != nullptr && SkyApplication()->fullSkyZoom;
}

TReferenceFrames* RequireFrames(TReferenceFrames* frames)
{
    platform::ThrowIfNull(frames, platform::kCodeAssertion);
    return frames;
}

} // namespace

TSkyProjection::TSkyProjection(SkyViewSize size, double altitude, double azimuth, double scale,
                               TReferenceFrames* frames, double minimumScaleFactor)
    : TGaze(altitude, azimuth), minimumScaleFactor_(minimumScaleFactor), frames_(RequireFrames(frames))
{
    // SetScale comes after SetViewSize because the default and minimum scales depend on the view's
    // size. Listening starts last, so no frame message reaches a projection that is still being
    // set up.
    Refresh();
    SetViewSize(size, altitude);
    SetScale(scale);
    frames_->AddListener(this);
    viewFrameCode_ = 0;
}

void TSkyProjection::ListenToMessage(std::int32_t message, void* /*param*/)
{
    switch (message) {
    case kMsgFramesChanged:
        viewFrameCode_ = 0;
        break;
    case kMsgOrientationChanging:
        // The vector is relative to the orientation about to change. Saved in the J2000 equator
        // frame, it still names the same place in the sky afterwards.
        frames_->TransformToFrame(kFrameEquatorJ2000, vector_, savedGaze_);
        break;
    case kMsgOrientationChanged: {
        FixedVector3 gaze = vector_;
        frames_->TransformFromFrame(kFrameEquatorJ2000, savedGaze_, gaze);
        SetVector(gaze, true);
        // The new orientation may be local where the old one was not, or the reverse, which
        // decides whether the centre row is fixed at the middle.
        Refresh();
        viewFrameCode_ = 0;
        BroadcastMessage(kMsgOrientationChanged, nullptr);
        break;
    }
    default:
        break;
    }
}

void TSkyProjection::GetCentreAltAz(double& altitude, double& azimuth)
{
    altitude = CentreAltitude(size_.height, GetAltitude());
    azimuth = GetAzimuth() - 0.5 * radiansPerPixel_;
}

void TSkyProjection::GetGazeVector(std::int16_t code, FixedVector3& vector)
{
    frames_->TransformToFrame(code, vector_, vector);
}

void TSkyProjection::SetGazeVector(std::int16_t code, const FixedVector3& vector, bool redraw)
{
    // An unknown code leaves the transformed vector alone: the gaze stays.
    FixedVector3 gaze = vector_;
    frames_->TransformFromFrame(code, vector, gaze);
    SetVector(gaze, redraw);
    // The centre row depends on the altitude, so it is worked out again once the new gaze is in
    // place.
    SetViewSize(size_, GetAltitude());
    viewFrameCode_ = 0;
}

template <typename Change>
void TSkyProjection::ChangeGazeInFrame(std::int16_t code, bool redraw, Change change)
{
    // In the orientation's own frame the stored angles are edited directly, without a trip through
    // the fixed-point vector. This also keeps the longitude at the zenith, where a vector no
    // longer holds one.
    if (code == frames_->GetFrameCode()) {
        SphericalPosition direction = direction_;
        change(direction);
        // The vector made from this direction must have unit length to serve as a fixed-point
        // direction.
        direction.distance = 1.0;
        SetDirectionInOrientationFrame(direction, redraw);
        return;
    }
    FixedVector3 gaze;
    GetGazeVector(code, gaze);
    SphericalPosition position = CartesianToSpherical(FixedToVector(gaze));
    change(position);
    SetGazeVector(code, VectorToFixed(SphericalToCartesian(position)), redraw);
}

void TSkyProjection::SetGazeLatitude(std::int16_t code, double latitude, bool redraw)
{
    const double clamped = ClampAltitude(latitude);
    ChangeGazeInFrame(code, redraw, [clamped](SphericalPosition& position) { position.latitude = clamped; });
}

void TSkyProjection::SetGazeLongitude(std::int16_t code, double longitude, bool redraw)
{
    ChangeGazeInFrame(code, redraw, [longitude](SphericalPosition& position) { position.longitude = longitude; });
}

void TSkyProjection::SetGazeDirection(std::int16_t code, const SphericalPosition& direction, bool redraw)
{
    const double latitude = ClampAltitude(direction.latitude);
    const double longitude = direction.longitude;
    ChangeGazeInFrame(code, redraw, [latitude, longitude](SphericalPosition& position) {
        position.latitude = latitude;
        position.longitude = longitude;
    });
}

void TSkyProjection::SetDirectionInOrientationFrame(const SphericalPosition& direction, bool redraw)
{
    direction_ = direction;
    vector_ = VectorToFixed(SphericalToCartesian(direction_));
    GazeChanged(redraw);
    SetViewSize(size_, GetAltitude());
    viewFrameCode_ = 0;
}

bool TSkyProjection::IsLocalView()
{
    return localCapable_ && frames_->IsLocalOrientation();
}

void TSkyProjection::Refresh()
{
    frames_->IsLocalOrientation();
    // Only a local view that is not flipped vertically lets the centre row move with the altitude;
    // in other views it stays at half the height.
    centred_ = !(IsLocalView() && !IsFlippedVertically());
    SetViewSize(size_, GetAltitude());
}

void TSkyProjection::SetViewSize(SkyViewSize size, double altitude)
{
    size_ = size;
    centre_.h = size.width / 2;
    centre_.v = CentreRow(size.height, altitude);
    viewFrameCode_ = 0;
}

std::int32_t TSkyProjection::CentreRow(std::int32_t height, double altitude) const
{
    if (centred_) {
        return height / 2;
    }
    // A level gaze in a view 400 rows high puts the centre at row 300; at the zenith it is about
    // row 200.
    double fraction = 0.75 - std::fabs(altitude) * kCentreRowPerRadian;
    const double defaultScale = GetDefaultScale();
    if (scale_ < defaultScale) {
        // Zoomed out past the default scale, the row is drawn back towards the middle. A ramp
        // value of 0.4 turns a fraction of 0.75 into 0.4 * 0.25 + 0.5 = 0.6.
        fraction = RampFraction(GetMinimumScale(), defaultScale, scale_) * (fraction - 0.5) + 0.5;
    }
    return TruncateToInt32(fraction * height);
}

double TSkyProjection::CentreAltitude(std::int32_t height, double altitude) const
{
    const double offset = static_cast<double>((height >> 1) - CentreRow(height, altitude));
    const double x = (offset - 0.5) * radiansPerPixel_;
    // The cubic term begins the arcsine series and matters only for wide fields. At 2000 pixels
    // per radian, 100 pixels give x = 0.05 and a term of about 0.00002 radians, or 0.04 of a
    // pixel.
    return altitude + (integerScale_ > 2000 ? x : x * (1.0 + x * x / 6.0));
}

double TSkyProjection::GetDefaultScale() const
{
    // Pixels per radian at which the longer side spans the widest field: 800 by 600 pixels and a
    // field of 2.0 radians give 400.
    return static_cast<double>(std::max(size_.height, size_.width)) / WidestFieldOfView();
}

double TSkyProjection::GetMinimumScale() const
{
    if (FullSkyZoom()) {
        return minimumScaleFactor_ * static_cast<double>(std::max(size_.height, size_.width));
    }
    return GetDefaultScale();
}

void TSkyProjection::SetScale(double scale)
{
    // Exactly -1.0 asks for the default scale, which skips the limits below.
    if (scale == -1.0) {
        scale = GetDefaultScale();
    } else {
        const double minimum = GetMinimumScale();
        // Written as a negation so that NaN, which fails every comparison, also becomes the
        // minimum.
        if (!(scale >= minimum)) {
            scale = minimum;
        }
        scale = std::min(scale, kMaximumSkyScale);
    }
    scale_ = scale;
    integerScale_ = TruncateToInt32(scale);
    radiansPerPixel_ = 1.0 / scale;
    // Radians per pixel in 1.31 fixed point: a scale of 1000 gives 0.001 * 2147483647, cut to
    // 2147483.
    fixedRadiansPerPixel_ = TruncateToInt32(radiansPerPixel_ * 2147483647.0);
    // Reads scale_ through CentreRow, so it must follow the assignments above.
    SetViewSize(size_, GetAltitude());
    MarkMatrixStale();
    BroadcastMessage(kMsgFieldOfViewChanged, nullptr);
    magnitudeStale_ = true;
}

void TSkyProjection::SetScaleWithReference(double scale, double referenceScale)
{
    // Stored first, because SetScale broadcasts and a listener may ask for the magnitude limit of
    // the reference scale at once.
    referenceRadiansPerPixel_ = 1.0 / referenceScale;
    SetScale(scale);
}

SphericalPosition TSkyProjection::GetGazeAltAz()
{
    if (frames_->IsLocalOrientation()) {
        return direction_;
    }
    FixedVector3 local;
    frames_->TransformToFrame(kFrameLocal, vector_, local);
    return CartesianToSpherical(FixedToVector(local));
}

void TSkyProjection::RebuildViewMatrix(std::int16_t code)
{
    FixedMatrix3 gaze;
    GetMatrix(gaze);
    // Starts as the identity, so if the call leaves the matrix unset, the vectors count as being
    // in the orientation frame already.
    FixedMatrix3 frame = TReferenceFrames::kIdentity;
    frames_->GetFrameMatrix(code, frame);
    // The right-hand matrix acts first: frame to orientation, then orientation to camera.
    viewMatrix_ = FixedMultiplyMatrices(gaze, frame);
    viewFrameCode_ = code;
}

void TSkyProjection::GetViewMatrix(std::int16_t code, FixedMatrix3& matrix)
{
    matrix = CurrentViewMatrix(code);
}

FixedVector3 TSkyProjection::FrameToViewVector(std::int16_t code, const FixedVector3& vector)
{
    return FixedMatrixTimesVector(CurrentViewMatrix(code), vector);
}

FixedVector3 TSkyProjection::ViewToFrameVector(std::int16_t code, const FixedVector3& vector)
{
    // A rotation's transpose undoes it, so one cached matrix serves both directions.
    return FixedTransposedMatrixTimesVector(CurrentViewMatrix(code), vector);
}

bool TSkyProjection::ScreenToSky(Point16 point, std::int16_t code, FixedVector3& vector)
{
    FixedVector3 camera;
    if (!ScreenToSkyTestedRaw(point, camera)) {
        // The caller's vector is left untouched when the point fails the test.
        return false;
    }
    vector = FixedTransposedMatrixTimesVector(CurrentViewMatrix(code), camera);
    return true;
}

void TSkyProjection::ScreenToSkyAnyway(Point16 point, std::int16_t code, FixedVector3& vector)
{
    FixedVector3 camera;
    ScreenToSkyRaw(point, camera);
    vector = FixedTransposedMatrixTimesVector(CurrentViewMatrix(code), camera);
}

bool TSkyProjection::ScreenToOrientationVector(Point16 point, FixedVector3& vector)
{
    FixedVector3 camera;
    if (!ScreenToSkyTestedRaw(point, camera)) {
        return false;
    }
    // The result stays in the orientation frame, so the gaze matrix alone is enough and the cached
    // view matrix is not disturbed.
    FixedMatrix3 gaze;
    GetMatrix(gaze);
    vector = FixedTransposedMatrixTimesVector(gaze, camera);
    return true;
}

bool TSkyProjection::OrientationVectorToScreen(const FixedVector3& vector, LongPoint& point)
{
    FixedMatrix3 gaze;
    GetMatrix(gaze);
    return SkyToScreenLongRaw(FixedMatrixTimesVector(gaze, vector), point);
}

bool TSkyProjection::MoveToSky(std::int16_t code, const FixedVector3& vector)
{
    LongPoint point;
    const bool visible = SkyToScreenLong(code, vector, point);
    if (SkyPen() != nullptr) {
        if (!visible) {
            // An invisible end is moved to a corner, so the pen still has a position and the next
            // LineToSky starts from there. Without a pen only the visibility is reported.
            SkyPen()->SnapToNearestCorner(point);
        }
        SkyPen()->SetCurrentPoint(point);
    }
    return visible;
}

bool TSkyProjection::LineToSky(std::int16_t code, const FixedVector3& vector)
{
    LongPoint point;
    const bool visible = SkyToScreenLong(code, vector, point);
    if (SkyPen() != nullptr) {
        if (!visible) {
            SkyPen()->SnapToNearestCorner(point);
        }
        SkyPen()->LineToClamped(point);
    }
    return visible;
}

void TSkyProjection::MirrorOutsideField(LongPoint& point) const
{
    // Converted before subtracting, so far-off 32-bit coordinates cannot overflow.
    double dv = static_cast<double>(centre_.v) - point.v;
    double dh = static_cast<double>(centre_.h) - point.h;
    // A point on the centre has no direction; the diagonal is taken, which also avoids dividing by
    // zero.
    if (dv == 0.0 && dh == 0.0) {
        dv = 1.0;
        dh = 1.0;
    }
    const double length = std::sqrt(dv * dv + dh * dh);
    // Reflects the distance in the field circle, keeping the direction, and never moves a point
    // inwards. With a radius of 100, a point 60 from the centre goes to 140, while one at 150
    // stays there.
    const double target = std::max(2.0 * GetFieldRadius() - length, length);
    const double mirroredV = std::trunc(dv * target / length);
    const double mirroredH = std::trunc(dh * target / length);
    point.v = TruncateToInt32(centre_.v - mirroredV);
    point.h = TruncateToInt32(centre_.h - mirroredH);
}

void TSkyProjection::ScaleOffsetToFieldRadius(LongPoint& point) const
{
    const double dv = static_cast<double>(point.v) - centre_.v;
    const double dh = static_cast<double>(point.h) - centre_.h;
    const double length = std::sqrt(dv * dv + dh * dh);
    if (length == 0.0) {
        return;
    }
    // Puts the point on the field circle in the same direction: with radius 100, an offset of (30,
    // 40) has length 50 and becomes (60, 80).
    const double factor = GetFieldRadius() / length;
    point.v = TruncateToInt32(centre_.v + std::trunc(dv * factor));
    point.h = TruncateToInt32(centre_.h + std::trunc(dh * factor));
}

std::int16_t TSkyProjection::GetMagnitudeLimitIndex(bool useReference)
{
    if (!useReference && !magnitudeStale_) {
        return magnitudeIndex_;
    }
    // Falls back to the current scale when no reference scale has been stored.
    const double k = useReference && referenceRadiansPerPixel_ > 0.0 ? referenceRadiansPerPixel_ : radiansPerPixel_;
    // The sky share of a fixed 540 by 745 pixel area, not of the real view, so resizing alone does
    // not alter the limit. The cap of half the sphere bounds the index from below, at 419.
    const double area = std::min(540.0 * 745.0 * k * k * kSphereFraction, 0.5);
    // Grows as the view zooms in: at 1000 pixels per radian the share is about 0.032 and the index
    // 682. A share ten times smaller adds 220.
    const std::int32_t index = TruncateToInt32(220.0 * std::log10(450.0 / area) - 230.0);
    const auto result = static_cast<std::int16_t>(std::clamp<std::int32_t>(index, -32768, 32767));
    // A result for the reference scale must not enter the cache, which holds the index of the
    // current scale.
    if (!useReference) {
        magnitudeIndex_ = result;
        magnitudeStale_ = false;
    }
    return result;
}

void TSkyProjection::DescribeGaze(TOnscreenInfoLayerInterface& layer)
{
    const SphericalPosition gaze = GetGazeAltAz();
    LPascalString255 line(kGazeTexts, kGazeAltitudeText);
    LPascalString255 angle;
    FormatDegreesByPreferenceB(gaze.latitude, angle);
    line.Append(angle);
    line.Append(LPascalString255(kGazeTexts, kGazeAzimuthText));
    // Longitude runs opposite to the azimuth shown, so 1.0 radian is displayed as about 5.28.
    FormatHoursOrDegreesByPreference(kTwoPi - gaze.longitude, angle);
    line.Append(angle);
    layer.DrawLine(line);
}

void TSkyProjection::SkyToScreenShortRun(const FixedMatrix3& view, std::span<const FixedVector3> vectors,
                                         Point16* points, std::uint8_t* inFront) const
{
    // Both output arrays need room for as many entries as there are vectors. The flag tells
    // whether the point at the same index can be used, and the caller supplies the view matrix, so
    // the cached one is not consulted.
    for (std::size_t i = 0; i < vectors.size(); ++i) {
        inFront[i] = SkyToScreenShortRaw(CameraVector(view, vectors[i]), points[i]) ? 1 : 0;
    }
}

void TSkyProjection::SkyToScreenLongRun(const FixedMatrix3& view, std::span<const FixedVector3> vectors,
                                        LongPoint* points, std::uint8_t* inFront) const
{
    for (std::size_t i = 0; i < vectors.size(); ++i) {
        inFront[i] = SkyToScreenLongRaw(CameraVector(view, vectors[i]), points[i]) ? 1 : 0;
    }
}

void TSkyProjection::SkyToScreenTestedRun(const FixedMatrix3& view, std::span<const FixedVector3> vectors,
                                          LongPoint* points, std::uint8_t* inFront) const
{
    for (std::size_t i = 0; i < vectors.size(); ++i) {
        // Unlike SkyToScreenLongRun, this projects through the subpixel routine, so the two runs'
        // points should not be mixed.
        inFront[i] = SkyToScreenSubpixelRaw(CameraVector(view, vectors[i]), points[i]) ? 1 : 0;
    }
}
