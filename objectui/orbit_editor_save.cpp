#include "objectui/orbit_editor_save.h"

#include "astro/planet_database.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/installed.h"
#include "skyview/sky_state.h"

void PutWorkingRecordInDatabase(TSolarBodyRecord& databaseRecord, TSolarBodyRecord& workingRecord)
{
    auto* database = platform::Installed<TPlanetDatabase>::Find();
    platform::ThrowIfNull(database, platform::kCodeNilObject);
    // No body may keep the record that is about to go.
    for (TSkyState* state : TSkyState::AllSkyStates()) {
        if (TSolarBody* body = state->FindBody(workingRecord.GetId())) {
            body->TakeRecord(&workingRecord);
            body->InvalidateCaches();
        }
    }
    database->ReplaceRecord(databaseRecord, workingRecord);
    workingRecord.SetHidden(false);
    workingRecord.SetDataChanged(true);
}
