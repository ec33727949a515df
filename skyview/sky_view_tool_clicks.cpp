#include "skyview/sky_view.h"

void TSkyView::TrackToolClick(std::uint8_t /*tool*/, const MouseDownRecord& /*record*/, bool /*inside*/) {}
