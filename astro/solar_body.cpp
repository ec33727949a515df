/*
 * Computes where a body of the solar system tree stands, how it appears to the observer and how it
 * is turned, and hands drawing to SolarSystemDisplay(). Orbital elements give a position in the
 * orbit plane, which is turned into the reference frame relative to the parent and then summed
 * along the parent chain. The apparent direction comes from a rough and a refined pass, both
 * allowing for light time. Stamps and remembered times decide which steps run again. Size, phase,
 * magnitude and horizon tests read the members these passes leave, so the direction has to be
 * computed before them.
 */
#include "astro/solar_body.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "astro/body_surface_nearness.h"
#include "astro/frame_codes.h"
#include "astro/ports/sky_application.h"
#include "astro/core/angle_utilities.h"
#include "astro/core/kepler_solver.h"
#include "astro/reference_frames.h"
#include "astro/sky_clock.h"
#include "astro/sky_projection.h"
#include "astro/solar_body_record.h"
#include "astro/core/truncation.h"
#include "astro/viewing_location.h"
#include "framework/io/stream.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "astro/ports/sky_state.h"

namespace {

constexpr double kTouchingFactor = 1.0000156785520544;
// The Sun's radius in au, for the Sun's altitude at a body's limb.
constexpr double kSolarRadius = 0.004652472636912;
constexpr double kComaFactor = 4487.936119800003;
// An upper limit in au, the unit of the distances that the coma's extent is compared with.
constexpr double kLargestComa = 5.0;
constexpr TRGBColour kHighlightOrbitColour{0xCCCC, 0x9999, 0x6666};

} // namespace

// The base class needs the record's extra before the body of the constructor can test the record,
// hence the null test in the initialiser list; the throw follows at once. A null state is
// accepted, and then the links to frames and options are not taken.
TSolarBody::TSolarBody(TSolarBodyRecord* record, std::int32_t id, std::int32_t parentId, TSkyClock* clock,
                       TSkyStateInterface* state)
    : TSolarBodyNode(id, parentId, record != nullptr ? record->GetExtra() : 0),
      record_(record),
      state_(state),
      clock_(clock)
{
    platform::ThrowIfNull(record, platform::kCodeNilObject);
    platform::ThrowIfNull(clock, platform::kCodeNilObject);
    if (state_ != nullptr) {
        frames_ = state_->GetReferenceFrames();
        options_ = state_->GetPlanetOptions();
    }
}

// Takes the body out of the state if it is the root, so that the state does not keep a pointer to
// a destroyed object. The state must still be alive at this moment.
TSolarBody::~TSolarBody()
{
    if (state_ != nullptr && state_->GetRootBody() == this) {
        state_->SetRootBody(nullptr);
    }
}

// The cast relies on the nodes of the tree being TSolarBody objects, as do the casts of children
// below. The root gets null.
TSolarBody* TSolarBody::GetParentBody() const
{
    return static_cast<TSolarBody*>(GetParent());
}

// The frames and options are pointers copied from the state, so they go stale when the state
// replaces those objects. One call on the root renews them for the whole tree.
void TSolarBody::RefreshStateLinks()
{
    if (state_ != nullptr) {
        frames_ = state_->GetReferenceFrames();
        options_ = state_->GetPlanetOptions();
    }
    // Children are numbered from 1 up to and including the count.
    for (std::int32_t index = 1; index <= GetChildCount(); ++index) {
        static_cast<TSolarBody*>(GetChild(index))->RefreshStateLinks();
    }
}

bool TSolarBody::IsComet() const
{
    return record_->GetBodyType() == kBodyComet;
}

// Positions.

