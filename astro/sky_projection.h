#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "astro/core/fixed_vector.h"
#include "astro/gaze.h"
#include "astro/rect_geometry.h"
#include "astro/core/vector3.h"
#include "framework/core/listener.h"

class TOnscreenInfoLayerInterface;
class TReferenceFrames;

// The size of a sky view in pixels.
struct SkyViewSize {
    std::int32_t height = 0;
    std::int32_t width = 0;

    friend bool operator==(const SkyViewSize&, const SkyViewSize&) = default;
};

// The largest scale a view may have, in pixels per radian.
inline constexpr double kMaximumSkyScale = 71582788.0;

// How a sky view carries sky vectors onto the screen and back. It keeps the
// gaze, the scale (pixels per radian near the projection centre), the view
// size, the projection centre and a view matrix cached for one frame code.
// The projection itself (camera space to pixels) belongs to the concrete
// kinds.
//
// Screen points are (vertical, horizontal) pairs: 16-bit for
// SkyToScreenShort, 32-bit for SkyToScreenLong and in 1/256 pixel for
// SkyToScreenTested.
//
// It listens to the sky's reference frames and keeps the gaze on the same
// equatorial J2000.0 direction when the orientation changes; its gaze side
// then tells its own listeners kMsgOrientationChanged.
class TSkyProjection : public LListener, public TGaze {
public:
    // frames must not be null (the 'asrt' error otherwise); it must outlive
    // the projection.
    TSkyProjection(SkyViewSize size, double altitude, double azimuth, double scale, TReferenceFrames* frames,
                   double minimumScaleFactor);
    ~TSkyProjection() override = default;

    void ListenToMessage(std::int32_t message, void* param) override;

    // The camera axis: the gaze azimuth less half a pixel, and the altitude
    // of CentreAltitude.
    void GetCentreAltAz(double& altitude, double& azimuth) override;

    // The Flip command that makes this kind.
    virtual std::int32_t GetProjectionCommand() const = 0;
    virtual bool IsFlippedHorizontally() const { return false; }
    virtual bool IsFlippedVertically() const { return false; }

    // The gaze in the frame of the code, and set from a vector of that frame.
    virtual void GetGazeVector(std::int16_t code, FixedVector3& vector);
    virtual void SetGazeVector(std::int16_t code, const FixedVector3& vector, bool redraw);
    // Latitudes are clamped to [-pi/2, pi/2]. In the orientation's own frame
    // the stored direction changes directly; in another frame through the
    // gaze vector of that frame.
    virtual void SetGazeLatitude(std::int16_t code, double latitude, bool redraw);
    virtual void SetGazeLongitude(std::int16_t code, double longitude, bool redraw);
    virtual void SetGazeDirection(std::int16_t code, const SphericalPosition& direction, bool redraw);

    // The radius of the field circle in pixels.
    virtual double GetFieldRadius() const = 0;
    virtual bool IsLocalView();
    // Repairs the orientation, decides whether the projection centre is the
    // middle of the view and places it again.
    virtual void Refresh();

    // Projection of camera vectors; each answers whether the vector lies in
    // front of the viewer.
    virtual bool IsInField(std::int32_t h, std::int32_t v) const = 0;
    virtual bool SkyToScreenShortRaw(const FixedVector3& camera, Point16& point) const = 0;
    virtual bool SkyToScreenLongRaw(const FixedVector3& camera, LongPoint& point) const = 0;
    virtual bool SkyToScreenSubpixelRaw(const FixedVector3& camera, LongPoint& point) const = 0;
    // The camera vector of a screen point, in front of the viewer; the tested
    // form answers false, leaving the vector alone, outside the field circle.
    virtual void ScreenToSkyRaw(Point16 point, FixedVector3& camera) const = 0;
    virtual bool ScreenToSkyTestedRaw(Point16 point, FixedVector3& camera) const = 0;

