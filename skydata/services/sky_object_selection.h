#pragma once

#include <cstdint>

class TSkyState;
struct FixedVector3;

// A selected sky object (a star, a deep-sky object, a constellation, a
// guide entry or a solar-system body) as the astronomy engine asks it.
class TSkyObjectSelection {
public:
    virtual ~TSkyObjectSelection() = default;

    // The object's direction for the sky state, in the equator of J2000.0
    // (frame code 4). The two values are 0 for this use.
    virtual void GetDirection(TSkyState& state, FixedVector3& direction, std::int32_t first,
                              std::int32_t second) = 0;
    // True only for a solar-system body, which is then also a
    // TSolarBodySelection.
    virtual bool IsSolarBody() const { return false; }
};
