#include "skydata/custom/custom_catalogue.h"

#include <algorithm>

#include "astro/core/constants.h"
#include "astro/frame_codes.h"
#include "framework/io/file.h"
#include "framework/io/file_stream.h"
#include "graphics/picture.h"
#include "graphics/sphere_grid.h"
#include "platform/code_exception.h"
#include "platform/resource_manager.h"
#include "platform/text_encoding.h"
#include "skydata/catalogue/sky_grid_cells.h"
#include "skydata/custom/custom_object_selection.h"
#include "skydata/ports/finder.h"
#include "skydata/stars/star_name_fields.h"
#include "skydata/stars/star_name_table.h"

namespace {

constexpr std::int32_t kCustomRecordSize = static_cast<std::int32_t>(CustomObjectRecord::kSize);
// The search icon turns once per this many name entries scanned.
constexpr int kCustomEntriesPerSpin = 100;
// STR# 10000 item 8: "<none>", the number text of an object without one.
constexpr std::int16_t kCustomNoNumberList = 10000;
constexpr std::int16_t kCustomNoNumberItem = 8;
// A picture symbol covers this many degrees of field of view per scale unit.
constexpr double kCustomSymbolScaleSpan = 30.0;

LPascalString255 CustomShortText(const std::string& text)
{
    return LPascalString255(text.data(), static_cast<std::int32_t>(std::min(text.size(), kCustomShortTextLength)));
}

} // namespace

// Keeps the first record of the wanted category and number and ends the
// visit of the whole-sky grid once it has it.
class TCustomCatalogue::NumberMatcher : public TCellVisitor {
public:
    NumberMatcher(TCustomCatalogue& catalogue, TSkyGrid& grid) : catalogue_(catalogue), grid_(grid) {}

    void VisitCellRecords(const std::uint8_t* records, std::int32_t byteCount) override
    {
        for (std::int32_t at = 0; at + kCustomRecordSize <= byteCount; at += kCustomRecordSize) {
            const CustomObjectRecord record = CustomObjectRecord::At(records + at);
            if (record.Number() == catalogue_.wantedNumber_ && record.Category() == catalogue_.wantedCategory_) {
                catalogue_.found_ = record;
                catalogue_.numberFound_ = true;
                grid_.ClearVisibility();
                return;
            }
        }
    }

private:
    TCustomCatalogue& catalogue_;
    TSkyGrid& grid_;
};

TCustomCatalogue::TCustomCatalogue(std::unique_ptr<LFileStream> stream, const TCustomDataHeader& header,
                                   ECatalogueAccess access)
    : TCustomCatalogue(std::make_unique<TStarNameTable>(header.nameTableSize, header.nameTableOffset, *stream),
                       std::move(stream), header, access)
{
}

TCustomCatalogue::TCustomCatalogue(std::unique_ptr<TStarNameTable> names, std::unique_ptr<LFileStream>&& stream,
                                   const TCustomDataHeader& header, ECatalogueAccess access)
    : TChunkedCatalogue(std::move(stream), header, access), names_(std::move(names))
{
    OpenCompanion();
    TakeHeaderTexts(header);
    defaultMagnitude_ = header.defaultMagnitude;
    symbolScale_ = header.symbolScale > 0.0
                       ? kCustomSymbolScaleSpan / (header.symbolScale * kRadiansPerDegree)
                       : 0.0;
    std::copy_n(header.colours.begin(), kCustomCategoryCount, colours_.begin());
    layerId_ = header.layerId;
    layerSubId_ = header.layerSubId;
    // Symbol 8 gets a slot as well, though it is always drawn as a star.
    for (std::size_t symbol = kStarSymbol; symbol < kCustomSymbolCount; ++symbol) {
        if (symbolNames_[symbol].Length() != 0) {
            pictures_[symbol] = std::make_unique<TPicture>();
        }
    }
    ResetFind();
}

TCustomCatalogue::~TCustomCatalogue() = default;

void TCustomCatalogue::OpenCompanion()
{
    // The companion stays open, out of the way of the current resource
    // file, for the legend and the symbol pictures.
    const platform::FileRef previous = platform::CurrentResourceFile();
    companion_ = std::make_unique<LFile>(spec);
    try {
        resourceFile_ = companion_->OpenResourceFork(static_cast<std::int8_t>(platform::FilePermission::Read));
    } catch (const platform::CodeException&) {
        companion_.reset();
        resourceFile_ = 0;
    }
    if (previous != 0 && previous != resourceFile_) {
        platform::UseResourceFile(previous);
    }
}

void TCustomCatalogue::TakeHeaderTexts(const TCustomDataHeader& header)
{
    if (!header.description.empty()) {
        description_.Assign(header.description.data(), static_cast<std::int32_t>(header.description.size()));
    } else {
        description_.AssignFromResource(kCustomCatalogueTexts, kNoDescriptionItem);
        const std::string fileName = platform::Utf8ToWin1252(spec.path.filename().string());
        const std::int32_t star = description_.Find("*", 1, 1);
        if (star > 0) {
            description_.Replace(star, 1, fileName.data(), static_cast<std::int32_t>(fileName.size()));
        }
    }
    const LPascalString255 urlTitle(kCustomCatalogueTexts, kURLTitleItem);
    for (std::size_t i = 0; i < kCustomFieldTitleCount; ++i) {
        fieldTitles_[i] = CustomShortText(header.fieldTitles[i]);
        if (fieldTitles_[i].Length() == 0) {
            continue;
        }
        lastTitle_ = static_cast<std::int32_t>(i);
        if (fieldTitles_[i] == urlTitle) {
            urlField_ = static_cast<std::int32_t>(i);
        }
    }
    for (std::size_t i = 0; i < kCustomSymbolCount; ++i) {
        symbolNames_[i] = CustomShortText(header.symbolNames[i]);
    }
    for (std::size_t i = 0; i < kCustomCategoryCount; ++i) {
        prefixes_[i] = CustomShortText(header.prefixes[i]);
    }
}

