/*
 * Tests when TReferenceFrames rebuilds its matrices, which messages it sends, and whether its
 * conversions agree with the matrices of the clock and the location. A change of orientation, time
 * or location only marks the frames stale; the next query does the rebuild and announces it. Most
 * tests use the frames owned by a FakeSkyState, whose broadcasts reach them. Conversion results
 * are compared in units of the 1.31 format, because the fixed-point products truncate.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "astro/frame_codes.h"
#include "astro/reference_frames.h"
#include "astro/sky_messages.h"
#include "fixed_vector_near.h"
#include "tests/support/sky_fakes.h"

namespace {

// The orientations that the conversion tests loop over; 0 is left out because it reads as local
// and has its own test.
constexpr std::int32_t kOrientations[] = {kCmdOrientLocal, kCmdOrientEquatorial, kCmdOrientEcliptic,
                                           kCmdOrientGalactic};

// Unit vectors in general directions. The galactic matrix is orthogonal
// only to about 16 units of 1.31, so a vector lying on an axis can come out
// a few units longer than 1.0, past what 1.31 holds.
const FixedVector3 kProbes[] = {
    {0x40000000, -0x50000000, 0x3A000000},
    {-0x12345678, 0x5A827999, -0x4B000000},
    {0x6C000000, 0x2E000000, 0x2F800000},
    {-0x20000000, -0x30000000, 0x6E000000},
};

// What the 1.31 arithmetic keeps through four matrix products: each product
// truncates, and the galactic matrix is orthogonal only to about 16 units.
constexpr std::int64_t kRoundTripUnits = 32;

// A listener that asks the frames for a matrix whenever they say they were
// computed.
class QueryingListener : public LListener {
public:
    explicit QueryingListener(TReferenceFrames& frames) : frames_(frames) {}
    void ListenToMessage(std::int32_t message, void* /*param*/) override
    {
        if (message == kMsgFramesComputed) {
            ++computed;
            FixedMatrix3 matrix;
            // The query comes back into the frames from inside their own notification. If they
            // still counted as stale at this point, it would start another rebuild and another
            // message.
            frames_.GetFrameMatrix(kFrameEquatorJ2000, matrix);
        }
    }
    int computed = 0;

private:
    TReferenceFrames& frames_;
};

} // namespace

TEST(ReferenceFrames, OrientationChangeBroadcastsInOrderAndRebuildsAtTheNextQuery)
{
    FakeSkyState state(2460000.5);
    TReferenceFrames& frames = *state.GetReferenceFrames();
    EXPECT_EQ(frames.GetOrientation(), kCmdOrientLocal);
    EXPECT_EQ(frames.GetChangeCount(), 1u);
    MessageRecorder recorder;
    frames.AddListener(&recorder);

    // Setting the orientation already in force sends nothing.
    frames.SetOrientation(kCmdOrientLocal);
    EXPECT_TRUE(recorder.messages.empty());

    // The command arrives here as a message of the owner and not through SetOrientation; the
    // frames listen to the state and act on it themselves.
    state.BroadcastMessage(kCmdOrientEcliptic, nullptr);
    EXPECT_EQ(recorder.messages,
              (std::vector<std::int32_t>{kMsgOrientationChanging, kMsgFramesChanged, kMsgOrientationChanged}));
    EXPECT_EQ(frames.GetOrientation(), kCmdOrientEcliptic);
    EXPECT_TRUE(frames.IsStale());

    // Cleared so that the next comparison sees only what the queries cause.
    recorder.messages.clear();
    FixedVector3 out;
    frames.TransformToFrame(kFrameLocal, kProbes[0], out);
    // The second query finds the matrices fresh, so a single computed message is expected for
    // both.
    frames.TransformToFrame(kFrameLocal, kProbes[1], out);
    EXPECT_EQ(recorder.messages, std::vector<std::int32_t>{kMsgFramesComputed});
    EXPECT_FALSE(frames.IsStale());

    // Time and location changes of the owner make the frames stale.
    recorder.messages.clear();
    state.GetTimeFlow()->SetJulianDay(2460001.5, false);
    state.BroadcastMessage(kMsgTimeChanged, nullptr);
    state.BroadcastMessage(kMsgLocationChanged, nullptr);
    state.BroadcastMessage(kMsgGazeChanged, nullptr);
    // Three broadcasts give two messages: the gaze does not affect the frames. The location change
    // is still reported although the time change had already made them stale.
    EXPECT_EQ(recorder.messages, (std::vector<std::int32_t>{kMsgFramesChanged, kMsgFramesChanged}));
    EXPECT_TRUE(frames.IsStale());
}

