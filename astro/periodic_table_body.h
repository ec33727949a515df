#pragma once

#include <array>
#include <cstdint>

#include "astro/series_bodies.h"

// The thresholds of the Moon and Pluto levels, in arcseconds.
inline constexpr std::array<std::int32_t, 4> kPeriodicSeriesThresholds{600, 250, 50, 0};

// A body whose series is one table of periodic terms cut by a row count per
// level (the Moon and Pluto). A finer precision evaluates only the rows
// between the previous count and the new one.
class TPeriodicTableBody : public TSeriesBody {
public:
    using TSeriesBody::TSeriesBody;

    void ResetTerms() override;
    void ContinueTerms() override;
    void SetTermPrecision(double precision) override;

    std::int32_t GetStartRow() const { return start_; }
    std::int32_t GetEndRow() const { return end_; }

protected:
    std::int32_t start_ = 0;
    std::int32_t end_ = 0;
};
