#include "objectui/orbit_editor_save.h"

#include <memory>

#include "astro/planet_database.h"
#include "astro/solar_body_record.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/installed.h"

TSolarBodyRecord& PutWorkingRecordInDatabase(TSolarBodyRecord& databaseRecord,
                                             std::unique_ptr<TSolarBodyRecord> workingRecord)
{
    auto* database = platform::Installed<TPlanetDatabase>::Find();
    platform::ThrowIfNull(database, platform::kCodeNilObject);
    // Every sky's body of the id takes the working record before the
    // database record goes, so that no body keeps a deleted record.
    TSolarBodyRecord& saved = database->ReplaceRecord(databaseRecord, std::move(workingRecord));
    saved.SetHidden(false);
    saved.SetDataChanged(true);
    return saved;
}