void TSolarBody::GetHeliocentricPositionAt(Vector3& out, double T, std::uint32_t stamp, double precision)
{
    // The parent's position goes into out first and this body's offset is added at the end, so the
    // whole chain is brought to the same stamp on the way.
    if (TSolarBody* parent = GetParentBody()) {
        parent->GetHeliocentricPositionAt(out, T, stamp, precision);
    } else {
        out = kZeroVector;
    }
    // A smaller number means a finer precision. A position held at 1e-4 serves a request for 1e-3
    // under the same stamp, but a request for 1e-6 computes it again.
    if (positionStamp_ != stamp || precision < positionPrecision_) {
        double time = T;
        if (positionStamp_ == stamp && IsObserverBody()) {
            // The observer's own body stays where the observer was placed.
            time = positionTime_;
        } else {
            positionStamp_ = stamp;
        }
        UpdatePosition(precision, time);
    }
    out = AddVectors(out, relative_);
}

// Works only when the time differs or a finer precision is wanted. It does not touch
// positionStamp_; the callers decide whether the result counts as final for a stamp.
void TSolarBody::UpdatePosition(double precision, double T)
{
    if (T == positionTime_ && positionPrecision_ <= precision) {
        return;
    }
    positionTime_ = T;
    spherical_ = kZeroSphericalPosition;
    // This has to be set before the orbit is computed, because ComputeOrbitPosition passes the
    // member on to SolveKepler.
    positionPrecision_ = precision;
    ComputeOrbitPosition(T);
    OrbitPlaneToReference();
}

void TSolarBody::ComputeOrbitPosition(double T)
{
    TOrbitElements* elements = record_->GetElements();
    if (elements == nullptr) {
        platform::ThrowCode(platform::kCodeNilObject);
    }
    // The mean longitude is taken afresh for T, while UpdateElements may keep the other elements
    // from a nearby time. It must be in values_ before the mean anomaly is asked for.
    values_.L = elements->GetMeanLongitude(T);
    UpdateElements(T, record_->GetElementTolerance());
    const KeplerSolution solution =
        SolveKepler(elements->GetMeanAnomaly(values_, T), values_.e, values_.a, positionPrecision_);
    planePosition_ = solution.position;
    spherical_ = solution.spherical;
}

// Keeps the elements and the orbit matrix while T lies within the tolerance of the time they were
// made for; both are renewed together, so they belong to one time. The comparison is strict, so a
// tolerance of zero evaluates them at each call.
void TSolarBody::UpdateElements(double T, double tolerance)
{
    if (std::fabs(elementTime_ - T) < tolerance) {
        return;
    }
    TOrbitElements* elements = record_->GetElements();
    if (elements == nullptr) {
        platform::ThrowCode(platform::kCodeNilObject);
    }
    elementTime_ = T;
    elements->Evaluate(values_, T);
    elements->ConvertToFrame(orbitMatrix_, *clock_, values_, T);
}

void TSolarBody::OrbitPlaneToReference()
{
    relative_ = MatrixTimesVector(FixedToMatrix(orbitMatrix_), planePosition_);
}

// Adds up the stored offsets without computing any, so the bodies on the chain must already be up
// to date. It stops below the Sun, whose own offset is left out. For a moon the result is its
// offset from the planet plus the planet's offset.
void TSolarBody::GetHeliocentricVector(Vector3& out) const
{
    out = relative_;
    const TSolarBody* parent = GetParentBody();
    if (parent != nullptr && parent->GetId() != kSunId) {
        Vector3 parentVector;
        parent->GetHeliocentricVector(parentVector);
        out = AddVectors(out, parentVector);
    }
}

// True for the body that a surface location belongs to, whatever the elevation; IsObserverOnBody
// adds the test of height.
bool TSolarBody::IsObserverBody() const
{
    if (state_ == nullptr) {
        return false;
    }
    const TViewingLocation* location = state_->GetViewingLocation();
    return location != nullptr && location->GetKind() == kSurfaceLocationKind && location->GetBody() == this;
}

bool TSolarBody::IsObserverOnBody() const
{
    // IsObserverBody comes first because it also proves that the state and its location are not
    // null.
    return IsObserverBody() && StandsOnBody(record_->GetRadius(), state_->GetViewingLocation()->GetElevation());
}

