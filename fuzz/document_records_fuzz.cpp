// The stream records of documents: a 32-bit class id, then the record. 'Time'
// is the sky clock, 'node' a body node; every other id goes through the class
// registry's persistent entry point with the sky's records ('FlTi', 'StLo',
// 'SpLo', 'PlLo') and the orbit-element kinds registered, read for a sky
// state as a document is.

#include "astro/orbit_element_classes.h"
#include "astro/ports/sky_state.h"
#include "astro/sky_clock.h"
#include "astro/sky_record_classes.h"
#include "astro/solar_body_node.h"
#include "framework/core/class_registry.h"
#include "framework/io/memory_stream.h"
#include "fuzz/fuzz_support.h"
#include "platform/big_endian_reader.h"
#include "platform/code_exception.h"
#include "tests/astro/solar_system_fakes.h"

namespace {

constexpr platform::FourCC kBodyNode = platform::MakeFourCC("node");

void ReadRecord(platform::FourCC classId, LStream& stream, const TSkyReadContext& context)
{
    if (classId == TSkyClock::kClassId) {
        const TSkyClock clock(stream);
    } else if (classId == kBodyNode) {
        const TSolarBodyNode node(stream);
    } else {
        delete CreatePersistentObjectByClassID(classId, stream, context);
    }
}

} // namespace

FUZZ_INITIALISE(document_records)
{
    fuzz::Initialise();
    RegisterSkyRecordClasses();
    RegisterOrbitElementClasses();
    return 0;
}

FUZZ_TEST_ONE_INPUT(document_records)
{
    static BodySkyState state;
    platform::BigEndianReader input(data, size);
    const platform::FourCC classId = input.ReadFourCC();
    if (input.Failed()) {
        return 0;
    }
    std::vector<std::uint8_t> record(data + 4, data + size);
    LMemoryStream stream(record.data(), static_cast<std::int32_t>(record.size()));
    try {
        ReadRecord(classId, stream, TSkyReadContext(&state));
    } catch (const platform::CodeException&) {
    }
    return 0;
}
