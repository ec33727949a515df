#pragma once

#include <memory>

class TSolarBodyRecord;

// Puts the editor's working record into the planet database in place of the
// database record: every body of that id in every sky takes the working
// record and drops its caches, the working record takes over the database
// record's children and place, the database record is deleted, and the
// working record shows and is marked changed. Answers the working record,
// now the database's. A replacement the database refuses throws, and the
// working record is gone with it.
TSolarBodyRecord& PutWorkingRecordInDatabase(TSolarBodyRecord& databaseRecord,
                                             std::unique_ptr<TSolarBodyRecord> workingRecord);
