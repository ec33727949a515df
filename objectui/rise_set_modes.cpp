#include "objectui/rise_set_modes.h"

#include "astro/rise_transit_set.h"

namespace {

constexpr RiseSetPaneState kRiseSetShownTime {RiseSetPaneMode::kTime, true};

constexpr RiseSetPaneState RiseSetDisabled(RiseSetPaneMode mode)
{
    return {mode, false};
}

} // namespace

RiseSetPaneStates UnknownRiseSetPaneStates()
{
    const RiseSetPaneState unknown = RiseSetDisabled(RiseSetPaneMode::kUnknown);
    return {unknown, unknown, unknown};
}

RiseSetPaneStates RiseSetPaneStatesFor(std::uint8_t status)
{
    switch (status) {
    case kRisesAndSets: return {kRiseSetShownTime, kRiseSetShownTime, kRiseSetShownTime};
    case kNoRiseSetSearch: {
        const RiseSetPaneState none = RiseSetDisabled(RiseSetPaneMode::kNotApplicable);
        return {none, none, none};
    }
    case kNeverSets: {
        const RiseSetPaneState circumpolar = RiseSetDisabled(RiseSetPaneMode::kCircumpolar);
        return {circumpolar, kRiseSetShownTime, circumpolar};
    }
    case kRiseOnly: return {kRiseSetShownTime, kRiseSetShownTime, RiseSetDisabled(RiseSetPaneMode::kNotFound)};
    case kSetOnly: return {RiseSetDisabled(RiseSetPaneMode::kNotFound), kRiseSetShownTime, kRiseSetShownTime};
    case kNeverRises:
    default: return UnknownRiseSetPaneStates();
    }
}