void TCustomCatalogue::ResetFind()
{
    numberFound_ = false;
    wantedNumber_ = 0;
    names_->Rewind();
}

std::unique_ptr<TSkyObjectSelection> TCustomCatalogue::FindNextByName(TFinderInterface& finder)
{
    const bool hasNames = names_->Size() != 0;
    if ((hasNames && names_->AtEnd()) || numberFound_) {
        return nullptr;
    }
    const LPascalString255 searchText(finder.GetSearchText());
    if (hasNames) {
        StarNameEntryHead head;
        LPascalString255 entry;
        int scanned = 0;
        while (names_->NextEntry(head, entry)) {
            if (++scanned % kCustomEntriesPerSpin == 0) {
                finder.SpinSearchIcon();
            }
            entry.ToUpper();
            if (finder.NameMatches(entry)) {
                if (std::unique_ptr<TSkyObjectSelection> selection = SelectionOfEntry(head)) {
                    return selection;
                }
                break;
            }
        }
    }
    const std::int32_t number = DigitsToLong(searchText);
    if (number == 0) {
        return nullptr;
    }
    const std::int32_t category = CategoryOfSearch(searchText);
    if (category < 0 || !FindNumber(number, category)) {
        return nullptr;
    }
    return NewSelection(found_);
}

std::int32_t TCustomCatalogue::CategoryOfSearch(const LPascalString& searchText) const
{
    for (std::size_t i = 0; i < kCustomCategoryCount; ++i) {
        LPascalString255 prefix(prefixes_[i]);
        prefix.ToUpper();
        std::int32_t length = prefix.Length();
        while (length > 0 && prefix.TextPtr()[length - 1] == ' ') {
            --length;
        }
        if (length != 0 && searchText.BeginsWith(prefix.TextPtr(), length)) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

bool TCustomCatalogue::FindNumber(std::int32_t number, std::int32_t category)
{
    wantedNumber_ = number;
    wantedCategory_ = category;
    if (!searchGrid_) {
        searchGrid_ = std::make_unique<TSphereGrid>(kFrameEquatorJ2000, columns, rows, &GetEdgeTables(), this);
    }
    searchGrid_->MarkAllVisible();
    TSkyGridCells cells(*searchGrid_);
    NumberMatcher matcher(*this, *searchGrid_);
    VisitAll(cells, matcher);
    return numberFound_;
}

std::unique_ptr<TSkyObjectSelection> TCustomCatalogue::SelectionOfEntry(const StarNameEntryHead& head)
{
    if (head.column < 0 || head.column >= columns || head.row < 0 || head.row >= rows || head.recordOffset < 0 ||
        head.recordOffset % kCustomRecordSize != 0) {
        return nullptr;
    }
    // A chunk loaded only for the search is freed again.
    const std::int32_t chunk = ChunkOfCell(head.column, head.row);
    const bool wasLoaded = IsChunkLoaded(chunk);
    std::uint32_t runOffset = 0;
    std::int32_t runBytes = 0;
    std::int16_t brightestInRun = 0;
    std::unique_ptr<TSkyObjectSelection> selection;
    if (GetCellRun(head.column, head.row, runOffset, runBytes, brightestInRun) &&
        head.recordOffset <= runBytes - kCustomRecordSize) {
        if (const std::uint8_t* data = LoadChunk(chunk)) {
            selection = NewSelection(CustomObjectRecord::At(data + runOffset + head.recordOffset));
        }
    }
    if (!wasLoaded) {
        FreeChunk(chunk);
    }
    return selection;
}

std::unique_ptr<TSkyObjectSelection> TCustomCatalogue::NewSelection(const CustomObjectRecord& record)
{
    return std::make_unique<TCustomObjectSelection>(*this, record, layerId_, layerSubId_);
}

void TCustomCatalogue::GetObjectName(const CustomObjectRecord& record, LPascalString& out) const
{
    if (record.NameOffset() != kNoCustomValue && names_->GetFirstField(record.NameOffset(), out)) {
        return;
    }
    GetNumberText(record, out);
}

void TCustomCatalogue::GetNumberText(const CustomObjectRecord& record, LPascalString& out) const
{
    if (record.Number() == kNoCustomValue) {
        out.AssignFromResource(kCustomNoNumberList, kCustomNoNumberItem);
        return;
    }
    if (record.Category() < kCustomCategoryCount) {
        out = prefixes_[record.Category()];
    } else {
        out = "";
    }
    out.Append(LPascalString255(record.Number()));
}

void TCustomCatalogue::GetEntryText(const CustomObjectRecord& record, LPascalString& out) const
{
    if (record.NameOffset() == kNoCustomValue) {
        out = "";
        return;
    }
    names_->GetName(record.NameOffset(), out);
}

void TCustomCatalogue::GetSymbolName(std::int32_t symbol, LPascalString& out) const
{
    if (symbol < 0 || symbol >= static_cast<std::int32_t>(kCustomSymbolCount)) {
        out = "";
        return;
    }
    out = symbolNames_[static_cast<std::size_t>(symbol)];
}

TPicture* TCustomCatalogue::PictureSlot(std::int32_t symbol) const
{
    if (symbol < 0 || symbol >= static_cast<std::int32_t>(kCustomSymbolCount)) {
        return nullptr;
    }
    return pictures_[static_cast<std::size_t>(symbol)].get();
}