void TSolarBody::BeginDrawing(TSkyViewInterface& view)
{
    drawingView_ = &view;
    drawn_ = true;
}

// This and the drawing methods after it pass the body itself to the display, which does the work.
void TSolarBody::DrawAsStar()
{
    SolarSystemDisplay().DrawAsStar(*this);
}

void TSolarBody::DrawFullDisc()
{
    SolarSystemDisplay().DrawFullDisc(*this);
}

void TSolarBody::DrawTrails(TSkyViewInterface& view)
{
    SolarSystemDisplay().DrawTrails(*this, view);
}

void TSolarBody::DrawCastShadows(TSkyViewInterface& view, std::int32_t centreV, std::int32_t centreH, double T,
                                 bool quick, bool drawnAsDisc)
{
    SolarSystemDisplay().DrawCastShadows(*this, view, centreV, centreH, T, quick, drawnAsDisc);
}

void TSolarBody::DrawHorizon()
{
    SolarSystemDisplay().DrawHorizon(*this);
}

void TSolarBody::DrawScenery(const FixedVector3& left, const FixedVector3& right, bool sunDown, bool shadows,
                             const TRGBColour& ground)
{
    SolarSystemDisplay().DrawScenery(*this, left, right, sunDown, shadows, ground);
}

void TSolarBody::DrawSceneryObject(Point16 point, std::int16_t size, std::int32_t type, bool sunDown)
{
    SolarSystemDisplay().DrawSceneryObject(*this, point, size, type, sunDown);
}

void TSolarBody::DrawSceneryGlyph(Point16 point, std::int16_t size, std::int32_t type, bool sunDown)
{
    SolarSystemDisplay().DrawSceneryGlyph(*this, point, size, type, sunDown);
}

TPicture* TSolarBody::GetSceneryPicture(std::int32_t type)
{
    return SolarSystemDisplay().GetSceneryPicture(*this, type);
}

void TSolarBody::DrawSceneryShadow(Point16 point, std::int16_t size, std::int32_t type, const LongPoint& shadow,
                                   const LongPoint& cross, std::uint32_t keyPixel, std::uint32_t groundPixel,
                                   std::uint32_t shadowPixel)
{
    SolarSystemDisplay().DrawSceneryShadow(*this, point, size, type, shadow, cross, keyPixel, groundPixel,
                                           shadowPixel);
}

void TSolarBody::GetShadowVectors(LongPoint& shadow, LongPoint& cross)
{
    SolarSystemDisplay().GetShadowVectors(*this, shadow, cross);
}

// No real time equals or comes near -1e25, and no requested precision is coarser than 1e25, so the
// next request misses each cache. The stamps are not touched here; TakeRecord resets them as well.
void TSolarBody::InvalidateCaches()
{
    elementTime_ = -1e25;
    orientationTime_ = -1e25;
    positionTime_ = -1e25;
    positionPrecision_ = 1e25;
}

// Keeps the address of the record, which must outlive its use here. Resetting the stamps makes the
// next request compute again even while the ephemeris stamp is unchanged. Trails and display flags
// stay as they were.
void TSolarBody::TakeRecord(TSolarBodyRecord& record)
{
    record_ = &record;
    SetExtra(record.GetExtra());
    InvalidateCaches();
    positionStamp_ = -1;
    roughStamp_ = -1;
    refinedStamp_ = -1;
    magnitude_ = kMagnitudeNotComputed;
}

TSolarBody* TSolarBody::FindBody(std::int32_t id)
{
    return static_cast<TSolarBody*>(FindById(id));
}

// Apparent direction.

