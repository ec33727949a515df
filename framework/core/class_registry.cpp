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
    RecordCreatorFunc recordCreator;
};

// The context of readers that have none.
const LReadContext& NoReadContext()
{
    static const LReadContext none;
    return none;
}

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

// Enters the entry, or replaces the one of its class id.
std::int32_t EnterClass(const SClassEntry& entry)
{
    if (gClassRegistry == nullptr) {
        gClassRegistry = new LArray(sizeof(SClassEntry), nullptr, false, false);
        gClassRegistry->SetComparator(LLongComparator::SharedInstance(), false);
    }
    const platform::FourCC classId = entry.classId;
    const std::int32_t index = gClassRegistry->IndexOf(&classId, sizeof(classId));
    if (index != 0) {
        gClassRegistry->ReplaceAt(1, index, &entry);
        return index;
    }
    return gClassRegistry->InsertAt(1, kArrayIndexLast, &entry);
}

LRegistrable* Create(const SClassEntry& entry, LStream& stream, const LReadContext& context)
{
    return entry.recordCreator != nullptr ? entry.recordCreator(stream, context) : entry.creator(stream);
}

} // namespace

LRegistrable::~LRegistrable() = default;

LReadContext::~LReadContext() = default;

std::int32_t RegisterClassCreator(platform::FourCC classId, ClassCreatorFunc creator, ERegisteredKind kind)
{
    return EnterClass(SClassEntry{classId, kind, creator, nullptr});
}

std::int32_t RegisterRecordCreator(platform::FourCC classId, RecordCreatorFunc creator)
{
    return EnterClass(SClassEntry{classId, ERegisteredKind::kPersistentRecord, nullptr, creator});
}

LRegistrable* CreateObjectByClassID(platform::FourCC classId, LStream& stream)
{
    SClassEntry entry{};
    if (!FindEntry(classId, entry)) {
        return nullptr;
    }
    return Create(entry, stream, NoReadContext());
}

LRegistrable* CreatePersistentObjectByClassID(platform::FourCC classId, LStream& stream,
                                              const LReadContext& context)
{
    SClassEntry entry{};
    if (!FindEntry(classId, entry) || entry.kind != ERegisteredKind::kPersistentRecord) {
        return nullptr;
    }
    return Create(entry, stream, context);
}

LRegistrable* CreatePersistentObjectByClassID(platform::FourCC classId, LStream& stream)
{
    return CreatePersistentObjectByClassID(classId, stream, NoReadContext());
}
