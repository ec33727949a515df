#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <vector>

#include "astro/planet_database.h"
#include "astro/series_body_record.h"
#include "astro/solar_body_record.h"
#include "astro/ports/engine_dialogs.h"
#include "framework/io/file_stream.h"
#include "platform/code_exception.h"
#include "platform/file_replacement.h"
#include "platform/memory.h"
#include "platform/resource_file_reading.h"
#include "platform/resource_image.h"
#include "platform/resource_manager.h"

// Saving the user planet files. Each file that changes is rebuilt in
// memory from its current bytes (slots in order; a changed record replaces
// its slot, a deleted one becomes kind 10, new ones go after the last slot)
// together with its picture companion; the new files are written beside the
// old ones and renamed over them only once all are written whole, in the
// order that Commit explains.

namespace {

constexpr platform::FourCC kPictureType = platform::MakeFourCC("PICT");
constexpr char kPlanetPictureName[] = " planet pict";

using Pictures = std::vector<platform::ResourceEntry>;

bool HoldsPicture(const Pictures& pictures, std::int16_t id)
{
    return std::any_of(pictures.begin(), pictures.end(), [id](const platform::ResourceEntry& entry) {
        return entry.type == kPictureType && entry.id == id;
    });
}

void RemovePicture(Pictures& pictures, std::int16_t id)
{
    std::erase_if(pictures, [id](const platform::ResourceEntry& entry) {
        return entry.type == kPictureType && entry.id == id;
    });
}

// A new version of the file holding the bytes, written whole beside it and
// not yet renamed over it.
void Prepare(std::optional<platform::FileReplacement>& replacement, const std::filesystem::path& path,
             const std::vector<std::uint8_t>& bytes)
{
    replacement.emplace(path);
    replacement->Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    platform::ThrowIfError(replacement->Status());
}

std::vector<std::uint8_t> EncodePictures(const Pictures& pictures)
{
    std::vector<std::uint8_t> bytes;
    platform::ThrowIfError(platform::EncodeResourceFile(pictures, bytes));
    return bytes;
}

// 'PICT' id of the scratch picture file into the pictures, under the same id
// and the name " planet pict", in place of a picture of that id there. A
// picture the scratch file no longer holds (cleared in an editor whose
// record was then dropped) is not copied: the answer is false.
bool CopyPictureResource(std::int32_t scratchFile, std::int16_t id, Pictures& pictures)
{
    if (scratchFile <= 0 || platform::ResourceFilePath(static_cast<platform::FileRef>(scratchFile)) == nullptr) {
        platform::ThrowCode(platform::kCodeNilObject);
    }
    const platform::FileRef current = platform::CurrentResourceFile();
    const bool loading = platform::ResourceLoading();
    platform::UseResourceFile(static_cast<platform::FileRef>(scratchFile));
    platform::SetResourceLoading(true);
    const platform::Handle picture = platform::LookUpResourceInCurrentFile(kPictureType, id);
    platform::SetResourceLoading(loading);
    if (current > 0) {
        platform::UseResourceFile(current);
    }
    if (picture == nullptr) {
        return false;
    }
    platform::ResourceEntry entry;
    entry.type = kPictureType;
    entry.id = id;
    entry.name = kPlanetPictureName;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(*picture);
    entry.data.assign(bytes, bytes + platform::HandleSize(picture));
    RemovePicture(pictures, id);
    pictures.push_back(std::move(entry));
    return true;
}

std::int16_t PictureId(const TSolarBodyRecord& record, std::size_t picture)
{
    return static_cast<std::int16_t>(record.GetPictureId() + kBodyPictureOffsets[picture]);
}

bool PictureInScratchFile(const TSolarBodyRecord& record, std::size_t picture)
{
    const std::int32_t files[] = {record.GetPrimaryPictureId(), record.GetSecondPictureId(),
                                  record.GetThirdPictureId()};
    return gScratchPictureFile > 0 && files[picture] == gScratchPictureFile;
}

bool IsPictureCleared(const TSolarBodyRecord& record, std::size_t picture)
{
    return (picture == 1 && record.IsSecondPictureCleared()) || (picture == 2 && record.IsThirdPictureCleared());
}

} // namespace

// One run of SaveUserPlanets.
class UserPlanetSave {
public:
    explicit UserPlanetSave(TPlanetDatabase& database) : database_(database) {}

