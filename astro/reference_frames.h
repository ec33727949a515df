#pragma once

#include <cstdint>

#include "astro/core/fixed_vector.h"
#include "astro/core/vector3.h"
#include "framework/core/broadcaster.h"
#include "framework/core/listener.h"

class TSkyStateInterface;

// The orientation of one sky: for each frame a 1.31 matrix that turns its
// vectors into the orientation frame chosen in the Orientation menu, so a
// layer brings its vectors into one frame with one integer multiply. The
// matrices are rebuilt lazily after a change of time, location or
// orientation.
class TReferenceFrames : public LListener, public LBroadcaster {
public:
    // Galactic vectors into equatorial J2000.0 vectors.
    static const FixedMatrix3 kGalacticToJ2000;
    static const FixedMatrix3 kIdentity;

    // The application's default orientation; listens to the owner when
    // there is one. Stale from the start.
    explicit TReferenceFrames(TSkyStateInterface* owner);
    ~TReferenceFrames() override;

    // The orientation commands set the orientation; a change of location or
    // time marks the matrices stale.
    void ListenToMessage(std::int32_t message, void* param) override;

    // Broadcasts kMsgOrientationChanging, stores the command, marks the
    // matrices stale and broadcasts kMsgOrientationChanged; nothing for the
    // current orientation.
    void SetOrientation(std::int32_t command);
    std::int32_t GetOrientation() const { return orientation_; }
    // Counts the change and broadcasts kMsgFramesChanged.
    void MarkStale();
    bool IsStale() const { return stale_; }
    std::uint32_t GetChangeCount() const { return changeCount_; }

    // An orientation other than 4805 to 4808 is reset to 4805 by these.
    bool IsLocalOrientation();
    std::int16_t GetFrameCode();

    // Codes 1 to 5 copy the frame's matrix, 6 the identity; any other code
    // leaves the output untouched.
    void GetFrameMatrix(std::int16_t code, FixedMatrix3& matrix);
    // From the orientation frame into the frame of the code.
    void TransformToFrame(std::int16_t code, const FixedVector3& in, FixedVector3& out);
    // From the frame of the code into the orientation frame.
    void TransformFromFrame(std::int16_t code, const FixedVector3& in, FixedVector3& out);
    void ConvertBetweenFrames(std::int16_t fromCode, std::int16_t toCode, const FixedVector3& in, FixedVector3& out);
    // Equatorial J2000.0 to equatorial of date and back, through the
    // orientation frame.
    void J2000ToDate(FixedVector3& v);
    void DateToJ2000(FixedVector3& v);
    // Through the clock's double ecliptic matrix; without an owner the
    // vector is left as it is.
    void EclipticToEquatorial(Vector3& v);
    void EquatorialToEcliptic(Vector3& v);

    TSkyStateInterface* GetOwner() const { return owner_; }

private:
    void RebuildIfStale();
    void Rebuild();
    void ResetUnknownOrientation();
    const FixedMatrix3* MatrixForCode(std::int16_t code) const;

    FixedMatrix3 ecliptic_;   // M3
    FixedMatrix3 galactic_;   // M2
    FixedMatrix3 j2000_;      // M4
    FixedMatrix3 date_;       // M5
    FixedMatrix3 local_;      // M1
    std::int32_t orientation_;
    bool stale_ = false;
    std::uint32_t changeCount_ = 0;
    TSkyStateInterface* owner_;
};
