/*
 * Turns class ids into element sets and back. One table pairs each id with its stream creator;
 * direct creation and the class registry both draw on it, so a new row reaches both. In a stream
 * the id comes first and the set's own fields follow.
 */
#include "astro/orbit_element_classes.h"

#include "astro/elements_kedl.h"
#include "astro/elements_kemp.h"
#include "astro/elements_kess.h"
#include "astro/elements_ksss.h"
#include "framework/core/class_registry.h"
#include "framework/io/stream.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"

namespace {

struct ElementCreator {
    platform::FourCC classId;
    ClassCreatorFunc creator;
};

// Each creator must make a class derived from TOrbitElements, because CreateOrbitElements casts
// the result without a check.
constexpr ElementCreator kCreators[] = {
    {TOrbitElements::kClassId, CreateFromStream<TOrbitElements>},
    {TElementsKESS::kClassId, CreateFromStream<TElementsKESS>},
    {TElementsKEGM::kClassId, CreateFromStream<TElementsKEGM>},
    {TElementsKEDS::kClassId, CreateFromStream<TElementsKEDS>},
    {TElementsKEDL::kClassId, CreateFromStream<TElementsKEDL>},
    {TElementsKEMP::kClassId, CreateFromStream<TElementsKEMP>},
    {TElementsKSSS::kClassId, CreateFromStream<TElementsKSSS>},
};

} // namespace

std::unique_ptr<TOrbitElements> CreateOrbitElements(platform::FourCC classId, LStream& stream)
{
    for (const ElementCreator& entry : kCreators) {
        if (entry.classId == classId) {
            return std::unique_ptr<TOrbitElements>(static_cast<TOrbitElements*>(entry.creator(stream)));
        }
    }
    // Reached when no row matches: the call ends with an exception, never with a null pointer.
    platform::ThrowCode(platform::kCodeAssertion);
}

std::unique_ptr<TOrbitElements> ReadOrbitElements(LStream& stream)
{
    // Covers the id alone; TOrbitElements checks the length of its own fields when it is
    // constructed.
    stream.CheckBytesLeft(4);
    const platform::FourCC classId = stream.ReadInt32();
    return CreateOrbitElements(classId, stream);
}

void WriteOrbitElements(LStream& stream, const TOrbitElements& elements)
{
    stream.WriteInt32(elements.GetClassId());
    elements.WriteTo(stream);
}

void RegisterOrbitElementClasses()
{
    for (const ElementCreator& entry : kCreators) {
        RegisterClassCreator(entry.classId, entry.creator, ERegisteredKind::kPersistentRecord);
    }
}
