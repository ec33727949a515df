#include "solarsystem/solar_system_display.h"

#include "astro/ports/sky_state.h"
#include "astro/solar_body.h"
#include "solarsystem/body_limb.h"
#include "solarsystem/body_magnitude.h"

bool TSolarSystemDisplay::ShowsOrbit(const TSolarBody& body)
{
    // The planets layer's sets come with the layer; until then every body
    // follows the sky state's planet set.
    const TPlanetDisplayFlags* flags = body.GetSkyState() != nullptr ? body.GetSkyState()->GetPlanetOptions() : nullptr;
    return flags != nullptr && flags->PlanetsShown() && body.GetShowOrbit();
}

std::int32_t TSolarSystemDisplay::GetHorizonDipSine(const TSolarBody& body)
{
    return HorizonDipSine(body);
}

std::int16_t TSolarSystemDisplay::GetApparentMagnitude(TSolarBody& body)
{
    return BodyApparentMagnitude(body);
}

double TSolarSystemDisplay::TraceBodyLimb(TSolarBody& body, const Vector3& observer, double T, std::uint32_t stamp,
                                          const TSkyProjection& projection)
{
    return SunCoverageByBody(body, observer, T, stamp, projection);
}

std::unique_ptr<TBodyTrail> TSolarSystemDisplay::MakeTrail(TSkyStateInterface* /*state*/, std::int32_t /*capacity*/)
{
    throw platform::MissingService("body path maker");
}

std::unique_ptr<TSolarBodySelection> TSolarSystemDisplay::MakeSelection(const TSolarBody& /*body*/)
{
    throw platform::MissingService("body selection maker");
}

SolarSystemDisplayInstallation::SolarSystemDisplayInstallation()
{
    platform::Installed<TSolarSystemDisplayInterface>::Install(&display_);
}

SolarSystemDisplayInstallation::~SolarSystemDisplayInstallation()
{
    platform::Installed<TSolarSystemDisplayInterface>::Remove(&display_);
}

std::unique_ptr<SolarSystemDisplayInstallation> InstallSolarSystemDisplay()
{
    return std::make_unique<SolarSystemDisplayInstallation>();
}
