#pragma once

#include "astro/core/fixed_vector.h"
#include "astro/core/vector3.h"
#include "framework/core/broadcaster.h"

// Where a sky view looks: a unit vector and its azimuth and altitude in the
// orientation frame, and the 1.31 matrix that turns vectors of that frame
// into camera space. Listeners hear kMsgGazeChanged on every change and
// kMsgGazeRedraw when the view must be drawn again.
class TGaze : public LBroadcaster {
public:
    // The altitude is clamped to [-pi/2, pi/2]; a value that is not a number
    // gives 0.
    TGaze(double altitude, double azimuth);
    ~TGaze() override = default;

    // The direction of the camera axis, from which the matrix is made.
    virtual void GetCentreAltAz(double& altitude, double& azimuth) = 0;

    // Stores the vector normalised. On the polar axis (x and y both 0) only
    // the altitude changes, to +pi/2 for a z of at least 1 (raw) and to
    // -pi/2 otherwise; the azimuth stays.
    void SetVector(const FixedVector3& vector, bool redraw);
    // Broadcasts kMsgGazeChanged, marks the matrix stale and, when asked,
    // broadcasts kMsgGazeRedraw.
    void GazeChanged(bool redraw);
    void BroadcastRedraw();

    FixedVector3 GetVector() const { return vector_; }
    SphericalPosition GetDirection() const { return direction_; }
    double GetAltitude() const { return direction_.latitude; }
    double GetAzimuth() const { return direction_.longitude; }

    // Rows: down the screen, towards increasing azimuth, the camera axis.
    // Made again from GetCentreAltAz when stale.
    void GetMatrix(FixedMatrix3& matrix);
    bool IsMatrixStale() const { return matrixStale_; }
    void MarkMatrixStale() { matrixStale_ = true; }

protected:
    FixedVector3 vector_;
    SphericalPosition direction_;
    bool matrixStale_ = true;
    FixedMatrix3 matrix_;
};

// The altitude limited to [-pi/2, pi/2]; a value that is not a number gives 0.
double ClampAltitude(double altitude);