    bool Run();

private:
    // A user file as it will be written, and the records it saves and
    // deletes. The pictures are the old ones with the saved records' pictures
    // added; the deleted records' pictures and the cleared ones leave them
    // last.
    struct PendingFile {
        std::optional<PlanetFileImage> image;
        std::optional<Pictures> pictures;
        std::vector<std::int16_t> removedPictures;
        std::filesystem::path picturePath;
        bool dataChanged = false;
        bool picturesAdded = false;
        bool failed = false;
        bool Changed() const { return dataChanged || picturesAdded || !removedPictures.empty(); }
        std::vector<TSolarBodyRecord*> saved;
        std::vector<TSolarBodyRecord*> deleted;
    };
    struct Target {
        std::size_t file = 0;
        std::int32_t index = 0;
    };

    TPlanetDatabase::PlanetFile& File(std::size_t index) { return *database_.files_[index]; }
    PendingFile& Pending(std::size_t file);
    Pictures& PicturesOf(std::size_t file, PendingFile& pending);
    PlanetFileLocation FindRecordInFile(std::size_t file, std::int32_t id, std::int32_t parentId);
    std::optional<Target> FindFileForRecord(const TSolarBodyRecord& record);
    void SaveRecordToFile(TSolarBodyRecord& record);
    void DeleteRecordFromFiles(TSolarBodyRecord& record);
    void Commit(std::size_t file, PendingFile& pending);
    void ReopenPictures(std::size_t file, const PendingFile& pending);

    TPlanetDatabase& database_;
    std::map<std::size_t, PendingFile> pending_;
    PendingFile* touching_ = nullptr;  // the file the current record changes
    bool failed_ = false;
    bool cancelled_ = false;
};

UserPlanetSave::PendingFile& UserPlanetSave::Pending(std::size_t file)
{
    PendingFile& pending = pending_[file];
    if (!pending.image.has_value()) {
        try {
            LFileStream& stream = *File(file).stream;
            const platform::Handle data = stream.ReadDataFork();
            const std::span<const unsigned char> bytes(reinterpret_cast<const unsigned char*>(*data),
                                                       static_cast<std::size_t>(platform::HandleSize(data)));
            try {
                pending.image.emplace(bytes);
            } catch (...) {
                platform::FreeHandle(data);
                throw;
            }
            platform::FreeHandle(data);
        } catch (...) {
            pending.failed = true;
            throw;
        }
    }
    return pending;
}

Pictures& UserPlanetSave::PicturesOf(std::size_t file, PendingFile& pending)
{
    if (pending.pictures.has_value()) {
        return *pending.pictures;
    }
    const TPlanetDatabase::PlanetFile& entry = File(file);
    const std::filesystem::path* open =
        entry.pictureFile > 0 ? platform::ResourceFilePath(static_cast<platform::FileRef>(entry.pictureFile)) : nullptr;
    pending.picturePath = open != nullptr ? *open : platform::ResourceCompanionPath(entry.stream->Specifier().path);
    const platform::ResourceFileRead read = platform::ReadResourceFileAt(pending.picturePath);
    Pictures pictures;
    if (read.kind == platform::ResourceFileKind::Valid) {
        platform::ThrowIfError(platform::DecodeResourceFile(read.bytes.data(), read.bytes.size(), pictures));
    } else if (read.kind != platform::ResourceFileKind::Missing) {
        platform::ThrowCode(read.error != platform::kNoError ? read.error : platform::kErrResourceFileDamaged);
    }
    pending.pictures = std::move(pictures);
    return *pending.pictures;
}

PlanetFileLocation UserPlanetSave::FindRecordInFile(std::size_t file, std::int32_t id, std::int32_t parentId)
{
    const TPlanetDatabase::PlanetFile& entry = File(file);
    if (entry.user) {
        return Pending(file).image->FindRecord(id, parentId);
    }
    // A shipped file never changes: the ids read from it answer.
    PlanetFileLocation location;
    const std::vector<std::int32_t>& ids = entry.recordIds;
    if (std::find(ids.begin(), ids.end(), parentId) != ids.end()) {
        location.parentFound = true;
        location.slotCount = static_cast<std::int32_t>(ids.size());
    }
    return location;
}