TEST(ReferenceFrames, ListenerOfTheRebuildMayQueryTheFrames)
{
    FakeSkyState state;
    TReferenceFrames& frames = *state.GetReferenceFrames();
    QueryingListener listener(frames);
    frames.AddListener(&listener);
    FixedMatrix3 matrix;
    frames.GetFrameMatrix(kFrameEclipticOfDate, matrix);
    // A count of 1 shows that the nested query was answered from the finished matrices.
    EXPECT_EQ(listener.computed, 1);
}

TEST(ReferenceFrames, UnknownOrientationReadsAsLocal)
{
    FakeSkyState state;
    TReferenceFrames& frames = *state.GetReferenceFrames();
    frames.SetOrientation(kCmdOrientGalactic);
    // The unknown value is stored as given, and GetOrientation returns it until something has to
    // interpret it.
    frames.SetOrientation(0);
    EXPECT_EQ(frames.GetOrientation(), 0);
    // Asking for the frame code also resets the stored orientation, as the next check shows.
    EXPECT_EQ(frames.GetFrameCode(), kFrameLocal);
    EXPECT_EQ(frames.GetOrientation(), kCmdOrientLocal);

    frames.SetOrientation(0);
    EXPECT_TRUE(frames.IsLocalOrientation());
    // Set to 0 once more so that the rebuild below, and not one of the calls above, has to do the
    // reset.
    frames.SetOrientation(0);
    FixedMatrix3 local;
    frames.GetFrameMatrix(kFrameLocal, local);   // the rebuild resets it as well
    // In local orientation the local frame is the reference itself, so its matrix is exactly the
    // identity constant.
    EXPECT_EQ(local, TReferenceFrames::kIdentity);
    EXPECT_EQ(frames.GetOrientation(), kCmdOrientLocal);

    const struct {
        std::int32_t orientation;
        std::int16_t code;
    } codes[] = {{kCmdOrientLocal, 1}, {kCmdOrientEquatorial, 5}, {kCmdOrientEcliptic, 3}, {kCmdOrientGalactic, 2}};
    // The expected codes are written as numbers, which pins the values of the frame constants as
    // well as the mapping.
    for (const auto& c : codes) {
        frames.SetOrientation(c.orientation);
        EXPECT_EQ(frames.GetFrameCode(), c.code);
        EXPECT_EQ(frames.IsLocalOrientation(), c.orientation == kCmdOrientLocal);
    }
}

TEST(ReferenceFrames, UnknownFrameCodeLeavesTheOutputUntouched)
{
    FakeSkyState state;
    TReferenceFrames& frames = *state.GetReferenceFrames();
    const FixedVector3 marker{11, 22, 33};
    // Valid codes run from 1 to 6, so these are the neighbours on both sides and a negative one.
    for (std::int16_t code : {0, 7, -1}) {
        FixedVector3 out = marker;
        frames.TransformToFrame(code, kProbes[2], out);
        EXPECT_EQ(out, marker);
        frames.TransformFromFrame(code, kProbes[2], out);
        EXPECT_EQ(out, marker);
        FixedMatrix3 matrix;
        // A value planted in the matrix, to show that the call writes nothing for an unknown code.
        matrix.m[1][1] = 5;
        frames.GetFrameMatrix(code, matrix);
        EXPECT_EQ(matrix.m[1][1], 5);
    }
    FixedVector3 out;
    frames.TransformToFrame(kFrameOrientation, kProbes[2], out);
    // The comparison is exact: converting to the orientation's own frame must copy the vector. A
    // product with the fixed-point identity could lose a unit, since its diagonal is 0x7FFFFFFF
    // and not a full 1.0.
    EXPECT_EQ(out, kProbes[2]);
}

TEST(ReferenceFrames, ConversionsRoundTripInEveryOrientation)
{
    FakeSkyState state(2488070.0);
    TReferenceFrames& frames = *state.GetReferenceFrames();
    for (std::int32_t orientation : kOrientations) {
        frames.SetOrientation(orientation);
        // Includes a equal to b and code 6, the orientation's own frame: 36 ordered pairs for an
        // orientation.
        for (std::int16_t a = 1; a <= 6; ++a) {
            for (std::int16_t b = 1; b <= 6; ++b) {
                for (const FixedVector3& v : kProbes) {
                    FixedVector3 there;
                    FixedVector3 back;
                    frames.ConvertBetweenFrames(a, b, v, there);
                    frames.ConvertBetweenFrames(b, a, there, back);
                    EXPECT_TRUE(Near(back, v, kRoundTripUnits)) << orientation << ": " << a << " <-> " << b;
                }
            }
        }
    }
}

