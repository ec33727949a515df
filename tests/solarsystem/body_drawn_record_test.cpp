/*
 * Checks that a drawn body is described to plug-ins in a record of fixed layout, filled from the
 * body's identity, its record's type and the magnitude the display supplies.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "platform/four_cc.h"
#include "solarsystem/body_drawn_record.h"
#include "tests/astro/solar_system_fakes.h"

namespace {

TEST(DrawnObjectRecordTest, TheBodyFillsItsFieldsAtThePlugInsOffsets)
{
    // Plug-ins find these fields by byte position, so adding, resizing or reordering a member
    // ahead of one of them breaks the layout even though this program still compiles.
    EXPECT_EQ(offsetof(PlugInObjectRecord, identityCode), 12u);
    EXPECT_EQ(offsetof(PlugInObjectRecord, layerId), 16u);
    EXPECT_EQ(offsetof(PlugInObjectRecord, catalogueNumber), 24u);
    EXPECT_EQ(offsetof(PlugInObjectRecord, typeCode), 28u);
    EXPECT_EQ(offsetof(PlugInObjectRecord, kind), 32u);
    EXPECT_EQ(offsetof(PlugInObjectRecord, magnitude), 36u);
    EXPECT_EQ(offsetof(PlugInObjectRecord, distance), 48u);
    EXPECT_EQ(offsetof(PlugInObjectRecord, screenV), 52u);
    EXPECT_EQ(offsetof(PlugInObjectRecord, screenH), 54u);

    // Not passed to anything below, yet the body gets its magnitude from here; the count of calls
    // at the end relies on that too.
    FakeSolarSystemDisplay display;
    display.magnitude = -345;
    BodySkyState state;
    TSolarBodyRecord marsRecord(6, kSunId);
    TSolarBody mars(&marsRecord, 6, kSunId, state.GetTimeFlow(), &state);
    PlugInObjectRecord record;
    InitPlugInObjectRecord(record);
    FillDrawnObjectRecord(mars, record);
    EXPECT_EQ(record.identityCode, 6u);
    EXPECT_EQ(record.catalogueNumber, 6);
    EXPECT_EQ(record.layerId, 10000);
    EXPECT_EQ(record.typeCode, 0x506C4964u);
    EXPECT_EQ(record.kind, marsRecord.GetBodyType());
    EXPECT_EQ(record.magnitude, -345);
    EXPECT_EQ(record.distance, 0);
    // The magnitude came from the body's cache: asked once.
    FillDrawnObjectRecord(mars, record);
    EXPECT_EQ(display.magnitudeCalls, 1);
}

} // namespace
