#pragma once

class TSkyStateInterface;
class TSolarBodyRecord;
struct FixedVector3;

// A selected sky object (a star, a deep-sky object, a constellation, a
// guide entry or a solar-system body) as the astronomy engine asks it.
class TSkyObjectSelectionInterface {
public:
    virtual ~TSkyObjectSelectionInterface() = default;

    // The object's unit direction for the sky state at the Julian day date
    // (0: the state's own time), in the equator of J2000.0 (frame code 4).
    virtual void GetDirection(TSkyStateInterface& state, FixedVector3& direction, double date) = 0;
    // True only for a solar-system body.
    virtual bool IsSolarSystemBody() const { return false; }
    // The selected body's record in the planet database; null when the
    // object is no solar-system body or no record has its id.
    virtual TSolarBodyRecord* FindBodyRecord() const { return nullptr; }
};
