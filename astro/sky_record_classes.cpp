/*
 * Ties four class ids to factory functions, so that a reader holding such an id can have the
 * matching object built straight from its stream. The three location creators also get the read
 * context, from which SkyStateOf takes the state for the constructor. The time flow is built from
 * the stream alone.
 */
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

LRegistrable* CreateSpaceLocation(LStream& stream, const LReadContext& context)
{
    return new TSpaceLocation(stream, SkyStateOf(context));
}

LRegistrable* CreateSurfaceLocation(LStream& stream, const LReadContext& context)
{
    return new TPlanetSurfaceLocation(stream, SkyStateOf(context));
}

LRegistrable* CreateSpaceFlightLocation(LStream& stream, const LReadContext& context)
{
    return new TSpaceFlightLocation(stream, SkyStateOf(context));
}

} // namespace

void RegisterSkyRecordClasses()
{
    // This creator takes no read context, so it goes through the general call with its kind named.
    RegisterClassCreator(TTimeFlow::kClassId, CreateTimeFlow, ERegisteredKind::kPersistentRecord);
    RegisterRecordCreator(TSpaceLocation::kClassId, CreateSpaceLocation);
    RegisterRecordCreator(TPlanetSurfaceLocation::kClassId, CreateSurfaceLocation);
    RegisterRecordCreator(TSpaceFlightLocation::kClassId, CreateSpaceFlightLocation);
}
