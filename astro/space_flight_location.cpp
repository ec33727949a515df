/*
 * Flies a viewpoint through space by keys and the sky's clock. HandleFlightKeys is the input for
 * each tick: it winds three turn rates up or down, rotates localFrame_ through Turn, and changes
 * speed_. Movement is separate: a kMsgTimeChanged message runs MoveWithTime, which shifts
 * position_ along the frame's second row, so a turn alters the heading of the next move. Both
 * paths broadcast kMsgLocationChanged.
 */
#include "astro/space_flight_location.h"

#include "astro/core/j2000_ecliptic.h"
#include "astro/reference_frames.h"
#include "astro/sky_messages.h"
#include "astro/time_flow.h"
#include "platform/key_map.h"
#include "astro/ports/sky_state.h"

namespace {

constexpr double kTurnStep = 0.002617993877991494;   // 0.15 degrees

struct AxisKeys {
    std::uint8_t raiseKey;
    std::uint8_t lowerKey;
    int axisCode;
    double raiseAngle;
};

// z, x, y: the key that raises the rate and the angle of its step.
constexpr AxisKeys kAxisKeys[3] = {
    {platform::kKeyCodeLeftArrow, platform::kKeyCodeRightArrow, kAxisZ, kTurnStep},
    {platform::kKeyCodeDownArrow, platform::kKeyCodeUpArrow, kAxisX, -kTurnStep},
    {platform::kKeyCodeZ, platform::kKeyCodeA, kAxisY, kTurnStep},
};

struct StepRotations {
    FixedMatrix3 raise[3];
    FixedMatrix3 lower[3];

    StepRotations()
    {
        for (int axis = 0; axis < 3; ++axis) {
            FixedRotationMatrix(kAxisKeys[axis].raiseAngle, kAxisKeys[axis].axisCode, raise[axis]);
            FixedRotationMatrix(-kAxisKeys[axis].raiseAngle, kAxisKeys[axis].axisCode, lower[axis]);
        }
    }
};

const StepRotations& Steps()
{
    static const StepRotations steps;
    return steps;
}

} // namespace

TSpaceFlightLocation::TSpaceFlightLocation(TSkyStateInterface* owner) : TSpaceLocation(owner)
{
    classId_ = kClassId;
    kind_ = kKind;
    StartAtRest();
}

TSpaceFlightLocation::TSpaceFlightLocation(LStream& stream, TSkyStateInterface* owner) : TSpaceLocation(stream, owner)
{
    classId_ = kClassId;
    kind_ = kKind;
    StartAtRest();
}

TSpaceFlightLocation::~TSpaceFlightLocation() = default;

void TSpaceFlightLocation::StartAtRest()
{
    localFrame_ = FixedTransposeMatrix(kJ2000EclipticMatrix);
    localFrameStale_ = false;
    // Seeded from the clock so that the first move covers only the time since this start, not
    // since day 0.
    lastMoveJulianDay_ = clock_ != nullptr ? clock_->GetJulianDay() : 0.0;
    for (FixedMatrix3& turn : turnMatrices_) {
        turn = TReferenceFrames::kIdentity;
    }
    if (owner_ != nullptr) {
        owner_->AddListener(this);
    }
}

void TSpaceFlightLocation::ListenToMessage(std::int32_t message, void* /*param*/)
{
    if (message == kMsgTimeChanged) {
        MoveWithTime();
    }
}

void TSpaceFlightLocation::SetOwner(TSkyStateInterface* owner)
{
    // Has to run before the base call, while owner_ still names the old owner.
    if (owner_ != nullptr && owner_ != owner) {
        owner_->RemoveListener(this);
    }
    TSpaceLocation::SetOwner(owner);
    if (owner != nullptr) {
        owner->AddListener(this);
    }
}

// The empty body protects the turned frame: the TSpaceLocation version would set localFrame_ back
// to the J2000 ecliptic one.
void TSpaceFlightLocation::RecomputeLocalFrame()
{
}

