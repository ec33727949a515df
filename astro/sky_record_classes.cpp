#include "astro/sky_record_classes.h"

#include "astro/planet_surface_location.h"
#include "astro/space_flight_location.h"
#include "astro/time_flow.h"
#include "framework/core/class_registry.h"
#include "astro/ports/sky_state.h"

namespace {

LRegistrable* CreateTimeFlow(LStream& stream)
{
    return CreateTimeFlowFromStream(stream);
}

LRegistrable* CreateSpaceLocation(LStream& stream)
{
    return new TSpaceLocation(stream, gStreamingSkyState);
}

LRegistrable* CreateSurfaceLocation(LStream& stream)
{
    return new TPlanetSurfaceLocation(stream, gStreamingSkyState);
}

LRegistrable* CreateSpaceFlightLocation(LStream& stream)
{
    return new TSpaceFlightLocation(stream, gStreamingSkyState);
}

} // namespace

void RegisterSkyRecordClasses()
{
    RegisterClassCreator(TTimeFlow::kClassId, CreateTimeFlow, ERegisteredKind::kPersistentRecord);
    RegisterClassCreator(TSpaceLocation::kClassId, CreateSpaceLocation, ERegisteredKind::kPersistentRecord);
    RegisterClassCreator(TPlanetSurfaceLocation::kClassId, CreateSurfaceLocation, ERegisteredKind::kPersistentRecord);
    RegisterClassCreator(TSpaceFlightLocation::kClassId, CreateSpaceFlightLocation,
                         ERegisteredKind::kPersistentRecord);
}