    // Stores the size and places the projection centre.
    void SetViewSize(SkyViewSize size, double altitude);
    SkyViewSize GetViewSize() const { return size_; }
    // The row of the projection centre: the middle when centred, otherwise
    // from three quarters of the height (level gaze) up to the middle
    // (zenith or nadir), moving to the middle as the view zooms out below
    // the default scale.
    std::int32_t CentreRow(std::int32_t height, double altitude) const;
    // The altitude of the camera axis for a gaze altitude.
    double CentreAltitude(std::int32_t height, double altitude) const;

    // The scale at which the larger view dimension spans the application's
    // widest field of view.
    double GetDefaultScale() const;
    // The minimum-scale factor times the larger dimension with the full-sky
    // zoom preference, else the default scale.
    double GetMinimumScale() const;
    // -1.0 means the default scale; other values are limited to
    // [GetMinimumScale(), kMaximumSkyScale], a value that is not a number
    // giving the minimum.
    void SetScale(double scale);
    // Keeps 1 / reference for the magnitude index asked with the reference.
    void SetScaleWithReference(double scale, double referenceScale);
    // The reference as radians per pixel, 0 while none was given.
    double GetReferenceRadiansPerPixel() const { return referenceRadiansPerPixel_; }
    void SetReferenceRadiansPerPixel(double radiansPerPixel) { referenceRadiansPerPixel_ = radiansPerPixel; }
    double GetScale() const { return scale_; }
    std::int32_t GetIntegerScale() const { return integerScale_; }
    double GetRadiansPerPixel() const { return radiansPerPixel_; }
    Fract31 GetFixedRadiansPerPixel() const { return fixedRadiansPerPixel_; }
    bool IsCentred() const { return centred_; }
    // (vertical, horizontal) of the camera axis on the screen.
    LongPoint GetProjectionCentre() const { return centre_; }
    TReferenceFrames* GetFrames() const { return frames_; }

    // The gaze as azimuth (longitude) and altitude of the local frame.
    SphericalPosition GetGazeAltAz();

    // The gaze matrix times the frame matrix of the code, made again when
    // another code is asked for or the gaze matrix is stale.
    void GetViewMatrix(std::int16_t code, FixedMatrix3& matrix);
    std::int16_t GetViewFrameCode() const { return viewFrameCode_; }
    FixedVector3 FrameToViewVector(std::int16_t code, const FixedVector3& vector);
    FixedVector3 ViewToFrameVector(std::int16_t code, const FixedVector3& vector);

    // Inline, as every star and grid node of a drawing comes through them.
    bool SkyToScreenShort(std::int16_t code, const FixedVector3& vector, Point16& point)
    {
        return SkyToScreenShortRaw(CameraVector(CurrentViewMatrix(code), vector), point);
    }
    bool SkyToScreenLong(std::int16_t code, const FixedVector3& vector, LongPoint& point)
    {
        return SkyToScreenLongRaw(CameraVector(CurrentViewMatrix(code), vector), point);
    }
    bool SkyToScreenTested(std::int16_t code, const FixedVector3& vector, LongPoint& point)
    {
        return SkyToScreenSubpixelRaw(CameraVector(CurrentViewMatrix(code), vector), point);
    }
    // Whole runs of vectors of one frame at once, through its view matrix
    // (as GetViewMatrix gives it): each point as SkyToScreenShort, or
    // SkyToScreenTested, gives it, with whether the vector lies in front of
    // the viewer. They read nothing that a drawing changes, so several
    // threads may project runs of the same drawing together.
    virtual void SkyToScreenShortRun(const FixedMatrix3& view, std::span<const FixedVector3> vectors,
                                     Point16* points, std::uint8_t* inFront) const;
    virtual void SkyToScreenTestedRun(const FixedMatrix3& view, std::span<const FixedVector3> vectors,
                                      LongPoint* points, std::uint8_t* inFront) const;
    // Each point as SkyToScreenLong gives it.
    virtual void SkyToScreenLongRun(const FixedMatrix3& view, std::span<const FixedVector3> vectors,
                                    LongPoint* points, std::uint8_t* inFront) const;
    // False, leaving the vector alone, outside the field circle.
    bool ScreenToSky(Point16 point, std::int16_t code, FixedVector3& vector);
    void ScreenToSkyAnyway(Point16 point, std::int16_t code, FixedVector3& vector);
    // Through the gaze matrix alone: vectors of the orientation frame.
    bool ScreenToOrientationVector(Point16 point, FixedVector3& vector);
    bool OrientationVectorToScreen(const FixedVector3& vector, LongPoint& point);

