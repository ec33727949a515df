#include "astro/planet_database.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <utility>

#include "astro/astro_strings.h"
#include "astro/series_body_record.h"
#include "astro/solar_body_record.h"
#include "framework/io/file_stream.h"
#include "framework/io/file_types.h"
#include "framework/io/memory_stream.h"
#include "framework/ports/program_values.h"
#include "framework/ports/save_file_question.h"
#include "platform/code_exception.h"
#include "platform/file_locations.h"
#include "platform/file_spec.h"
#include "platform/memory.h"
#include "platform/text_encoding.h"

namespace {

constexpr std::int16_t kAnyScript = -1;

// The byte ranges of the coefficient tables of one file. Each series record
// loads its table on its own, so records naming shared bytes would cost the
// table again each: a few megabytes of file could ask for gigabytes. The
// planet data tool writes every table apart, so a file whose tables share
// any byte is refused as damaged; the tables of a file then cost no more
// than its size together.
class TableRanges {
public:
    void Claim(std::int32_t offset, std::int32_t size)
    {
        if (size == 0) {
            return;  // an empty table holds no bytes
        }
        const std::int64_t end = static_cast<std::int64_t>(offset) + size;
        const auto next = ends_.lower_bound(offset);
        if (next != ends_.end() && next->first < end) {
            platform::ThrowCode(platform::kCodeAssertion);
        }
        if (next != ends_.begin() && std::prev(next)->second > offset) {
            platform::ThrowCode(platform::kCodeAssertion);
        }
        ends_.emplace(offset, end);
    }

private:
    std::map<std::int32_t, std::int64_t> ends_;  // by first byte
};

// Reads the whole data of the file once and every slot from it; answers
// the header.
PlanetFileHeader ReadRecords(LFileStream& file, std::int32_t resourceFile,
                             std::vector<std::unique_ptr<TSolarBodyRecord>>& records, bool keepEmptySlots)
{
    const platform::MemoryHandleOwner data(file.ReadDataFork());
    LMemoryStream stream(*data.Get(), platform::HandleSize(data.Get()));
    return ReadPlanetFileRecords(stream, resourceFile, records, keepEmptySlots);
}

} // namespace

PlanetFileHeader ReadPlanetFileRecords(LStream& stream, std::int32_t resourceFile,
                                       std::vector<std::unique_ptr<TSolarBodyRecord>>& records, bool keepEmptySlots)
{
    const PlanetFileHeader header = ReadPlanetFileHeader(stream);
    TableRanges tables;
    for (std::int32_t slot = 0; slot < header.count; ++slot) {
        std::unique_ptr<TSolarBodyRecord> record = CreateSolarBodyRecord(stream, resourceFile);
        if (auto* series = dynamic_cast<TSeriesBodyRecord*>(record.get())) {
            tables.Claim(series->GetTableOffset(), series->GetTableSize());
            const std::int32_t next = stream.GetMarker();
            series->LoadCoefficients(stream);
            stream.SetMarker(next, platform::PositionMode::FromStart);
        }
        if (record != nullptr || keepEmptySlots) {
            records.push_back(std::move(record));
        }
    }
    return header;
}

TPlanetDatabase::PlanetFile::PlanetFile() = default;
TPlanetDatabase::PlanetFile::~PlanetFile() = default;

TPlanetDatabase::TPlanetDatabase() = default;

TPlanetDatabase::~TPlanetDatabase()
{
    // The records go before the files whose pictures they refer to.
    root_.reset();
    unlinked_.clear();
    files_.clear();
}

LFileStream& TPlanetDatabase::GetFile(std::size_t index) const
{
    return *files_.at(index)->stream;
}

std::int32_t TPlanetDatabase::GetPictureFile(std::size_t index) const
{
    return files_.at(index)->pictureFile;
}

bool TPlanetDatabase::IsUserFile(std::size_t index) const
{
    return files_.at(index)->user;
}

void TPlanetDatabase::ReadFileRecords(LFileStream& file, std::int32_t resourceFile,
                                      std::vector<std::unique_ptr<TSolarBodyRecord>>& records, bool keepEmptySlots)
{
    ReadRecords(file, resourceFile, records, keepEmptySlots);
}

