#pragma once

#include <cstdint>

#include "astro/space_location.h"
#include "framework/core/listener.h"

namespace platform {
class KeyMap;
}

// A point in space that flies: it moves with the sky's time at a speed
// along its own frame and turns under the arrow keys. Only what a 'StLo'
// holds is stored; speed and turns start afresh after reading.
class TSpaceFlightLocation : public TSpaceLocation, public LListener {
public:
    static constexpr platform::FourCC kClassId = platform::MakeFourCC("SpLo");
    static constexpr std::uint8_t kKind = 3;
    // 1000 km per hour and 100 times the speed of light, in au per hour.
    static constexpr double kSlowestSpeed = 6.6845871240557905e-06;
    static constexpr double kFastestSpeed = 721.4359735740139;
    static constexpr std::int32_t kMaximumTurnRate = 10;
    // Turn axes, in the order the keys are handled.
    enum Axis { kTurnZ = 0, kTurnX = 1, kTurnY = 2 };

    // At rest at the Sun, with the J2000.0 ecliptic frame; listens to the
    // owner.
    explicit TSpaceFlightLocation(TSkyStateInterface* owner);
    TSpaceFlightLocation(LStream& stream, TSkyStateInterface* owner);
    ~TSpaceFlightLocation() override;

    // Moves with every change of the owner's time.
    void ListenToMessage(std::int32_t message, void* param) override;
    // Then listens to the new owner instead of the old one.
    void SetOwner(TSkyStateInterface* owner) override;
    // The flight keeps its own frame.
    void RecomputeLocalFrame() override;

    // One tick of the flight keys: left and right arrows turn about z, down
    // and up about x, Z and A about y; "1" slows down, "2" speeds up.
    void HandleFlightKeys(const platform::KeyMap& keys);
    void ChangeSpeed(bool faster);
    // Local frame = turn x local frame; from the twelfth turn on the frame
    // is re-orthonormalised. Broadcasts kMsgLocationChanged.
    void Turn(const FixedMatrix3& turn);
    // Moves by speed x the hours since the last move, against the velocity
    // direction when time runs forward, so the craft flies the way its view
    // looks (azimuth 3 pi / 2 of the local frame).
    void MoveWithTime();
    // The second row of the local frame, a unit vector.
    void GetVelocity(Vector3& velocity) const;

    double GetSpeed() const { return speed_; }
    std::uint32_t GetTurnCount() const { return turnCount_; }
    std::int32_t GetTurnRate(Axis axis) const { return turnRates_[axis]; }
    const FixedMatrix3& GetTurnMatrix(Axis axis) const { return turnMatrices_[axis]; }

private:
    void StartAtRest();
    void HandleAxis(Axis axis, bool raiseDown, bool lowerDown);

    double speed_ = 0.0;
    double lastMoveJulianDay_ = 0.0;
    std::uint32_t turnCount_ = 0;
    FixedMatrix3 turnMatrices_[3];
    std::int32_t turnRates_[3] = {};
};
