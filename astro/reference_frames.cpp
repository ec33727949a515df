/*
 * Keeps the rotations that carry vectors from the local, equatorial, ecliptic and galactic frames
 * into the currently chosen orientation frame. Changes of time, location or orientation only mark
 * the matrices stale and tell the listeners; the next query that needs them rebuilds the whole set
 * from the owner's clock and viewing location. A matrix takes a vector from its frame into the
 * orientation frame and its transpose takes it back, so two frames are converted by way of the
 * orientation frame. The two functions on Vector3 instead use the clock's own ecliptic matrix.
 */
#include "astro/reference_frames.h"

#include "astro/frame_codes.h"
#include "astro/ports/sky_application.h"
#include "astro/sky_messages.h"
#include "astro/time_flow.h"
#include "astro/viewing_location.h"
#include "astro/ports/sky_state.h"

const FixedMatrix3 TReferenceFrames::kGalacticToJ2000{
    {{static_cast<Fract31>(0xF8F9D68B), 0x3F3F0345, static_cast<Fract31>(0x90F055EC)},
     {static_cast<Fract31>(0x90333649), static_cast<Fract31>(0xC70FD539), static_cast<Fract31>(0xE6A56A8E)},
     {static_cast<Fract31>(0xC211B24D), 0x5F9D18D0, 0x3A5DB4EF}}};

const FixedMatrix3 TReferenceFrames::kIdentity{{{kFract31One, 0, 0}, {0, kFract31One, 0}, {0, 0, kFract31One}}};

TReferenceFrames::TReferenceFrames(TSkyStateInterface* owner)
    : orientation_(SkyApplication() != nullptr ? SkyApplication()->defaultOrientation : kDefaultOrientation),
      owner_(owner)
{
    // Nothing is computed yet, so the first query has to find the set stale and build it.
    MarkStale();
    if (owner_ != nullptr) {
        owner_->AddListener(this);
    }
}

TReferenceFrames::~TReferenceFrames() = default;

void TReferenceFrames::ListenToMessage(std::int32_t message, void* /*param*/)
{
    // The orientation commands double as the stored orientation values, so the message number is
    // passed on as it is.
    switch (message) {
    case kCmdOrientLocal:
    case kCmdOrientEquatorial:
    case kCmdOrientEcliptic:
    case kCmdOrientGalactic:
        SetOrientation(message);
        break;
    case kMsgLocationChanged:
    case kMsgTimeChanged:
        MarkStale();
        break;
    default:
        break;
    }
}

void TReferenceFrames::SetOrientation(std::int32_t command)
{
    // Choosing the current orientation again sends no messages and leaves the matrices valid.
    if (command == orientation_) {
        return;
    }
    // Sent while the old orientation is still in force, so listeners can still convert with the
    // old frames. They then get kMsgFramesChanged from MarkStale, and last kMsgOrientationChanged,
    // both with the new orientation already set.
    BroadcastMessage(kMsgOrientationChanging, nullptr);
    orientation_ = command;
    MarkStale();
    BroadcastMessage(kMsgOrientationChanged, nullptr);
}

void TReferenceFrames::MarkStale()
{
    // Counts every call, even when the set is stale already. Both members are updated before the
    // broadcast, so a listener that queries a frame at once triggers a rebuild and gets no old
    // matrix.
    ++changeCount_;
    stale_ = true;
    BroadcastMessage(kMsgFramesChanged, nullptr);
}

void TReferenceFrames::ResetUnknownOrientation()
{
    // SetOrientation stores any number, so it is checked here on use. The range test relies on the
    // equatorial and ecliptic commands lying between the local and the galactic one. No message or
    // stale mark is needed, because Rebuild makes the same correction before it picks a case.
    if (orientation_ < kCmdOrientLocal || orientation_ > kCmdOrientGalactic) {
        orientation_ = kCmdOrientLocal;
    }
}

bool TReferenceFrames::IsLocalOrientation()
{
    ResetUnknownOrientation();
    return orientation_ == kCmdOrientLocal;
}