std::int32_t TPlanetDatabase::AddFile(std::unique_ptr<LFileStream> file)
{
    if (file == nullptr) {
        platform::ThrowCode(platform::kCodeNilObject);
    }
    auto entry = std::make_unique<PlanetFile>();
    if (file->GetDataForkRefNum() == LFile::kClosed) {
        file->OpenDataFork(static_cast<std::int8_t>(platform::FilePermission::Read));
    }
    // A file without a companion has no pictures; one whose companion is
    // damaged keeps its bodies without them.
    std::int32_t picturesError = platform::kNoError;
    try {
        entry->pictureFile = file->OpenResourceFork(static_cast<std::int8_t>(platform::FilePermission::Read));
    } catch (const platform::CodeException& error) {
        if (error.Code() != platform::kErrFileNotFound) {
            picturesError = error.Code();
        }
    }
    entry->user = ReadRecords(*file, entry->pictureFile, entry->pending, false).flag == kUserPlanetFileFlag;
    for (const auto& record : entry->pending) {
        entry->recordIds.push_back(record->GetId());
    }
    entry->stream = std::move(file);
    files_.push_back(std::move(entry));
    return picturesError;
}

void TPlanetDatabase::RebuildRecords()
{
    root_.reset();
    unlinked_.clear();
    replaced_.clear();
    // One record per id: a user file's record takes the place of a shipped
    // record of its id (the shipped one's children link to it); among
    // records of one kind of file the first in load order wins.
    std::vector<std::unique_ptr<TSolarBodyRecord>> records;
    std::map<std::int32_t, std::pair<std::size_t, bool>> chosen;   // id: position in records, from a user file
    for (const auto& file : files_) {
        if (file->pending.empty()) {
            ReadFileRecords(*file->stream, file->pictureFile, file->pending, false);
        }
        for (auto& record : file->pending) {
            const auto [entry, isNew] = chosen.try_emplace(record->GetId(), records.size(), file->user);
            if (isNew) {
                records.push_back(std::move(record));
            } else if (file->user && !entry->second.second) {
                replaced_.push_back(std::exchange(records[entry->second.first], std::move(record)));
                entry->second.second = true;
            } else {
                replaced_.push_back(std::move(record));
            }
        }
        file->pending.clear();
    }
    std::vector<TSolarBodyNode*> nodes;
    nodes.reserve(records.size());
    for (const auto& record : records) {
        nodes.push_back(record.get());
    }
    TSolarBodyNode* root = nullptr;
    try {
        root = BuildBodyTree(nodes);
    } catch (...) {
        // Each record is deleted on its own, so none may own another.
        for (TSolarBodyNode* node : nodes) {
            node->SetParent(nullptr);
        }
        throw;
    }
    for (auto& record : records) {
        TSolarBodyRecord* const raw = record.get();
        if (raw == root) {
            root_ = std::move(record);
        } else if (raw->GetParent() == nullptr) {
            unlinked_.push_back(std::move(record));
        } else {
            static_cast<void>(record.release());  // its parent owns it
        }
    }
    for (TSolarBodyNode* node : nodes) {
        static_cast<TSolarBodyRecord*>(node)->UpdateShadowLength();
    }
}

bool TPlanetDatabase::HasUnsavedChanges() const
{
    return root_ != nullptr && root_->HasUnsavedChanges();
}

LFileStream* TPlanetDatabase::CreateUserPlanetFile()
{
    std::filesystem::path folder;
    platform::ThrowIfError(platform::UserDataFolder(folder));
    platform::FileSpec spec;
    if (!platform::Installed<TSaveFileQuestion>::Get().AskSaveFile(
            LPascalString255(kPlanetFileTexts, kPlanetFilePromptText), kFileTypeData,
            LPascalString255(platform::Utf8ToWin1252(folder.native()).c_str()),
            LPascalString255(kPlanetFileTexts, kUserPlanetsText), spec)) {
        return nullptr;
    }
    // The loader looks for user planet files in the user's data folder
    // alone: whatever folder the answer names, the file is made there under
    // the answer's file name. An existing file of that name is never
    // replaced (making it fails).
    const std::filesystem::path name = spec.path.filename();
    if (name.empty() || name == "." || name == "..") {
        return nullptr;
    }
    if (const platform::ErrorCode error = platform::MakeFileSpec(folder / name, spec);
        error != platform::kNoError && error != platform::kErrFileNotFound) {
        platform::ThrowCode(error);
    }
    auto file = std::make_unique<LFileStream>(spec);
    file->CreateNewFile(kProgramCreator, kFileTypeData, kAnyScript);
    file->OpenDataFork(static_cast<std::int8_t>(platform::FilePermission::ReadWrite));
    WritePlanetFileHeader(*file, PlanetFileHeader{});
    file->CloseDataFork();
    AddFile(std::move(file));
    return files_.back()->stream.get();
}