// The axis matrix holds the whole turn for one tick and stays in step with the rate: three ticks
// of the raising key give rate 3 and 0.45 degrees, up to rate 10 and 1.5 degrees. With both keys
// released the rate runs back one step per tick; with both down the raising key wins.
void TSpaceFlightLocation::HandleAxis(Axis axis, bool raiseDown, bool lowerDown)
{
    const StepRotations& steps = Steps();
    FixedMatrix3& turn = turnMatrices_[axis];
    std::int32_t& rate = turnRates_[axis];
    if (raiseDown) {
        if (rate < kMaximumTurnRate) {
            turn = FixedMultiplyMatrices(turn, steps.raise[axis]);
            ++rate;
        }
    } else if (lowerDown) {
        if (rate > -kMaximumTurnRate) {
            turn = FixedMultiplyMatrices(turn, steps.lower[axis]);
            --rate;
        }
    } else if (rate > 0) {
        turn = FixedMultiplyMatrices(turn, steps.lower[axis]);
        --rate;
    } else if (rate < 0) {
        turn = FixedMultiplyMatrices(turn, steps.raise[axis]);
        ++rate;
    } else {
        // Stepping up and back can leave fixed-point rounding in the matrix; at rest it is
        // cleared.
        turn = TReferenceFrames::kIdentity;
    }
    if (rate != 0) {
        Turn(turn);
    }
}

void TSpaceFlightLocation::HandleFlightKeys(const platform::KeyMap& keys)
{
    for (int axis = 0; axis < 3; ++axis) {
        HandleAxis(static_cast<Axis>(axis), keys.IsDown(kAxisKeys[axis].raiseKey),
                   keys.IsDown(kAxisKeys[axis].lowerKey));
    }
    if (keys.IsDown(platform::kKeyCode1)) {
        ChangeSpeed(false);
    }
    if (keys.IsDown(platform::kKeyCode2)) {
        ChangeSpeed(true);
    }
}

// From rest, the first step up gives 1.06 times the slowest speed. One step down from there gives
// 0.9964 times it, which is below the limit and so stops the craft.
void TSpaceFlightLocation::ChangeSpeed(bool faster)
{
    if (faster) {
        if (speed_ <= kSlowestSpeed) {
            speed_ = kSlowestSpeed;
        }
        speed_ += 0.06 * speed_;
        if (speed_ > kFastestSpeed) {
            speed_ = kFastestSpeed;
        }
    } else if (speed_ != 0.0) {
        speed_ -= 0.06 * speed_;
        if (speed_ < kSlowestSpeed) {
            speed_ = 0.0;
        }
    }
}

void TSpaceFlightLocation::Turn(const FixedMatrix3& turn)
{
    localFrame_ = FixedMultiplyMatrices(turn, localFrame_);
    BroadcastMessage(kMsgLocationChanged, nullptr);
    if (turnCount_ > 10) {
        FixedOrthonormalize(localFrame_);
    }
    ++turnCount_;
}

void TSpaceFlightLocation::MoveWithTime()
{
    const double now = clock_ != nullptr ? clock_->GetJulianDay() : lastMoveJulianDay_;
    // Negative when time runs forward: a quarter day at speed 0.5 gives -6 hours and a length of
    // -3 au.
    const double hours = (lastMoveJulianDay_ - now) * 24.0;
    Vector3 velocity;
    GetVelocity(velocity);
    SetVectorLengthUnchecked(velocity, speed_ * hours);
    position_ = AddVectors(position_, velocity);
    lastMoveJulianDay_ = now;
    BroadcastMessage(kMsgLocationChanged, nullptr);
}

void TSpaceFlightLocation::GetVelocity(Vector3& velocity) const
{
    const FixedVector3 row{localFrame_.m[1][0], localFrame_.m[1][1], localFrame_.m[1][2]};
    velocity = FixedToVector(row);
}