std::optional<UserPlanetSave::Target> UserPlanetSave::FindFileForRecord(const TSolarBodyRecord& record)
{
    std::optional<std::size_t> parentFile;
    std::int32_t parentSlots = 0;
    for (std::size_t file = 0; file < database_.files_.size(); ++file) {
        const PlanetFileLocation location = FindRecordInFile(file, record.GetId(), record.GetParentId());
        if (location.found && File(file).user) {
            return Target{file, location.index};
        }
        if (location.parentFound) {
            parentFile = file;
            parentSlots = location.slotCount;
        }
    }
    if (!parentFile.has_value()) {
        return std::nullopt;
    }
    if (File(*parentFile).user) {
        return Target{*parentFile, parentSlots + 1};
    }
    for (std::size_t file = 0; file < database_.files_.size(); ++file) {
        if (File(file).user) {
            return Target{file, Pending(file).image->SlotCount() + 1};
        }
    }
    // The user is asked at most once for each save, also when making the
    // file fails.
    if (cancelled_) {
        return std::nullopt;
    }
    cancelled_ = true;
    if (database_.CreateUserPlanetFile() == nullptr) {
        return std::nullopt;
    }
    cancelled_ = false;
    return Target{database_.files_.size() - 1, 1};
}

void UserPlanetSave::SaveRecordToFile(TSolarBodyRecord& record)
{
    // Series records are never written to user files.
    if (record.IsDeleted() || dynamic_cast<const TSeriesBodyRecord*>(&record) != nullptr) {
        return;
    }
    const std::optional<Target> target = FindFileForRecord(record);
    if (!target.has_value()) {
        return;
    }
    PendingFile& file = Pending(target->file);
    touching_ = &file;
    if (record.IsDataChanged()) {
        file.image->WriteRecordAt(target->index, record);
        file.dataChanged = true;
    }
    if (record.ArePicturesChanged()) {
        Pictures& pictures = PicturesOf(target->file, file);
        for (std::size_t picture = 0; picture < kBodyPictureOffsets.size(); ++picture) {
            const std::int16_t id = PictureId(record, picture);
            if (PictureInScratchFile(record, picture)) {
                file.picturesAdded = CopyPictureResource(gScratchPictureFile, id, pictures) || file.picturesAdded;
            } else if (IsPictureCleared(record, picture) && HoldsPicture(pictures, id)) {
                file.removedPictures.push_back(id);
            }
        }
    }
    file.saved.push_back(&record);
}

void UserPlanetSave::DeleteRecordFromFiles(TSolarBodyRecord& record)
{
    for (std::int32_t child = 1; child <= record.GetChildCount(); ++child) {
        DeleteRecordFromFiles(*static_cast<TSolarBodyRecord*>(record.GetChild(child)));
    }
    for (std::size_t file = 0; file < database_.files_.size(); ++file) {
        if (!File(file).user) {
            continue;
        }
        PendingFile& pending = Pending(file);
        const PlanetFileLocation location = pending.image->FindRecord(record.GetId(), record.GetParentId());
        if (!location.found) {
            continue;
        }
        touching_ = &pending;
        pending.image->MarkRecordDeleted(location.index);
        pending.dataChanged = true;
        const Pictures& pictures = PicturesOf(file, pending);
        for (std::size_t picture = 0; picture < kBodyPictureOffsets.size(); ++picture) {
            if (HoldsPicture(pictures, PictureId(record, picture))) {
                pending.removedPictures.push_back(PictureId(record, picture));
            }
        }
        pending.deleted.push_back(&record);
        return;
    }
    // Found in no file: nothing to remove.
    record.SetDeleted(false);
    record.SetHidden(true);
}

