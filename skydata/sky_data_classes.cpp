#include "skydata/sky_data_classes.h"

#include "skydata/register_background.h"
#include "skydata/register_constellations.h"
#include "skydata/register_custom.h"
#include "skydata/register_guides.h"
#include "skydata/register_horizon.h"
#include "skydata/register_layers.h"
#include "skydata/register_messier.h"
#include "skydata/register_milkyway.h"
#include "skydata/register_onscreen.h"
#include "skydata/register_stars.h"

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

void StartSkyDataFamilies()
{
    StartMessierFamily();
}
