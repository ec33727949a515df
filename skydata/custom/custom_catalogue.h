#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "framework/core/pascal_string.h"
#include "platform/file_access.h"
#include "platform/rgb_colour.h"
#include "skydata/catalogue/chunked_catalogue.h"
#include "skydata/custom/custom_data_header.h"
#include "skydata/custom/custom_object_record.h"

class LFile;
class TFinderInterface;
class TPicture;
class TSkyObjectSelection;
class TSphereGrid;
class TStarNameTable;
struct StarNameEntryHead;

// STR# 10054: the texts of custom catalogues: the description of a file
// without one ("*" stands for the file's name) and the field title that
// marks a web address.
inline constexpr std::int16_t kCustomCatalogueTexts = 10054;
inline constexpr std::int16_t kNoDescriptionItem = 1;
inline constexpr std::int16_t kURLTitleItem = 2;
// The first picture symbol, and the 'PICT' id of symbol n: 17000 + n.
inline constexpr std::int8_t kFirstPictureSymbol = 9;
inline constexpr std::int8_t kStarSymbol = 8;
inline constexpr std::int16_t kSymbolPictureBase = 17000;
// The legend picture in a catalogue's resources.
inline constexpr std::int16_t kCustomLegendPictureId = 16000;
// The URL field index of a catalogue without a field titled "URL".
inline constexpr std::int32_t kNoURLField = -1;

// The objects of one custom catalogue file (kind 8): the chunked cell runs
// of 24-byte records, the name table of their names and extra fields, and
// what the header says of them (description, number prefixes, field
// titles, symbol names, colours, picture symbols). Besides the layer's
// drawing it finds objects for Find by name and then by number.
class TCustomCatalogue : public TChunkedCatalogue {
public:
    // Reads the name table, then builds the chunked storage over the
    // stream; opens the file's companion for its pictures when there is
    // one. A damaged file throws 'asrt'.
    TCustomCatalogue(std::unique_ptr<LFileStream> stream, const TCustomDataHeader& header, ECatalogueAccess access);
    ~TCustomCatalogue() override;

    // Clears the number search and rewinds the name scan.
    void ResetFind();
    // The next object whose name-table text holds the search text, the
    // scan continuing behind the last hit; when no name gives one, the
    // object whose category's prefix begins the text and whose number is
    // the text's digits (found once until ResetFind).
    std::unique_ptr<TSkyObjectSelection> FindNextByName(TFinderInterface& finder);
    std::unique_ptr<TSkyObjectSelection> NewSelection(const CustomObjectRecord& record);

    // The first field of the object's name entry, or its number text.
    void GetObjectName(const CustomObjectRecord& record, LPascalString& out) const;
    // "<none>" without a number, else the category's prefix and the number.
    void GetNumberText(const CustomObjectRecord& record, LPascalString& out) const;
    // The object's whole name-table text; empty without an entry.
    void GetEntryText(const CustomObjectRecord& record, LPascalString& out) const;

    const LPascalString& Description() const { return description_; }
    const LPascalString& FieldTitle(std::size_t index) const { return fieldTitles_[index]; }
    // The name of symbol 0 to 40; an empty text for other values.
    void GetSymbolName(std::int32_t symbol, LPascalString& out) const;
    // The picture slot of a symbol; null where the symbol has no picture.
    TPicture* PictureSlot(std::int32_t symbol) const;
    const TRGBColour& Colour(std::size_t index) const { return colours_[index]; }

    // The companion's resource file; 0 without one.
    platform::FileRef ResourceFile() const { return resourceFile_; }
    std::int32_t LayerId() const { return layerId_; }
    std::int16_t DefaultMagnitude() const { return defaultMagnitude_; }
    std::int32_t URLFieldIndex() const { return urlField_; }
    std::int32_t LastTitleIndex() const { return lastTitle_; }
    // Pixels per radian of field of view for the picture symbols; 0 draws
    // them at their own size.
    double SymbolScale() const { return symbolScale_; }

private:
    class NumberMatcher;

    TCustomCatalogue(std::unique_ptr<TStarNameTable> names, std::unique_ptr<LFileStream>&& stream,
                     const TCustomDataHeader& header, ECatalogueAccess access);

    void OpenCompanion();
    void TakeHeaderTexts(const TCustomDataHeader& header);
    // The selection of the record an entry names; null when the entry's
    // cell or record offset does not hold or its chunk cannot be had.
    std::unique_ptr<TSkyObjectSelection> SelectionOfEntry(const StarNameEntryHead& head);
    // The category whose prefix begins the search text; -1 for none.
    std::int32_t CategoryOfSearch(const LPascalString& searchText) const;
    bool FindNumber(std::int32_t number, std::int32_t category);

    std::unique_ptr<TStarNameTable> names_;
    std::unique_ptr<LFile> companion_;
    platform::FileRef resourceFile_ = 0;
    std::int32_t layerId_ = 0;
    std::int32_t layerSubId_ = 0;
    std::int16_t defaultMagnitude_ = 0;
    LPascalString255 description_;
    std::array<LPascalString255, kCustomCategoryCount> prefixes_;
    std::int32_t urlField_ = kNoURLField;
    std::int32_t lastTitle_ = 0;
    std::array<LPascalString255, kCustomFieldTitleCount> fieldTitles_;
    double symbolScale_ = 0.0;
    std::array<LPascalString255, kCustomSymbolCount> symbolNames_;
    std::array<TRGBColour, kCustomCategoryCount> colours_{};
    std::array<std::unique_ptr<TPicture>, kCustomSymbolCount> pictures_;

    bool numberFound_ = false;
    std::int32_t wantedNumber_ = 0;
    std::int32_t wantedCategory_ = kNoCustomValue;
    std::unique_ptr<TSphereGrid> searchGrid_;
    CustomObjectRecord found_;
};
