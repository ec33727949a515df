#pragma once

#include <cstdint>

class TSkyStateInterface;
class TSolarBodyRecord;
struct FixedVector3;

// A selected sky object (a star, a deep-sky object, a constellation, a
// guide entry or a solar-system body) as the astronomy engine asks it.
class TSkyObjectSelectionInterface {
public:
    virtual ~TSkyObjectSelectionInterface() = default;

    // The object's direction for the sky state, in the equator of J2000.0
    // (frame code 4). The two values are 0 for this use.
    virtual void GetDirection(TSkyStateInterface& state, FixedVector3& direction, std::int32_t first,
                              std::int32_t second) = 0;
    // True only for a solar-system body.
    virtual bool IsSolarBody() const { return false; }
    // The selected body's record in the planet database; null when the
    // object is no solar-system body or no record has its id.
    virtual TSolarBodyRecord* FindBodyRecord() const { return nullptr; }
};
