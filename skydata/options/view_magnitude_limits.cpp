#include "skydata/options/view_magnitude_limits.h"

#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "skydata/options/magnitude_limits.h"
#include "skydata/ports/sky_state.h"
#include "skydata/ports/sky_view.h"

std::int16_t TViewMagnitudeLimits::StarLimitsForView(TSkyViewInterface& view)
{
    const auto* skyView = dynamic_cast<const TSkyViewLayersInterface*>(&view);
    if (skyView == nullptr) {
        platform::ThrowCode(platform::kCodeNilObject);
    }
    std::int16_t base = 0;
    std::int16_t scrolling = 0;
    return skyView->GetSkyState().GetMagnitudeLimits().StarLimitsForView(*skyView, base, scrolling);
}
