/*
 * Measures the fixed-point conversions of TReferenceFrames against rotations rebuilt in double
 * precision from reference tables. For a date of the table, a small sky state supplies clock and
 * location, the frames take an orientation, and probe vectors are converted between two frames.
 * The expected vector passes through J2000.0 as the common middle frame. The angle between the two
 * results must stay within the tolerance of the coarser frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "astro/frame_codes.h"
#include "astro/reference_frames.h"
#include "astro/sky_messages.h"
#include "astro/space_location.h"
#include "astro/time_flow.h"
#include "astro/ports/sky_state.h"
#include "tests/astro/reference_geometry.h"
#include "tests/support/sky_fakes.h"

namespace {

// The J2000.0 obliquity of IAU 1980, 84381.448 arcseconds.
constexpr double kObliquity2000 = 84381.448 * kArcsecond;

// Returns a times b, so on a column vector b acts first and a second.
Matrix3 Multiply(const Matrix3& a, const Matrix3& b)
{
    Matrix3 r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
        }
    }
    return r;
}

// The frame rotation about x: rows (1, 0, 0), (0, c, s), (0, -s, c).
Matrix3 R1(double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return Matrix3(1.0, 0.0, 0.0, 0.0, c, s, 0.0, -s, c);
}

// A sky state with a location in space, as the frames see it; it keeps no
// ephemeris stamp.
class SpaceSkyState : public TSkyStateInterface {
public:
    explicit SpaceSkyState(double julianDay)
    {
        // The clock gets its date before the location is created with a pointer back to this
        // state.
        flow_.SetJulianDay(julianDay, false);
        location_ = std::make_unique<TSpaceLocation>(this);
    }
    TTimeFlow* GetTimeFlow() const override { return &flow_; }
    TViewingLocation* GetViewingLocation() const override { return location_.get(); }
    // The test builds its own TReferenceFrames on this state, so the state has none to offer.
    TReferenceFrames* GetReferenceFrames() const override { return nullptr; }
    std::uint32_t GetEphemerisStamp() const override { platform::ThrowCode(platform::kCodeNilObject); }

private:
    // Mutable because the const getter hands out a pointer through which the clock can be changed.
    // It is declared before the location and is therefore destroyed after it.
    mutable TTimeFlow flow_;
    std::unique_ptr<TSpaceLocation> location_;
};

} // namespace

TEST(FrameRotationsAccuracy, EveryPairInEveryOrientationAgainstErfa)
{
    const ReferenceTable dates("frame_dates.csv");
    const ReferenceTable galactic("galactic.csv");
    ASSERT_EQ(dates.RowCount(), 3u);
    // Row 0 leads into the galactic frame and row 1 back out of it.
    const Matrix3 icrsToGalactic = MatrixFromRow(galactic, 0);
    const Matrix3 galacticToIcrs = MatrixFromRow(galactic, 1);

    // Tolerance in arcseconds of a frame; a pair takes the larger.
    const std::map<int, double> tolerance = {{1, 0.05}, {2, 1.0}, {3, 0.01}, {4, 0.01}, {5, 0.01}};
    // The frame that kFrameOrientation stands for, indexed like the orientation commands counted
    // up from kCmdOrientLocal; the order here must follow theirs.
    const int orientationFrame[] = {kFrameLocal, kFrameEquatorOfDate, kFrameEclipticOfDate, kFrameGalactic};
    const Vector3 probes[] = {{0.6, -0.48, 0.64}, {-0.2, 0.9, 0.3}, {0.1, 0.2, -0.97}};

    for (std::size_t row = 0; row < dates.RowCount(); ++row) {
        const Matrix3 p = MatrixFromRow(dates, row);   // J2000.0 into equator of date
        const double obliquity = dates.Number(row, "obl80");
        // Each frame's rotation into J2000.0, in double precision.
        std::map<int, Matrix3> toJ2000;
        // The galactic frame gets no entry. The lookups below use operator[], which would quietly
        // insert a default matrix for a missing key, so the galactic case has to branch off before
        // them.
        toJ2000[kFrameEquatorJ2000] = Matrix3(1, 0, 0, 0, 1, 0, 0, 0, 1);
        toJ2000[kFrameEquatorOfDate] = TransposeMatrix(p);
        // Read from the right: tilt the ecliptic back to the equator of date, then undo the
        // precession with the transpose.
        toJ2000[kFrameEclipticOfDate] = Multiply(TransposeMatrix(p), R1(-obliquity));
        // Seen from space, the local frame is expected to be tilted from the equator of date by
        // the fixed J2000.0 obliquity, not by the obliquity of the row's date.
        toJ2000[kFrameLocal] = Multiply(TransposeMatrix(p), R1(-kObliquity2000));

        for (int index = 0; index < 4; ++index) {
            // A new state and new frames for each orientation keep earlier rebuilds from affecting
            // the result. The frames point at the state, so they are declared after it and
            // destroyed first.
            SpaceSkyState state(dates.Number(row, "julian_day"));
            TReferenceFrames frames(&state);
            frames.SetOrientation(kCmdOrientLocal + index);
            for (int a = 1; a <= 6; ++a) {
                for (int b = 1; b <= 6; ++b) {
                    const int frameA = a == kFrameOrientation ? orientationFrame[index] : a;
                    const int frameB = b == kFrameOrientation ? orientationFrame[index] : b;
                    // The orientation code has no tolerance of its own, hence the lookup by the
                    // replaced codes. A pair of frames 1 and 2 gets max(0.05, 1.0) = 1.0
                    // arcsecond.
                    const double allowed = std::max(tolerance.at(frameA), tolerance.at(frameB));
                    for (const Vector3& v : probes) {
                        // Galactic vectors go through ERFA's own rotations.
                        const Vector3 inJ2000 = frameA == kFrameGalactic ? MatrixTimesVector(galacticToIcrs, v)
                                                                         : MatrixTimesVector(toJ2000[frameA], v);
                        // The way out of J2000.0 uses the transpose, which is the inverse of a
                        // rotation.
                        const Vector3 expected = frameB == kFrameGalactic
                                                     ? MatrixTimesVector(icrsToGalactic, inJ2000)
                                                     : TransposedMatrixTimesVector(toJ2000[frameB], inJ2000);
                        FixedVector3 out;
                        frames.ConvertBetweenFrames(static_cast<std::int16_t>(a), static_cast<std::int16_t>(b),
                                                    VectorToFixed(v), out);
                        const double error = AngleBetween(FixedToVector(out), expected) / kArcsecond;
                        EXPECT_LE(error, allowed) << dates.Text(row, "label") << " orientation "
                                                  << kCmdOrientLocal + index << ": " << a << " -> " << b;
                    }
                }
            }
        }
    }
}