std::int16_t TReferenceFrames::GetFrameCode()
{
    ResetUnknownOrientation();
    switch (orientation_) {
    case kCmdOrientEquatorial:
        return kFrameEquatorOfDate;
    case kCmdOrientEcliptic:
        return kFrameEclipticOfDate;
    case kCmdOrientGalactic:
        return kFrameGalactic;
    default:
        return kFrameLocal;
    }
}

// Returns a pointer to the member itself, so callers run RebuildIfStale first. The orientation
// frame maps to the identity because it is the target of all the matrices; an unknown code gives
// null.
const FixedMatrix3* TReferenceFrames::MatrixForCode(std::int16_t code) const
{
    switch (code) {
    case kFrameLocal:
        return &local_;
    case kFrameGalactic:
        return &galactic_;
    case kFrameEclipticOfDate:
        return &ecliptic_;
    case kFrameEquatorJ2000:
        return &j2000_;
    case kFrameEquatorOfDate:
        return &date_;
    case kFrameOrientation:
        return &kIdentity;
    default:
        return nullptr;
    }
}

void TReferenceFrames::GetFrameMatrix(std::int16_t code, FixedMatrix3& matrix)
{
    RebuildIfStale();
    // An unknown code leaves the caller's matrix as it was.
    if (const FixedMatrix3* source = MatrixForCode(code)) {
        matrix = *source;
    }
}

void TReferenceFrames::TransformToFrame(std::int16_t code, const FixedVector3& in, FixedVector3& out)
{
    RebuildIfStale();
    if (code == kFrameOrientation) {
        out = in;
    } else if (const FixedMatrix3* matrix = MatrixForCode(code)) {
        // The transpose of a rotation is its inverse, so no second set of matrices is kept. An
        // unknown code leaves out unchanged.
        out = FixedTransposedMatrixTimesVector(*matrix, in);
    }
}

void TReferenceFrames::TransformFromFrame(std::int16_t code, const FixedVector3& in, FixedVector3& out)
{
    RebuildIfStale();
    if (code == kFrameOrientation) {
        out = in;
    } else if (const FixedMatrix3* matrix = MatrixForCode(code)) {
        out = FixedMatrixTimesVector(*matrix, in);
    }
}

void TReferenceFrames::ConvertBetweenFrames(std::int16_t fromCode, std::int16_t toCode, const FixedVector3& in,
                                            FixedVector3& out)
{
    // Starting from out gives between a defined value when fromCode is unknown and the first step
    // writes nothing. The separate variable also lets in and out be the same vector.
    FixedVector3 between = out;
    TransformFromFrame(fromCode, in, between);
    TransformToFrame(toCode, between, out);
}

void TReferenceFrames::J2000ToDate(FixedVector3& v)
{
    RebuildIfStale();
    // The inner product takes J2000.0 into the orientation frame and the outer one takes that into
    // the equator of date, so the result is meant to be the same in every orientation, apart from
    // rounding.
    v = FixedTransposedMatrixTimesVector(date_, FixedMatrixTimesVector(j2000_, v));
}

void TReferenceFrames::DateToJ2000(FixedVector3& v)
{
    RebuildIfStale();
    v = FixedTransposedMatrixTimesVector(j2000_, FixedMatrixTimesVector(date_, v));
}

void TReferenceFrames::EclipticToEquatorial(Vector3& v)
{
    RebuildIfStale();
    // Without an owner or a clock the vector stays as it is. The matrix comes from the clock and
    // not from ecliptic_, which leads into the orientation frame and equals this rotation only in
    // the equatorial orientation.
    if (owner_ != nullptr && owner_->GetTimeFlow() != nullptr) {
        Matrix3 ecliptic;
        owner_->GetTimeFlow()->GetEclipticMatrix(ecliptic);
        v = MatrixTimesVector(ecliptic, v);
    }
}

