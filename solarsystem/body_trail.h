#pragma once

#include <cstdint>

#include "astro/core/fixed_vector.h"
#include "astro/ports/solar_system_display.h"
#include "framework/core/typed_array.h"

class TSkyStateInterface;

// One sample of a trail: the body's direction (frame 5 for the celestial
// trail, frame 1 for the local one) and its Julian day of Universal Time.
struct TTrailItem {
    FixedVector3 direction;
    double julianDay = 0.0;
};
static_assert(sizeof(TTrailItem) == 24, "a trail sample is three 1.31 values and a double");

// The most samples one trail keeps, whatever capacity it is asked for (the
// preferences give the capacity): 2.4 MB of samples.
inline constexpr std::int32_t kMaxTrailCapacity = 100000;

// Where a body has been: the newest `capacity` samples in a ring buffer,
// drawn oldest first as a line with the planet set's marks and dates.
class TBodyTrail : public TBodyTrailInterface {
public:
    // The capacity is brought into 1 .. kMaxTrailCapacity. The sky state's
    // planets layer gives the drawing its colours, marks and dates, and its
    // viewing location the local time of the dates.
    TBodyTrail(TSkyStateInterface* state, std::int32_t capacity);

    // Appends the sample while the trail is not full, else overwrites the
    // oldest one. A sample with the Julian day and direction of the newest
    // one (a redraw without a time step) is not kept again.
    void AddPosition(const FixedVector3& direction, double julianDay) override;
    void Clear() override;
    // Nothing with fewer than two samples. The line lifts where a sample
    // does not project; a sample whose number is a multiple of the mark
    // step gets a dot and its local date, right-aligned left of the point.
    void Draw(TSkyViewInterface& view, std::int32_t localFlag) override;

    std::int32_t Count() const { return items_.Count(); }
    std::uint32_t GetCapacity() const { return capacity_; }
    // 0-based position of the oldest sample once the trail is full; 0 while
    // it fills.
    std::uint32_t GetWriteIndex() const { return writeIndex_; }
    // The sample at a 1-based position of the buffer.
    TTrailItem ItemAt(std::int32_t position) const { return items_.At(position); }
    // The i-th sample counted from the oldest, 0-based (taken modulo the
    // count); a zero sample when the trail is empty.
    TTrailItem Sample(std::int32_t i) const;

private:
    bool RepeatsNewest(const FixedVector3& direction, double julianDay) const;

    LTypedArray<TTrailItem> items_;
    std::uint32_t writeIndex_ = 0;
    std::uint32_t capacity_;
    TSkyStateInterface* state_;
};
