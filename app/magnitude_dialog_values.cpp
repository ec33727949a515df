/*
 * Copies the dialog's values out of the shared current option sets and back into them. Either
 * source may be absent: without sky options the limits keep their initial values, and without a
 * stars set the size offset stays empty. Nothing here touches a sky; the caller applies the sets.
 */
#include "app/magnitude_dialog_values.h"

#include "skydata/stars/star_options.h"
#include "skyview/options_manager.h"
#include "skyview/sky_options.h"

namespace {

// Null without an options manager, without a current set under the star layer's ID, or when that
// set is of another class.
TStarOptions* MagnitudeDialogStarSet()
{
    return gOptionsManager != nullptr ? dynamic_cast<TStarOptions*>(gOptionsManager->FindCurrentSet(kStarLayerId))
                                      : nullptr;
}

} // namespace

MagnitudeDialogValues MagnitudeDialogValues::FromCurrentSets()
{
    MagnitudeDialogValues values;
    if (gCurrentSkyOptions != nullptr) {
        values.limits = gCurrentSkyOptions->magnitudeLimits;
    }
    if (const TStarOptions* stars = MagnitudeDialogStarSet()) {
        values.starSizeOffset = stars->sizeOffset;
    }
    return values;
}

MagnitudeDialogValues MagnitudeDialogValues::Defaults() const
{
    MagnitudeDialogValues defaults;
    // Emptiness is carried over, so restoring defaults does not invent an offset where there was
    // no stars set.
    if (starSizeOffset.has_value()) {
        defaults.starSizeOffset = kDefaultStarSizeOffset;
    }
    return defaults;
}

void MagnitudeDialogValues::WriteIntoCurrentSets() const
{
    if (gCurrentSkyOptions != nullptr) {
        gCurrentSkyOptions->magnitudeLimits = limits;
    }
    if (TStarOptions* stars = MagnitudeDialogStarSet(); stars != nullptr && starSizeOffset.has_value()) {
        stars->sizeOffset = *starSizeOffset;
    }
}