void TReferenceFrames::EquatorialToEcliptic(Vector3& v)
{
    RebuildIfStale();
    if (owner_ != nullptr && owner_->GetTimeFlow() != nullptr) {
        Matrix3 ecliptic;
        owner_->GetTimeFlow()->GetEclipticMatrix(ecliptic);
        v = TransposedMatrixTimesVector(ecliptic, v);
    }
}

// Even a plain query can therefore send kMsgFramesComputed, on the first use after a change.
void TReferenceFrames::RebuildIfStale()
{
    if (stale_) {
        Rebuild();
    }
}

void TReferenceFrames::Rebuild()
{
    ResetUnknownOrientation();
    // Without an owner, or one lacking a clock or location, the missing
    // rotations count as the identity.
    FixedMatrix3 location = kIdentity;   // L: equator of date into local
    FixedMatrix3 precession = kIdentity; // P: J2000.0 into equator of date
    FixedMatrix3 ecliptic = kIdentity;   // E: ecliptic of date into equator of date
    if (owner_ != nullptr) {
        if (TViewingLocation* viewingLocation = owner_->GetViewingLocation()) {
            viewingLocation->GetLocalFrame(location);
        }
        if (const TTimeFlow* clock = owner_->GetTimeFlow()) {
            clock->GetPrecessionFixed(precession, false);
            clock->GetEclipticFixed(ecliptic);
        }
    }
    // Each matrix is built after the ones it is made from.
    switch (orientation_) {
    // The equator of date is the target here, so P and E serve directly, and L, which leads from
    // date to local, is transposed to lead back.
    case kCmdOrientEquatorial:
        local_ = FixedTransposeMatrix(location);
        date_ = kIdentity;
        j2000_ = precession;
        ecliptic_ = ecliptic;
        galactic_ = FixedMultiplyMatrices(j2000_, kGalacticToJ2000);
        break;
    // The transposed E leads from the equator of date into the ecliptic; every other frame first
    // reaches the equator of date and then takes this step.
    case kCmdOrientEcliptic:
        date_ = FixedTransposeMatrix(ecliptic);
        local_ = FixedMultiplyMatrices(date_, FixedTransposeMatrix(location));
        j2000_ = FixedMultiplyMatrices(date_, precession);
        ecliptic_ = kIdentity;
        galactic_ = FixedMultiplyMatrices(j2000_, kGalacticToJ2000);
        break;
    // The chain runs backwards from local through date and J2000.0 to galactic, so L, P and the
    // galactic constant are all transposed.
    case kCmdOrientGalactic:
        j2000_ = FixedTransposeMatrix(kGalacticToJ2000);
        date_ = FixedMultiplyMatrices(j2000_, FixedTransposeMatrix(precession));
        local_ = FixedMultiplyMatrices(date_, FixedTransposeMatrix(location));
        ecliptic_ = FixedMultiplyMatrices(date_, ecliptic);
        galactic_ = kIdentity;
        break;
    // Local orientation, with the rightmost factor applied first: a galactic vector goes to
    // J2000.0, then through P to the equator of date, then through L to local, which makes
    // galactic_ the product L P G.
    default:
        local_ = kIdentity;
        date_ = location;
        j2000_ = FixedMultiplyMatrices(date_, precession);
        ecliptic_ = FixedMultiplyMatrices(date_, ecliptic);
        galactic_ = FixedMultiplyMatrices(j2000_, kGalacticToJ2000);
        break;
    }
    // Fixed-point products round, so the rows drift slightly from unit length and right angles.
    // The transforms use the transpose as the inverse, which holds only for orthonormal matrices.
    FixedOrthonormalize(date_);
    FixedOrthonormalize(j2000_);
    FixedOrthonormalize(ecliptic_);
    FixedOrthonormalize(galactic_);
    FixedOrthonormalize(local_);
    // Cleared before the broadcast, so a listener that queries the frames
    // finds them current instead of rebuilding again.
    stale_ = false;
    BroadcastMessage(kMsgFramesComputed, nullptr);
}
