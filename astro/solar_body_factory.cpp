/*
 * Turns records into the bodies of a sky, choosing the class by the record's kind and checking
 * that a series record holds the right sort of table. Single bodies come back owned by the caller,
 * whole subtrees as a flat list still to be linked. The last two functions repeat a change in the
 * open sky states, so that one record serves a separate body in each.
 */
#include "astro/solar_body_factory.h"

#include "astro/moon_body.h"
#include "astro/pluto_body.h"
#include "astro/series_bodies.h"
#include "astro/simple_bodies.h"
#include "astro/time_flow.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "astro/ports/open_skies.h"
#include "astro/ports/sky_state.h"

namespace {

// The record of a series kind, which must hold the table of that kind.
TSeriesBodyRecord* SeriesRecordOf(TSolarBodyRecord& record, bool planet)
{
    // The cast yields null for a record that is no series record, so both mismatches end in the
    // same exception.
    auto* series = dynamic_cast<TSeriesBodyRecord*>(&record);
    if (series == nullptr || series->IsPlanetKind() != planet) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    return series;
}

} // namespace

// The body keeps a pointer to the record, which must therefore stay alive as long as the body uses
// it.
std::unique_ptr<TSolarBody> MakeBody(TSolarBodyRecord& record, TSkyClock* clock, TSkyStateInterface* state)
{
    const std::int32_t id = record.GetId();
    const std::int32_t parentId = record.GetParentId();
    switch (record.GetKind()) {
    case kRecordOrbitElements:
    case kRecordUserObject:
        return std::make_unique<TSolarBody>(&record, id, parentId, clock, state);
    case kRecordSun:
        return std::make_unique<TSunBody>(&record, id, parentId, clock, state);
    case kRecordCircularOrbit:
        return std::make_unique<TCircularOrbitBody>(&record, id, parentId, clock, state);
    case kRecordRingedPlanetSeries:
        return std::make_unique<TRingedPlanetBody>(SeriesRecordOf(record, true), id, parentId, clock, state);
    case kRecordPlanetSeries:
    case kRecordPlanetSeriesAlternate:
        return std::make_unique<TPlanetSeriesBody>(SeriesRecordOf(record, true), id, parentId, clock, state);
    case kRecordEarthSeries:
        if (id == kEarthId) {
            return std::make_unique<TEarthBody>(SeriesRecordOf(record, true), id, parentId, clock, state);
        }
        // Any other id with this kind gets the general planet class, under the same table check.
        return std::make_unique<TPlanetSeriesBody>(SeriesRecordOf(record, true), id, parentId, clock, state);
    case kRecordMoonSeries:
        return std::make_unique<TMoonBody>(SeriesRecordOf(record, false), id, parentId, clock, state);
    case kRecordPlutoSeries:
        // Pluto, like the Moon, needs a table that is not of the planet kind.
        return std::make_unique<TPlutoBody>(SeriesRecordOf(record, false), id, parentId, clock, state);
    default:
        platform::ThrowCode(platform::kCodeAssertion);
    }
}

void MakeBodySubtree(TSolarBodyRecord& record, std::vector<TSolarBodyNode*>& list, TSkyClock* clock,
                     TSkyStateInterface* state)
{
    // The parent goes in ahead of its descendants. If a later record is refused, the bodies
    // already appended stay in the list for the caller to delete.
    list.push_back(MakeBody(record, clock, state).release());
    for (std::int32_t index = 1; index <= record.GetChildCount(); ++index) {
        if (auto* child = dynamic_cast<TSolarBodyRecord*>(record.GetChild(index))) {
            MakeBodySubtree(*child, list, clock, state);
        }
    }
}

void MakeBodiesInAllDocuments(TSolarBodyRecord& record, std::int32_t parentId)
{
    for (TSkyStateInterface* state : OpenSkyStates()) {
        TSolarBody* parent = state->FindBody(parentId);
        if (parent == nullptr) {
            continue;
        }
        std::unique_ptr<TSolarBody> body = MakeBody(record, state->GetTimeFlow(), state);
        // Ownership passes to the tree, whose nodes delete their children.
        TSolarBody* made = body.release();
        made->SetParent(parent);
        // Until this call the body's frames and planet options are null. Only the record's own
        // body is made here, not those of its descendants.
        made->RefreshStateLinks();
    }
}

void TakeRecordInAllSkies(TSolarBodyRecord& record)
{
    for (TSkyStateInterface* state : OpenSkyStates()) {
        if (TSolarBody* body = state->FindBody(record.GetId())) {
            // The existing body object stays in its tree and drops its caches, so positions from
            // the old record are not reused.
            body->TakeRecord(record);
        }
    }
}
