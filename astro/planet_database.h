#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "astro/planet_file_image.h"

class LFileStream;
class LStream;
class TSkyClock;
class TSkyStateInterface;
class TSolarBody;
class TSolarBodyRecord;
class UserPlanetSave;

// Reads the header and every slot of a planet file's data from the stream,
// the records' pictures living in resourceFile (-1: none). Series records get
// their coefficient tables; tables that share bytes are refused with the
// stream-data error. With keepEmptySlots a slot of another kind is
// appended as null, so that list positions are slot numbers.
PlanetFileHeader ReadPlanetFileRecords(LStream& stream, std::int32_t resourceFile,
                                       std::vector<std::unique_ptr<TSolarBodyRecord>>& records, bool keepEmptySlots);

// Every solar-system body description of the program: the planet data
// files of the data folder and the user's planet files, in the order they
// were added, and the tree of records read from them. Shipped files (file
// flag other than 2) and their picture companions are only ever read; user
// planet files are written whole through the safe save, each beside itself
// and then renamed over the old one, so a failure at any point leaves the
// old file as it was.
class TPlanetDatabase {
public:
    static constexpr const char* kServiceName = "planet database";

    TPlanetDatabase();
    virtual ~TPlanetDatabase();
    TPlanetDatabase(const TPlanetDatabase&) = delete;
    TPlanetDatabase& operator=(const TPlanetDatabase&) = delete;

    // Takes the file, opens its data read-only when it is not open and its
    // pictures (the ".qtr" companion) read-only, none when it has no
    // companion, and reads its records, which the next RebuildRecords puts
    // into the tree. Damaged data is refused with the stream-data error and
    // the file is not added. A damaged companion leaves the file's pictures
    // out and its records in: the answer is the error that left them out,
    // kNoError when there was none.
    std::int32_t AddFile(std::unique_ptr<LFileStream> file);
    // Links the records of every file into one tree by parent id (through
    // the solar-system display), keeps the record whose parent id is 0 as
    // the root and sets every record's shadow length. Records whose parent
    // is in no file stay out of the tree. Of records of one id the tree
    // takes one: a user file's before a shipped file's (a user's edit of a
    // shipped record), else the first in load order. Calling it again gives
    // the same tree.
    void RebuildRecords();
    // The bodies of every record of the tree for one sky, linked by parent
    // id in the same way; the root body, owned by the caller (null without
    // a root).
    std::unique_ptr<TSolarBody> MakeBodies(TSkyClock* clock, TSkyStateInterface* state);

    // Whether any record of the tree has edits not yet saved.
    virtual bool HasUnsavedChanges() const;
    // Writes every changed and every deleted record into the user planet
    // files, with their pictures (see planet_database_save.cpp). Every file
    // that can be saved is; the records saved and deleted there lose their
    // change flags. When any file fails, the warning is shown once and the
    // answer is false; so it is when the user cancels naming a new file.
    virtual bool SaveUserPlanets();
    // Asks for the name of a new user planet file (starting in the user's
    // data folder, proposing "User Planets"), creates it with its picture
    // companion and an empty header, and adds it. Only the answer's file
    // name counts: the file is always made in the user's data folder, where
    // the loader finds it at the next start. Null when cancelled.
    LFileStream* CreateUserPlanetFile();

    // Puts replacement in the place of record, a record of the tree or of
    // the records left out of it: first the body of record's id in every
    // open sky takes replacement (its caches dropped), then replacement
    // takes record's place under its parent and record's children in
    // order (TSolarBodyRecord::TakePlaceOf), and record is deleted; the
    // shadow lengths of the moved subtree follow. The change flags are the
    // caller's. A record the database does not hold, or a replacement of
    // another id, is refused with the stream-data error and nothing
    // changes. Answers the replacement, now the database's.
    TSolarBodyRecord& ReplaceRecord(TSolarBodyRecord& record, std::unique_ptr<TSolarBodyRecord> replacement);
    // A new user object (TSolarBodyRecord::MakeUserCopy) under source, a
    // record of the tree, with its ids and picture id free among every
    // record the database holds; it is linked under source and its shadow
    // length set. Answers it, owned by the database.
    TSolarBodyRecord& AddUserCopy(TSolarBodyRecord& source);
    // The root and the records left out of the tree: every record the
    // database holds lies under one of them.
    std::vector<TSolarBodyRecord*> Roots() const;

    TSolarBodyRecord* GetRoot() const { return root_.get(); }
    // How many records the last RebuildRecords left out of the tree for want
    // of their parent.
    std::size_t UnlinkedCount() const { return unlinked_.size(); }
    std::size_t FileCount() const { return files_.size(); }
    LFileStream& GetFile(std::size_t index) const;
    // The resource file number of the file's pictures, -1 when it has none.
    std::int32_t GetPictureFile(std::size_t index) const;
    bool IsUserFile(std::size_t index) const;

    // Reads every slot of the file's data, the records' pictures living in
    // resourceFile. Series records get their coefficient tables. With
    // keepEmptySlots a slot of another kind is appended as null, so that
    // list positions are slot numbers.
    static void ReadFileRecords(LFileStream& file, std::int32_t resourceFile,
                                std::vector<std::unique_ptr<TSolarBodyRecord>>& records, bool keepEmptySlots);

private:
    friend class UserPlanetSave;
    struct PlanetFile {
        PlanetFile();
        ~PlanetFile();
        PlanetFile(const PlanetFile&) = delete;
        PlanetFile& operator=(const PlanetFile&) = delete;

        std::unique_ptr<LFileStream> stream;
        std::int32_t pictureFile = -1;
        bool user = false;
        // The ids of the records read from it, for finding a parent.
        std::vector<std::int32_t> recordIds;
        // Records read and not yet put into the tree.
        std::vector<std::unique_ptr<TSolarBodyRecord>> pending;
    };

    std::vector<std::unique_ptr<PlanetFile>> files_;
    std::unique_ptr<TSolarBodyRecord> root_;
    // Records whose parent is in no file, each with its own subtree.
    std::vector<std::unique_ptr<TSolarBodyRecord>> unlinked_;
    // Records that another record of the same id took the place of, kept
    // out of the tree.
    std::vector<std::unique_ptr<TSolarBodyRecord>> replaced_;
};