    // The sky pen's current point becomes the projected point; a point behind
    // the viewer is first snapped to a corner. Answers whether it was in front.
    bool MoveToSky(std::int16_t code, const FixedVector3& vector);
    // A clamped line of the sky pen to the projected point, snapped first when
    // it lies behind the viewer. Answers whether it was in front.
    bool LineToSky(std::int16_t code, const FixedVector3& vector);

    // A point inside the field circle is reflected to the same distance
    // outside it; the centre itself goes up and to the left. Points on or
    // outside the circle stay.
    void MirrorOutsideField(LongPoint& point) const;
    // Moves the point along its offset from the projection centre onto the
    // field circle, inside or out; the centre itself stays.
    void ScaleOffsetToFieldRadius(LongPoint& point) const;

    // The faintest-star index of the scale (or of the reference scale; the
    // scale itself while no reference was given).
    std::int16_t GetMagnitudeLimitIndex(bool useReference);

    // One line "Gaze: Alt: ... Az: ..." in the user's angle styles; the
    // azimuth shown runs the other way from the local frame's longitude.
    void DescribeGaze(TOnscreenInfoLayerInterface& layer);

protected:
    // The view matrix times a sky vector, as FixedMatrixTimesVector gives it
    // (1.31 products, saturating sums).
    static Fract31 CameraProduct(Fract31 a, Fract31 b)
    {
        return static_cast<Fract31>((static_cast<std::int64_t>(a) * b) >> 31);
    }
    static Fract31 CameraRow(const Fract31 (&row)[3], const FixedVector3& v)
    {
        const std::int64_t sum = static_cast<std::int64_t>(CameraProduct(row[0], v.x)) + CameraProduct(row[1], v.y) +
                                 CameraProduct(row[2], v.z);
        return static_cast<Fract31>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
    }
    static FixedVector3 CameraVector(const FixedMatrix3& view, const FixedVector3& v)
    {
        return {CameraRow(view.m[0], v), CameraRow(view.m[1], v), CameraRow(view.m[2], v)};
    }

    // Always set: both kinds may show the local frame.
    bool localCapable_ = true;

private:
    // Replaces the stored direction of the orientation frame and places the
    // centre again.
    void SetDirectionInOrientationFrame(const SphericalPosition& direction, bool redraw);
    // Changes the gaze through its spherical position in the frame of the
    // code.
    template <typename Change>
    void ChangeGazeInFrame(std::int16_t code, bool redraw, Change change);
    // The view matrix of the code, made again when needed.
    const FixedMatrix3& CurrentViewMatrix(std::int16_t code)
    {
        if (code != viewFrameCode_ || IsMatrixStale()) {
            RebuildViewMatrix(code);
        }
        return viewMatrix_;
    }
    void RebuildViewMatrix(std::int16_t code);
    bool magnitudeStale_ = true;
    std::int16_t magnitudeIndex_ = 0;
    std::int32_t integerScale_ = 0;
    double scale_ = 0.0;
    double radiansPerPixel_ = 0.0;
    double referenceRadiansPerPixel_ = 0.0;
    Fract31 fixedRadiansPerPixel_ = 0;
    double minimumScaleFactor_;
    bool centred_ = false;
    FixedVector3 savedGaze_;
    LongPoint centre_;   // v = row, h = column
    SkyViewSize size_;
    TReferenceFrames* frames_;
    FixedMatrix3 viewMatrix_;
    std::int16_t viewFrameCode_ = 0;
};
