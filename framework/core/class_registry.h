#pragma once

#include <cstdint>

#include "platform/four_cc.h"

class LStream;

// The one base of every object the class registry creates: layout classes
// (panes, views, windows, attachments) and persistent records alike. Callers
// test the kind of what they got with dynamic_cast and delete what they do
// not keep. Classes that can meet it along two paths of bases derive from it
// virtually.
class LRegistrable {
public:
    LRegistrable() = default;
    LRegistrable(const LRegistrable&) = delete;
    LRegistrable& operator=(const LRegistrable&) = delete;
    virtual ~LRegistrable();
};

// What a class id stands for. Layouts create any registered class; document
// and record readers create only persistent records.
enum class ERegisteredKind : std::uint32_t {
    kLayoutClass = 0,
    kPersistentRecord = 1,
};

// Allocates an object and runs its stream constructor, which reads the
// class's record from the stream (positioned just after the class id).
// Answers the new object, or null.
using ClassCreatorFunc = LRegistrable* (*)(LStream& stream);

// What the reader of a document or record hands every object it creates
// from the stream: the owner the objects belong to, which the reading tier
// defines by deriving from it. The registry passes it on untouched.
class LReadContext {
public:
    LReadContext() = default;
    LReadContext(const LReadContext&) = delete;
    LReadContext& operator=(const LReadContext&) = delete;
    virtual ~LReadContext();
};

// The creator of a persistent record that takes the reader's context.
using RecordCreatorFunc = LRegistrable* (*)(LStream& stream, const LReadContext& context);

// The creator of a class whose stream constructor takes the stream.
template <typename T>
LRegistrable* CreateFromStream(LStream& stream)
{
    return new T(stream);
}

// Enters a creator under a class id and answers the entry's index (from 1).
// A class id registered before keeps its entry, which takes the new creator
// and kind.
std::int32_t RegisterClassCreator(platform::FourCC classId, ClassCreatorFunc creator,
                                  ERegisteredKind kind = ERegisteredKind::kLayoutClass);

// Enters a persistent record's creator that takes the reader's context, as
// RegisterClassCreator does.
std::int32_t RegisterRecordCreator(platform::FourCC classId, RecordCreatorFunc creator);

// Calls the creator registered for the class id with the stream and answers
// its result; null, reading nothing, when the class id is not registered.
LRegistrable* CreateObjectByClassID(platform::FourCC classId, LStream& stream);

// The same for readers of documents and records: null, reading nothing, for
// a class id that is not registered as a persistent record. The context goes
// to the creators that take one; the form without it gives them an empty
// context (objects that belong to no owner).
LRegistrable* CreatePersistentObjectByClassID(platform::FourCC classId, LStream& stream,
                                              const LReadContext& context);
LRegistrable* CreatePersistentObjectByClassID(platform::FourCC classId, LStream& stream);