void TSolarBody::ComputeObserverVector(double precision, const Vector3& observer, double T, Vector3& out)
{
    platform::ThrowIfNull(state_, platform::kCodeNilObject);
    const std::uint32_t stamp = state_->GetEphemerisStamp();
    TSolarBody* parent = GetParentBody();
    // The observer is given relative to the Sun, so the Sun, or a body without a parent, can use
    // that vector directly and needs no rough pass.
    if (GetId() == kSunId || parent == nullptr) {
        RefineApparentDirection(precision, observer, T, stamp);
    } else {
        Vector3 toParent;
        parent->ComputeObserverVector(precision, observer, T, toParent);
        // Reversed, the vector to the parent is the observer's place as seen from the parent,
        // which has the same origin as relative_. On one axis, with the observer at 1 and a planet
        // at 5, the Sun gives -1, so r is 1 and the planet lies at 5 - 1 = 4. For its moon at
        // offset 0.01, r is -4 and the result 4.01.
        const Vector3 r = NegateVector(toParent);
        ComputeApparentDirection(r, T, stamp);
        RefineApparentDirection(precision, r, T, stamp);
    }
    out = fromObserver_;
}

void TSolarBody::ComputeApparentDirection(const Vector3& r, double T, std::uint32_t stamp)
{
    if (roughStamp_ == stamp) {
        return;
    }
    roughStamp_ = stamp;
    // The body's own distance is not known yet, so the light time is estimated from the record's
    // figure and the observer's distance from the parent. Figures worth 5 au and 1 au give the
    // light time of 4 au.
    const double lightTime = std::fabs(record_->GetLightTimeOverPerihelion() - kLightTimePerAu * VectorLength(r));
    // positionStamp_ is not set to the stamp, so the refined pass will still compute the position
    // with a better light time. A position already final for this stamp is kept.
    if (positionStamp_ != stamp) {
        UpdatePosition(kRoughPrecision, T - lightTime);
    }
    FinishDirection(r, T);
}

void TSolarBody::RefineApparentDirection(double precision, const Vector3& r, double T, std::uint32_t stamp)
{
    if (refinedStamp_ == stamp) {
        return;
    }
    refinedStamp_ = stamp;
    // At distance 4 and an orbit distance of 0.1 the permitted error grows 40 times. The
    // observer's own body is left out, since its small distance would demand a needlessly fine
    // solution; the second test prevents a division by zero.
    if (!IsObserverBody() && spherical_.distance > 0.0) {
        // Seen from afar, an error in the orbit shrinks in proportion.
        precision *= distance_ / spherical_.distance;
    }
    // distance_ still holds the value of the rough pass or, for a body that skips that pass, of an
    // earlier call.
    const double emission = T - distance_ * kLightTimePerAu;
    if (positionStamp_ != stamp) {
        positionStamp_ = stamp;
        UpdatePosition(precision, emission);
    }
    FinishDirection(r, T);
    // The rough pass does not set the diameter, so GetApparentSize depends on a refined pass.
    angularDiameter_ = 2.0 * GetAngularRadius(distance_);
}

void TSolarBody::FinishDirection(const Vector3& r, double T)
{
    fromObserver_ = SubtractVectors(relative_, r);
    distance_ = VectorLength(fromObserver_);
    if (IsComet()) {
        comaExtent_ = 0.0;
        // The extent grows as the comet nears the Sun. With a draw value of 100, k is 1000, and
        // the quotient is 500 at 2 au and 1000 at 1 au. A draw value of 1100 or more leaves no
        // coma.
        const double k = 1100.0 - record_->GetDrawValue(0);
        if (k > 0.0) {
            Vector3 heliocentric;
            GetHeliocentricVector(heliocentric);
            comaExtent_ = std::min(k / VectorLength(heliocentric) * record_->GetRadius() * kComaFactor, kLargestComa);
        }
    }
    // GetRadius reads comaExtent_ for a comet, so this test has to follow the coma's computation.
    insideExtent_ = distance_ < GetRadius();
    emissionTime_ = T - distance_ * kLightTimePerAu;
    // A copy is normalised, because the fixed-point vector holds fractions only, while
    // fromObserver_ must keep its length in au.
    Vector3 unit = fromObserver_;
    NormalizeVector(unit);
    direction_ = VectorToFixed(unit);
    if (frames_ != nullptr) {
        frames_->TransformFromFrame(kFrameEquatorOfDate, direction_, orientedDirection_);
    } else {
        orientedDirection_ = direction_;
    }
    // The magnitude is computed when next asked for, since the geometry behind it has just
    // changed.
    magnitude_ = kMagnitudeNotComputed;
}