void UserPlanetSave::Commit(std::size_t file, PendingFile& pending)
{
    // Up to three replacements, ordered so that wherever the program stops
    // the data and its pictures form a pair the loader reads whole: first
    // the pictures with the saved records' pictures added, then the data,
    // then the pictures without the deleted records' and the cleared ones.
    // The old data thus meets the old or the grown pictures, in which every
    // picture it names is still there; the new data meets the grown or the
    // final pictures, in which every picture it names already is. Beyond the
    // final pictures the grown ones hold only the deleted records' pictures,
    // which no record of the new data names, and the cleared ones, which a
    // stop before the last step keeps.
    TPlanetDatabase::PlanetFile& entry = File(file);
    std::optional<platform::FileReplacement> grown;
    std::optional<platform::FileReplacement> data;
    std::optional<platform::FileReplacement> pruned;
    if (pending.picturesAdded) {
        Prepare(grown, pending.picturePath, EncodePictures(*pending.pictures));
    }
    if (pending.dataChanged) {
        Prepare(data, entry.stream->Specifier().path, pending.image->Encode());
    }
    if (!pending.removedPictures.empty()) {
        Pictures remaining = *pending.pictures;
        for (const std::int16_t id : pending.removedPictures) {
            RemovePicture(remaining, id);
        }
        Prepare(pruned, pending.picturePath, EncodePictures(remaining));
    }
    if (grown.has_value()) {
        platform::ThrowIfError(grown->Commit());
        ReopenPictures(file, pending);
    }
    if (data.has_value()) {
        platform::ThrowIfError(data->Commit());
        entry.stream->CloseDataFork();
        entry.stream->OpenDataFork(static_cast<std::int8_t>(platform::FilePermission::Read));
    }
    if (pruned.has_value()) {
        platform::ThrowIfError(pruned->Commit());
        ReopenPictures(file, pending);
    }
}

// The resource file of the pictures is read anew; every record that refers
// to it, and every record just saved there, takes its new number.
void UserPlanetSave::ReopenPictures(std::size_t file, const PendingFile& pending)
{
    TPlanetDatabase::PlanetFile& entry = File(file);
    const std::int32_t old = entry.pictureFile;
    const platform::FileRef current = platform::CurrentResourceFile();
    entry.stream->CloseResourceFork();
    entry.pictureFile = -1;
    entry.pictureFile = entry.stream->OpenResourceFork(static_cast<std::int8_t>(platform::FilePermission::Read));
    if (current > 0 && current != old) {
        platform::UseResourceFile(current);
    }
    std::vector<TSolarBodyNode*> nodes;
    if (database_.root_ != nullptr) {
        database_.root_->CollectSubtree(nodes);
    }
    for (const auto& record : database_.unlinked_) {
        record->CollectSubtree(nodes);
    }
    for (TSolarBodyNode* node : nodes) {
        auto* record = static_cast<TSolarBodyRecord*>(node);
        if (old > 0 && record->GetResourceFile() == old) {
            record->SetResourceFile(entry.pictureFile);
        }
    }
    for (TSolarBodyRecord* record : pending.saved) {
        if (record->GetResourceFile() <= 0) {
            record->SetResourceFile(entry.pictureFile);
        }
    }
}

bool UserPlanetSave::Run()
{
    if (database_.root_ == nullptr) {
        return true;
    }
    std::vector<TSolarBodyRecord*> deleteList;
    std::vector<TSolarBodyRecord*> saveList;
    database_.root_->CollectChanges(deleteList, saveList);
    for (TSolarBodyRecord* record : saveList) {
        touching_ = nullptr;
        try {
            SaveRecordToFile(*record);
        } catch (...) {
            failed_ = true;
            if (touching_ != nullptr) {
                touching_->failed = true;
            }
        }
    }
    for (TSolarBodyRecord* record : deleteList) {
        touching_ = nullptr;
        try {
            DeleteRecordFromFiles(*record);
        } catch (...) {
            failed_ = true;
            if (touching_ != nullptr) {
                touching_->failed = true;
            }
        }
    }
    for (auto& [file, pending] : pending_) {
        if (pending.failed) {
            failed_ = true;
            continue;
        }
        try {
            if (pending.Changed()) {
                Commit(file, pending);
            }
        } catch (...) {
            failed_ = true;
            continue;
        }
        for (TSolarBodyRecord* record : pending.saved) {
            record->SetDataChanged(false);
            record->SetPicturesChanged(false);
            record->ForgetClearedPictures();
        }
        for (TSolarBodyRecord* record : pending.deleted) {
            // Open skies may still hold bodies made from it.
            record->SetDeleted(false);
            record->SetDataChanged(false);
            record->SetPicturesChanged(false);
            record->SetHidden(true);
        }
    }
    if (failed_) {
        EngineDialogs().ReportPlanetFileNotWritten();
    }
    return !failed_ && !cancelled_;
}

bool TPlanetDatabase::SaveUserPlanets()
{
    return UserPlanetSave(*this).Run();
}
