/*
 * Forwards its arguments to TSkyView with a fixed trailing true and otherwise leaves the base
 * view's behaviour unchanged.
 */
#include "skyview/embedded_sky_view.h"

TEmbeddedSkyView::TEmbeddedSkyView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, TSkyState& state,
                                   double altitude, double azimuth, double scale)
    : TSkyView(paneInfo, viewInfo, state, altitude, azimuth, scale, true)
{
}

TEmbeddedSkyView::~TEmbeddedSkyView() = default;