TEST(ReferenceFrames, EveryOrientationComposesTheSameFrames)
{
    // Whatever the orientation, galactic goes to J2000 by G, J2000 to date
    // by P, ecliptic to date by E and date to local by L, the local frame
    // included from the first rebuild on.
    FakeSkyState state(2415020.0);
    FixedMatrix3 precession;
    FixedMatrix3 ecliptic;
    // With false the matrix leads from J2000.0 to the equator of date, the direction in which it
    // is applied below.
    state.GetTimeFlow()->GetPrecessionFixed(precession, false);
    state.GetTimeFlow()->GetEclipticFixed(ecliptic);
    FixedMatrix3 location;
    state.GetViewingLocation()->GetLocalFrame(location);
    for (std::int32_t orientation : kOrientations) {
        // These frames are separate from the ones the state owns and start without matrices from
        // another orientation, so the first conversion depends on a rebuild made for this one.
        TReferenceFrames frames(&state);
        frames.SetOrientation(orientation);
        for (const FixedVector3& v : kProbes) {
            FixedVector3 out;
            frames.ConvertBetweenFrames(kFrameGalactic, kFrameEquatorJ2000, v, out);
            EXPECT_TRUE(Near(out, FixedMatrixTimesVector(TReferenceFrames::kGalacticToJ2000, v), kRoundTripUnits)) << orientation;
            frames.ConvertBetweenFrames(kFrameEquatorJ2000, kFrameEquatorOfDate, v, out);
            EXPECT_TRUE(Near(out, FixedMatrixTimesVector(precession, v), kRoundTripUnits)) << orientation;
            frames.ConvertBetweenFrames(kFrameEclipticOfDate, kFrameEquatorOfDate, v, out);
            EXPECT_TRUE(Near(out, FixedMatrixTimesVector(ecliptic, v), kRoundTripUnits)) << orientation;
            frames.ConvertBetweenFrames(kFrameEquatorOfDate, kFrameLocal, v, out);
            EXPECT_TRUE(Near(out, FixedMatrixTimesVector(location, v), kRoundTripUnits)) << orientation;
            // J2000ToDate and DateToJ2000 work in place, so they get a copy. The second call takes
            // the output of the first and must lead back to v.
            FixedVector3 dated = v;
            frames.J2000ToDate(dated);
            EXPECT_TRUE(Near(dated, FixedMatrixTimesVector(precession, v), kRoundTripUnits)) << orientation;
            frames.DateToJ2000(dated);
            EXPECT_TRUE(Near(dated, v, kRoundTripUnits)) << orientation;
        }
    }
    TReferenceFrames equatorial(&state);
    equatorial.SetOrientation(kCmdOrientEquatorial);
    FixedVector3 out;
    equatorial.TransformFromFrame(kFrameEquatorOfDate, kProbes[3], out);
    EXPECT_TRUE(Near(out, kProbes[3], 1));   // the identity's 0x7FFFFFFF truncates one unit
    equatorial.TransformFromFrame(kFrameEquatorJ2000, kProbes[3], out);
    // Only the precession matrix lies between these two frames in equatorial orientation, so the
    // bound is 4 units and not the 32 of a round trip.
    EXPECT_TRUE(Near(out, FixedMatrixTimesVector(precession, kProbes[3]), 4));
}

TEST(ReferenceFrames, EclipticConversionsUseTheClocksDoubleMatrix)
{
    FakeSkyState state;
    TReferenceFrames& frames = *state.GetReferenceFrames();
    // The y axis of the ecliptic turns into (0, cos e, sin e) for the obliquity e, so both terms
    // can be read off directly.
    Vector3 v(0.0, 1.0, 0.0);
    frames.EclipticToEquatorial(v);
    const double obliquity = state.GetTimeFlow()->GetObliquity();
    EXPECT_DOUBLE_EQ(v.y, std::cos(obliquity));
    EXPECT_DOUBLE_EQ(v.z, std::sin(obliquity));
    frames.EquatorialToEcliptic(v);
    // A bound of 1e-15 is far finer than one 1.31 unit, about 4.7e-10, so a detour through fixed
    // point would fail here.
    EXPECT_NEAR(v.y, 1.0, 1e-15);
    EXPECT_NEAR(v.z, 0.0, 1e-15);

    // Without an owner there is no clock to take the matrix from, and the vector stays as it was.
    TReferenceFrames orphan(nullptr);
    Vector3 kept(1.0, 2.0, 3.0);
    orphan.EclipticToEquatorial(kept);
    EXPECT_EQ(kept, Vector3(1.0, 2.0, 3.0));
}