// Leaves distance alone when it answers false.
bool TSolarBody::GetDistanceIfCurrent(std::uint32_t stamp, double& distance) const
{
    if (positionStamp_ != stamp && roughStamp_ != stamp && refinedStamp_ != stamp) {
        return false;
    }
    distance = distance_;
    return true;
}

// Size and phase.

double TSolarBody::GetAngularRadius(double distance)
{
    // large_ is set as a side effect and stays true from a ratio of 0.4 upwards, including when
    // the observer touches the body.
    large_ = true;
    const double radius = record_->GetRadius();
    // Catching this case first keeps the ratio below 1, within the domain of asin, and answers a
    // quarter turn even from inside the body.
    if (distance < radius * kTouchingFactor + kAuPerMetre) {
        return kPi / 2.0;
    }
    const double s = radius / distance;
    if (s < 0.4) {
        large_ = false;
    }
    // For small ratios the arcsine differs from its argument by about s * s / 6 of its value, at
    // 0.08 roughly 0.1 per cent.
    return s < 0.08 ? s : std::asin(s);
}

std::int32_t TSolarBody::GetApparentSize(const TSkyProjection& projection)
{
    double size = projection.GetScale() * angularDiameter_;
    // A small Moon is drawn up to ten times larger, but not beyond 25 pixels: 2 pixels become 20,
    // and 9 become 25. It also stays within half the size of the body the location belongs to.
    // Excluding this body keeps the call from recursing without end.
    if (GetId() == kMoonId && SkyApplication() != nullptr && SkyApplication()->enlargeMoonSize && size < 25.0 &&
        state_ != nullptr) {
        const TViewingLocation* location = state_->GetViewingLocation();
        if (location != nullptr && location->UsesTimeZone(nullptr)) {
            size = std::min(10.0 * size, 25.0);
            if (TSolarBody* ground = location->GetBody(); ground != nullptr && ground != this) {
                size = std::min(size, ground->GetApparentSize(projection) / 2.0);
            }
        }
    }
    return TruncateToInt32(size);
}

double TSolarBody::GetRadius() const
{
    const double extent = record_->GetExtentRadius();
    return IsComet() ? std::max(extent, comaExtent_) : extent;
}

std::int16_t TSolarBody::GetApparentMagnitudeCached()
{
    if (magnitude_ == kMagnitudeNotComputed) {
        magnitude_ = SolarSystemDisplay().GetApparentMagnitude(*this);
    }
    return magnitude_;
}

double TSolarBody::GetIlluminatedPercent()
{
    Vector3 heliocentric;
    GetHeliocentricVector(heliocentric);
    // The cosine of the angle at the body between the Sun and the observer. Parallel vectors give
    // 1 and a full disc of 100 per cent, a right angle gives 50, and opposite vectors give 0.
    const double c = DotProduct(heliocentric, fromObserver_) / (VectorLength(heliocentric) * distance_);
    double percent = (c + 1.0) * 50.0;
    // Rounding can carry the cosine slightly past 1 or -1.
    ClampDouble(percent, 0.0, 100.0);
    return percent;
}

// The difference in ecliptic longitude between the body and the Sun as seen from the parent, not
// from the observer. The parent's heliocentric vector is reversed to point at the Sun. A moon in
// line with the Sun gives 0, one opposite gives half a turn.
double TSolarBody::GetEclipticElongation() const
{
    if (frames_ == nullptr) {
        return 0.0;
    }
    Vector3 sun;
    if (const TSolarBody* parent = GetParentBody()) {
        parent->GetHeliocentricVector(sun);
        sun = NegateVector(sun);
    }
    Vector3 body = relative_;
    frames_->EquatorialToEcliptic(sun);
    frames_->EquatorialToEcliptic(body);
    const double angle = NormalizeAngle(std::atan2(body.y, body.x) - std::atan2(sun.y, sun.x));
    return std::isnan(angle) ? 0.0 : angle;
}

