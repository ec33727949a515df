#include "framework/core/class_registry.h"

#include "framework/core/array.h"
#include "framework/core/comparator.h"

namespace {

// One registry item. The class id comes first: the registry's comparator
// compares only the first four bytes.
struct SClassEntry {
    platform::FourCC classId;
    ERegisteredKind kind;
    ClassCreatorFunc creator;
};

// Made on the first registration and never freed. Items stay in the order
// they were registered; look-up is a linear search by class id.
LArray* gClassRegistry = nullptr;

// A copy of the entry, so that a creator may register classes itself.
bool FindEntry(platform::FourCC classId, SClassEntry& entry)
{
    if (gClassRegistry == nullptr) {
        return false;
    }
    const std::int32_t index = gClassRegistry->IndexOf(&classId, sizeof(classId));
    return index != 0 && gClassRegistry->GetItem(index, &entry);
}

} // namespace

LRegistrable::~LRegistrable() = default;

std::int32_t RegisterClassCreator(platform::FourCC classId, ClassCreatorFunc creator, ERegisteredKind kind)
{
    if (gClassRegistry == nullptr) {
        gClassRegistry = new LArray(sizeof(SClassEntry), nullptr, false, false);
        gClassRegistry->SetComparator(LLongComparator::SharedInstance(), false);
    }
    const SClassEntry entry{classId, kind, creator};
    const std::int32_t index = gClassRegistry->IndexOf(&classId, sizeof(classId));
    if (index != 0) {
        gClassRegistry->ReplaceAt(1, index, &entry);
        return index;
    }
    return gClassRegistry->InsertAt(1, kArrayIndexLast, &entry);
}

LRegistrable* CreateObjectByClassID(platform::FourCC classId, LStream& stream)
{
    SClassEntry entry{};
    if (!FindEntry(classId, entry)) {
        return nullptr;
    }
    return entry.creator(stream);
}

LRegistrable* CreatePersistentObjectByClassID(platform::FourCC classId, LStream& stream)
{
    SClassEntry entry{};
    if (!FindEntry(classId, entry) || entry.kind != ERegisteredKind::kPersistentRecord) {
        return nullptr;
    }
    return entry.creator(stream);
}
