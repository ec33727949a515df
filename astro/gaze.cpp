/*
 * Holds a viewing direction both as a fixed-point unit vector and as angles, and makes the camera
 * matrix from it on demand. Changes pass through GazeChanged, which tells the listeners and marks
 * the matrix stale. GetMatrix rebuilds only a stale matrix and otherwise hands out the kept one.
 */
#include "astro/gaze.h"

#include <cmath>

#include "astro/core/angle_utilities.h"
#include "astro/core/fixed_scalar.h"
#include "astro/sky_messages.h"

double ClampAltitude(double altitude)
{
    // Not-a-number compares false with both limits and would pass through the line below
    // unchanged.
    if (std::isnan(altitude)) {
        return 0.0;
    }
    constexpr double kHalfPi = kPi / 2.0;
    return altitude < -kHalfPi ? -kHalfPi : (altitude > kHalfPi ? kHalfPi : altitude);
}

TGaze::TGaze(double altitude, double azimuth) : direction_(azimuth, ClampAltitude(altitude), 1.0)
{
    vector_ = VectorToFixed(SphericalToCartesian(direction_));
    GazeChanged(true);
}

void TGaze::SetVector(const FixedVector3& vector, bool redraw)
{
    vector_ = vector;
    FixedNormalizeVector(vector_);
    // On the polar axis no azimuth can be computed from the vector, so the conversion is skipped.
    if (vector_.x != 0 || vector_.y != 0) {
        direction_ = CartesianToSpherical(FixedToVector(vector_));
    } else {
        direction_.latitude = vector.z >= 1 ? kPi / 2.0 : -kPi / 2.0;
    }
    GazeChanged(redraw);
}

void TGaze::GazeChanged(bool redraw)
{
    BroadcastMessage(kMsgGazeChanged, nullptr);
    matrixStale_ = true;
    if (redraw) {
        BroadcastRedraw();
    }
}

void TGaze::BroadcastRedraw()
{
    BroadcastMessage(kMsgGazeRedraw, nullptr);
}

void TGaze::GetMatrix(FixedMatrix3& matrix)
{
    if (matrixStale_) {
        double altitude = 0.0;
        double azimuth = 0.0;
        GetCentreAltAz(altitude, azimuth);
        Fract31 sinA = 0;
        Fract31 cosA = 0;
        Fract31 sinZ = 0;
        Fract31 cosZ = 0;
        FixedSinCos(altitude, sinA, cosA);
        FixedSinCos(azimuth, sinZ, cosZ);
        // At altitude 0 and azimuth 0 the rows come out as (0, 0, -1), (0, 1, 0) and (1, 0, 0).
        matrix_.m[0][0] = MultiplyFract31(cosZ, sinA);
        matrix_.m[0][1] = MultiplyFract31(sinZ, sinA);
        matrix_.m[0][2] = -cosA;
        matrix_.m[1][0] = -sinZ;
        matrix_.m[1][1] = cosZ;
        matrix_.m[1][2] = 0;
        matrix_.m[2][0] = MultiplyFract31(cosA, cosZ);
        matrix_.m[2][1] = MultiplyFract31(cosA, sinZ);
        matrix_.m[2][2] = sinA;
        // The rounded products leave the rows slightly off unit length and right angles; this
        // restores both.
        FixedOrthonormalize(matrix_);
        matrixStale_ = false;
    }
    matrix = matrix_;
}
