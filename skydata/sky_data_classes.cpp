/*
 * Calls the registrations of the sky layer families one after the other and, separately, their
 * start-up work. A new family needs its call added here, or its records cannot be made back from
 * their tags.
 */
#include "skydata/sky_data_classes.h"

#include "skydata/background/register_background.h"
#include "skydata/constellations/register_constellations.h"
#include "skydata/custom/register_custom.h"
#include "skydata/guides/register_guides.h"
#include "skydata/horizon/register_horizon.h"
#include "skydata/layers/register_layers.h"
#include "skydata/messier/register_messier.h"
#include "skydata/milkyway/register_milkyway.h"
#include "skydata/onscreen/register_onscreen.h"
#include "skydata/stars/register_stars.h"

void RegisterSkyDataClasses()
{
    RegisterSkyLayerClasses();
    RegisterBackgroundFamily();
    RegisterOnscreenInfoFamily();
    RegisterStarFamily();
    RegisterHorizonFamily();
    RegisterGuideFamily();
    RegisterMessierFamily();
    RegisterMilkyWayFamily();
    RegisterConstellationFamily();
    RegisterCustomObjectFamily();
}

// The Messier family is the only one with a step here.
void StartSkyDataFamilies()
{
    StartMessierFamily();
}
