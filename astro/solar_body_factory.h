#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class TSkyClock;
class TSkyStateInterface;
class TSolarBody;
class TSolarBodyNode;
class TSolarBodyRecord;

// The body of the record's kind for one sky: kinds 0 and 9 move by their
// elements, 1 is the Sun, 8 a circular orbit, 2 a ringed planet, 3 and 4
// a planet series, 7 the Earth (id 4; a planet series for any other id),
// 6 the Moon and 5 Pluto. The body takes the record's id, parent id and
// serial; it is not attached to any parent. A series record whose kind
// does not match its table, or a kind outside 0 to 9, is refused with the
// stream-data error.
std::unique_ptr<TSolarBody> MakeBody(TSolarBodyRecord& record, TSkyClock* clock, TSkyStateInterface* state);

// Makes the bodies of the record and of every descendant, in pre-order, and
// appends them to the list unattached; the caller links them (by parent id)
// and owns them.
void MakeBodySubtree(TSolarBodyRecord& record, std::vector<TSolarBodyNode*>& list, TSkyClock* clock,
                     TSkyStateInterface* state);

// For every open sky state: the record's body, under the state's body with
// the parent id, with its links refreshed. States without that parent get
// no body.
void MakeBodiesInAllDocuments(TSolarBodyRecord& record, std::int32_t parentId);

// In every open sky state, the body of the record's id takes the record
// (TSolarBody::TakeRecord). States without such a body are left alone.
void TakeRecordInAllSkies(TSolarBodyRecord& record);