// Orientation.

FixedMatrix3 ZenithTilt(double latitude)
{
    // The frame turned about y so that the zenith of the latitude becomes
    // the z axis, the pole lying towards +x. With the y rotation's sense,
    // that is the rotation by latitude - pi/2.
    FixedMatrix3 tilt;
    // At the pole the angle is 0 and nothing turns; at the equator it is -pi/2.
    FixedRotationMatrix(latitude - kPi / 2.0, kAxisY, tilt);
    return tilt;
}

double TSolarBody::GetRotationAngle(double T, double extra)
{
    const auto& pole = record_->GetPole();
    return NormalizeAngle(pole[kRotationRate] * T + pole[kRotationW0] + extra);
}

// Builds the orientation for T from the pole's direction and the rotation angle, and keeps it
// until another T is asked for or the caches are invalidated. The precession matrix comes from the
// clock and not from T.
void TSolarBody::UpdatePoleMatrix(double T)
{
    if (T == orientationTime_) {
        return;
    }
    const auto& pole = record_->GetPole();
    const double rightAscension = pole[kPoleRa] + pole[kPoleRaRate] * T;
    const double declination = pole[kPoleDec] + pole[kPoleDecRate] * T;
    FixedMatrix3 spin;
    FixedMatrix3 tilt;
    FixedMatrix3 node;
    FixedMatrix3 precession;
    FixedRotationMatrix(GetRotationAngle(T, 0.0), kAxisZ, spin);
    FixedRotationMatrix(kPi / 2.0 - declination, kAxisX, tilt);
    FixedRotationMatrix(rightAscension + kPi / 2.0, kAxisZ, node);
    clock_->GetPrecessionFixed(precession, true);
    // The factors act from right to left: precession, then the turn to the node, the tilt of the
    // pole and last the spin. Rotations do not commute, so this order must stay.
    const FixedMatrix3 orientation =
        FixedMultiplyMatrices(FixedMultiplyMatrices(spin, tilt), FixedMultiplyMatrices(node, precession));
    // The transpose of a rotation is its inverse, so orientation_ leads from the body's axes back
    // to the reference frame. Orthonormalising removes the rounding errors that the fixed-point
    // products gather.
    orientation_ = FixedTransposeMatrix(orientation);
    FixedOrthonormalize(orientation_);
    orientationTime_ = T;
}

void TSolarBody::GetBodyFixedMatrix(double T, double longitude, double latitude, FixedMatrix3& out)
{
    UpdatePoleMatrix(T);
    FixedMatrix3 meridian;
    FixedRotationMatrix(longitude, kAxisZ, meridian);
    // Read from right to left: into the body's axes, round to the meridian, then tilted to the
    // zenith. ZenithTilt leaves the pole towards +x, and the half turn about z brings it to -x.
    out = FixedMultiplyMatrices(FixedMultiplyMatrices(kFixedRotate180Z, ZenithTilt(latitude)),
                                FixedMultiplyMatrices(meridian, FixedTransposeMatrix(orientation_)));
    FixedOrthonormalize(out);
}

// Gives roughly the sine of the Sun's altitude at a heliocentric point over this body. The
// position vector runs from the Sun to the body, so its cosine with the vertical is negated. At 1
// au the result is about 1.0053 with the Sun overhead and 0.0053 with its centre on the
// horizontal.
double TSolarBody::GetSunAltitudeIndex(const Vector3& point, double T, std::uint32_t stamp, double precision)
{
    Vector3 position;
    if (positionStamp_ == stamp) {
        GetHeliocentricVector(position);
    } else {
        GetHeliocentricPositionAt(position, T, stamp, precision);
    }
    const Vector3 vertical = SubtractVectors(point, position);
    const double sunDistance = VectorLength(position);
    const double c = DotProduct(position, vertical) / (VectorLength(vertical) * sunDistance);
    return -c + 0.01 - kSolarRadius / sunDistance;
}

