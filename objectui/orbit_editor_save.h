#pragma once

class TSolarBodyRecord;

// Puts the editor's working record into the planet database in place of the
// database record: every body of that id in every sky takes the working
// record and drops its caches, the working record takes over the database
// record's children and place, the database record goes, and the working
// record shows and is marked changed.
void PutWorkingRecordInDatabase(TSolarBodyRecord& databaseRecord, TSolarBodyRecord& workingRecord);