// Gives the lowest z, in the fixed-point scale of local vectors, that counts as hidden; away from
// a surface it is 0. The state must not be null, which IsAboveHorizon checks before calling.
std::int32_t TSolarBody::HorizonLimit() const
{
    const TViewingLocation* location = state_->GetViewingLocation();
    if (location == nullptr || location->GetKind() != kSurfaceLocationKind) {
        return 0;
    }
    const TSolarBody* ground = location->GetBody();
    return ground != nullptr ? SolarSystemDisplay().GetHorizonDipSine(*ground) : 0;
}

bool TSolarBody::IsAboveHorizon(std::uint32_t stamp)
{
    if (IsObserverBody()) {
        return true;
    }
    if (state_ == nullptr || frames_ == nullptr) {
        return false;
    }
    const std::int32_t limit = HorizonLimit();
    // A body without a direction for this stamp is judged by its nearest ancestor that has one, so
    // a moon not yet computed follows its planet. If none has one, the answer is false.
    for (TSolarBody* body = this; body != nullptr; body = body->GetParentBody()) {
        if (body->roughStamp_ == stamp || body->refinedStamp_ == stamp) {
            FixedVector3 local;
            frames_->TransformToFrame(kFrameLocal, body->orientedDirection_, local);
            return local.z > limit;
        }
    }
    return false;
}

// Display flags and trails.

void TSolarBody::ClearShowOrbitFlags()
{
    showOrbit_ = false;
    for (std::int32_t index = 1; index <= GetChildCount(); ++index) {
        static_cast<TSolarBody*>(GetChild(index))->ClearShowOrbitFlags();
    }
}

// Reaches the direct children only and leaves hidden ones unchanged. It clears nothing, so orbits
// switched on elsewhere remain.
void TSolarBody::ShowChildOrbits()
{
    showOrbit_ = true;
    for (std::int32_t index = 1; index <= GetChildCount(); ++index) {
        auto* child = static_cast<TSolarBody*>(GetChild(index));
        if (!child->record_->IsHidden()) {
            child->showOrbit_ = true;
        }
    }
}

// Empties the trails but keeps the objects, because the existence of a trail is what marks it as
// switched on. DeleteTrailsA and DeleteTrailsB switch them off.
void TSolarBody::ResetTrails()
{
    if (trailA_ != nullptr) {
        trailA_->Clear();
    }
    if (trailB_ != nullptr) {
        trailB_->Clear();
    }
    for (std::int32_t index = 1; index <= GetChildCount(); ++index) {
        static_cast<TSolarBody*>(GetChild(index))->ResetTrails();
    }
}

void TSolarBody::DeleteTrailsA()
{
    trailA_.reset();
    for (std::int32_t index = 1; index <= GetChildCount(); ++index) {
        static_cast<TSolarBody*>(GetChild(index))->DeleteTrailsA();
    }
}

void TSolarBody::DeleteTrailsB()
{
    trailB_.reset();
    for (std::int32_t index = 1; index <= GetChildCount(); ++index) {
        static_cast<TSolarBody*>(GetChild(index))->DeleteTrailsB();
    }
}

namespace {

std::int32_t TrailCapacity()
{
    return SkyApplication() != nullptr ? SkyApplication()->trailCapacity : kDefaultTrailCapacity;
}

} // namespace

void TSolarBody::ToggleTrailA()
{
    if (trailA_ != nullptr) {
        trailA_.reset();
        return;
    }
    trailA_ = SolarSystemDisplay().MakeTrail(state_, TrailCapacity());
    // The first point is added only if the refined direction belongs to the current ephemeris;
    // otherwise the trail starts empty.
    if (state_ != nullptr && refinedStamp_ == state_->GetEphemerisStamp()) {
        trailA_->AddPosition(direction_, clock_->GetJulianDay());
    }
}

// Works like ToggleTrailA, but stores directions in the local frame, so the first point also needs
// the reference frames.
void TSolarBody::ToggleTrailB()
{
    if (trailB_ != nullptr) {
        trailB_.reset();
        return;
    }
    trailB_ = SolarSystemDisplay().MakeTrail(state_, TrailCapacity());
    if (state_ != nullptr && frames_ != nullptr && refinedStamp_ == state_->GetEphemerisStamp()) {
        FixedVector3 local;
        frames_->TransformToFrame(kFrameLocal, orientedDirection_, local);
        trailB_->AddPosition(local, clock_->GetJulianDay());
    }
}

// Writes an id and three flags for bodies with something switched on, parents before children. No
// closing zero is written here, though ReadDisplayFlagList reads until it meets one, so the caller
// must add it after the whole tree.
void TSolarBody::WriteDisplayFlags(LStream& stream, std::int32_t version) const
{
    if (showOrbit_ || trailA_ != nullptr || trailB_ != nullptr) {
        if (version > 2) {
            stream.WriteSInt32(GetId());
        } else {
            // Older versions hold the id in one byte, so only -128 to 127 survive; 300 would come
            // back as 44.
            stream.WriteInt8(static_cast<std::int8_t>(GetId()));
        }
        stream.WriteBoolean(showOrbit_);
        stream.WriteBoolean(trailA_ != nullptr);
        stream.WriteBoolean(trailB_ != nullptr);
    }
    for (std::int32_t index = 1; index <= GetChildCount(); ++index) {
        static_cast<const TSolarBody*>(GetChild(index))->WriteDisplayFlags(stream, version);
    }
}

void TSolarBody::ReadDisplayFlagList(LStream& stream, std::int32_t version, TSolarBody* root)
{
    for (;;) {
        std::int32_t id = 0;
        // The width of the id depends on the version, which must be the one the list was written
        // with, or the following reads lose their place.
        if (version > 2) {
            stream.CheckBytesLeft(4);
            id = stream.ReadSInt32();
        } else {
            stream.CheckBytesLeft(1);
            id = stream.ReadInt8();
        }
        if (id == 0) {
            return;
        }
        stream.CheckBytesLeft(3);
        const bool orbit = stream.ReadUInt8() != 0;
        const bool trailA = stream.ReadUInt8() != 0;
        const bool trailB = stream.ReadUInt8() != 0;
        // The flags have been read by now, so an unknown id or a null root drops the entry without
        // upsetting the position in the stream.
        if (TSolarBody* body = root != nullptr ? root->FindBody(id) : nullptr) {
            body->ApplyDisplayFlags(orbit, trailA, trailB);
        }
    }
}

// Only switches things on; a false flag leaves the present setting alone. Trails are tested first
// because toggling an existing one would delete it.
void TSolarBody::ApplyDisplayFlags(bool orbit, bool trailA, bool trailB)
{
    // The display is asked whether the orbit shows, rather than showOrbit_ being read directly,
    // and the flag is flipped if it does not.
    if (orbit && !SolarSystemDisplay().ShowsOrbit(*this)) {
        showOrbit_ = !showOrbit_;
    }
    if (trailA && trailA_ == nullptr) {
        ToggleTrailA();
    }
    if (trailB && trailB_ == nullptr) {
        ToggleTrailB();
    }
}

void TSolarBody::GetOrbitColour(TRGBColour& colour) const
{
    colour = highlighted_ ? kHighlightOrbitColour : record_->GetOrbitColour();
}

std::unique_ptr<TSkyObjectSelectionInterface> TSolarBody::MakeSelection() const
{
    return SolarSystemDisplay().MakeSelection(*this);
}
